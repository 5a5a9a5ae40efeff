#pragma once

#include <string>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/signals/Signal.h"

namespace fd {

// A highway piece that the player upgrades level by level. Declared as far as the code built so
// far uses it. Main thread only.
class IHighwayRoad : public virtual IMapBuilding {
public:
    // Raised when an upgrade of the piece starts.
    virtual signals::Signal<>& OnUpgraded() = 0;
    // Raised by the piece's view once its upgrade animation shows the new graphics; the piece
    // finishes its upgrade then.
    virtual signals::Signal<>& OnFinishedUpgrade() = 0;
    // The piece's style ("0" or empty: any of its view's styles).
    virtual const std::string& StyleId() const {
        static const std::string none;
        return none;
    }
    // The tap on the piece's view: claims waiting rewards, else upgrades at once when the next
    // level is free, else offers the priced upgrade.
    virtual void OnBuildingTap() {}
};

}  // namespace fd
