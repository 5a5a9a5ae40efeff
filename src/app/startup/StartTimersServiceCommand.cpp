/*
 * Completes the loading step from the timer service's callback.
 */
#include "app/startup/StartTimersServiceCommand.h"

#include "contracts/city/map/ITimerService.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void StartTimersServiceCommand::Inject(ioc::Injector& in) {
    in(jTimerService);
}

rx::Observable<rx::Unit> StartTimersServiceCommand::GetObservableExecute() {
    // The callback shares ownership of the step, so the step stays alive while the service still
    // holds the callback.
    std::shared_ptr<StartTimersServiceCommand> self = shared_from_this();
    jTimerService->GetTimersData([self] { self->Complete(); });
    return Completion();
}

}  // namespace fd
