#include "city/mapobjects/consumers/ConsumerOperations.h"

#include <memory>
#include <string>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "platform/ioc/ServiceFinder.h"
#include "vocabulary/WorthData.h"

namespace fd {

void AddConsumerFinishedListener(IBaseConsumer& consumer, ITimerService* timers,
                                 signals::ScopedConnection& listener) {
    const ConsumerTimerKey key = consumer.TimerKey();
    if (timers == nullptr || key.Type == TimerType::Non) {
        return;
    }
    const std::shared_ptr<ITimer> timer = timers->GetActiveTimer(key.Type, key.MapId);
    if (timer == nullptr) {
        return;
    }
    listener = timer->OnFinishedAction().AddListener([&consumer, &listener] {
        listener.Disconnect();
        if (signals::Signal<>* ended = consumer.OnTimerEnded()) {
            ended->Dispatch();
        }
    });
}

namespace {

// `reportSkip` is false after the skip-timer popup's Ok: the popup has reported the skip itself.
void EndSkipped(IBaseConsumer& consumer, ITimerService& timers, ConsumerTimerKey key,
                const std::function<void()>& onSkipped, bool reportSkip) {
    if (reportSkip) {
        timers.SkipTimer(key.Type, key.MapId);
    }
    if (signals::Signal<>* ended = consumer.OnTimerEnded()) {
        ended->Dispatch();
    }
    if (onSkipped) {
        onSkipped();
    }
}

}  // namespace

bool SkipConsumerTimer(IBaseConsumer& consumer, const ConsumerSkipServices& services,
                       std::function<void()> onSkipped) {
    if (services.Timers == nullptr ||
        (services.Popups != nullptr && services.Popups->IsPopupActive<SkipTimerPopupSettings>())) {
        return false;
    }
    const ConsumerTimerKey key = consumer.TimerKey();
    const std::shared_ptr<ITimer> timer =
        key.Type == TimerType::Non ? nullptr : services.Timers->GetActiveTimer(key.Type, key.MapId);
    if (timer == nullptr) {
        return false;
    }
    std::shared_ptr<WorthData> price =
        services.Skip != nullptr ? services.Skip->GetWorthDataForTime(timer->TimeLeft()) : nullptr;
    if (price == nullptr || price->Amount == 0 || services.Popups == nullptr) {
        EndSkipped(consumer, *services.Timers, key, onSkipped, true);
        return true;
    }
    auto settings = std::make_shared<SkipTimerPopupSettings>();
    settings->Timer = timer;
    settings->MapId = key.MapId;
    settings->Price = std::move(price);
    settings->Type = key.Type;
    // The popup may close after the consumer left the map: a consumer that is a map object is
    // held weakly, and one that is gone by then skips nothing.
    ITimerService* timers = services.Timers;
    auto* object = dynamic_cast<IMapObject*>(&consumer);
    std::weak_ptr<IMapObject> alive =
        object != nullptr ? object->weak_from_this() : std::weak_ptr<IMapObject>();
    services.Popups->ShowWithChoice(
        settings,
        [&consumer, alive, held = object != nullptr, timers, key, onSkipped = std::move(onSkipped)] {
            const std::shared_ptr<IMapObject> keep = alive.lock();
            if (held && keep == nullptr) {
                return;
            }
            EndSkipped(consumer, *timers, key, onSkipped, false);
        },
        {});
    return true;
}

std::function<void()> ReportUsedBuildingOnAnswer(const ioc::ServiceFinder* services,
                                                 const IMapObject& consumer, const IMapObject& building,
                                                 bool completesPlatform) {
    return [services, completesPlatform, targetId = std::to_string(consumer.ObjectTypeID().Value()),
            targetLevel = std::to_string(consumer.Level()),
            sourceId = std::to_string(building.ObjectTypeID().Value()),
            sourceLevel = std::to_string(building.Level())] {
        auto* analytics = services != nullptr ? services->Find<IQueltAnalytics>() : nullptr;
        if (analytics == nullptr) {
            return;
        }
        analytics->UseBuildingItem(targetId, targetLevel, sourceId, sourceLevel);
        if (completesPlatform) {
            analytics->PlatformIsCompleted(targetId);
        }
    };
}

}  // namespace fd
