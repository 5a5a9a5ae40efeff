/*
 * Keeps the dwelling upgrade records in one shared list that can be swapped whole, and answers a
 * lookup by a linear scan that copies out the matches.
 */
#include "city/mapobjects/HouseUpgradeService.h"

#include <utility>

namespace fd {

void HouseUpgradeService::Init() {
    HouseUpgradeData record;
    record.BuildingId = 1017;
    record.Level = 1;
    record.TotalUpgradeAmount = 10;
    WorthData reward;
    reward.Id = 266;
    reward.Level = 1;
    reward.Amount = 2;
    record.PossibleRewardDatas.push_back(reward);
    // A new list, so one handed in earlier through SetUpgradeData is let go and not changed.
    m_houseUpgradeDatas = std::make_shared<std::vector<HouseUpgradeData>>();
    m_houseUpgradeDatas->push_back(std::move(record));
}

std::vector<HouseUpgradeData> HouseUpgradeService::GetData(int buildingId) const {
    std::vector<HouseUpgradeData> found;
    // SetUpgradeData takes a null list too; it reads as no records.
    if (m_houseUpgradeDatas == nullptr) {
        return found;
    }
    for (const HouseUpgradeData& record : *m_houseUpgradeDatas) {
        if (record.BuildingId == buildingId) {
            found.push_back(record);
        }
    }
    return found;
}

void HouseUpgradeService::SetUpgradeData(std::shared_ptr<std::vector<HouseUpgradeData>> data) {
    m_houseUpgradeDatas = std::move(data);
}

}  // namespace fd
