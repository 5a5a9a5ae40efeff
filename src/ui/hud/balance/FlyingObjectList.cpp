/*
 * Holds actions back until the item they were attached to has ended, then runs them through the
 * executor. RegisterFlyingObject appends an entry and AttachType writes to the last one, so the
 * order of calls decides which item an action waits for. Both end signals lead to OnEffectEnded,
 * which empties and removes the entry before it dispatches the processed signal.
 */
#include "ui/hud/balance/FlyingObjectList.h"

#include <algorithm>
#include <string>

#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "contracts/ui/hud/IFlyingObject.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/balance/IFlyingObjectExecutor.h"

namespace fd {

void FlyingObjectList::Inject(ioc::Injector& in) {
    in(jSignalOnEffectEndedProcessedDispatch)(jFlyingObjectExecutor);
}

void FlyingObjectList::RegisterFlyingObject(IFlyingObject& flyingObject) {
    FlyingObjectTypeAndUserDataPairList& entry = _attachedEvents.emplace_back();
    entry.FlyingObject = &flyingObject;
    entry.Stopped =
        flyingObject.OnEffectStopped().AddListener([this](IFlyingObject* item) { OnEffectEnded(item); });
    entry.Canceled =
        flyingObject.OnEffectCanceled().AddListener([this](IFlyingObject* item) { OnEffectEnded(item); });
}

void FlyingObjectList::AttachType(FlyingObjectAttachmentType type, std::any data) {
    if (_attachedEvents.empty()) {
        jFlyingObjectExecutor->Execute(type, data);
        return;
    }
    _attachedEvents.back().Events.push_back(TypeAndUserDataPair{type, std::move(data)});
}

void FlyingObjectList::OnEffectEnded(IFlyingObject* flyingObject) {
    const auto entry = std::find_if(_attachedEvents.begin(), _attachedEvents.end(),
                                    [flyingObject](const FlyingObjectTypeAndUserDataPairList& e) {
                                        return e.FlyingObject == flyingObject;
                                    });
    if (entry == _attachedEvents.end()) {
        FD_LOG_WARNING(
            LoggingChannel::Mechanics,
            "[FlyingBalanceItem] Can not find Flying Event: " +
                std::to_string(flyingObject != nullptr ? static_cast<int>(flyingObject->Target()) : -1) +
                "!");
    } else {
        // The item is done with: neither of its ends reaches this list again.
        entry->Stopped.Disconnect();
        entry->Canceled.Disconnect();
        while (!entry->Events.empty()) {
            // Run first, remove after: an action may attach more to this entry, which is still the
            // last one.
            jFlyingObjectExecutor->Execute(entry->Events.front().Type, entry->Events.front().UserData);
            entry->Events.pop_front();
        }
        // The entry goes only after its last action: InFlightCount still counts the item while
        // they run, and an action attached meanwhile is queued instead of executed at once.
        _attachedEvents.erase(entry);
    }
    // Sent on both branches and after the erase, so a listener that reads InFlightCount no longer
    // finds this item counted.
    jSignalOnEffectEndedProcessedDispatch->Dispatch(flyingObject);
}

}  // namespace fd
