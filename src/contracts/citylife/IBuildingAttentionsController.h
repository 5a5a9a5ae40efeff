#pragma once

#include <memory>
#include <typeindex>

#include "vocabulary/AttentionsTypes.h"

namespace fd {

class BuildingAttentionPolicy;
class BuildingStatesAttentionView;

// The one owner of the attention bubbles over map objects: at most one pooled bubble per map id,
// the attention layers, the bubbles' interactability and drawing order, and the policy of each
// model class. Main thread only.
class IBuildingAttentionsController {
public:
    IBuildingAttentionsController() = default;
    IBuildingAttentionsController(const IBuildingAttentionsController&) = delete;
    IBuildingAttentionsController& operator=(const IBuildingAttentionsController&) = delete;
    virtual ~IBuildingAttentionsController() = default;

    // The bubble held for that map id, taken from the pool when there is none; null while the
    // bubble template is not loaded yet (a warning is logged).
    virtual BuildingStatesAttentionView* AddAttentionView(int buildingId) = 0;
    // The bubble held for that map id, or null.
    virtual BuildingStatesAttentionView* GetAttentionView(int buildingId) const = 0;
    // Dispatches SignalOnHideAttention(buildingId) in every case, then returns the bubble held for
    // that map id, if any, to the pool.
    virtual void RemoveBuildingStatesAttentionView(int buildingId) = 0;
    // Returns every held bubble to the pool (no hide signal).
    virtual void RemoveAllStatesAttentionView() = 0;
    // Returns to the pool every held bubble whose shown kind shares a bit with `types`.
    virtual void RemoveAllStatesAttentionViewByTypes(AttentionsTypes types) = 0;
    // Puts the held bubbles in the depth order of their targets.
    virtual void OrderBuildingStatesAttentionViews() = 0;
    // The building layer stays on; the citizen-gift layer is on exactly when `isActive`.
    virtual void SetActiveAttentions(bool isActive) = 0;
    // Sets the button interactability of every held bubble.
    virtual void SetAttentionsInteractable(bool interactable) = 0;
    // A new, injected policy for models of that exact run-time class (the default policy for a
    // class the policy table does not list).
    virtual std::shared_ptr<BuildingAttentionPolicy> GetAttentionPolicy(std::type_index modelClass) = 0;
};

}  // namespace fd
