/*
 * Starts the whole game against a local server and checks three pieces of city data as the running
 * game holds them: areas with their sectors, cliffs, and the table of building unlocks. Areas are
 * tested twice, first by handing a sample answer straight to the game's serializer, then by a
 * request that goes through the server. Each test must first bring the start-up to the chain's
 * end, and only then asks the context for its objects. Loads finish through a callback that sets a
 * flag, and RunUntil keeps the game going until the flag is seen.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/BuildingInstanceUnlockRecords.h"
#include "city/map/CityAreaData.h"
#include "city/map/CitySectors.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/ICliffsData.h"
#include "support/MapServiceFakes.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace sectors_game_tests {

using fd::testing::WholeGame;

// A file that cannot be opened gives an empty string, not an error here, so a wrong name shows up
// later as an answer that fails to deserialize.
std::string SampleFile(const char* name) {
    std::ifstream file(std::filesystem::path(localserver::LocalServer::DefaultDataDir()) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The area answer read by the running game's serializer, as the area request reads it: into the
// context's one holder, whose areas are each a new area of the context.
std::shared_ptr<ICityAreaData> ReadAreas(WholeGame& game, const std::string& answer) {
    Result<std::shared_ptr<ICityAreaData>> read =
        game.Get<IStringSerializer>()->Deserialize<std::shared_ptr<ICityAreaData>>(answer);
    // The error is read only on the failed branch. EXPECT lets the function go on, so the caller
    // gets null and its own comparison with the holder fails too.
    EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Error().message);
    return read.Ok() ? std::move(read).Value() : nullptr;
}

TEST(SectorsGameTest, TheShippedAreasLandInTheContextsHolderAndABadAnswerKeepsThem) {
    WholeGame game(WholeGame::Options{});
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto holder = game.Get<ICityAreaData>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(game.Get<ICityAreaData>(), holder) << "one holder for the whole game";

    // Compares pointers: reading an answer must fill the holder that the context already has and
    // hand that one back, not make a second one.
    EXPECT_EQ(ReadAreas(game, SampleFile("area.json")), holder);
    ASSERT_EQ(holder->Areas().size(), 4U);
    for (const auto& area : holder->Areas()) {
        // typeid on a reference to the object gives its run-time type, so a class derived from
        // SectorArea would fail as well.
        const ISectorArea& read = *area;
        EXPECT_EQ(typeid(read), typeid(SectorArea));
    }
    EXPECT_NE(holder->Areas()[0], holder->Areas()[1]);
    EXPECT_TRUE(holder->Areas()[0]->ContainsBuildingTypeId(Id_IMapObjectType(6)));
    EXPECT_TRUE(holder->Areas()[2]->IsDisabled());
    ASSERT_EQ(holder->Sectors().size(), 3U);
    std::vector<int> sectors;
    for (const auto& sector : holder->Sectors()) {
        sectors.push_back(sector->BusinessSectorId().Value());
    }
    // Two sectors share the id 3, and both must be kept, in the order of the answer.
    EXPECT_EQ(sectors, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(holder->Sectors()[1]->Type, SectorType::Hut);
    EXPECT_FALSE(holder->Sectors()[1]->Price.has_value());
    EXPECT_TRUE(holder->Sectors()[0]->Contains({39, 9}));

    // An answer whose list is not a list is refused (the area request then fails through the
    // common error handling); the holder keeps its areas.
    const Result<std::shared_ptr<ICityAreaData>> refused =
        game.Get<IStringSerializer>()->Deserialize<std::shared_ptr<ICityAreaData>>(
            R"({"areas": {"id": 1}, "sectors": []})");
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().message.find("Could not deserialize ICityAreaData!"), std::string::npos);
    // The refused answer has a readable, empty sector list. The count of 3 therefore shows that
    // the good half of a bad answer is not applied either.
    EXPECT_EQ(holder->Areas().size(), 4U);
    EXPECT_EQ(holder->Sectors().size(), 3U);
}

TEST(SectorsGameTest, TheShippedCliffsArriveTypedBySector) {
    WholeGame game(WholeGame::Options{});
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto cliffs = game.Get<ICliffsData>();
    // The callback writes to this local by reference, so the test has to wait for the load before
    // it leaves the scope.
    bool loaded = false;
    cliffs->LoadData(*game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(),
                     [&loaded](IGameBalanceData&) { loaded = true; });
    ASSERT_TRUE(game.RunUntil([&loaded] { return loaded; }));
    const std::vector<CliffSectorData> list = cliffs->GetCliffsDataList();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].BusinessSectorsTypes, BusinessSectorsTypes::Town);
    // Vectors compare element by element, so the order of the blocks counts too.
    EXPECT_EQ(list[0].CliffData, (std::vector<CliffData>{{20, 5, BlockReason::CliffBlocker},
                                                         {20, 6, BlockReason::CliffBlocker},
                                                         {0, 39, BlockReason::UnplayableArea},
                                                         {21, 5, BlockReason::Connector}}));
}

// The construction time grows with the level, so that a row can be told by it: level 0 gives 30,
// level 2 gives 90.
BuildingLevelData Row(int instance, int level, int playerLevel) {
    BuildingLevelData row;
    row.InstanceIndex = instance;
    row.BuildingLevel = level;
    row.PlayerLevel = playerLevel;
    row.ConstructionTime = 30 * (level + 1);
    row.Population = 4;
    return row;
}

constexpr int kHouse = 1;
constexpr int kTower = 2;

// The sample balance: the house has three instances opening at levels 1, 4 and 9, the second
// with two rows for level 2; the tower opens at level 5.
std::vector<BuildingInstanceUnlockInfo> SampleUnlocks() {
    return {
        {kHouse, {{Row(1, 0, 1), Row(1, 1, 3)}, {Row(2, 0, 4), Row(2, 2, 6), Row(2, 2, 8)}, {Row(3, 0, 9)}}},
        {kTower, {{Row(1, 0, 5)}}}};
}

TEST(SectorsGameTest, TheUnlockServiceOfTheGameAnswersItsTablesAndMissingAsEmpty) {
    // The lambda copies the shared pointer, so the context and the test use the same fake. The
    // test can then change the number of copies while the game runs.
    auto gameManager = std::make_shared<FakeAwardGameManager>();
    WholeGame::Options options;
    options.rebind = [gameManager](FarrowdaleGameContext& context) {
        // The game manager is not bound yet; the copies in the city come from this one.
        context.GetInjectionBinder().Bind<IGameManager>().ToValue(gameManager);
    };
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto unlocks = game.Get<IBuildingsUnlockService>();
    ASSERT_NE(unlocks, nullptr);
    EXPECT_EQ(game.Get<IBuildingsUnlockService>(), unlocks) << "one service for the whole game";
    unlocks->Init(SampleUnlocks());
    EXPECT_EQ(game.LogCount("Building [1] already contains config for level 2"), 1U);

    // At level 5 the tower's first instance opens. At level 4 only a further instance of the house
    // opens, and the house itself has been open since level 1, so the answer is nullopt and not an
    // empty list.
    EXPECT_EQ(unlocks->GetNewUnlockedBuildings(5), std::optional<std::vector<int>>(std::vector<int>{kTower}));
    EXPECT_EQ(unlocks->GetNewUnlockedBuildings(4), std::nullopt);
    EXPECT_EQ(unlocks->GetBuildingUnlockLevel(kTower), 5);
    // The arguments are building, instance and current level. Instance 1 of the house ends at
    // level 1, so no row for level 2 exists. Instance 2 has two such rows, with player levels 6
    // and 8, and the first one counts.
    EXPECT_EQ(unlocks->GetPlayerLevelForUpgrade(kHouse, 1, 1), INT_MAX) << "the highest level";
    EXPECT_EQ(unlocks->GetPlayerLevelForUpgrade(kHouse, 2, 1), 6) << "the first row for level 2";

    struct Case {
        int copies;
        int playerLevel;
        int available;
        int maxAvailable;
        bool next;
        int nextCount;
        int nextLevel;
    };
    // With 3 copies at level 6 only 2 are allowed, and the available count stays at 0 instead of
    // going to -1. In the last row the next instance opened at level 4, already reached at 6: the
    // call returns false but still fills in the count 1 and the level 4.
    const std::vector<Case> cases = {
        {2, 6, 0, 2, true, 1, 9},
        {3, 6, 0, 2, false, 0, 0},
        {3, 20, 0, 3, false, 0, 0},
        {1, 6, 1, 2, false, 1, 4},
    };
    const auto experience = game.Get<IPlayerExperience>();
    for (const Case& c : cases) {
        gameManager->countsInCity[kHouse] = c.copies;
        experience->CurrentLevel(c.playerLevel);
        // Starting from -1 proves that the call writes both outputs, even where the expected
        // values are 0.
        int count = -1;
        int level = -1;
        EXPECT_EQ(unlocks->GetAvailableBuildingInstancesCount(kHouse), c.available)
            << c.copies << "@" << c.playerLevel;
        EXPECT_EQ(unlocks->GetMaxAvailableInstancesCount(kHouse, c.playerLevel), c.maxAvailable);
        EXPECT_EQ(unlocks->GetNextAvailableInstancesCount(kHouse, count, level), c.next);
        EXPECT_EQ(count, c.nextCount);
        EXPECT_EQ(level, c.nextLevel);
    }

    // Missing rows answer missing: no construction time or population to count with.
    EXPECT_EQ(unlocks->GetBuildingConstructionTime(kHouse, 0, 1), 30);
    // Here the level comes before the instance, the other way round from GetPlayerLevelForUpgrade.
    // This call and the next both ask for the missing level 5, yet the log is to hold that line
    // once.
    EXPECT_EQ(unlocks->GetBuildingConstructionTime(kHouse, 5, 1), std::nullopt);
    EXPECT_EQ(unlocks->GetPopulationForDwelling(kHouse, 5, 1), std::nullopt);
    EXPECT_EQ(unlocks->GetPopulationForDwelling(404, 0, 1), std::nullopt);
    EXPECT_EQ(game.LogCount("Not found level [5] for building [1] instance [1]"), 1U);
    EXPECT_EQ(game.LogCount("Not found instance unlocks for building [404]"), 1U);
}

// The context's areas load from the local server's "/v1/game/area" through the city map endpoints.
TEST(SectorsGameTest, TheContextsAreasLoadFromTheLocalServer) {
    WholeGame game(WholeGame::Options{});
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto holder = game.Get<ICityAreaData>();
    bool loaded = false;
    holder->LoadData(*game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(),
                     [&loaded](IGameBalanceData&) { loaded = true; });
    ASSERT_TRUE(game.RunUntil([&loaded] { return loaded; }));
    // The count covers the start-up as well, so the areas must not have been asked for before
    // LoadData.
    EXPECT_EQ(game.RequestCount("/v1/game/area"), 1u);
    EXPECT_EQ(holder->Areas().size(), 4u);
    EXPECT_EQ(holder->Sectors().size(), 3u);
    EXPECT_EQ(game.LogCount("The areas cannot be asked for"), 0u);
    EXPECT_EQ(game.LogCount("Could not deserialize ICityAreaData!"), 0u);
}

}  // namespace sectors_game_tests
}  // namespace fd::test
