#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/startup/IMaintenanceModel.h"

namespace fd {

// The maintenance reward notice of this start, asked for at every start-up (never cached).
class MaintenanceModel final : public IMaintenanceModel,
                               public std::enable_shared_from_this<MaintenanceModel> {
public:
    const std::optional<fd::MaintenanceData>& MaintenanceData() const override { return m_data; }
    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    // Asks for "/v1/notification/reward" and keeps the answer (none for an empty notice); the
    // local data manager is not used. A failed request goes to the common error handling.
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

private:
    std::optional<fd::MaintenanceData> m_data;
    std::string m_dataHash;
};

}  // namespace fd
