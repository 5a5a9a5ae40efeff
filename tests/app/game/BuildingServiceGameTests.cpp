/*
 * Checks how objects placed on the town map reach the server and take over its ids, using the
 * whole game against the local server. A new house carries a negative temporary map id until
 * either the answer to its construction request or a synchronisation by cell replaces it; roads go
 * out together in one request and are looked for in a freshly loaded map. Each test starts its own
 * game, then loads the catalogue and the sector maps, because the objects it places are clones of
 * catalogue prototypes. Server answers are awaited with RunUntil, so checks placed before it see
 * the purely local state.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "city/map/BuildingService.h"
#include "city/map/CityMapServices.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "support/CityLoad.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_service_game_tests {

using fd::testing::WholeGame;

// These are building types, sent to the server as `building_id`. The map id of an object is a
// separate number that identifies one placed copy.
constexpr int kHouse = 1;
constexpr int kRoad = 6;

using fd::testing::Parameter;

// A house placed on the sample city's town map goes to the server through the building service
// the map finds in the running game, and comes back with the server's id, verified while it
// still builds.
TEST(BuildingServiceGameTest, APlacedHouseIsConfirmedByTheServer) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
    // Compares the instances themselves: what the test later asks of the service speaks for the
    // map only if both use the same object.
    ASSERT_EQ(game.Get<CityMapServices>()->Find<IBuildingService>(), game.Get<BuildingService>().get())
        << "the maps find the game's building service";

    const auto prototype = game.Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kHouse, 1);
    ASSERT_NE(prototype, nullptr);
    // The prototype belongs to the catalogue, so the test changes a clone and leaves the original
    // for other copies.
    const auto house = prototype->Clone();
    const auto town = maps.at(BusinessSectorsTypes::Town);
    house->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    // Names the same cell that MountObject is given below; the request is expected to carry it as
    // x 2 and y 3.
    house->MapPosition(Vector2F(2.0f, 3.0f));
    // Taken just before mounting, so the later check measures the requests this house caused and
    // not those from start-up.
    const std::size_t requestsBefore = game.RequestCount("/v1/user/building");
    town->MountObject(house, {2, 3});

    EXPECT_LT(house->MapID().Value(), 0) << "a temporary id until the server answers";
    ASSERT_TRUE(game.RunUntil([&] { return house->MapID().Value() >= 1; })) << game.LogText();
    const auto requests = game.Requests();
    const auto sent = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.method == "POST" && request.path == "/v1/user/building";
    });
    ASSERT_NE(sent, requests.end());
    EXPECT_EQ(game.RequestCount("/v1/user/building"), requestsBefore + 1);
    EXPECT_EQ(Parameter(*sent, "building_id"), std::to_string(kHouse));
    EXPECT_EQ(Parameter(*sent, "business_sector_id"),
              std::to_string(static_cast<int>(BusinessSectorsTypes::Town)));
    EXPECT_EQ(Parameter(*sent, "x"), "2");
    EXPECT_EQ(Parameter(*sent, "y"), "3");
    // The construction is sent with level 0 although the house was cloned from the level 1
    // prototype; the building the server returns further down has level 1.
    EXPECT_EQ(Parameter(*sent, "level"), "0");
    EXPECT_EQ(Parameter(*sent, "is_free"), "0");

    EXPECT_TRUE(house->IsVerificated());
    // A remaining time of 1 or more means still under construction. The roads below count as
    // finished with a value under 1.
    EXPECT_GE(house->CurrentConstructTime(), 1) << "verified while it still builds";
    EXPECT_EQ(house->InstanceIndex(),
              game.Get<BuildingService>()->GetInstanceIdByObjectTypeId(kHouse, house.get()));
    // The map has to find the house under its new id, so replacing the temporary id must also
    // reach the map's lookup.
    EXPECT_EQ(town->GetMapObjectById(house->MapID()), house);

    // The server keeps the house as it is: level 1, at its cell; the sync verifies it again.
    auto* houseBuilding = dynamic_cast<IMapBuilding*>(house.get());
    // SyncBuilding takes an IMapBuilding, so the interface is borrowed from the same object;
    // `house` remains the owner.
    ASSERT_NE(houseBuilding, nullptr);
    std::shared_ptr<IMapObject> kept;
    game.Get<BuildingService>()->SyncBuilding(
        *houseBuilding, [&kept](const SyncBuildingResponse& answer) { kept = answer.Building; });
    // Checked before another frame is run: the mark is dropped by the call itself, not when the
    // answer arrives.
    EXPECT_FALSE(house->IsVerificated()) << "unverified until the server answers";
    ASSERT_TRUE(game.RunUntil([&] { return kept != nullptr; })) << game.LogText();
    EXPECT_TRUE(house->IsVerificated());
    EXPECT_EQ(kept->MapID(), house->MapID());
    EXPECT_EQ(kept->Level(), 1);
    EXPECT_EQ(CellOf(kept->MapPosition()), (engine::Vector2Int{2, 3}));
}

// A house built locally (as rewards are) stands on the map with a temporary id until the
// server's records hand it the server's id by its cell.
TEST(BuildingServiceGameTest, ALocallyBuiltHouseTakesTheServersIdByItsCell) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
    const auto town = maps.at(BusinessSectorsTypes::Town);
    const auto service = game.Get<BuildingService>();

    const auto reward = game.Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kHouse, 1)->Clone();
    std::shared_ptr<IMapObject> built;
    service->ConstructMapObjectLocal(
        *town, reward, engine::Vector2Int{5, 6},
        [&built](std::shared_ptr<IMapObject> model) { built = std::move(model); });
    // No frame is run in between, so the local build has to deliver its model during the call.
    ASSERT_NE(built, nullptr) << game.LogText();
    EXPECT_LT(built->MapID().Value(), 0);
    EXPECT_EQ(CellOf(built->MapPosition()), (engine::Vector2Int{5, 6}));
    EXPECT_EQ(town->GetMapObjectById(built->MapID()), built);

    const auto spawned = std::dynamic_pointer_cast<IMapBuilding>(built);
    ASSERT_NE(spawned, nullptr);
    // Stands for a record from the server. It is a separate clone that shares only the cell (5, 6)
    // with the house on the map and carries the id 900.
    const auto record = reward->Clone();
    record->MapPosition(Vector2F(5.0f, 6.0f));
    record->MapID(Id_IMapObject(900));
    // The first argument holds the buildings by the cell they stand on, the second the server's
    // records. The record at (5, 6) meets the house at (5, 6), whose negative id becomes 900.
    service->SyncBuildings({{engine::Vector2Int{5, 6}, spawned}}, {MapObjectData{record}});
    EXPECT_EQ(built->MapID().Value(), 900);
    // The lookup must return the same object as before; the record itself does not take its place
    // on the map.
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(900)), built);
}

// Roads mounted on the town map are finished at once and laid by the server, which keeps them
// with new ids: the town's map as the server sends it again holds them at their cells.
TEST(BuildingServiceGameTest, MountedRoadsAreLaidByTheServer) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
    const auto town = maps.at(BusinessSectorsTypes::Town);
    const auto prototype = game.Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kRoad, 1);
    ASSERT_NE(prototype, nullptr);
    ICityMap::MapObjects roads;
    // Two neighbouring cells in row 30, which must reach the server as a single list of
    // coordinates.
    for (const float x : {12.0f, 13.0f}) {
        auto road = prototype->Clone();
        road->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
        road->MapPosition(Vector2F(x, 30.0f));
        roads.push_back(std::move(road));
    }
    town->MountRoads(roads, {});
    EXPECT_LT(roads[0]->CurrentConstructTime(), 1) << "finished at once";
    EXPECT_EQ(town->GetMapObject(Vector2F(13.0f, 30.0f)), roads[1]);
    // Waits for a road request answered with 200, not just a sent one, because the reload below
    // depends on the server having stored the roads.
    ASSERT_TRUE(game.RunUntil([&] {
        const auto requests = game.Requests();
        return std::any_of(requests.begin(), requests.end(), [](const auto& request) {
            return request.path == "/v1/user/road" && request.status == 200;
        });
    })) << game.LogText();
    const auto requests = game.Requests();
    // The result is used without comparing it to end(), as the wait above has already shown that
    // such a request exists.
    const auto sent = std::find_if(requests.begin(), requests.end(),
                                   [](const auto& request) { return request.path == "/v1/user/road"; });
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(Parameter(*sent, "city_id"), std::to_string(fd::testing::kSampleCityId));
    EXPECT_EQ(Parameter(*sent, "business_sector_id"),
              std::to_string(static_cast<int>(BusinessSectorsTypes::Town)));
    // Compared as plain text, so the spacing and the order of the roads are part of what is
    // checked.
    EXPECT_EQ(Parameter(*sent, "coordinates"), R"([{ "x": 12, "y": 30},{ "x": 13, "y": 30}])");
    EXPECT_EQ(Parameter(*sent, "building_id"), std::to_string(kRoad));
    EXPECT_EQ(localserver::FindHeader(sent->headers, "city-id"), std::to_string(fd::testing::kSampleCityId));

    // Filled with a new map from the server. The local town map already holds the roads, so
    // looking there would prove nothing about what the server kept.
    std::shared_ptr<ICityMap> reloaded;
    LoadCityMapResponseModel model;
    model.UserCityId = Id<IUserCity>(fd::testing::kSampleCityId);
    model.UserId = 812;
    model.BusinessSectorId = BusinessSectorsTypes::Town;
    model.SuccessCallback = [&reloaded](Id<IUserCity>, std::shared_ptr<ICityMap> map, Id<IPlayerProfile>,
                                        BusinessSectorsTypes) { reloaded = std::move(map); };
    game.Get<ICityMapEndpoints>()->LoadBusinessSectorMap(model);
    ASSERT_TRUE(game.RunUntil([&] { return reloaded != nullptr; })) << game.LogText();
    std::vector<std::pair<engine::Vector2Int, int>> laid;
    for (const auto& object : reloaded->GetMapObjects()) {
        // Only roads with map ids above 1000 are counted as the ones just laid, so a road with a
        // lower id does not disturb the count of two.
        if (object != nullptr && object->ObjectTypeID().Value() == kRoad && object->MapID().Value() > 1000) {
            laid.emplace_back(CellOf(object->MapPosition()), object->MapID().Value());
        }
    }
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_EQ(laid[0].first, (engine::Vector2Int{12, 30}));
    EXPECT_EQ(laid[1].first, (engine::Vector2Int{13, 30}));
    EXPECT_NE(laid[0].second, laid[1].second);
}

}  // namespace building_service_game_tests
}  // namespace fd::test
