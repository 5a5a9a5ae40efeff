/*
 * Asks the reward service to update its data and turns the service's callback into the step's
 * completion.
 */
#include "app/startup/LoadBuildingRewardsCommand.h"

#include "contracts/player/IRandomRewardService.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void LoadBuildingRewardsCommand::Inject(ioc::Injector& in) {
    in(jRandomRewardService);
}

rx::Observable<rx::Unit> LoadBuildingRewardsCommand::GetObservableExecute() {
    // Needs a shared_ptr owner already; the callback's copy then keeps the step alive while the
    // service holds it.
    std::shared_ptr<LoadBuildingRewardsCommand> self = shared_from_this();
    jRandomRewardService->UpdateData([self] { self->Complete(); });
    return Completion();
}

}  // namespace fd
