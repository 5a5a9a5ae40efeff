/*
 * Checks the service that answers when a player may build or upgrade a building and what that
 * costs, and the reading of its balance list from JSON. The fixture loads a small table through
 * Init before each test body runs, with fakes supplying the number of copies in the city and the
 * player's level. The tests compare the answers with the rows that were put in and count the log
 * lines about missing rows. Init already logs two faulty tables, so a test that expects a quiet
 * log clears the capture first.
 */
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/map/BuildingInstanceUnlockRecordsJson.h"
#include "city/map/BuildingsUnlockService.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "support/MapServiceFakes.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd {
namespace buildings_unlock_service_tests {

// One row: instance, building level, player level, construction time, population; the price is
// soft coins of 100 times the instance plus the level.
BuildingLevelData Row(int instance, int level, int playerLevel, int seconds = 60, int population = 3) {
    BuildingLevelData row;
    row.InstanceIndex = instance;
    row.BuildingLevel = level;
    row.PlayerLevel = playerLevel;
    row.ConstructionTime = seconds;
    row.Population = population;
    // Grows with the level, so a reward tells which level was read: 10 for level 0, 20 for level
    // 1.
    row.ExperienceReward = 10 * (level + 1);
    Price price;
    price.SoftPrice = 100 * instance + level;
    row.Price = price;
    return row;
}

// These numbers also appear as literals in the expected log texts, such as "Building [7]", so
// changing one means changing those strings too.
constexpr int kHouse = 7;     // three instances at player levels 1, 4 and 9, two levels each
constexpr int kTower = 8;     // opens at level 5
constexpr int kBroken = 9;    // its first instance has no level 0
constexpr int kNoFirst = 10;  // only a second instance

class BuildingsUnlockServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The active channels outlive the fixture, so the old value is kept here and put back in
        // TearDown; otherwise later tests in the same run would log on all channels.
        m_channels = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        service.jGameManager = &gameManager;
        service.jPlayerExperience = &experience;
        // Both fakes are connected before the tables are loaded. Whatever Init logs is already in
        // the capture when a test body starts.
        service.Init({
            {kHouse,
             {{Row(1, 0, 1), Row(1, 1, 2)}, {Row(2, 0, 4), Row(2, 1, 5)}, {Row(3, 0, 9), Row(3, 1, 10)}}},
            {kTower, {{Row(1, 0, 5, 120, 8)}}},
            {kBroken, {{Row(1, 1, 3)}}},
            {kNoFirst, {{Row(2, 0, 3)}}},
        });
    }
    void TearDown() override { Logging::ActiveChannels(m_channels); }

    // Counts lines that contain the text, one per line however often it occurs there. An expected
    // text must therefore not be part of another message.
    int CountLogged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.PlainMessages()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Declared before the service, so the capture exists first and is destroyed last.
    engine::ScopedLogCapture log;
    test::FakeAwardGameManager gameManager;
    test::FakePlayerExperience experience;
    BuildingsUnlockService service;

private:
    LoggingChannel m_channels = LoggingChannel::None;
};

TEST_F(BuildingsUnlockServiceTest, InitListsEachFirstCopyUnderItsLevelAndLogsBadTables) {
    EXPECT_EQ(service.GetNewUnlockedBuildings(5), std::optional<std::vector<int>>(std::vector<int>{kTower}));
    EXPECT_EQ(service.GetNewUnlockedBuildings(1), std::optional<std::vector<int>>(std::vector<int>{kHouse}));
    // Levels 4 and 9 open further houses and level 2 an upgrade, but neither is a new building.
    // Level 3 occurs only in the two faulty tables. The answer for such levels is nullopt, not an
    // empty list.
    for (int level : {0, 2, 3, 4, 6, 9}) {
        EXPECT_EQ(service.GetNewUnlockedBuildings(level), std::nullopt) << level;
    }
    EXPECT_EQ(service.GetBuildingUnlockLevel(kTower), 5);
    // INT_MAX stands for a level no player reaches, both for a table without a usable first row
    // and for an unknown building.
    EXPECT_EQ(service.GetBuildingUnlockLevel(kBroken), INT_MAX);
    EXPECT_EQ(service.GetBuildingUnlockLevel(404), INT_MAX);
    // The first two messages come from Init in SetUp, the third from the question about building
    // 404 above. The count of 1 for building 9 also shows that asking for its unlock level does
    // not repeat the message.
    EXPECT_EQ(CountLogged("Building [9] config for first level of first instance not found"), 1);
    EXPECT_EQ(CountLogged("Building not contains first instance config 10"), 1);
    EXPECT_EQ(CountLogged("Not found instance unlocks for building [404]"), 1);
}

TEST_F(BuildingsUnlockServiceTest, ASecondRowForALevelIsLoggedAndTheFirstKept) {
    // The rows come in any order of their levels.
    service.Init({{kHouse, {{Row(1, 3, 7, 45), Row(1, 0, 1), Row(1, 2, 6, 30), Row(1, 2, 8, 99)}}}});
    EXPECT_EQ(CountLogged("Building [7] already contains config for level 2"), 1);
    // The arguments are instance, then current level; the row read is the one after it. From level
    // 1 that is level 2, whose first row says 6 and whose rejected one says 8. Level 1 itself has
    // no row and needs none.
    EXPECT_EQ(service.GetPlayerLevelForUpgrade(kHouse, 1, 1), 6);
    // Here the level comes before the instance, the reverse of the call above.
    EXPECT_EQ(service.GetBuildingConstructionTime(kHouse, 2, 1), 30);
    EXPECT_EQ(service.GetBuildingConstructionTime(kHouse, 3, 1), 45);
    EXPECT_EQ(service.GetBuildingUnlockLevel(kHouse), 1);
    // The second Init replaced the tables.
    EXPECT_EQ(service.GetNewUnlockedBuildings(5), std::nullopt);
}

TEST_F(BuildingsUnlockServiceTest, InstanceCountsFollowTheCopiesInTheCityAndThePlayerLevel) {
    struct Case {
        const char* name;
        int copies;
        int playerLevel;
        int available;
        int maxAvailable;
        bool nextAnswer;
        int nextCount;
        int nextLevel;
    };
    // While some instance is unbuilt, the available count is the open instances minus the built
    // ones and may be negative: at level 2 one house is open, so two built give 1 - 2 = -1. With
    // all three built it is 0, not 1 - 3.
    const std::vector<Case> cases = {
        {"two built, two open at level 6", 2, 6, 0, 2, true, 1, 9},
        {"one built at level 6", 1, 6, 1, 2, false, 1, 4},
        {"none built at level 0", 0, 0, 0, 0, true, 1, 1},
        {"three built at level 20", 3, 20, 0, 3, false, 0, 0},
        {"three built at level 2", 3, 2, 0, 1, false, 0, 0},
        {"two built at level 2: more than allowed", 2, 2, -1, 1, true, 1, 9},
    };
    for (const Case& c : cases) {
        gameManager.countsInCity[kHouse] = c.copies;
        experience.level = c.playerLevel;
        // Removes the messages SetUp caused, so that the last check of the loop sees just this
        // case.
        log.Clear();
        // Starting at -1 proves that both outputs are written even when the answer is false. With
        // one house built at level 6, the second opened at level 4, so there is nothing to wait
        // for, yet 1 and 4 are still filled in.
        int count = -1;
        int level = -1;
        EXPECT_EQ(service.GetAvailableBuildingInstancesCount(kHouse), c.available) << c.name;
        EXPECT_EQ(service.GetMaxAvailableInstancesCount(kHouse, c.playerLevel), c.maxAvailable) << c.name;
        EXPECT_EQ(service.GetNextAvailableInstancesCount(kHouse, count, level), c.nextAnswer) << c.name;
        EXPECT_EQ(count, c.nextCount) << c.name;
        EXPECT_EQ(level, c.nextLevel) << c.name;
        EXPECT_TRUE(log.PlainMessages().empty()) << c.name;
    }
    gameManager.countsInCity = {{kHouse, 1}, {kTower, 0}};
    experience.level = 6;
    // 1 house and 1 tower; the missing building adds nothing and is counted once.
    EXPECT_EQ(service.GetAvailableBuildingsCountFromList({kHouse, kTower, 404}), 2);
    EXPECT_EQ(CountLogged("List of available instance for building 404 in null or empty."), 1);
}

TEST_F(BuildingsUnlockServiceTest, MissingBuildingsInstancesAndLevelsAnswerMissing) {
    experience.level = 4;
    gameManager.countsInCity[kHouse] = 1;
    EXPECT_EQ(service.GetPlayerLevelForUpgrade(kHouse, 1, 0), 2);
    EXPECT_EQ(service.GetPlayerLevelForUpgrade(kHouse, 1, 1), INT_MAX) << "the highest level";
    EXPECT_EQ(service.GetPlayerLevelForUpgrade(kHouse, 4, 0), INT_MAX) << "no fourth instance";
    // The lookup is for the level after the given one, and INT_MAX + 1 would overflow an int.
    EXPECT_EQ(service.GetPlayerLevelForUpgrade(kHouse, 1, INT_MAX), INT_MAX) << "no level after the last int";
    // One house stands in the city, so the next is instance 2, which costs 100 * 2 + 0.
    EXPECT_EQ(service.GetNewBuildingInstancePrice(kHouse)->SoftPrice, 200);
    EXPECT_EQ(service.GetBuildingInstancePrice(kHouse, 3)->SoftPrice, 300);
    EXPECT_EQ(service.GetUnlockBuildingPrice(kHouse, 1, 2)->SoftPrice, 201);
    EXPECT_EQ(service.GetUnlockBuildingPrice(kHouse, 2, 2), std::nullopt);
    EXPECT_EQ(service.GetExperienceReward(kHouse, 1, 1), 20);
    // A missing row gives a reward of 0, while a missing price is nullopt.
    EXPECT_EQ(service.GetExperienceReward(kHouse, 5, 1), 0);
    // The level given here is the one to reach, not the current one: level 0 of the second house
    // needs player level 4, which the player has, and level 1 needs 5.
    EXPECT_TRUE(service.IsUpgradeAvailable(kHouse, 0, 2));
    EXPECT_FALSE(service.IsUpgradeAvailable(kHouse, 1, 2)) << "needs level 5";
    EXPECT_FALSE(service.IsUpgradeAvailable(kHouse, 3, 1)) << "no such level";
    EXPECT_EQ(CountLogged("Not found instance levels for buildingId:[7] Instance:[4]"), 1);

    // The tower row sets 120 and 8 in place of the defaults 60 and 3 of Row.
    EXPECT_EQ(service.GetBuildingConstructionTime(kTower, 0, 1), 120);
    EXPECT_EQ(service.GetPopulationForDwelling(kTower, 0, 1), 8);
    log.Clear();
    EXPECT_EQ(service.GetBuildingConstructionTime(kTower, 1, 1), std::nullopt);
    EXPECT_EQ(service.GetPopulationForDwelling(kTower, 1, 1), std::nullopt);
    EXPECT_EQ(service.GetPopulationForDwelling(404, 0, 1), std::nullopt);
    EXPECT_EQ(CountLogged("Not found construction time of level [1] for building [8] instance [1]"), 1);
    EXPECT_EQ(CountLogged("Not found level [1] for building [8] instance [1]"), 1);
    EXPECT_EQ(CountLogged("Not found level [0] for building [404] instance [1]"), 1);
}

TEST(BuildingInstanceUnlockRecordsTest, TheBalanceListIsRead) {
    const auto list = nlohmann::json::parse(R"([{"building_id": 7, "unlock_instances_conditions": [[
        {"instance_index": 1, "player_level": 2, "building_level": 0, "price": {"cost_soft": 50},
         "construction_time": 30, "experience": 5, "population": 4}]]}])")
                          .get<std::vector<BuildingInstanceUnlockInfo>>();
    ASSERT_EQ(list.size(), 1U);
    // The outer list holds instances and the inner one the levels of an instance, hence the two
    // indexes below.
    EXPECT_EQ(list[0].BuildingId, 7);
    ASSERT_EQ(list[0].InstancesList.size(), 1U);
    const BuildingLevelData& row = list[0].InstancesList[0][0];
    EXPECT_EQ(row.InstanceIndex, 1);
    EXPECT_EQ(row.PlayerLevel, 2);
    EXPECT_EQ(row.Price->SoftPrice, 50);
    EXPECT_EQ(row.ConstructionTime, 30);
    EXPECT_EQ(row.ExperienceReward, 5);
    EXPECT_EQ(row.Population, 4);
    // The text is valid JSON, so the exception comes from converting the string to a number.
    EXPECT_THROW((void)nlohmann::json::parse(R"({"building_id": "seven"})").get<BuildingInstanceUnlockInfo>(),
                 std::exception);
}

TEST_F(BuildingsUnlockServiceTest, RowsThatCostAlikeAnswerTheirOwnPrices) {
    // Four instances: two cost alike, one differs only in its products, one only in its kind, and
    // a fifth has no price; each answers exactly what its row said, also after a second Init.
    const auto priced = [](int instance, int soft, std::optional<Price::ProductAmounts> products,
                           PriceType kind) {
        BuildingLevelData row = Row(instance, 0, 1);
        Price price;
        price.SoftPrice = soft;
        price.ProductsPrice = std::move(products);
        price.PriceType = kind;
        row.Price = price;
        return row;
    };
    BuildingLevelData free = Row(5, 0, 1);
    free.Price.reset();
    const std::vector<BuildingInstanceUnlockInfo> list{
        {kHouse,
         {{priced(1, 50, Price::ProductAmounts{{3, 2}}, PriceType::Soft)},
          {priced(2, 50, Price::ProductAmounts{{3, 2}}, PriceType::Soft)},
          {priced(3, 50, Price::ProductAmounts{{3, 1}}, PriceType::Soft)},
          {priced(4, 50, Price::ProductAmounts{{3, 2}}, PriceType::Hard)},
          {free}}}};
    // Loading the same list twice shows that the prices do not depend on what the previous Init
    // stored.
    for (int round = 0; round < 2; ++round) {
        service.Init(list);
        for (int instance = 1; instance <= 4; ++instance) {
            const std::optional<Price> price = service.GetBuildingInstancePrice(kHouse, instance);
            // Ends the test before an empty optional is dereferenced. Instances count from 1 and
            // the list from 0, hence the subtraction below.
            ASSERT_TRUE(price.has_value()) << instance;
            EXPECT_EQ(*price, *list[0].InstancesList[static_cast<std::size_t>(instance - 1)][0].Price)
                << instance;
        }
        EXPECT_EQ(service.GetBuildingInstancePrice(kHouse, 5), std::nullopt);
    }
}

}  // namespace buildings_unlock_service_tests
}  // namespace fd
