#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "localserver/BuildingAnswers.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_endpoints_game_tests {

using fd::testing::WholeGame;

// The start asks the building service for the player's swaps once, and no longer skips the step.
TEST(BuildingEndpointsGameTest, TheStartAsksForThePlayersSwaps) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    EXPECT_FALSE(game.Logged("Start-up skips InitSwapBuildingData"));
    int asked = 0;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/user/swap") {
            EXPECT_EQ(request.method, "GET");
            ++asked;
        }
    }
    EXPECT_EQ(asked, 1);
}

// A building placed with a temporary id and skipped before the server has confirmed it: the skip
// waits behind the construction and goes out with the id the construction's answer gave, in the
// path and in "id", and the game reads the skip's price. The city id is the context's city's.
TEST(BuildingEndpointsGameTest, ASkipQueuedBehindAConstructionGoesOutWithTheServersId) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IBuildingEndpoints> endpoints = game.Get<IBuildingEndpoints>();
    ASSERT_NE(endpoints, nullptr);
    const std::shared_ptr<IUserCity> city = game.Get<IUserCity>();
    ASSERT_NE(city, nullptr);

    int mapId = -3;  // the temporary id the client gave the new building
    std::optional<SuccessfulBuildResponse> built;
    std::optional<SkipAnswer> skipped;
    endpoints->ConstructMapObject(
        1, 4, {3, 4},
        [&](SuccessfulBuildResponse answer) {
            mapId = answer.BuildingMapId;
            built = std::move(answer);
        },
        1, 0);
    endpoints->BuildingSkip([&mapId] { return std::to_string(mapId < 0 ? -mapId : mapId); },
                            [&](SkipAnswer answer) { skipped = answer; });
    ASSERT_TRUE(game.RunUntil([&] { return skipped.has_value(); }));

    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(built->BuildingMapId, localserver::BuildingAnswers::kFirstMapId);
    ASSERT_NE(built->BuildingShopData, nullptr);
    EXPECT_EQ(built->BuildingShopData->Id, 4);
    EXPECT_EQ(skipped->SkipBuildPrice, localserver::BuildingAnswers::kSkipPrice);

    std::vector<localserver::RecordedRequest> building;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path.starts_with("/v1/user/building")) {
            building.push_back(request);
        }
    }
    ASSERT_EQ(building.size(), 2u);
    EXPECT_EQ(building[0].method, "POST");
    EXPECT_EQ(building[0].path, "/v1/user/building");
    EXPECT_EQ(building[0].parameters,
              (localserver::Parameters{{"building_id", "4"},
                                       {"business_sector_id", "1"},
                                       {"city_id", std::to_string(city->Id().Value())},
                                       {"x", "3"},
                                       {"y", "4"},
                                       {"level", "1"},
                                       {"is_free", "0"}}));
    const std::string serverId = std::to_string(localserver::BuildingAnswers::kFirstMapId);
    EXPECT_EQ(building[1].method, "PUT");
    EXPECT_EQ(building[1].path, "/v1/user/building/" + serverId);
    EXPECT_EQ(building[1].parameters, (localserver::Parameters{{"action", "skip"}, {"id", serverId}}));
}

}  // namespace building_endpoints_game_tests
}  // namespace fd::test
