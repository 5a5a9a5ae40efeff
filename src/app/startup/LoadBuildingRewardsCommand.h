#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class IRandomRewardService;

// The loading step of the buildings' random reward pools: the pools are asked for once and the
// step completes when they are in. A failed request goes to the server's error handling and the
// step waits, as the start-up does for every request. Main thread only.
class LoadBuildingRewardsCommand final : public LoadingStep,
                                         public std::enable_shared_from_this<LoadBuildingRewardsCommand> {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    IRandomRewardService* jRandomRewardService = nullptr;
};

}  // namespace fd
