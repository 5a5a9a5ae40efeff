#pragma once

#include <vector>

namespace fd {

// Draws the values min to max - 1 each once, in random order (the engine's shared random source).
class RandomRangeUnique {
public:
    RandomRangeUnique(int min, int max);

    // A value not drawn yet, removed from those left. When none is left: -1, or, with
    // `reloadEmptyList`, a draw from all the values again (-1 for an empty range).
    int GetUniqueRandom(bool reloadEmptyList);

    int Left() const { return static_cast<int>(m_list.size()); }

private:
    std::vector<int> m_array;
    std::vector<int> m_list;
};

}  // namespace fd
