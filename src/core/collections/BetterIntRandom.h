#pragma once

#include <functional>

#include "core/collections/BetterRandom.h"

namespace fd {

// The balanced random picker over min, min + 1, ..., max - 1 (none when max is not above min).
class BetterIntRandom final : public BetterRandom<int> {
public:
    BetterIntRandom(int min, int max);
    // Each value v starts with the count getCountByIndex(v), so it first comes up once no value has
    // a lower count. The callback receives the value itself.
    BetterIntRandom(int min, int max, const std::function<int(int)>& getCountByIndex);
};

// Hands out min, ..., max - 1 in ascending order, then -1 on every later call, or from the start
// again when repeating. -1 for an empty range.
class BetterIntOneByOne final : public IBetterRandom<int> {
public:
    BetterIntOneByOne(int min, int max, bool repeatLast);

    int Count() const { return static_cast<int>(m_values.size()); }
    int Next() override;

private:
    std::vector<int> m_values;
    int m_index = 0;
    bool m_repeat = false;
};

}  // namespace fd
