#pragma once

#include <any>
#include <cstddef>

#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"

namespace fd {

class IFlyingObject;

// The reward icons in flight, in launch order, and the actions that wait for them to land. A game
// service (its Init, PostInit and Dispose do nothing). Main thread only.
class IFlyingObjectListService {
public:
    IFlyingObjectListService() = default;
    IFlyingObjectListService(const IFlyingObjectListService&) = delete;
    IFlyingObjectListService& operator=(const IFlyingObjectListService&) = delete;
    virtual ~IFlyingObjectListService() = default;

    // Adds the item, with no action yet, and follows its end (stopped or cancelled). The item must
    // stay alive until it ends.
    virtual void RegisterFlyingObject(IFlyingObject& flyingObject) = 0;
    // Runs the action at once when nothing flies, else attaches it to the item registered last
    // that is still in flight.
    virtual void AttachType(FlyingObjectAttachmentType type, std::any data) = 0;
    // The items in flight.
    virtual std::size_t InFlightCount() const = 0;
};

}  // namespace fd
