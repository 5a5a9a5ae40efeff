#pragma once

#include <functional>

#include "platform/signals/Signal.h"

namespace fd {

class IBaseConsumer;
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

}  // namespace fd
