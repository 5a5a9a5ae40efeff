/*
 * Starts the loading of the workers' data and returns the step's completion as an observable.
 */
#include "app/startup/InitWorkersServiceCommand.h"

#include "contracts/city/map/IWorkersService.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void InitWorkersServiceCommand::Inject(ioc::Injector& in) {
    in(jWorkersService);
}

rx::Observable<rx::Unit> InitWorkersServiceCommand::GetObservableExecute() {
    // The command must already be owned by a shared_ptr, or shared_from_this throws. The captured
    // copy keeps the step alive for as long as the service holds the callback.
    std::shared_ptr<InitWorkersServiceCommand> self = shared_from_this();
    jWorkersService->InitWorkersData([self] { self->Complete(); });
    return Completion();
}

}  // namespace fd
