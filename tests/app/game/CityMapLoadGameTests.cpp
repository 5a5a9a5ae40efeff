#include <memory>
#include <string>
#include <vector>

#include "app/gamemanager/GameManager.h"
#include "app/startup/LoadStartCityMapCommand.h"
#include "city/mapobjects/RoadPieces.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerProfile.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/MapViewStandIn.h"
#include "support/WholeGame.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_load_game_tests {

using fd::testing::WholeGame;

// The requests of the city map load, in the order the server heard them.
std::vector<std::string> CityLoadRequests(const WholeGame& game) {
    std::vector<std::string> targets;
    for (const auto& request : game.Requests()) {
        if (request.path == "/v1/user/map" || request.path == "/v1/user/map/debris" ||
            request.path == "/v1/game/building/partitions" || request.path == "/v1/user/adornment" ||
            request.path.starts_with("/v1/user/locked-sector/")) {
            targets.push_back(request.target);
        }
    }
    return targets;
}

// The start city's loading step in the running game, against the local server: the global map,
// the debris of sectors 1, 5 and 3, the mine partitions, the locked sectors, the adornments and
// the maps in the same order; the three maps and the global map stand initialised on their grids
// with the adornments placed, the construction still running goes on and the one whose time ran
// out is finished; the step ends with the game manager's report.
TEST(CityMapLoadGameTest, TheStartLoadBuildsTheSampleCity) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
    fd::testing::MapViewStandIn views(game.Engine(), binder);
    // Start-up stops before the profile names the player's city: the sample city it would name.
    const auto city = game.Get<IUserCity>();
    if (city->Id().Value() == 0) {
        city->Id(Id<IUserCity>(fd::testing::kSampleCityId));
    }
    int loaded = 0;
    bool loadedWithoutMap = false;
    signals::ScopedConnection heard = game.Get<SignalOnCityMapLoaded>()->AddListener(
        [&](Id<IPlayerProfile>, const std::shared_ptr<IUserCity>&, const std::shared_ptr<ICityMap>& map) {
            ++loaded;
            loadedWithoutMap = map == nullptr;
        });
    const std::size_t before = CityLoadRequests(game).size();

    const auto step = MakeLoadingStep<LoadStartCityMapCommand>(binder);
    bool done = false;
    step->GetObservableExecute().Subscribe([&done](rx::Unit) { done = true; }).Forget();
    // The global map view reports its initialisation once it has placed its objects; the test
    // stands in for it.
    ASSERT_TRUE(game.RunUntil([&] { return city->GlobalCityMap() != nullptr; })) << game.LogText();
    EXPECT_FALSE(done);
    game.Get<CityMapViewInitializedSignal>()->Dispatch(BusinessSectorsTypes::Global);
    ASSERT_TRUE(game.RunUntil([&] { return done; })) << game.LogText();

    std::vector<std::string> requests = CityLoadRequests(game);
    requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(
        requests,
        (std::vector<std::string>{
            "/v1/user/map?type=0&player_id=" + std::to_string(game.Get<IPlayerProfile>()->Id().Value()),
            "/v1/user/map/debris?type=1", "/v1/user/map/debris?type=5", "/v1/user/map/debris?type=3",
            "/v1/game/building/partitions", "/v1/user/locked-sector/1", "/v1/user/adornment",
            "/v1/user/map?type=1&player_id=" + std::to_string(game.Get<IPlayerProfile>()->Id().Value()),
            "/v1/user/map?type=5&player_id=" + std::to_string(game.Get<IPlayerProfile>()->Id().Value()),
            "/v1/user/map?type=3&player_id=" + std::to_string(game.Get<IPlayerProfile>()->Id().Value())}));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(loadedWithoutMap);

    auto& manager = dynamic_cast<GameManager&>(*game.Get<IGameManager>());
    EXPECT_EQ(manager.CurrentUserCity(), city.get());
    ASSERT_EQ(city->CityMaps().size(), 3u);
    const std::vector<BusinessSectorsTypes> order{BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm,
                                                  BusinessSectorsTypes::HeavyIndustry};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& map = city->CityMaps()[i];
        SCOPED_TRACE(static_cast<int>(order[i]));
        EXPECT_EQ(map->BusinessSector(), order[i]);
        EXPECT_EQ(manager.GetMap(order[i]), map.get());
        EXPECT_EQ(map->CityGrid().Width(), map->GetMapSize().Width);
        EXPECT_EQ(map->CityGrid().Height(), map->GetMapSize().Height);
        ASSERT_NE(map->SubLockedMap(), nullptr);
        for (const auto& locked : map->SubLockedMap()->LockedSectors) {
            EXPECT_EQ(locked->BusinessSectorId.Value(), static_cast<int>(order[i]));
        }
    }
    const IGlobalCityMap* global = manager.GlobalCityMap();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->UserCityId(), city->Id());
    EXPECT_EQ(global->BusinessSectorId().Value(), 0);
    EXPECT_EQ(global->GetMapObjects().size(), 6u)
        << "its initialisation keeps one of the three warehouses, beside the castle, the seaport, the "
           "trading shop, the intercity road and the live event's building";

    // The adornments: the town's tiles and walls and the industry's wall, on the maps at their cells.
    const ICityMap& town = *city->CityMaps()[0];
    const ICityMap& industry = *city->CityMaps()[2];
    const auto tile = town.GetMapObject(Id_IMapObject(151));
    ASSERT_NE(std::dynamic_pointer_cast<MTile>(tile), nullptr);
    EXPECT_EQ(tile->MapPosition(), Vector2F(9, 8));
    const auto wall = town.GetMapObject(Id_IMapObject(154));
    ASSERT_NE(std::dynamic_pointer_cast<MWall>(wall), nullptr);
    EXPECT_EQ(wall->MapPosition(), Vector2F(15, 14));
    EXPECT_EQ(wall->ObjectTypeID(), Id_IMapObjectType(8));
    EXPECT_NE(std::dynamic_pointer_cast<MWall>(industry.GetMapObject(Id_IMapObject(351))), nullptr);

    // The house whose construction still runs and the one whose time ran out.
    const auto building = town.GetMapObject(Id_IMapObject(109));
    const auto finished = town.GetMapObject(Id_IMapObject(110));
    ASSERT_NE(building, nullptr);
    ASSERT_NE(finished, nullptr);
    EXPECT_FALSE(building->IsConstructed());
    EXPECT_GT(building->CurrentConstructTime(), 0);
    EXPECT_TRUE(finished->IsConstructed());
}

}  // namespace city_map_load_game_tests
}  // namespace fd::test
