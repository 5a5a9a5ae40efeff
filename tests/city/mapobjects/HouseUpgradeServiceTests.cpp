/*
 * Checks that the house upgrade service is empty before Init, holds one record for building 1017
 * after it, and filters whichever list it holds by building id. The records go out by value
 * through GetData, while a list put in through SetUpgradeData stays shared with the caller. Each
 * test runs on a freshly started game context.
 */
#include <memory>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/IHouseUpgradeService.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameContext.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace house_upgrade_service_tests {

class HouseUpgradeServiceTest : public ::testing::Test {
protected:
    void SetUp() override { testing::StartGameContext(context); }
    IHouseUpgradeService& Service() { return context.GetInjectionBinder().Get<IHouseUpgradeService>(); }

    // Declared ahead of the context, so the engine is constructed first and destroyed last.
    engine::Engine engine;
    FarrowdaleGameContext context;
};

TEST_F(HouseUpgradeServiceTest, InitHoldsTheOneBuiltInRecordOfHouse1017) {
    EXPECT_TRUE(Service().GetData(1017).empty()) << "nothing before Init";
    Service().Init();
    const std::vector<HouseUpgradeData> found = Service().GetData(1017);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].BuildingId, 1017);
    EXPECT_EQ(found[0].Level, 1);
    EXPECT_EQ(found[0].TotalUpgradeAmount, 10);
    ASSERT_EQ(found[0].PossibleRewardDatas.size(), 1u);
    const WorthData& reward = found[0].PossibleRewardDatas[0];
    EXPECT_TRUE(reward.IsEqual(WorthData(WorthType::None, 266, 2, 1)));
    EXPECT_EQ(reward.Sector, BusinessSectorsTypes::Town);
    for (int other : {0, 1016, 1018, -1017}) {
        EXPECT_TRUE(Service().GetData(other).empty()) << other;
    }
}

TEST_F(HouseUpgradeServiceTest, GetDataHandsOutACopyAndSetUpgradeDataReplacesTheList) {
    Service().Init();
    std::vector<HouseUpgradeData> copy = Service().GetData(1017);
    // Changing the amount from 10 to 99 and growing the copy to two entries must leave the service
    // at one record with amount 10.
    copy[0].TotalUpgradeAmount = 99;
    copy.push_back(copy[0]);
    EXPECT_EQ(Service().GetData(1017).size(), 1u);
    EXPECT_EQ(Service().GetData(1017)[0].TotalUpgradeAmount, 10);

    auto given = std::make_shared<std::vector<HouseUpgradeData>>();
    given->push_back({7, 1, 3, {}});
    given->push_back({8, 1, 4, {}});
    given->push_back({7, 2, 5, {}});
    Service().SetUpgradeData(given);
    EXPECT_TRUE(Service().GetData(1017).empty());
    const std::vector<HouseUpgradeData> sevens = Service().GetData(7);
    ASSERT_EQ(sevens.size(), 2u);
    EXPECT_EQ(sevens[0].Level, 1) << "in the given order";
    EXPECT_EQ(sevens[1].Level, 2);
    // No second SetUpgradeData follows: the count for building 7 goes from 2 to 3 through the
    // shared pointer alone.
    given->push_back({7, 3, 6, {}});
    EXPECT_EQ(Service().GetData(7).size(), 3u) << "the given list is held, not copied";
    // A null list is accepted and reads as having no records.
    Service().SetUpgradeData(nullptr);
    EXPECT_TRUE(Service().GetData(7).empty());
}

}  // namespace house_upgrade_service_tests
}  // namespace fd::test
