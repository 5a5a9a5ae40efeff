#pragma once

#include <vector>

#include "platform/engine/Material.h"

namespace fd {

// How far a platform group's requirement is met.
enum class RequirementStatus {
    None = 0,
    InProgress = 1,
    Complete = 2,
};

// One building group of a platform view: the buildings that stand on it once its requirement is
// met. Main thread only.
class IBuildingGroup {
public:
    IBuildingGroup() = default;
    IBuildingGroup(const IBuildingGroup&) = delete;
    IBuildingGroup& operator=(const IBuildingGroup&) = delete;
    virtual ~IBuildingGroup() = default;

    // The status of the group's requirement.
    virtual RequirementStatus GetRequirementStatus() const = 0;
    // Draws the group's sprites with `material` (`show`) instead of their own.
    virtual void ShowCustomMaterial(const engine::MaterialPtr& material, bool show) = 0;
};

// The platform view: a map object view of building groups that come on one by one. Main thread
// only.
class IPlatformMapObjectView {
public:
    virtual ~IPlatformMapObjectView() = default;

    // The groups that are shown now.
    virtual std::vector<IBuildingGroup*> ActiveGroups() const = 0;
    // Gives the group its own look again.
    virtual void UpdateGroup(IBuildingGroup& group) = 0;
    // Whether the platform is a neighbourhood (one that never asks for requirements). Answered by
    // the platform view of the running game; the default serves the doubles that do not ask it.
    virtual bool IsNeighborhood() const { return false; }
};

}  // namespace fd
