#pragma once

#include <functional>
#include <vector>

#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector3F.h"

namespace fd {

// One building inside a gift bubble.
struct BubbleBuildingData {
    int Id = 0;
    int Level = 0;
    BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;
};

class BubbleView;

// The gift bubbles that float over the city. The members with bodies do nothing for the doubles
// that do not use them; the bubble service of the running game answers them all. Main thread only.
class IBubbleService {
public:
    IBubbleService() = default;
    IBubbleService(const IBubbleService&) = delete;
    IBubbleService& operator=(const IBubbleService&) = delete;
    virtual ~IBubbleService() = default;

    // A random free position for a bubble, around the main camera's pivot when `cameraPivot`.
    virtual Vector3F GetNextRandomBubblePosition(bool cameraPivot) = 0;
    // Sends the buildings to the game server as a gift bubble; the bubble appears at `position`
    // once the server has answered. `callback` (may be empty) runs then.
    virtual void CreateOrUpdateBubble(const std::vector<BubbleBuildingData>& buildings, Vector3F position,
                                      bool visible, std::function<void()> callback) = 0;
    // Takes the bubble off the map: it explodes and goes back to its pool.
    virtual void DisableBubble(BubbleView& /*view*/) {}
    // Places the bubble's first gift (a tap, a purchase); `showPopup`: the no-space popup when there is
    // no room.
    virtual void ClaimRewardByCount(BubbleView& /*view*/, bool /*showPopup*/) {}
    // A bubble whose time ran out: off the list and back to its pool, without an explosion.
    virtual void ExpireBubble(BubbleView& /*view*/) {}
    // The live bubble of that id, or null.
    virtual BubbleView* GetBubbleView(int /*bubbleId*/) const { return nullptr; }
};

}  // namespace fd
