#pragma once

#include <optional>

#include "contracts/data/IGameBalanceData.h"
#include "vocabulary/MaintenanceData.h"

namespace fd {

// The maintenance reward notice of this start ("/v1/notification/reward"), always downloaded. The
// post-loading chain shows it when there is one. Main thread only.
class IMaintenanceModel : public IGameBalanceData {
public:
    // The notice, or none when the server sent no reward notice (an answer whose id is 0 and that
    // carries no reward).
    virtual const std::optional<fd::MaintenanceData>& MaintenanceData() const = 0;
};

}  // namespace fd
