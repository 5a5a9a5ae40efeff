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

// The gift bubbles that float over the city. Declared as far as the code built so far uses it.
// Main thread only.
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
};

}  // namespace fd
