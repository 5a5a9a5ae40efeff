#include <memory>
#include <utility>

#include "app/gamemanager/GameManager.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/server/IEditModeEndpoints.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/MapViewStandIn.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace game_manager_game_tests {

using fd::testing::WholeGame;

// The sample town's house that the server's second layout moves from (10, 10) to (14, 10).
constexpr int kMovedHouse = 104;

// The game's own manager, handed the sample city as the city map load hands it over, finds its
// maps, objects and views; a building moved on the server comes back moved when the city is
// restored from the server, and the restore is announced once.
TEST(GameManagerGameTest, FindsTheLoadedCityAndRestoresItFromTheServer) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
    auto& manager = dynamic_cast<GameManager&>(*game.Get<IGameManager>());
    fd::testing::MapViewStandIn views(game.Engine(), game.Context()->GetInjectionBinder());

    EXPECT_EQ(manager.CurrentUserCity(), game.Get<IUserCity>().get()) << "handed over by the load";
    manager.FinishSequence(
        {{BusinessSectorsTypes::Town, maps.at(BusinessSectorsTypes::Town)},
         {BusinessSectorsTypes::HeavyIndustry, maps.at(BusinessSectorsTypes::HeavyIndustry)},
         {BusinessSectorsTypes::Farm, maps.at(BusinessSectorsTypes::Farm)}},
        {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm});

    const auto town = maps.at(BusinessSectorsTypes::Town);
    const std::shared_ptr<IMapObject> building = town->GetMapObjectById(Id_IMapObject(kMovedHouse));
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(manager.GetMap(BusinessSectorsTypes::Farm), maps.at(BusinessSectorsTypes::Farm).get());
    EXPECT_EQ(manager.GetMapView(BusinessSectorsTypes::Town), &views.MapView(BusinessSectorsTypes::Town));
    EXPECT_EQ(manager.GetMapObjectByMapId<IMapObject>(building->MapID()), building);
    MapObjectView& shown = views.Show(building);
    EXPECT_EQ(manager.GetMapObjectView(building), &shown);
    const int typeId = building->ObjectTypeID().Value();
    EXPECT_GE(manager.GetMapObjectsCountInCity(typeId), 1);
    EXPECT_EQ(manager.FindAllMapObjectsOnMapByType(BusinessSectorsTypes::Town, typeId),
              town->FindAllMapObjects(building->ObjectTypeID()));

    // The server applies the second layout, which puts the house elsewhere; the client's map does
    // not know yet.
    const Vector2F from = building->MapPosition();
    bool applied = false;
    game.Get<IEditModeEndpoints>()->EditModeApplyLayout(2, "", [&applied](bool) { applied = true; });
    ASSERT_TRUE(game.RunUntil([&applied] { return applied; })) << game.LogText();
    EXPECT_EQ(building->MapPosition(), from);

    int restored = 0;
    signals::ConnectionGroup connections;
    connections += game.Get<SignalOnFinishRestoreCity>()->AddListener([&restored] { ++restored; });
    manager.RestoreCityMapFromServer();
    ASSERT_TRUE(game.RunUntil([&restored] { return restored > 0; })) << game.LogText();
    game.RunFrames(5);
    EXPECT_EQ(restored, 1);
    const auto back = manager.GetMapObjectByMapId<IMapObject>(building->MapID());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->MapPosition(), Vector2F(14, 10));
    EXPECT_EQ(manager.GetMap(BusinessSectorsTypes::Town), town.get()) << "the same map, restored in place";
}

}  // namespace game_manager_game_tests
}  // namespace fd::test
