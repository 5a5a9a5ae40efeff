#include "app/startup/MaintenanceModel.h"

#include "contracts/server/INotificationEndpoints.h"
#include "contracts/server/IServerCommunicator.h"

namespace fd {

void MaintenanceModel::LoadData(IServerCommunicator& serverCommunicator,
                                ILocalDataManager& /*localDataManager*/, LoadedCallback callback) {
    // The request keeps the model while it waits; one nobody owns is answered all the same.
    std::shared_ptr<MaintenanceModel> self = weak_from_this().lock();
    serverCommunicator.Endpoints<INotificationEndpoints>().GetMaintenanceData(
        [this, self, callback = std::move(callback)](const fd::MaintenanceData& data) {
            if (data.Id == 0 && data.Reward.empty()) {
                m_data.reset();
            } else {
                m_data = data;
            }
            if (callback) {
                callback(*this);
            }
        });
}

}  // namespace fd
