#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/GameServicesCommand.h"
#include "city/mapobjects/FarmState.h"
#include "city/mapobjects/IHouseUpgradeService.h"
#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/GameConfigStub.h"
#include "support/MapObjectStubs.h"
#include "support/MapServiceFakes.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace service_buildings_game_tests {

using fd::testing::WholeGame;
using Kind = MapObjectintTypes;

// Runs the game's own Init step of the game services in the running context: the start-up chain
// does not reach it yet.
class RunServicesInit : public signals::Signal<> {};

// The game configuration's service caps, set by the test.
class ServiceCaps final : public GameConfigStub {};

// The farm's records and the police stations' prototypes.
class FarmCatalogue final : public StubMapObjectsData {
public:
    const EntryList* GetAllMapObjectsForSector(int sectorId) override {
        return sectorId == static_cast<int>(BusinessSectorsTypes::Farm) ? &farm : nullptr;
    }
    const EntryList* GetAllMapObjectsByBuildingType(MapObjectintTypes kind) override {
        return kind == MapObjectintTypes::Police ? &police : nullptr;
    }
    EntryList farm;
    EntryList police;
};

class PoliceShop final : public IBuildingShopService {
public:
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int buildingId) const override {
        return buildingId == 16 ? &items : nullptr;
    }
    BuildingItemDataList items;
};

// Counts the models taken from the pools.
class ServiceCountingGenerator final : public StubMapObjectsGenerator {
public:
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType, int) override {
        ++taken;
        return nullptr;
    }
    int taken = 0;
};

class UnlockLevels final : public test::StubBuildingsUnlockService {
public:
    int GetBuildingUnlockLevel(int buildingId) const override {
        const auto found = levels.find(buildingId);
        return found != levels.end() ? found->second : std::numeric_limits<int>::max();
    }
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int) const override { return std::nullopt; }
    bool IsUpgradeAvailable(int, int, int) const override { return false; }
    std::optional<Price> GetUnlockBuildingPrice(int, int, int) const override { return std::nullopt; }
    std::map<int, int> levels;
};

struct CityRead {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

void Read(const nlohmann::json& json, CityRead& city, ConversionContext& context) {
    ReadMember(json, "map_buildings", city.buildings, context);
}

// The assembled game against the local server, with the neighbours the game does not have yet (the
// configuration, the city's maps, the catalogue's farm records and the unlock levels) as doubles.
class ServiceBuildingsGameTest : public ::testing::Test {
protected:
    ServiceBuildingsGameTest() : game(Options()) {}

    WholeGame::Options Options() {
        WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<IGameConfigData>().ToValue(caps);
            binder.Bind<IGameManager>().ToValue(city);
            binder.Bind<IMapObjectsData>().ToValue(catalogue);
            binder.Bind<IBuildingsUnlockService>().ToValue(unlock);
            binder.Bind<IBuildingShopService>().ToValue(shop);
            binder.Bind<IMapObjectsGenerator>().ToValue(generator);
            context.GetCommandBinder().Bind<RunServicesInit>().To<InitGameServicesCommand>();
        };
        return options;
    }
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
    }

    // Map objects read from a city answer by the running context, as the city's converter reads them.
    std::vector<std::shared_ptr<IMapObject>> ReadCity(const std::string& text) {
        ModelFactory factory(game.Context()->GetInjectionBinder());
        ConversionContext conversion(&factory, true);
        Result<CityRead> read = DeserializeObject<CityRead>(text, conversion);
        EXPECT_TRUE(read.Ok());
        return read.Ok() ? read.Value().buildings : std::vector<std::shared_ptr<IMapObject>>{};
    }
    std::shared_ptr<IMapObject> FarmRecord(int typeId) {
        auto record = game.Get<IMapBuilding>();
        record->ObjectTypeID(typeId);
        record->Level(0);
        return record;
    }

    std::shared_ptr<ServiceCaps> caps = std::make_shared<ServiceCaps>();
    std::shared_ptr<FakeAwardGameManager> city = std::make_shared<FakeAwardGameManager>();
    std::shared_ptr<FarmCatalogue> catalogue = std::make_shared<FarmCatalogue>();
    std::shared_ptr<UnlockLevels> unlock = std::make_shared<UnlockLevels>();
    std::shared_ptr<PoliceShop> shop = std::make_shared<PoliceShop>();
    std::shared_ptr<ServiceCountingGenerator> generator = std::make_shared<ServiceCountingGenerator>();
    WholeGame game;
};

// The service list's Init takes the configured caps and the service buildings read from the city:
// a police station (kind 16) is read as a service building with its "max_population".
TEST_F(ServiceBuildingsGameTest, TheServiceListInitialisesThePopulationLimitsFromTheConfigurationAndTheCity) {
    caps->limits = {{Kind::School, 100}, {Kind::Hospital, 0}, {Kind::Police, 50}};
    city->mapObjects = ReadCity(R"({"map_buildings": [
        {"building_id": 16, "building_level": 1, "building_logic_type": 16, "max_population": 80,
         "building_build_time": -1, "exit_to_main_road": true},
        {"building_id": 17, "building_level": 1, "building_logic_type": 16, "max_population": 40,
         "building_build_time": 12, "exit_to_main_road": true}]})");
    ASSERT_EQ(city->mapObjects.size(), 2u);
    ASSERT_NE(std::dynamic_pointer_cast<IServiceBuildingMapObject>(city->mapObjects[0]), nullptr);

    game.Get<RunServicesInit>()->Dispatch();
    const auto limits = game.Get<IServicesBuildingsService>();
    EXPECT_EQ(limits->GetLimitCountOfType(Kind::School), 100);
    EXPECT_EQ(limits->GetLimitCountOfType(Kind::Police), 130)
        << "the station under construction adds nothing";
    EXPECT_EQ(limits->GetLimitCountOfType(Kind::Hospital), IServicesBuildingsService::NoLimit);
    EXPECT_EQ(limits->CurrentPopulationLimit(), (std::pair<Kind, int>{Kind::School, 100}));
    EXPECT_EQ(game.Get<IHouseUpgradeService>()->GetData(1017).size(), 1u)
        << "the house upgrades' Init ran too";
}

// With no police station to finish or upgrade, the population-limit popup is shown the catalogue's
// prototype of the station to buy: no model leaves the map object pools for it.
TEST_F(ServiceBuildingsGameTest, TheBuildingToBuyIsTheCataloguePrototypeAndLeavesThePoolsAlone) {
    caps->limits = {{Kind::Police, 50}};
    auto prototype = game.Get<IServiceBuildingMapObject>();
    prototype->ObjectTypeID(16);
    prototype->Level(0);
    catalogue->entries[{16, 0}] = prototype;
    catalogue->police.push_back(prototype);
    auto item = std::make_shared<BuildingItemData>();
    item->Id = 16;
    item->IsAvailable = true;
    shop->items.push_back(item);

    game.Get<RunServicesInit>()->Dispatch();
    EXPECT_EQ(game.Get<IServicesBuildingsService>()->FindServiceToInteract(), prototype);
    EXPECT_EQ(generator->taken, 0);
}

// The farm's lock: worked out by the UI mediator container's mediator when the city map has loaded,
// and opened by the level-up command.
TEST_F(ServiceBuildingsGameTest, TheFarmUnlocksAtTheLoadOrTheLevelUpThatReachesItsLowestUnlockLevel) {
    for (const auto& [typeId, level] : std::vector<std::pair<int, int>>{{301, 8}, {302, 5}, {303, 6}}) {
        catalogue->farm.push_back(FarmRecord(typeId));
        unlock->levels[typeId] = level;
    }
    const auto profile = game.Get<IPlayerProfile>();
    const auto farm = game.Get<FarmState>();
    profile->CurrentLevel(4);
    game.Get<SignalOnCityMapLoaded>()->Dispatch({}, nullptr, nullptr);
    EXPECT_EQ(farm->UnlockLevel.Value(), 6);
    EXPECT_TRUE(farm->FarmLocked.Value());

    profile->CurrentLevel(5);
    game.Get<UserLevelUpSignal>()->Dispatch();
    EXPECT_FALSE(farm->FarmLocked.Value());
    EXPECT_TRUE(game.Logged("FarmSectorUnlockCommand execute."));
}

}  // namespace service_buildings_game_tests
}  // namespace fd::test
