/*
 * Fetches the cliff sectors from the balance endpoint and keeps them for later readers; LoadData
 * starts the request and its answer fills the list.
 */
#include "player/CliffsData.h"

#include <nlohmann/json.hpp>

#include "contracts/city/map/IBlockService.h"
#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

CliffsData::CliffsData() = default;
CliffsData::~CliffsData() = default;

void CliffsData::Inject(ioc::Injector& in) {
    in(jBlockService);
}

void CliffsData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager&,
                          LoadedCallback callback) {
    serverCommunicator.Endpoints<IBalanceEndpoints>().GetCliffsData(
        [this, callback = std::move(callback)](std::vector<CliffSectorData> cliffs) {
            // Stored first, so that the block service and the loader's callback both find the new
            // list in place.
            m_cliffs = std::move(cliffs);
            if (jBlockService != nullptr) {
                jBlockService->InitCliffsData(m_cliffs);
            }
            if (callback) {
                callback(*this);
            }
        });
}

// Returns a copy: changing it leaves the stored sectors as they are.
std::vector<CliffSectorData> CliffsData::GetCliffsDataList() const {
    return m_cliffs;
}

}  // namespace fd
