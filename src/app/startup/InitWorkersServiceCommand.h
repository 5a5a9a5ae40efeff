#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class IWorkersService;

// The loading step of the workers: the workers service loads the workers shop's offers and the
// workers balance; the step completes once the offers have come (the balance is not waited for).
// Main thread only.
class InitWorkersServiceCommand final : public LoadingStep,
                                        public std::enable_shared_from_this<InitWorkersServiceCommand> {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    IWorkersService* jWorkersService = nullptr;
};

}  // namespace fd
