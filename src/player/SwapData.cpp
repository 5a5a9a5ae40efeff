/*
 * Requests the building swaps from the balance endpoints and keeps the latest answer for readers.
 */
#include "player/SwapData.h"

#include <nlohmann/json.hpp>

#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"

namespace fd {

SwapData::SwapData() = default;
SwapData::~SwapData() = default;

void SwapData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager&,
                        LoadedCallback callback) {
    // The handler captures `this`, so the object must still exist when the answer arrives.
    serverCommunicator.Endpoints<IBalanceEndpoints>().GetSwapBuildingsData(
        [this, callback = std::move(callback)](std::vector<SwapGameBuildingsData> swaps) {
            // Stored before the callback runs, so the callback already reads the new list.
            m_swaps = std::move(swaps);
            if (callback) {
                callback(*this);
            }
        });
}

std::vector<SwapGameBuildingsData> SwapData::GetSwapDataList() const {
    return m_swaps;
}

}  // namespace fd
