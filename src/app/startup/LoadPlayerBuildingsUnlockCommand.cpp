/*
 * Asks the server for the building instance unlock list and passes it to the unlock service. The
 * request's callback holds a shared pointer to the step, so the step must be owned by a shared_ptr
 * when it starts.
 */
#include "app/startup/LoadPlayerBuildingsUnlockCommand.h"

#include "city/map/BuildingInstanceUnlockRecords.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IServerCommunicator.h"

namespace fd {

// Defined here because the header only forward-declares BuildingInstanceUnlockInfo, and the list
// member needs the full type to be built and destroyed.
LoadPlayerBuildingsUnlockCommand::LoadPlayerBuildingsUnlockCommand() = default;
LoadPlayerBuildingsUnlockCommand::~LoadPlayerBuildingsUnlockCommand() = default;

void LoadPlayerBuildingsUnlockCommand::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jBuildingsUnlockService);
}

rx::Observable<rx::Unit> LoadPlayerBuildingsUnlockCommand::GetObservableExecute() {
    std::shared_ptr<LoadPlayerBuildingsUnlockCommand> self = shared_from_this();
    jServerCommunicator->Endpoints<ICityMapEndpoints>().LoadBuildingInstancesUnlockData(
        [self](std::vector<BuildingInstanceUnlockInfo> list) {
            self->m_instancesUnlockList = std::move(list);
            self->jBuildingsUnlockService->Init(*self->m_instancesUnlockList);
            // Last, so that subscribers to the step find the service already filled.
            self->Complete();
        });
    return Completion();
}

}  // namespace fd
