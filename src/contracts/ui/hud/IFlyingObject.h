#pragma once

#include "platform/signals/Signal.h"
#include "vocabulary/FlyDestinationType.h"

namespace fd {

class IFlyingObject;

// Raised with the item when its flight ends.
class FlyingObjectEndedSignal : public signals::Signal<IFlyingObject*> {};

// An item in flight towards the HUD: a flying reward icon, or the construction flying object of a
// new building (whose target is NoTarget). Main thread only.
class IFlyingObject {
public:
    IFlyingObject() = default;
    IFlyingObject(const IFlyingObject&) = delete;
    IFlyingObject& operator=(const IFlyingObject&) = delete;
    virtual ~IFlyingObject() = default;

    // The flight reached its destination.
    virtual FlyingObjectEndedSignal& OnEffectStopped() = 0;
    // The flight was cut short.
    virtual FlyingObjectEndedSignal& OnEffectCanceled() = 0;
    virtual FlyDestinationType Target() const = 0;
};

}  // namespace fd
