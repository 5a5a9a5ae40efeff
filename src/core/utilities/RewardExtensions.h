#pragma once

#include <memory>
#include <vector>

#include "vocabulary/WorthData.h"

namespace fd {

// Merging of reward lists.
//
// Records are grouped by type, in order of each type's first appearance. Buildings, products and
// seed boosters merge per id and then per level (first-appearance order); every other type merges
// into one record whatever the ids and levels. Each merged record takes the type, id and level of
// its group's first record and the sum of the group's amounts, and is a new record: fresh local id,
// sector Town, not ignored. The merged records are appended to `result`, which is not cleared; the
// inputs are not changed.
class RewardExtensions final {
public:
    RewardExtensions() = delete;

    static void CombineRewards(const std::vector<WorthData>& allRewards, std::vector<WorthData>& result);
    // Missing records are skipped.
    static void CombineRewards(const std::vector<std::shared_ptr<WorthData>>& allRewards,
                               std::vector<std::shared_ptr<WorthData>>& result);
    // Concatenates the inner lists in order and merges them; nothing happens for a missing or
    // empty outer list.
    static void CombineRewards(const std::vector<std::vector<WorthData>>* rewards,
                               std::vector<WorthData>& result);
};

}  // namespace fd
