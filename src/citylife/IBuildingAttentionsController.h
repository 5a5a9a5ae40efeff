#pragma once

namespace fd {

// The attention bubbles over buildings (a building that wants the player's attention shows one).
// Declared as far as the code built so far uses it. Main thread only.
class IBuildingAttentionsController {
public:
    IBuildingAttentionsController() = default;
    IBuildingAttentionsController(const IBuildingAttentionsController&) = delete;
    IBuildingAttentionsController& operator=(const IBuildingAttentionsController&) = delete;
    virtual ~IBuildingAttentionsController() = default;

    // Hides the attention of the building with that map id and returns its view to the pool.
    virtual void RemoveBuildingStatesAttentionView(int buildingId) = 0;
};

}  // namespace fd
