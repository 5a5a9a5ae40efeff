#pragma once

#include <memory>
#include <vector>

#include "core/collections/IBetterRandom.h"

namespace fd {

// Walks a list of integer lists in order, one list after the other, then returns -1 on every later
// call. With `repeatLast` the last list is walked again and again, or, when it holds exactly one
// value, the walk starts again at the first list. An empty list stops the walk where it stands.
//
// The lists are the caller's, read live: a change made to them later is seen by the next call, and
// the positions are not adjusted to it.
class BetterIntWithPriorities final : public IBetterRandom<int> {
public:
    BetterIntWithPriorities(std::shared_ptr<const std::vector<std::vector<int>>> texts, bool repeatLast);

    int Next() override;

private:
    std::shared_ptr<const std::vector<std::vector<int>>> m_values;
    int m_indexInArray = 0;
    int m_indexInThisList = 0;
    bool m_repeatLast = false;
};

}  // namespace fd
