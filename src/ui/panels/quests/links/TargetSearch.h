#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace fd {

class IMapObject;
class MapObjectView;

// One view a go-to link may target, with the model it shows (either may be null).
struct TargetCandidate {
    const IMapObject* model = nullptr;
    MapObjectView* view = nullptr;
};

using TargetTest = std::function<bool(const IMapObject&)>;

// The visibility key of a model: 0 in the open (or no model), 1 unveiled, 2 veiled.
int VisibilityPriority(const IMapObject* model);

// The index of the first candidate that has a model passing `test`; with `byVisibility` the
// candidates are visited open first, then unveiled, then veiled, each group in the given order.
// One pass: an open match ends it, the first match of each later group is remembered. -1 when
// nothing passes.
std::ptrdiff_t FindTarget(const std::vector<TargetCandidate>& candidates, bool byVisibility,
                          const TargetTest& test);
// The same by a stable sort of the candidates by their key, then a walk; the reference the one-pass
// search is measured against.
std::ptrdiff_t FindTargetBySort(const std::vector<TargetCandidate>& candidates, bool byVisibility,
                                const TargetTest& test);

}  // namespace fd
