/*
 * Holds a table of skip times and prices, fills it from the store endpoints and looks prices up by
 * the seconds left.
 */
#include "city/mapobjects/production/MapBuildingsSkipData.h"

#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/IStoreEndpoints.h"

namespace fd {

int MapBuildingsSkipData::GetNearesSkipPrice(int seconds) const {
    if (m_entries.empty()) {
        return 0;
    }
    // The first entry that covers the time wins, so entries must ascend by time. With (60, 1) and
    // (300, 3), 60 seconds cost 1, 61 cost 3, and 900 fall back to the last price, 3.
    for (const auto& [time, price] : m_entries) {
        if (time >= seconds) {
            return price;
        }
    }
    return m_entries.back().second;
}

void MapBuildingsSkipData::LoadData(IServerCommunicator& serverCommunicator,
                                    ILocalDataManager& /*localDataManager*/, LoadedCallback callback) {
    std::weak_ptr<MapBuildingsSkipData> weak = weak_from_this();
    serverCommunicator.Endpoints<IStoreEndpoints>().LoadMapBuildingsPremiumSkipData(
        shared_from_this(),
        [weak, callback = std::move(callback)](const std::shared_ptr<IMapBuildingsSkipData>& data) {
            const auto self = weak.lock();
            if (self == nullptr) {
                return;
            }
            // When the answer is this very object, there is nothing to copy. A null answer keeps
            // the old entries, and the callback still runs.
            if (data != nullptr && data.get() != self.get()) {
                self->m_entries = data->SkipData();
                if (const auto* balance = dynamic_cast<const IGameBalanceData*>(data.get())) {
                    self->m_dataHash = balance->DataHash();
                }
            }
            if (callback) {
                callback(*self);
            }
        });
}

}  // namespace fd
