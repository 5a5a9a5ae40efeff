#pragma once

#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

namespace engine {
class GameObject;
}  // namespace engine
class MapObjectView;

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

    // The members below are answered by the platform view of the running game; the defaults serve
    // the doubles that do not need them.

    // The view's object that shows slot `index` (where its slot's reward button stands); null
    // without one.
    virtual engine::GameObject* GetGroup(int /*index*/) const { return nullptr; }
    // The cells the platform takes, relative to its map position.
    virtual std::vector<engine::Vector2Int> GetOccupiedCells() const { return {}; }
    // Whether GetOccupiedCells lists `cell` (relative to the map position).
    virtual bool OccupiesCell(engine::Vector2Int cell) const {
        for (const engine::Vector2Int occupied : GetOccupiedCells()) {
            if (occupied == cell) {
                return true;
            }
        }
        return false;
    }
    // Shows the building with map id `mapId` in slot `index`.
    virtual void SetBuilding(int /*index*/, int /*mapId*/) {}
    // Shows the preview material on the first slot that matches the lifted building's type and
    // level and is not complete; HidePreview gives that slot its own look again.
    virtual void ShowPreview(MapObjectView& /*dragged*/) {}
    virtual void HidePreview() {}
    // The platform drop's selection of this view changed: selected, every slot group that is not
    // complete (but the one under preview) takes the required-slot material; deselected, the groups
    // take their own look again. The drop behaviour hands its selection signal on here, as the
    // views sit below the drag and drop.
    virtual void OnSelectionChanged(bool /*selected*/) {}
    // While a lift the platform drop started goes on, the platform stays a drop target: its
    // colliders stay on in build mode's construction look too (which takes them off unless the
    // platform is highlighted as needing the building), so that the cast finds a platform that
    // cannot take the building and the drop answers with its refusal. The modes that keep a view
    // from the finger (blocked, locked, dark, hidden) still take them off. Closed, the colliders
    // follow the material mode again.
    virtual void KeepDropAreaOpen(bool /*open*/) {}
};

}  // namespace fd
