#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "city/map/LoadCityMapResponseModel.h"
#include "city/mapobjects/HouseUpgradeData.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "localserver/CityAnswers.h"
#include "platform/signals/Signal.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_endpoints_game_tests {

using fd::testing::WholeGame;

class CityMapEndpointsGameTest : public ::testing::Test {
protected:
    void StartGame() {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        facade = game.Get<IServerCommunicator>();
        ASSERT_NE(facade, nullptr);
        errorsHeard =
            facade->ErrorReceived().AddListener([this](const std::shared_ptr<IErrorData>&) { ++errors; });
        startRequests = game.Server().Requests();
        game.Server().ClearRequests();
    }

    // The requests the server received for `path` and answered.
    std::vector<localserver::RecordedRequest> AnsweredTo(const std::string& path) {
        std::vector<localserver::RecordedRequest> found;
        for (const localserver::RecordedRequest& request : game.Server().Requests()) {
            if (request.path == path && request.status != 0) {
                found.push_back(request);
            }
        }
        return found;
    }

    WholeGame game;
    // What the start-up sent.
    std::vector<localserver::RecordedRequest> startRequests;
    std::shared_ptr<IServerCommunicator> facade;
    signals::ScopedConnection errorsHeard;
    int errors = 0;
};

// The sector map of the Farm of player 812 is asked for in the path alone, without a city header.
// (What the answer becomes is the map converters' work.)
TEST_F(CityMapEndpointsGameTest, TheFarmMapOfAPlayerIsAskedForInThePathAlone) {
    StartGame();
    LoadCityMapResponseModel farm;
    farm.UserCityId = 1;
    farm.UserId = 812;
    farm.BusinessSectorId = BusinessSectorsTypes::Farm;
    farm.SuccessCallback = [](Id<IUserCity>, std::shared_ptr<ICityMap>, Id<IPlayerProfile>,
                              BusinessSectorsTypes) {};
    facade->Endpoints<ICityMapEndpoints>().LoadBusinessSectorMap(farm);
    ASSERT_TRUE(game.RunUntil([&] { return !AnsweredTo("/v1/user/map").empty(); }));
    const localserver::RecordedRequest request = AnsweredTo("/v1/user/map").front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/v1/user/map?type=5&player_id=812");
    EXPECT_EQ(request.parameters, (localserver::Parameters{{"type", "5"}, {"player_id", "812"}}));
    EXPECT_EQ(request.status, 200);
    EXPECT_TRUE(request.problems.empty()) << request.problems.front();
    EXPECT_TRUE(localserver::FindHeader(request.headers, "city-id").empty());
}

// The rename sends the name, the batch unlock its areas as a JSON list, both as the server takes
// them; the happiness comes back as the server's number.
TEST_F(CityMapEndpointsGameTest, RenameBatchUnlockAndHappinessGoOutAndComeBackAsTheServerTakesThem) {
    StartGame();
    std::optional<bool> renamed;
    std::optional<std::size_t> unlockedAreas;
    std::optional<int> happiness;
    facade->Endpoints<ICityMapEndpoints>().RenameCity("Riverside", 1, [&](bool ok) { renamed = ok; });
    facade->Endpoints<ICityMapEndpoints>().UnlockSubSectors(
        1, {2, 3}, [&](auto areas) { unlockedAreas = areas.size(); });
    facade->Endpoints<ICityMapEndpoints>().GetHappinessInfo([&](int value) { happiness = value; });
    ASSERT_TRUE(game.RunUntil([&] { return happiness.has_value() || errors > 0; }));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(renamed, true);
    EXPECT_EQ(unlockedAreas, 2u);
    EXPECT_EQ(happiness, localserver::CityAnswers::kHappiness);
    const auto renames = AnsweredTo("/v1/user/city/1");
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].method, "PUT");
    EXPECT_EQ(renames[0].parameters, (localserver::Parameters{{"name", "Riverside"}}));
    const auto batches = AnsweredTo("/v1/user/locked-sector/batch");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].parameters, (localserver::Parameters{{"areas", "[\n    2,\n    3\n]"}}));
    EXPECT_EQ(localserver::FindHeader(batches[0].headers, "city-id"), "1");
}

// A failed rename calls back false and raises no error event; the request queued after it is sent
// and answered, where a failed request would otherwise hold the queue.
TEST_F(CityMapEndpointsGameTest, AFailedRenameCallsBackFalseAndTheNextQueuedRequestIsSent) {
    StartGame();
    game.Server().FailNext(500, R"({"code": 500, "message": "rename refused"})", "/v1/user/city/");
    std::optional<bool> renamed;
    std::optional<int> happiness;
    facade->Endpoints<ICityMapEndpoints>().RenameCity("Riverside", 1, [&](bool ok) { renamed = ok; });
    facade->Endpoints<ICityMapEndpoints>().GetHappinessInfo([&](int value) { happiness = value; });
    ASSERT_TRUE(game.RunUntil([&] { return happiness.has_value(); }));
    EXPECT_EQ(renamed, false);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(happiness, localserver::CityAnswers::kHappiness);
    const auto renames = AnsweredTo("/v1/user/city/1");
    ASSERT_EQ(renames.size(), 1u) << "the failed rename is not sent again";
    EXPECT_EQ(renames[0].status, 500);
    EXPECT_EQ(AnsweredTo("/v1/user/building/option/0").size(), 1u);
}

constexpr const char* kChestPath = "/v1/user/locked-sector/chest/7";
constexpr const char* kHouseUpgradesPath = "/v1/game/building/upgrades";

// A chest's removal goes to the server, which takes the chest away, and calls back once; without a
// callback nothing is sent and the chest is named in the log.
TEST_F(CityMapEndpointsGameTest, AChestRemovalIsSentOnlyWithItsCallback) {
    StartGame();
    facade->Endpoints<ICityMapEndpoints>().RemoveChest(7, {});
    game.RunFrames(10);
    EXPECT_TRUE(game.Server().Requests().empty()) << "nothing is sent without a callback";
    EXPECT_TRUE(game.Logged("The removal of chest 7 without a callback is not sent.")) << game.LogText();

    int calls = 0;
    facade->Endpoints<ICityMapEndpoints>().RemoveChest(7, [&calls] { ++calls; });
    ASSERT_TRUE(game.RunUntil([&] { return calls > 0 || errors > 0; }));
    game.RunFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors, 0);
    const std::vector<localserver::RecordedRequest> sent = AnsweredTo(kChestPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().method, "GET");
    EXPECT_EQ(sent.front().status, 200);
    EXPECT_EQ(game.Server().RemovedChests(), std::set<int>{7});
}

// The house upgrades come back as the server's records; the start-up never asks for them.
TEST_F(CityMapEndpointsGameTest, TheHouseUpgradesComeBackAsTheServersRecords) {
    StartGame();
    for (const localserver::RecordedRequest& request : startRequests) {
        EXPECT_NE(request.path, kHouseUpgradesPath) << "the start-up asks for no house upgrades";
    }
    std::optional<std::vector<HouseUpgradeData>> records;
    facade->Endpoints<ICityMapEndpoints>().GetHouseUpgrades(
        [&records](std::vector<HouseUpgradeData> read) { records = std::move(read); });
    ASSERT_TRUE(game.RunUntil([&] { return records.has_value() || errors > 0; }));
    ASSERT_TRUE(records.has_value()) << game.LogText();
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].BuildingId, 1);
    EXPECT_EQ((*records)[0].Level, 1);
    ASSERT_EQ((*records)[0].PossibleRewardDatas.size(), 1u);
    EXPECT_EQ((*records)[0].PossibleRewardDatas[0].Type, WorthType::Soft);
    EXPECT_EQ((*records)[0].PossibleRewardDatas[0].Amount, 30);
    EXPECT_EQ((*records)[1].Level, 2);
    EXPECT_EQ((*records)[1].PossibleRewardDatas.size(), 2u);
}

// A null answer is an empty list (logged); an answer of the wrong shape fails the request, which
// then calls nothing back.
TEST_F(CityMapEndpointsGameTest, ANullHouseUpgradesAnswerIsEmptyAndAWrongShapeFails) {
    StartGame();
    const struct {
        const char* name;
        const char* body;
        bool delivered;
    } kRows[] = {{"null", "null", true},
                 {"an object", R"({"building_id": 1})", false},
                 {"a record of the wrong kind", R"([{"building_id": "one"}])", false}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        game.Server().AnswerNext("GET", kHouseUpgradesPath, 200, row.body);
        errors = 0;
        std::optional<std::vector<HouseUpgradeData>> records;
        facade->Endpoints<ICityMapEndpoints>().GetHouseUpgrades(
            [&records](std::vector<HouseUpgradeData> read) { records = std::move(read); });
        ASSERT_TRUE(game.RunUntil([&] { return records.has_value() || errors > 0; }));
        game.RunFrames(10);
        EXPECT_EQ(records.has_value(), row.delivered);
        EXPECT_EQ(errors, row.delivered ? 0 : 1);
        if (row.delivered) {
            EXPECT_TRUE(records->empty());
            EXPECT_TRUE(game.Logged("/v1/game/building/upgrades answered no list"));
        }
    }
}

}  // namespace city_map_endpoints_game_tests
}  // namespace fd::test
