#pragma once

#include <any>
#include <cstddef>
#include <deque>
#include <list>
#include <utility>

#include "platform/signals/Signal.h"
#include "ui/hud/balance/IFlyingObjectListService.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IFlyingObjectExecutor;
class SignalOnEffectEndedProcessed;

// One action waiting for a flying item.
struct TypeAndUserDataPair {
    FlyingObjectAttachmentType Type = FlyingObjectAttachmentType::Discovery;
    std::any UserData;
};

// A flying item and the actions attached to it, in attachment order.
struct FlyingObjectTypeAndUserDataPairList {
    IFlyingObject* FlyingObject = nullptr;
    std::deque<TypeAndUserDataPair> Events;
    signals::ScopedConnection Stopped;
    signals::ScopedConnection Canceled;
};

// Keeps every item in flight in launch order and attaches each scheduled action to the item
// launched last that is still in flight. When an item ends (lands or is cancelled) its actions run
// in order (one attached while they run joins the same run), its entry goes, and
// SignalOnEffectEndedProcessed is sent with it. Actions never move between items: one attached to
// an item waits for exactly that item, even when later items land first.
class FlyingObjectList final : public IFlyingObjectListService, public IGameService {
public:
    void Inject(ioc::Injector& in);

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    void RegisterFlyingObject(IFlyingObject& flyingObject) override;
    void AttachType(FlyingObjectAttachmentType type, std::any data) override;
    std::size_t InFlightCount() const override { return _attachedEvents.size(); }
    // The end of an item, stopped or cancelled: its actions run, its entry goes, and
    // SignalOnEffectEndedProcessed follows. An item without an entry is logged as a warning and
    // only announced.
    void OnEffectEnded(IFlyingObject* flyingObject);

    SignalOnEffectEndedProcessed* jSignalOnEffectEndedProcessedDispatch = nullptr;
    IFlyingObjectExecutor* jFlyingObjectExecutor = nullptr;

private:
    // A list, so that an entry stays where it is while actions register new items.
    std::list<FlyingObjectTypeAndUserDataPairList> _attachedEvents;
};

}  // namespace fd
