#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBuildingsUnlockService;
class IServerCommunicator;
struct BuildingInstanceUnlockInfo;

// The loading step of the building instance tables ("/v1/game/building-instances-unlock"): hands
// the answer's list to the unlock service and completes. An answer that carries no list arrives
// as an empty one: the tables start empty and the start-up goes on. Main thread only.
class LoadPlayerBuildingsUnlockCommand final
    : public LoadingStep,
      public std::enable_shared_from_this<LoadPlayerBuildingsUnlockCommand> {
public:
    LoadPlayerBuildingsUnlockCommand();
    ~LoadPlayerBuildingsUnlockCommand() override;

    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    IServerCommunicator* jServerCommunicator = nullptr;
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;

private:
    std::optional<std::vector<BuildingInstanceUnlockInfo>> m_instancesUnlockList;
};

}  // namespace fd
