/*
 * Picks one candidate from a list by a test and, on request, by how visible its model is. Both
 * searches share VisibilityPriority and return an index into the caller's list, or -1.
 */
#include "ui/panels/quests/links/TargetSearch.h"

#include <algorithm>
#include <array>

#include "contracts/city/mapobjects/IMapObject.h"

namespace fd {

int VisibilityPriority(const IMapObject* model) {
    if (model == nullptr) {
        return 0;
    }
    // FindTarget uses this key as an index into an array of three, so a key above 2 would need a
    // larger array.
    switch (model->GetVeiledType()) {
        case VeiledType::Veiled: return 2;
        case VeiledType::Unveiled: return 1;
        default: return 0;
    }
}

std::ptrdiff_t FindTarget(const std::vector<TargetCandidate>& candidates, bool byVisibility,
                          const TargetTest& test) {
    std::array<std::ptrdiff_t, 3> firstOf{-1, -1, -1};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const IMapObject* model = candidates[i].model;
        if (model == nullptr || (test && !test(*model))) {
            continue;
        }
        const int key = byVisibility ? VisibilityPriority(model) : 0;
        if (key == 0) {
            return static_cast<std::ptrdiff_t>(i);
        }
        // For matches veiled, unveiled, open the keys are 2, 1, 0: indices 0 and 1 are remembered
        // and 2 is returned. Without the open one, the result is 1.
        if (firstOf[static_cast<std::size_t>(key)] < 0) {
            firstOf[static_cast<std::size_t>(key)] = static_cast<std::ptrdiff_t>(i);
        }
    }
    return firstOf[1] >= 0 ? firstOf[1] : firstOf[2];
}

std::ptrdiff_t FindTargetBySort(const std::vector<TargetCandidate>& candidates, bool byVisibility,
                                const TargetTest& test) {
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    if (byVisibility) {
        // The sort must be stable to keep the given order within a group. Null models sort to the
        // front with key 0 and are skipped by the walk.
        std::stable_sort(order.begin(), order.end(), [&candidates](std::size_t a, std::size_t b) {
            return VisibilityPriority(candidates[a].model) < VisibilityPriority(candidates[b].model);
        });
    }
    for (std::size_t i : order) {
        const IMapObject* model = candidates[i].model;
        if (model != nullptr && (!test || test(*model))) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

}  // namespace fd
