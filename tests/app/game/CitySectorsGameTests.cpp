#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/CitySectorService.h"
#include "city/map/CitySectors.h"
#include "city/map/ICitySectorService.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"
#include "vocabulary/IGameService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_sectors_game_tests {

using fd::testing::WholeGame;

// The local server's sample city on its three sector maps with their locked sectors, and the
// areas of the balance data, loaded through the running context.
class CitySectorsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(fd::testing::LoadBalanceData(*game, *game->Get<ICityAreaData>()));
        ASSERT_TRUE(LoadSectors());
        connections +=
            game->Get<SignalOnSubSectorsUpdated>()->AddListener([this] { heard.push_back("updated"); });
        connections += game->Get<SignalHighlightDebrisNeededForLockedSector>()->AddListener(
            [this] { heard.push_back("highlight"); });
    }

    ::testing::AssertionResult LoadSectors() { return fd::testing::LoadSectors(*game, maps); }

    // The Unlockable flag of each locked sector of the map, by sector id.
    std::map<int, bool> Flags(BusinessSectorsTypes sector) const {
        std::map<int, bool> flags;
        for (const auto& entry : maps.at(sector)->SubLockedMap()->LockedSectors) {
            flags[entry->LockedSector->Id.Value()] = entry->LockedSector->Unlockable();
        }
        return flags;
    }

    // The service of the context, started as the game service list starts it.
    std::shared_ptr<ICitySectorService> StartService() {
        auto service = game->Get<ICitySectorService>();
        auto& lifecycle = dynamic_cast<IGameService&>(*service);
        lifecycle.Init();
        lifecycle.PostInit();
        return service;
    }

    std::unique_ptr<WholeGame> game;
    std::map<BusinessSectorsTypes, std::shared_ptr<ICityMap>> maps;
    signals::ConnectionGroup connections;
    std::vector<std::string> heard;
};

TEST_F(CitySectorsGameTest, StartUpFlagsTheSampleCitysLockedSectorsAndAnnouncesOnce) {
    const auto service = StartService();
    const ICitySectorService& read = *service;
    EXPECT_EQ(typeid(read), typeid(CitySectorService));
    const auto real = game->Get<CitySectorService>();
    EXPECT_EQ(std::dynamic_pointer_cast<CitySectorService>(service), real);
    // What the game binds reaches it: the updates run on the game's workers and frames.
    EXPECT_NE(real->jWorkerPool, nullptr);
    EXPECT_NE(real->jDispatcher, nullptr);
    EXPECT_NE(real->jFrameHooks, nullptr);
    EXPECT_NE(real->jGridBlockerService, nullptr);
    EXPECT_NE(real->jSignalOnRecaclutationExecuted, nullptr);
    EXPECT_EQ(real->jGameManager, game->Get<IGameManager>().get())
        << "the game's own, which finds the maps in the user city";

    // The town's sectors open onto the free ground beside them; the farm's sector 3 is shut in by
    // the map's edges and sectors 4 and 5, which both border the free corner; the heavy industry's
    // multi-level sector 13 reaches past the map's edge onto cells no sector covers.
    EXPECT_EQ(Flags(BusinessSectorsTypes::Town), (std::map<int, bool>{{2, true}, {6, true}, {14, true}}));
    EXPECT_EQ(Flags(BusinessSectorsTypes::Farm), (std::map<int, bool>{{3, false}, {4, true}, {5, true}}));
    EXPECT_EQ(Flags(BusinessSectorsTypes::HeavyIndustry).at(13), true);
    EXPECT_EQ(heard, (std::vector<std::string>{"updated", "highlight"}));

    // The areas of the balance data, by sector: the farm's lists no building.
    ASSERT_NE(service->SectorAreas(BusinessSectorsTypes::Town), nullptr);
    EXPECT_TRUE(service->ContainsDisableAreas(BusinessSectorsTypes::Farm, {1, 30}, 6));
    EXPECT_FALSE(service->ContainsDisableAreas(BusinessSectorsTypes::Town, {1, 1}, 6));
    EXPECT_TRUE(service->ContainsDisableAreas(BusinessSectorsTypes::Town, {1, 1}, 2));
    EXPECT_EQ(service->LockedSectorsByCityType(BusinessSectorsTypes::Farm).size(), 3u);
}

TEST_F(CitySectorsGameTest, TwoOverlappingAreasAllowAFootprintOnlyWhenEachCornerLiesInOne) {
    const auto service = StartService();
    const auto area = [this](int x) {
        auto made = std::dynamic_pointer_cast<SectorArea>(game->Get<ISectorArea>());
        made->X = x;
        made->Width = 4;
        made->Height = 4;
        made->Buildings = std::vector<Id_IMapObjectType>{Id_IMapObjectType(6)};
        made->Init();
        return std::shared_ptr<ISectorArea>(made);
    };
    const ICitySectorService::Areas overlapping{area(0), area(2)};
    // Two corners in the overlap and two above both areas: refused.
    EXPECT_TRUE(service->ContainsDisabledAreas({2, 2}, {2, 4}, &overlapping, 6));
    EXPECT_FALSE(service->ContainsDisabledAreas({2, 1}, {2, 2}, &overlapping, 6));
    EXPECT_FALSE(service->ContainsDisabledAreas({0, 0}, {6, 2}, &overlapping, 6));
}

TEST_F(CitySectorsGameTest, RemovalsGiveOneFurtherUpdateAfterTheirDelay) {
    StartService();
    ASSERT_EQ(heard.size(), 2u);
    const std::shared_ptr<ICityMap>& farm = maps.at(BusinessSectorsTypes::Farm);
    ASSERT_FALSE(farm->GetMapObjects().empty());
    const std::shared_ptr<IMapObject> object = farm->GetMapObjects().front();
    ASSERT_EQ(object->SectorId().Value(), static_cast<int>(BusinessSectorsTypes::Farm));
    // Sector 3 gets open ground below it once the farm's sector 4 is no longer locked.
    auto& locked = farm->SubLockedMap()->LockedSectors;
    locked.erase(locked.begin() + 1);
    const auto removed = game->Get<SignalOnMapObjectRemoved>();
    for (int i = 0; i < 3; ++i) {
        removed->Dispatch(object);
    }
    game->RunFrames(2);  // 1/30 s
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(Flags(BusinessSectorsTypes::Farm).at(3));
    // The update runs on a worker: frames go on (bounded by the wall clock) until its answer.
    ASSERT_TRUE(game->RunUntil([this] { return heard.size() == 4; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"updated", "highlight", "updated", "highlight"}));
    EXPECT_TRUE(Flags(BusinessSectorsTypes::Farm).at(3));
    game->RunFrames(20);
    EXPECT_EQ(heard.size(), 4u);
}

}  // namespace city_sectors_game_tests
}  // namespace fd::test
