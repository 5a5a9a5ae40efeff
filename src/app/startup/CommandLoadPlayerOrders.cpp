/*
 * Requests the order history and returns the completion observable without waiting for the answer.
 */
#include "app/startup/CommandLoadPlayerOrders.h"

#include <utility>
#include <vector>

#include "contracts/server/ITradeEndpoints.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void CommandLoadPlayerOrders::Inject(ioc::Injector& in) {
    in(jOrderDeskService)(jTradeEndpoints);
}

rx::Observable<rx::Unit> CommandLoadPlayerOrders::GetObservableExecute() {
    // Weak: the request keeps its callback, and the step's owner keeps the step.
    std::weak_ptr<CommandLoadPlayerOrders> weak = weak_from_this();
    jTradeEndpoints->GetPlayerOrders([weak](std::vector<OrderStatusData> history) {
        // If the step is gone, the answer is dropped. Otherwise the history is stored before
        // Complete, so whoever waits on the step finds it in place.
        if (const auto self = weak.lock()) {
            self->jOrderDeskService->SetPlayerOrders(history);
            self->Complete();
        }
    });
    return Completion();
}

}  // namespace fd
