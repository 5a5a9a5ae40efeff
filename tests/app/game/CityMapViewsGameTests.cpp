#include <memory>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "platform/engine/GameObject.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_views_game_tests {

using fd::testing::WholeGame;

// The game scene has one map view per business sector and the global map view, registered with
// the game's manager; each sector's view takes its map's grid size when the map initialises and
// enables sorting when it has finished.
TEST(CityMapViewsGameTest, SectorViewsAreRegisteredAndSizedByTheirMaps) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto manager = game.Get<IGameManager>();
    ASSERT_NE(manager->GlobalCityMapView(), nullptr);
    for (const auto& [sector, name] : std::vector<std::pair<BusinessSectorsTypes, std::string>>{
             {BusinessSectorsTypes::Town, "CityMapView Town"},
             {BusinessSectorsTypes::HeavyIndustry, "CityMapView HeavyIndustry"},
             {BusinessSectorsTypes::Farm, "CityMapView Farm"}}) {
        const CityMapView* view = manager->GetMapView(sector);
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(view->GetGameObject().Name(), name);
        EXPECT_FALSE(view->IsSortEnabled);
    }

    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
    for (const auto& [sector, map] : maps) {
        const CityMapView* view = manager->GetMapView(sector);
        EXPECT_EQ(view->MapWidth, map->CityGrid().Width());
        EXPECT_EQ(view->MapHeight, map->CityGrid().Height());
        EXPECT_GT(view->MapWidth, 0);
        EXPECT_TRUE(view->IsSortEnabled);
    }
}

// The global map's initialisation is announced by its view, for the Global sector, once the
// game's resources are loaded; a second initialisation is announced again.
TEST(CityMapViewsGameTest, GlobalViewAnnouncesTheGlobalMap) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    std::vector<BusinessSectorsTypes> announced;
    const signals::ScopedConnection listening = game.Get<CityMapViewInitializedSignal>()->AddListener(
        [&announced](BusinessSectorsTypes sector) { announced.push_back(sector); });

    const auto global = game.Get<IGlobalCityMap>();
    global->Init(Id<IPlayerProfile>(812), Id<IUserCity>(fd::testing::kSampleCityId), 0);
    ASSERT_TRUE(game.RunUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, std::vector<BusinessSectorsTypes>{BusinessSectorsTypes::Global});
    EXPECT_EQ(game.Get<IGameManager>()->GlobalCityMapView()->Model(), global);

    global->Init(Id<IPlayerProfile>(812), Id<IUserCity>(fd::testing::kSampleCityId), 0);
    ASSERT_TRUE(game.RunUntil([&] { return announced.size() == 2; }));
}

}  // namespace city_map_views_game_tests
}  // namespace fd::test
