#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class ITimerService;

// The loading step of the game action timers: the timer service loads the configurations and the
// player's running timers; the step completes once the running timers are set up. Main thread
// only.
class StartTimersServiceCommand final : public LoadingStep,
                                        public std::enable_shared_from_this<StartTimersServiceCommand> {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    ITimerService* jTimerService = nullptr;
};

}  // namespace fd
