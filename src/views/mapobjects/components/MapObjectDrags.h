#pragma once

#include "platform/signals/Signal.h"
#include "views/mapobjects/ComponentRoster.h"

namespace fd {

namespace ioc {
class Injector;
}

class MapObjectDrag;
class SignalMapObjectViewDrag;
class SignalMapObjectViewTouchDown;
class SignalMoveDragObject;
class SignalOnSwipeEnd;

// The drag components of a context's map object views, and the one listener of each touch signal
// they hear: a city of thousands of views keeps one listener per signal, not one per view. A
// touch-down goes to the drag of the view it is on; a drag step, a move step and a swipe's end go
// to every drag in the order the drags were added, each deciding whether it moves (only a selected
// building in build mode does). A drag added during such a call first hears the next one; one
// removed is not called later in it. Main thread only.
class MapObjectDrags {
public:
    MapObjectDrags();
    MapObjectDrags(const MapObjectDrags&) = delete;
    MapObjectDrags& operator=(const MapObjectDrags&) = delete;
    ~MapObjectDrags();

    void Inject(ioc::Injector& in);
    void PostConstruct();

    // The place of an added drag (`Leave` takes it out, `IsIn` tells whether it is in); empty when
    // the registry is gone.
    using Entry = ComponentRoster<MapObjectDrag>::Place;

    // Adds `drag` after the others; it is in while the returned entry is.
    Entry Add(MapObjectDrag& drag) { return m_drags.Join(drag); }

    SignalMapObjectViewDrag* jSignalMapObjectViewDrag = nullptr;
    SignalMapObjectViewTouchDown* jSignalMapObjectViewTouchDown = nullptr;
    SignalMoveDragObject* jSignalMoveDragObject = nullptr;
    SignalOnSwipeEnd* jSignalOnSwipeEnd = nullptr;

private:
    ComponentRoster<MapObjectDrag> m_drags;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
