#pragma once

#include <memory>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;
class MapBuilding;
class MapObjectView;

// The signals of merging and splitting.

// A merge is performed: the kept view, the consumed view.
class SignalOnMergePerform : public signals::Signal<MapObjectView*, MapObjectView*> {};
// A merge started with these views.
class SignalMergeStarted : public signals::Signal<MapObjectView*, std::vector<MapObjectView*>> {};
// A merge started with these objects.
class SignalMergeStartedReturnMapObj
    : public signals::Signal<std::shared_ptr<IMapObject>, std::shared_ptr<IMapObject>> {};
// A merge ended.
class SignalMergeEnded : public signals::Signal<> {};
// A merge was cancelled.
class SignalOnMergeCancel : public signals::Signal<std::shared_ptr<IMapObject>> {};
// A merge completed into this building.
class SignalMergeCompleted : public signals::Signal<std::shared_ptr<MapBuilding>> {};
// Try to continue the interrupted merge.
class SignalTryToContinueMerge : public signals::Signal<> {};
// An object was split.
class SignalOnSplitObject : public signals::Signal<std::shared_ptr<IMapObject>> {};

}  // namespace fd
