#pragma once

#include "contracts/city/mapobjects/IMapObjectFacet.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

class IMapObject;

// The events of one object instance. They carry the whole object, so only a whole map object
// raises them; a model that is only some facets has them for its listeners and never raises them.
// The game-wide signals of map objects are in MapObjectSignals.h.
class IMapObjectEvents : public virtual IMapObjectFacet {
public:
    using Event = signals::Signal<IMapObject&>;
    using CommitEvent = signals::Signal<Id_IMapObject, IMapObject&>;

    virtual Event& EventOnMapObjectBuildStarted() = 0;
    virtual Event& EventOnMapObjectTimerStarted() = 0;
    virtual Event& EventOnMapObjectTimerFinished() = 0;
    virtual Event& EventOnMapObjectBuildFinished() = 0;
    virtual Event& EventOnMapObjectBuildMoved() = 0;
    virtual Event& EventOnBuildingRoadConnectionChanged() = 0;
    virtual CommitEvent& EventOnCommitBuilding() = 0;
    // Raised once, at the first Init.
    virtual Event& OnInited() = 0;
};

}  // namespace fd
