/*
 * Checks service buildings and the food supply building as models: how they are read from JSON,
 * constructed, moved, cloned and upgraded, and how that reaches the population limits. The fixture
 * joins real bindings with recording doubles, so a model made by the injector calls into objects
 * the test can inspect. Server answers are played by hand: the building service double stores a
 * callback, and the test calls it with a response. The limits service finds its buildings through
 * the game manager's list, so a station has to be in that list before it can count.
 */
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "MapObjectTestDoubles.h"
#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/CommonBindings.h"
#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/mapobjects/IServicesBuildingsService.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/ServiceBuildingMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/player/IPlayerExperience.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/BuildingShopServiceStub.h"
#include "support/CityMapStubs.h"
#include "support/FoodSupplyServiceStub.h"
#include "support/GameManagerStub.h"
#include "support/PlayerFakes.h"
#include "support/StubTimerManager.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace service_building_model_tests {

using Kind = MapObjectintTypes;
// The type id shared by the catalogue entries, the placed stations and the server copies, so that
// they describe the same building at different levels.
constexpr int kPoliceStation = 16;

// Stands in for the server side of building calls. Each request marks the building unverified and
// keeps the callback without running it, so the test decides when, and with what response, the
// answer arrives. The using lines keep the base class overloads visible, which the overrides of
// the same names would otherwise hide.
class RecordingBuildingService final : public IBuildingService {
public:
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    std::vector<SyncCallback> finalized;
    std::vector<SyncCallback> syncs;

    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int) const override { return -1; }
    void FinalizeMapObjectConstruction(IMapBuilding& building, SyncCallback callback) override {
        building.IsVerificated(false);
        finalized.push_back(std::move(callback));
    }
    void SyncBuilding(IMapBuilding& building, SyncCallback callback) override {
        building.IsVerificated(false);
        syncs.push_back(std::move(callback));
    }
    // The same time for any building; the upgrade test expects this 30 as the running construct
    // time.
    int GetBuildingConstructionTime(Id_IMapObject) override { return 30; }
};

class RecordingCityMap final : public test::StubCityMap {
public:
    // Map ids in the order their views were upgraded. It grows across calls, so a test that loops
    // has to clear it.
    std::vector<int> upgradedViews;
    void UpgradeMapObjectView(Id_IMapObject mapId, bool) override { upgradedViews.push_back(mapId.Value()); }
};

class TownGameManager final : public fd::testing::GameManagerStub {
public:
    RecordingCityMap town;
    std::vector<std::shared_ptr<IMapObject>> mapObjects;

    // Returns matches in the order of mapObjects and goes by the kind the object reports, not by
    // its class.
    std::vector<std::shared_ptr<IMapObject>> FindAllMapObjectsOnMapByType(
        MapObjectintTypes kind) const override {
        std::vector<std::shared_ptr<IMapObject>> found;
        for (const auto& object : mapObjects) {
            if (object->MapObjectType() == kind) {
                found.push_back(object);
            }
        }
        return found;
    }
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        // The cast drops the const that this const method puts on the member. The manager itself
        // is created non-const, so changing the map through the pointer is allowed. Sectors other
        // than Town have no map.
        return sector == BusinessSectorsTypes::Town ? const_cast<RecordingCityMap*>(&town) : nullptr;
    }
};

class NoHappiness final : public IHappinessData {
public:
    int TotalHappinessPercent() const override { return 0; }
    void UpdateData(int) override {}
    int PreviousHappinessPercent() const override { return 0; }
    void PreviousHappinessPercent(int) override {}
    void UpdateHappiness() override {}
};

using FeedingSlots = testing::FoodSupplyServiceStub;

// What a city answer holds: map objects read by their kind.
struct CityRead {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

// Reads the list as IMapObject pointers, so the concrete class of an element is settled by the
// context's factory during reading. That choice is what the tests check with casts.
void Read(const nlohmann::json& json, CityRead& city, ConversionContext& context) {
    ReadMember(json, "map_buildings", city.buildings, context);
}

// The building system's and the common services' real bindings, with doubles of the neighbour
// services; police stations of levels 0 to 3 in the catalogue.
class ServiceBuildingModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        BuildingsBinds(context);
        BuildingSystemBinds(context);
        CommonBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingService>().ToValue(buildings);
        binder.Bind<ITimerManager>().ToValue(clock);
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IGameConfigData>().ToValue(config);
        binder.Bind<IHappinessData>().ToValue(happiness);
        binder.Bind<IPlayerExperience>().ToValue(experience);
        binder.Bind<IFoodSupplyService>().ToValue(foodSupply);
        // The shop's registration (ui/panels) is not in this program.
        binder.Bind<IBuildingShopService>().ToValue(std::make_shared<fd::testing::BuildingShopServiceStub>());
        // Runs after the bindings because Make already resolves from them. The entries carry 10
        // people per level, that is 0, 10, 20 and 30, so a limit reveals which level's entry was
        // used. No entry exists for level 4, which makes 3 the last level.
        for (const int level : {0, 1, 2, 3}) {
            auto entry = Make<IServiceBuildingMapObject>();
            entry->ObjectTypeID(kPoliceStation);
            entry->Level(level);
            entry->PopulationLimited(10 * level);
            catalogue->entries[{kPoliceStation, level}] = entry;
        }
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    template <typename T>
    std::shared_ptr<T> Make() {
        return context.GetInjectionBinder().GetInstance<T>();
    }
    // A police station of the town at `level`, on the map.
    std::shared_ptr<IServiceBuildingMapObject> Placed(int level, int populationLimited, int mapId = 20) {
        // The sector is set to Town because the game manager double has a map for that sector
        // alone, and the kind is set because the limits look buildings up by it. The station is
        // also put in the manager's list, so later changes to it are seen there.
        auto station = Make<IServiceBuildingMapObject>();
        station->ObjectTypeID(kPoliceStation);
        station->MapObjectType(Kind::Police);
        station->Level(level);
        station->MapID(mapId);
        station->PopulationLimited(populationLimited);
        station->SectorId(static_cast<int>(BusinessSectorsTypes::Town));
        gameManager->mapObjects.push_back(station);
        return station;
    }
    // Leaves the population unset, so a limit seen after the answer cannot have come from a
    // population written here.
    std::shared_ptr<IMapObject> ServerCopy(bool connected) {
        auto copy = Make<IServiceBuildingMapObject>();
        copy->ObjectTypeID(kPoliceStation);
        copy->Level(1);
        copy->IsConnectedToGeneralRoad(connected);
        return copy;
    }
    std::vector<std::shared_ptr<IMapObject>> ReadCity(const std::string& text) {
        ModelFactory factory(context.GetInjectionBinder());
        ConversionContext conversion(&factory, true);
        Result<CityRead> city = DeserializeObject<CityRead>(text, conversion);
        EXPECT_TRUE(city.Ok());
        // A failed read is reported and then yields an empty list. Callers therefore assert the
        // size before they index into it.
        return city.Ok() ? city.Value().buildings : std::vector<std::shared_ptr<IMapObject>>{};
    }
    // Resolved anew on each call. Tests call Init through one call and read limits through the
    // next, so the binding has to hand out the same instance.
    IServicesBuildingsService& Limits() {
        return context.GetInjectionBinder().Get<IServicesBuildingsService>();
    }

    // Declared first and so destroyed last: messages written while the other members are torn down
    // are still captured.
    engine::ScopedLogCapture log;
    ioc::Context context;
    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    std::shared_ptr<RecordingBuildingService> buildings = std::make_shared<RecordingBuildingService>();
    std::shared_ptr<StubTimerManager> clock = std::make_shared<StubTimerManager>();
    std::shared_ptr<TownGameManager> gameManager = std::make_shared<TownGameManager>();
    std::shared_ptr<ConfigDouble> config = std::make_shared<ConfigDouble>();
    std::shared_ptr<NoHappiness> happiness = std::make_shared<NoHappiness>();
    std::shared_ptr<FakePlayerExperience> experience = std::make_shared<FakePlayerExperience>();
    std::shared_ptr<FeedingSlots> foodSupply = std::make_shared<FeedingSlots>();
};

// The service kinds are read as service buildings with their "max_population", so they count.
TEST_F(ServiceBuildingModelTest, TheServiceKindsAreReadAsServiceBuildingsWithTheirPopulation) {
    // Populations are 1, 2, 80 and 4 for the first four, which the loop rebuilds as index + 1
    // except at index 2. The third alone has a cleared build time and a road, so it is the one
    // that may add to a limit.
    const auto city = ReadCity(R"({"map_buildings": [
        {"building_logic_type": 10, "max_population": 1},
        {"building_logic_type": 15, "max_population": 2},
        {"building_logic_type": 16, "max_population": 80, "building_build_time": -1, "exit_to_main_road": true},
        {"building_logic_type": 33, "max_population": 4},
        {"building_logic_type": 11},
        {"building_logic_type": 1, "max_population": 5}]})");
    ASSERT_EQ(city.size(), 6u);
    for (std::size_t index = 0; index < 4; ++index) {
        const auto* service = dynamic_cast<const ServiceBuildingMapObject*>(city[index].get());
        ASSERT_NE(service, nullptr) << index;
        EXPECT_EQ(service->PopulationLimited(),
                  static_cast<int>(index) == 2 ? 80 : static_cast<int>(index) + 1);
        EXPECT_TRUE(service->IsNeedRoad());
    }
    EXPECT_NE(dynamic_cast<const FoodSupplyBuilding*>(city[4].get()), nullptr);
    EXPECT_EQ(dynamic_cast<const IServiceBuildingMapObject*>(city[5].get()), nullptr) << "a dwelling is none";

    // Police comes to 50 + 80 = 130 while the school stays at 100. The hospital's 0 means no cap,
    // otherwise it would be the smallest limit instead of the school's 100.
    config->limits = {{Kind::School, 100}, {Kind::Hospital, 0}, {Kind::Police, 50}};
    gameManager->mapObjects = city;
    Limits().Init();
    EXPECT_EQ(Limits().GetLimitCountOfType(Kind::School), 100 + 0) << "the school is not connected";
    EXPECT_EQ(Limits().GetLimitCountOfType(Kind::Police), 130);
    EXPECT_EQ(Limits().CurrentPopulationLimit(), (std::pair<Kind, int>{Kind::School, 100}));
}

TEST_F(ServiceBuildingModelTest, ItIsConstructedOnlyOnceItsTimeIsCleared) {
    // 5 is time still running, 0 is time run out but not yet confirmed, and -1 is cleared. Code
    // that treated 0 as finished would count the building too early.
    const auto city = ReadCity(R"({"map_buildings": [
        {"building_logic_type": 16, "building_build_time": 5},
        {"building_logic_type": 16, "building_build_time": 0},
        {"building_logic_type": 16, "building_build_time": -1}]})");
    ASSERT_EQ(city.size(), 3u);
    EXPECT_FALSE(city[0]->IsConstructed()) << "a timer runs";
    EXPECT_FALSE(city[1]->IsConstructed()) << "waiting for its finish";
    EXPECT_TRUE(city[2]->IsConstructed());
}

TEST_F(ServiceBuildingModelTest, AConfirmedConstructionOrMoveRecalculatesTheLimits) {
    config->limits = {{Kind::Police, 50}};
    const auto station = Placed(1, 80);
    // Started before Init, so the station is on the map but unfinished and the police limit stays
    // at the configured 50.
    station->StartConstruction(30);
    Limits().Init();
    ASSERT_EQ(Limits().GetLimitCountOfType(Kind::Police), 50);

    // Finishing locally just sends the request. The limit may change once the stored callback is
    // run with the server's copy.
    station->FinishBuildingLocal();
    ASSERT_EQ(buildings->finalized.size(), 1u);
    buildings->finalized[0](SyncBuildingResponse{0, ServerCopy(true)});
    // 50 + 10, where 10 is the catalogue's population for level 1. The station was placed with 80,
    // so 130 here would mean that the old value was kept. The test does not ask for a
    // recalculation: the confirmed answer has to trigger it.
    EXPECT_EQ(Limits().GetLimitCountOfType(Kind::Police), 60)
        << "constructed and connected, with the population of its level's entry";

    station->MoveMapObjectVerificated(MoveMapObjectResponce{0, ServerCopy(false)});
    EXPECT_EQ(Limits().GetLimitCountOfType(Kind::Police), 50) << "moved off the road";
}

TEST_F(ServiceBuildingModelTest, ACloneAndAPrototypesCopyCarryThePopulation) {
    const auto station = Placed(1, 80);
    const auto clone = std::dynamic_pointer_cast<ServiceBuildingMapObject>(station->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->PopulationLimited(), 80);
    // The clone starts with the copied 80, so the 30 of the level 3 entry shows that the
    // prototype's value overwrites it.
    clone->InitFromPrototype(catalogue->GetByBuildingIdAndLevel(kPoliceStation, 3).get());
    EXPECT_EQ(clone->PopulationLimited(), 30);
}

// The upgrade runs to the next level, timed by that level's entry, and counts the level after;
// at the last level it does nothing.
TEST_F(ServiceBuildingModelTest, UpgradeWithProductsUpgradesToTheNextLevelAndNotPastTheLast) {
    struct Case {
        int level;
        int levelAfter;
        int startedTo;  // the level of the entry the upgrade is announced with; -1 for none
        int buildTime;
    };
    // Level 2 goes to 3, announced with the entry of level 3. From level 3 there is no next entry:
    // the level stays, nothing is announced and the construct time remains -1.
    for (const Case& row : std::vector<Case>{{0, 1, 1, 30}, {1, 2, 2, 30}, {2, 3, 3, 30}, {3, 3, -1, -1}}) {
        SCOPED_TRACE(row.level);
        // The map outlives the row, so the ids of the previous row have to go before this one is
        // compared.
        gameManager->town.upgradedViews.clear();
        std::vector<int> started;
        signals::ScopedConnection heard =
            context.GetInjectionBinder().Get<SignalOnMapBuildingsUpgradeStarted>().AddListener(
                [&](const std::shared_ptr<IMapBuilding>& entry) { started.push_back(entry->Level()); });
        // The map id is 40 plus the level, so each row has its own, and a view upgraded for an
        // earlier station cannot pass for this one.
        const auto station = Placed(row.level, 0, 40 + row.level);
        station->UpgradeWithProducts();
        EXPECT_EQ(station->Level(), row.levelAfter);
        EXPECT_EQ(started, row.startedTo < 0 ? std::vector<int>{} : std::vector<int>{row.startedTo});
        EXPECT_EQ(station->CurrentConstructTime(), row.buildTime);
        EXPECT_EQ(gameManager->town.upgradedViews,
                  row.startedTo < 0 ? std::vector<int>{} : std::vector<int>{40 + row.level});
    }
}

TEST_F(ServiceBuildingModelTest, TheFoodSupplyBuildingIsAlwaysOfItsKindAndNeedsARoad) {
    const auto building = Make<IFoodSupplyBuilding>();
    EXPECT_EQ(building->MapObjectType(), Kind::FoodSupply);
    // The setter must have no effect: the kind is fixed by the class.
    building->MapObjectType(Kind::Police);
    EXPECT_EQ(building->MapObjectType(), Kind::FoodSupply);
    EXPECT_TRUE(building->IsNeedRoad());
    EXPECT_NE(std::dynamic_pointer_cast<FoodSupplyBuilding>(building->Clone()), nullptr);
}

// On the map it asks for its server copy when the new level unlocks a feeding slot.
TEST_F(ServiceBuildingModelTest, TheFoodSupplyBuildingSyncsAtTheLevelsThatUnlockAFeedingSlot) {
    foodSupply->slots.resize(2);
    foodSupply->slots[0].UnlockLevel = 3;
    foodSupply->slots[1].UnlockLevel = 6;
    const auto building = Make<IFoodSupplyBuilding>();
    const auto prototype = Make<IFoodSupplyBuilding>();
    // 3 is a level that unlocks a slot, so the silence here comes from the building not being on
    // the map and not from the level.
    experience->levelChanged.Dispatch(3);
    EXPECT_TRUE(buildings->syncs.empty()) << "not on the map yet";
    building->OnInitOnMap(*prototype);
    struct Case {
        int level;
        std::size_t syncs;
    };
    // The counts are running totals: 2 unlocks nothing, 3 brings the first sync, 5 lies between
    // the slots and adds none, and 6 brings the second.
    for (const Case& row : std::vector<Case>{{2, 0}, {3, 1}, {5, 1}, {6, 2}}) {
        // The double marks the building unverified at each sync and the stored callbacks are not
        // run here, so the flag is put back by hand to start each step from a verified building.
        building->IsVerificated(true);
        experience->levelChanged.Dispatch(row.level);
        EXPECT_EQ(buildings->syncs.size(), row.syncs) << row.level;
    }
    building->RemoveMapObject();
    building->IsVerificated(true);
    // Level 6 caused a sync a moment ago. Sending it again shows that removal stopped the building
    // from reacting.
    experience->levelChanged.Dispatch(6);
    EXPECT_EQ(buildings->syncs.size(), 2u) << "removed from the map";
}

}  // namespace service_building_model_tests
}  // namespace fd::test
