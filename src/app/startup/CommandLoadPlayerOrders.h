#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class IOrderDeskService;
class ITradeEndpoints;

// The loading step of the player's order history (GET "/v1/user/orders"): the answer goes to the
// order desk service, and the step completes. A failed request waits for the common error
// handling's resend. Main thread only.
class CommandLoadPlayerOrders final : public LoadingStep,
                                      public std::enable_shared_from_this<CommandLoadPlayerOrders> {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    IOrderDeskService* jOrderDeskService = nullptr;
    ITradeEndpoints* jTradeEndpoints = nullptr;
};

}  // namespace fd
