/*
 * Fetches the slot configuration through the balance endpoints and stores the answer for later
 * readers.
 */
#include "data/shop/BuildingSlotsData.h"

#include <utility>

#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"

namespace fd {

void BuildingSlotsData::LoadData(IServerCommunicator& serverCommunicator,
                                 ILocalDataManager& /*localDataManager*/, LoadedCallback callback) {
    serverCommunicator.Endpoints<IBalanceEndpoints>().LoadBuildingSlotsData(
        [this, callback = std::move(callback)](std::vector<BuildingSlotData> list) {
            // Stored before the callback runs, so the callback sees the new list. This object must
            // outlive the request.
            m_list = std::move(list);
            if (callback) {
                callback(*this);
            }
        });
}

}  // namespace fd
