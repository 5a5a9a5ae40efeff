/*
 * Holds the order desk slots of the balance. One answer stores them, informs the loader and then
 * reaches the order desk, if one was injected by the time the answer arrives.
 */
#include "player/OrderDeskData.h"

#include <nlohmann/json.hpp>

#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

OrderDeskData::OrderDeskData() = default;
OrderDeskData::~OrderDeskData() = default;

void OrderDeskData::Inject(ioc::Injector& in) {
    in.IfBound(jOrderDeskService);
}

void OrderDeskData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager&,
                             LoadedCallback callback) {
    serverCommunicator.Endpoints<IBalanceEndpoints>().GetOrders(
        [this, callback = std::move(callback)](std::vector<OrderDeskSlotData> slots) {
            // Copied and not moved, because the same list is passed to the order desk after the
            // callback.
            m_slots = slots;
            if (callback) {
                callback(*this);
            }
            if (jOrderDeskService != nullptr) {
                jOrderDeskService->SetConfig(slots);
            }
        });
}

std::vector<OrderDeskSlotData> OrderDeskData::GetSlotDataList() const {
    return m_slots;
}

}  // namespace fd
