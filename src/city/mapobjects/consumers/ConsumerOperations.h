#pragma once

#include <functional>

#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class ServiceFinder;
}  // namespace ioc

class IBaseConsumer;
class IMapObject;
class IPopupManager;
class ISkipTimerHelper;
class ITimerService;

// The operations every consumer shares (IBaseConsumer's finished listener and skip), one body for
// all kinds; a consumer's override calls them with its services. Main thread only.

// What the skip of a consumer's timer reaches; a missing timer service skips nothing.
struct ConsumerSkipServices {
    ITimerService* Timers = nullptr;
    IPopupManager* Popups = nullptr;
    ISkipTimerHelper* Skip = nullptr;
};

// Listens, once, to the end of the consumer's running timer (its TimerKey): the listener
// disconnects itself and raises the consumer's OnTimerEnded. `listener` holds the connection (a
// second call replaces the first, so the end is reported once). Nothing without a running timer.
void AddConsumerFinishedListener(IBaseConsumer& consumer, ITimerService* timers,
                                 signals::ScopedConnection& listener);

// Skips the consumer's running timer. False, and nothing happens, while a skip-timer popup is shown
// or when no timer runs. A skip without a price or priced at 0 happens at once: the timer
// service's skip, the consumer's OnTimerEnded, then `onSkipped` (may be empty). Otherwise the
// skip-timer popup offers it at the price of the time left, and its confirmation does the same.
bool SkipConsumerTimer(IBaseConsumer& consumer, const ConsumerSkipServices& services,
                       std::function<void()> onSkipped);

// The completion of a delivery's request: once the server has answered, the analytics facade
// (found then through `services`) hears UseBuildingItem with the consumer's and the building's type
// ids and levels as they were at the delivery, and, when `completesPlatform`, PlatformIsCompleted
// with the consumer's type id. Nothing without a facade; `services` outlives every request.
std::function<void()> ReportUsedBuildingOnAnswer(const ioc::ServiceFinder* services,
                                                 const IMapObject& consumer, const IMapObject& building,
                                                 bool completesPlatform = false);

}  // namespace fd
