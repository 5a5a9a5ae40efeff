#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

class ILocalDataManager;
class IServerCommunicator;

// The loading step of one balance data set T (an IGameBalanceData): Load() asks the context's T to
// load and completes when it calls back. It dispatches no signal. Made anew for every run; its
// owner keeps it until it has completed. Main thread only.
template <typename T>
class LoadBalanceDataCommand final : public LoadingStep,
                                     public std::enable_shared_from_this<LoadBalanceDataCommand<T>> {
public:
    void Inject(ioc::Injector& in) { in(jBalanceData)(ServerCommunicator)(LocalDataManager); }

    rx::Observable<rx::Unit> Load() {
        // Weak: the data set may keep its callback, and the step holds the data set.
        std::weak_ptr<LoadBalanceDataCommand> weak = this->weak_from_this();
        jBalanceData->LoadData(*ServerCommunicator, *LocalDataManager, [weak](auto&) {
            if (const auto self = weak.lock()) {
                self->Complete();
            }
        });
        return Completion();
    }

    std::shared_ptr<T> jBalanceData;
    IServerCommunicator* ServerCommunicator = nullptr;
    ILocalDataManager* LocalDataManager = nullptr;
};

}  // namespace fd
