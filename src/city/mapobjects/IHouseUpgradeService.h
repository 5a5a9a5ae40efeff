#pragma once

#include <memory>
#include <vector>

#include "city/mapobjects/HouseUpgradeData.h"
#include "vocabulary/IGameService.h"

namespace fd {

// The dwelling upgrade records by house type. Main thread only.
class IHouseUpgradeService : public IGameService {
public:
    // A new list of the records of `buildingId`, in the held order; empty when none matches.
    virtual std::vector<HouseUpgradeData> GetData(int buildingId) const = 0;
    // Holds `data` (shared, not copied) in place of the held list.
    virtual void SetUpgradeData(std::shared_ptr<std::vector<HouseUpgradeData>> data) = 0;
};

}  // namespace fd
