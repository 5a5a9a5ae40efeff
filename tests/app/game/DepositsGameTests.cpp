#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/GameServicesCommand.h"
#include "city/map/CitySectors.h"
#include "city/map/DepositService.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/map/MapLockedSector.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/ioc/CommandBinder.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/MapObjectintTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace deposits_game_tests {

using fd::testing::WholeGame;

// Runs the game's own Init and PostInit steps of the game services in the running context: the
// start-up chain does not reach them yet.
class RunDepositsServicesInit : public signals::Signal<> {};
class RunDepositsServicesPostInit : public signals::Signal<> {};

// The sample city's three sector maps, loaded as the city map load does, with the map object of
// each of their locked sectors put on its map the way the sector's view makes it.
class DepositsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Map | LoggingChannel::Buildings;
        options.rebind = [](FarrowdaleGameContext& context) {
            context.GetCommandBinder().Bind<RunDepositsServicesInit>().To<InitGameServicesCommand>();
            context.GetCommandBinder().Bind<RunDepositsServicesPostInit>().To<PostInitGameServicesCommand>();
        };
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(LoadSectors());
    }

    // The sample city with the map object of each locked sector on its map, as the sector views
    // will put them there.
    ::testing::AssertionResult LoadSectors() {
        fd::testing::SectorMaps maps;
        if (auto loaded = fd::testing::LoadSectors(*game, maps); !loaded) {
            return loaded;
        }
        for (auto& [sector, map] : maps) {
            for (const auto& entry : map->SubLockedMap()->LockedSectors) {
                auto model = std::make_shared<MapLockedSector>();
                model->LockedSector = entry->LockedSector;
                model->CityLockedSector = entry;
                model->SectorId(entry->BusinessSectorId);
                model->MapID(Id_IMapObject(entry->LockedSector->SectorId().Value() + 10000));
                model->TotalDeposit(static_cast<float>(entry->LockedSector->DepositTotalAmount));
                model->RemainingDeposit(
                    static_cast<float>(entry->LockedSector->DepositTotalAmount - entry->DepositActualAmount));
                map->GetMapObjects().push_back(model);
                sectors.push_back(model);
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<WholeGame> game;
    std::vector<std::shared_ptr<MapLockedSector>> sectors;
};

bool Listed(const IDepositService& service, const std::shared_ptr<IMapObject>& mapObject) {
    for (const auto& pair : service.DepositConsumers()) {
        if (pair.mapObject == mapObject) {
            return true;
        }
    }
    return false;
}

// The registry is the game's one instance under both keys; the game service list's Init lists the
// sample city's locked sectors that ask for a deposit, and the context's signals take one out and
// bring it back.
TEST_F(DepositsGameTest, TheSampleCitysDepositSectorsAreListedAndFollowTheMapSignals) {
    const auto service = game->Get<IDepositService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(std::static_pointer_cast<IDepositService>(game->Get<DepositService>()), service);
    auto* lifecycle = dynamic_cast<IGameService*>(service.get());
    ASSERT_NE(lifecycle, nullptr);
    game->Get<RunDepositsServicesInit>()->Dispatch();
    game->Get<RunDepositsServicesPostInit>()->Dispatch();

    std::vector<std::shared_ptr<MapLockedSector>> withDeposit;
    for (const auto& sector : sectors) {
        SCOPED_TRACE(sector->MapID().Value());
        EXPECT_EQ(Listed(*service, sector), sector->TotalDeposit() > 0);
        if (sector->TotalDeposit() > 0) {
            withDeposit.push_back(sector);
        }
    }
    // The sample has sectors with and without a deposit; of the rest of the city its decorations
    // and houses take part as objects that can be delivered whole, its houses, platform, castle
    // and ruins as consumers of such objects, its cottage (156) and moss hut (210) as the houses that
    // take a deposit, and its rubble (212) as the one deposit, which can be delivered whole too.
    ASSERT_FALSE(withDeposit.empty());
    ASSERT_LT(withDeposit.size(), sectors.size());
    constexpr int kCottage = 156;
    constexpr int kMossHut = 210;
    constexpr int kRubble = 212;
    EXPECT_EQ(service->DepositConsumers().size(), withDeposit.size() + 2);
    std::shared_ptr<IMapObject> cottage;
    std::shared_ptr<IMapObject> mossHut;
    for (const auto& pair : service->DepositConsumers()) {
        if (pair.mapObject->MapID().Value() == kCottage) {
            cottage = pair.mapObject;
        }
        if (pair.mapObject->MapID().Value() == kMossHut) {
            mossHut = pair.mapObject;
        }
    }
    ASSERT_NE(cottage, nullptr);
    ASSERT_NE(mossHut, nullptr);
    ASSERT_EQ(service->DepositProviders().size(), 1u);
    EXPECT_EQ(service->DepositProviders()[0].mapObject->MapID().Value(), kRubble);
    std::vector<int> decorations;
    for (const auto& pair : service->MapObjectProviders()) {
        const MapObjectintTypes kind = pair.mapObject->MapObjectType();
        EXPECT_TRUE(kind == MapObjectintTypes::Decoration || kind == MapObjectintTypes::DwellingHouse ||
                    (kind == MapObjectintTypes::Debris && pair.mapObject->MapID().Value() == kRubble))
            << pair.mapObject->MapID().Value();
        if (kind == MapObjectintTypes::Decoration) {
            decorations.push_back(pair.mapObject->MapID().Value());
        }
    }
    std::sort(decorations.begin(), decorations.end());
    EXPECT_EQ(decorations, (std::vector<int>{111, 112, 115, 116}));
    for (const auto& pair : service->MapObjectConsumers()) {
        const MapObjectintTypes kind = pair.mapObject->MapObjectType();
        EXPECT_TRUE(kind == MapObjectintTypes::DwellingHouse ||
                    kind == MapObjectintTypes::PlatformMapObject || kind == MapObjectintTypes::CityHall ||
                    kind == MapObjectintTypes::Seaport || kind == MapObjectintTypes::RuinMapObject)
            << pair.mapObject->MapID().Value();
    }
    EXPECT_TRUE(service->HasAnyUnfulfilledConsumers());
    // The cottage and the moss hut leave the lists with the map, so that only the sectors stay.
    game->Get<SignalOnMapObjectRemoved>()->Dispatch(cottage);
    game->Get<SignalOnMapObjectRemoved>()->Dispatch(mossHut);
    EXPECT_EQ(service->DepositConsumers().size(), withDeposit.size());

    const std::shared_ptr<MapLockedSector> first = withDeposit.front();
    game->Get<SignalOnMapObjectRemoved>()->Dispatch(first);
    EXPECT_FALSE(Listed(*service, first));
    EXPECT_EQ(service->DepositConsumers().size(), withDeposit.size() - 1);
    game->Get<SignalOnMapObjectLockedAreaIdChange>()->Dispatch(first);
    EXPECT_TRUE(Listed(*service, first));
    game->Get<SignalOnMapObjectViewRemoved>()->Dispatch(first);
    EXPECT_FALSE(Listed(*service, first));
    game->RunFrames(2);

    // A sector whose opening has begun counts as removed.
    for (const auto& sector : withDeposit) {
        sector->LockedSector->IsBlocked = true;
    }
    EXPECT_FALSE(service->HasAnyUnfulfilledConsumers());

    // After Dispose the signals no longer reach it; the lists stay.
    lifecycle->Dispose();
    const std::size_t kept = service->DepositConsumers().size();
    game->Get<SignalOnMapObjectRemoved>()->Dispatch(withDeposit.back());
    EXPECT_EQ(service->DepositConsumers().size(), kept);
}

}  // namespace deposits_game_tests
}  // namespace fd::test
