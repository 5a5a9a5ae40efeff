#pragma once

#include <memory>
#include <vector>

#include "city/mapobjects/IHouseUpgradeService.h"

namespace fd {

// Holds the dwelling upgrade records; Init puts in the one built-in record (house 1017 at level 1:
// ten deliveries, with two of product 266 as its possible reward). The server's list is not
// requested.
class HouseUpgradeService final : public IHouseUpgradeService {
public:
    void Init() override;
    void PostInit() override {}
    void Dispose() override {}

    std::vector<HouseUpgradeData> GetData(int buildingId) const override;
    void SetUpgradeData(std::shared_ptr<std::vector<HouseUpgradeData>> data) override;

private:
    std::shared_ptr<std::vector<HouseUpgradeData>> m_houseUpgradeDatas =
        std::make_shared<std::vector<HouseUpgradeData>>();
};

}  // namespace fd
