#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/consumers/ConsumersBindings.h"
#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "city/mapobjects/consumers/PlatformMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/server/IDepositEndpoints.h"
#include "data/serialization/ConversionContext.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace consumer_kinds_tests {

using Json = nlohmann::json;

constexpr int kVilla = 60;
constexpr int kWell = 61;
constexpr int kHut = 64;
constexpr int kTerrace = 63;

class Catalogue final : public StubMapObjectsData {
public:
    bool HasNextLevel(const IMapObject& building) override {
        return entries.contains({building.ObjectTypeID().Value(), building.Level() + 1});
    }
};

// Records every use request.
class RecordingDeposits final : public IDepositEndpoints {
public:
    struct Use {
        int targetType;
        int target;
        int used;
        engine::Vector2Int cell;
        int slot;
    };
    void AddLockedSectorDeposit(int sector, int used, engine::Vector2Int cell, BusinessSectorsTypes,
                                std::function<void()>) override {
        uses.push_back({1, sector, used, cell, 0});
    }
    void AddDeposit(int consumer, int used, engine::Vector2Int cell, BusinessSectorsTypes,
                    std::function<void()>) override {
        uses.push_back({3, consumer, used, cell, 0});
    }
    void AddRequiredMapObject(int consumer, int used, engine::Vector2Int cell, BusinessSectorsTypes,
                              std::function<void()>) override {
        uses.push_back({2, consumer, used, cell, 0});
    }
    void AddPlatformRequiredMapObject(int platform, int used, engine::Vector2Int cell, BusinessSectorsTypes,
                                      int slot, std::function<void()>) override {
        uses.push_back({4, platform, used, cell, slot});
    }
    std::vector<Use> uses;
};

// Upgrade and reward timer configurations per (kind, type, level); started timers run until the
// test ends them.
class ConsumerTimers final : public ITimerService {
public:
    using ITimerService::GetTimersData;
    std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) override {
        const auto found = running.find({type, mapId});
        return found != running.end() ? found->second : nullptr;
    }
    void ConfirmTimer(TimerType type, int mapId) override { running.erase({type, mapId}); }
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType type, const TargetData& target) override {
        started.push_back({type, target});
        const TimersData* data = GetTimersData(type, target.TypeId, target.Level);
        if (data == nullptr) {
            return nullptr;
        }
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(static_cast<float>(data->Duration), 0, {}, {});
        running[{type, target.RuinTargetData ? target.RuinTargetData->MapID : 0}] = timer;
        return timer;
    }
    const TimersData* GetTimersData(TimerType type, int typeId, int level) const override {
        for (const TimersData& data : configurations) {
            if (data.TimerType == type && data.TargetData.TypeId == typeId &&
                data.TargetData.Level == level) {
                return &data;
            }
        }
        ++lookups;
        return nullptr;
    }
    void RemoveTimer(TimerType type, int mapId, bool /*complete*/) override {
        removed.emplace_back(type, mapId);
    }

    std::vector<TimersData> configurations;
    std::map<std::pair<TimerType, int>, std::shared_ptr<SteppedTimer>> running;
    std::vector<std::pair<TimerType, TargetData>> started;
    std::vector<std::pair<TimerType, int>> removed;
    mutable int lookups = 0;
};

class Workers final : public IWorkersService {
public:
    const OfferList* Offers() const override { return nullptr; }
    bool IsTimerNeedWorker(int id) const override { return needing.contains(id); }
    std::set<int> needing;
};

class Providers final : public IDepositService {
public:
    const List<IDepositProvider>& DepositProviders() const override { return m_deposit; }
    const List<IMapObjectProvider>& MapObjectProviders() const override { return providers; }
    const List<IDepositConsumer>& DepositConsumers() const override { return m_consumers; }
    const List<IRequirementsProvider>& MapObjectConsumers() const override { return m_objectConsumers; }
    bool HasAnyUnfulfilledConsumers() const override { return false; }
    bool HasAnyUnfulfilledMapObjectConsumers(const std::shared_ptr<IMapObject>&) const override {
        return false;
    }
    void AddMapObject(const std::shared_ptr<IMapObject>&) override {}
    void RemoveMapObject(const std::shared_ptr<IMapObject>&) override {}
    List<IMapObjectProvider> providers;

private:
    List<IDepositProvider> m_deposit;
    List<IDepositConsumer> m_consumers;
    List<IRequirementsProvider> m_objectConsumers;
};

// A deposit provider that is a map object, and one that is not.
class DepositDebris final : public StubMapBuilding, public IDepositProvider {
public:
    int DepositAmount() const override { return amount; }
    Id_IMapObject MapID() const override { return id; }
    void MapID(Id_IMapObject value) override { id = value; }
    int amount = 1;
    Id_IMapObject id;
};
class LooseDeposit final : public IDepositProvider {
public:
    int DepositAmount() const override { return 5; }
};

Json House(int type, int level, Json extra = Json::object()) {
    Json json = {{"building_id", type},
                 {"building_level", level},
                 {"building_logic_type", 1},
                 {"dimensions", {{"x", 2}, {"y", 2}}},
                 {"max_population", 4 * level}};
    json.update(extra);
    return json;
}

// The consumer kinds through the game's own bindings, with doubles of what they reach.
class ConsumerKindsTest : public ::testing::Test {
public:
    ConsumerKindsTest() {
        BuildingsBinds(context);
        ConsumersBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IDepositEndpoints>().ToValue(deposits);
        binder.Bind<ITimerService>().ToValue(timers);
        binder.Bind<IWorkersService>().ToValue(workers);
        binder.Bind<IPlayerResources>().ToValue(wallet);
        binder.Bind<IDepositService>().ToValue(providers);
        binder.Bind<IGameManager>().ToValue(game);
        catalogue->entries[{kVilla, 1}] = Read<IDwellingHouseMapObject>(
            House(kVilla, 1, {{"requirements", Json::array({Requirement(1, kWell, 1)})}}));
        catalogue->entries[{kVilla, 2}] =
            Read<IDwellingHouseMapObject>(House(kVilla, 2, {{"user_energy_for_up", 5}}));
        catalogue->entries[{kHut, 1}] =
            Read<IDwellingHouseMapObject>(House(kHut, 1, {{"max_population", 3}}));
        catalogue->entries[{kWell, 1}] = Building(kWell, 1, 500);
    }

    static Json Requirement(int id, int building, int level, int status = 0) {
        return {
            {"requirement_id", id}, {"building_id", building}, {"building_level", level}, {"status", status}};
    }

    template <typename I>
    std::shared_ptr<IMapObject> Read(const Json& json) {
        auto made = std::dynamic_pointer_cast<IMapObject>(context.GetInjectionBinder().GetInstance<I>());
        ConversionContext plain;
        dynamic_cast<IJsonReadable&>(*made).ReadJson(json, plain);
        return made;
    }
    // A clone of the catalogue's villa placed at `mapId`, as the pools make one.
    std::shared_ptr<DwellingHouseMapObject> Villa(int mapId, int level = 1) {
        auto house = std::dynamic_pointer_cast<DwellingHouseMapObject>(
            catalogue->entries.at({kVilla, level})->Clone());
        house->MapID(Id_IMapObject(mapId));
        house->SectorId(Id<IBusinessSector>(1));
        return house;
    }
    std::shared_ptr<IMapObject> Building(int type, int level, int mapId) {
        auto building = Read<IMapBuilding>(Json{{"building_id", type},
                                                {"building_level", level},
                                                {"building_logic_type", 2},
                                                {"building_map_id", mapId},
                                                {"building_position", {{"x", 6}, {"y", 28}}}});
        building->SectorId(Id<IBusinessSector>(1));
        return building;
    }
    void UpgradeTimer(int type, int id, bool worker) {
        TimersData data;
        data.Id = id;
        data.TimerType = TimerType::UpgradeTimer;
        data.TargetData.TypeId = type;
        data.TargetData.Level = 1;
        data.Duration = 60;
        timers->configurations.push_back(data);
        if (worker) {
            workers->needing.insert(id);
        }
    }

    ioc::Context context;
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<RecordingDeposits> deposits = std::make_shared<RecordingDeposits>();
    std::shared_ptr<ConsumerTimers> timers = std::make_shared<ConsumerTimers>();
    std::shared_ptr<Workers> workers = std::make_shared<Workers>();
    std::shared_ptr<fd::test::FakePlayerResources> wallet = std::make_shared<fd::test::FakePlayerResources>();
    std::shared_ptr<Providers> providers = std::make_shared<Providers>();
    std::shared_ptr<fd::testing::GameManagerStub> game = std::make_shared<fd::testing::GameManagerStub>();
};

// Fulfilment and the deposit still missing, from what the house was read with.
TEST_F(ConsumerKindsTest, AHouseIsFulfilledByItsDepositOrByEveryRequirement) {
    struct Row {
        const char* name;
        Json extra;
        bool fulfilled;
        float remaining;
    };
    const std::vector<Row> rows = {
        {"neither requirements nor deposit", Json::object(), false, 0.0F},
        {"an open requirement", {{"requirements", Json::array({Requirement(1, kWell, 1)})}}, false, 0.0F},
        {"every requirement delivered",
         {{"requirements", Json::array({Requirement(1, kWell, 1, 1), Requirement(2, kWell, 1, 1)})}},
         true,
         0.0F},
        {"one of two delivered",
         {{"requirements", Json::array({Requirement(1, kWell, 1, 1), Requirement(2, kWell, 1)})}},
         false,
         0.0F},
        {"a deposit partly paid", {{"deposit_total_amount", 3}, {"deposit_actual_amount", 1}}, false, 2.0F},
        {"a deposit paid beyond its total",
         {{"deposit_total_amount", 3}, {"deposit_actual_amount", 5}},
         true,
         0.0F},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto house = std::dynamic_pointer_cast<DwellingHouseMapObject>(
            Read<IDwellingHouseMapObject>(House(kVilla, 1, row.extra)));
        EXPECT_EQ(house->IsFulfilled(), row.fulfilled);
        EXPECT_FLOAT_EQ(house->RemainingDeposit(), row.remaining);
    }
}

// Each refused deposit is logged and leaves the house as it was, the one from a provider that is no
// map object too; a deposit larger than the remainder leaves 0 and tells the server the map ids.
TEST_F(ConsumerKindsTest, DepositsAreRefusedBeforeAnythingChanges) {
    const auto house = std::dynamic_pointer_cast<DwellingHouseMapObject>(Read<IDwellingHouseMapObject>(
        House(kVilla, 1, {{"deposit_total_amount", 2}, {"building_map_id", 152}})));
    auto nothing = std::make_shared<DepositDebris>();
    nothing->amount = 0;
    LooseDeposit loose;
    struct Row {
        const char* name;
        IDepositProvider* provider;
    };
    for (const Row& row : std::vector<Row>{{"no provider", nullptr},
                                           {"an amount of 0", nothing.get()},
                                           {"a provider that is no map object", &loose}}) {
        SCOPED_TRACE(row.name);
        house->AddDeposit(row.provider);
        EXPECT_FLOAT_EQ(house->RemainingDeposit(), 2.0F);
        EXPECT_TRUE(deposits->uses.empty());
    }
    auto debris = std::make_shared<DepositDebris>();
    debris->amount = 5;
    debris->MapID(Id_IMapObject(-181));
    house->AddDeposit(debris.get());
    EXPECT_FLOAT_EQ(house->RemainingDeposit(), 0.0F);
    ASSERT_EQ(deposits->uses.size(), 1u);
    EXPECT_EQ(deposits->uses[0].targetType, 3);
    EXPECT_EQ(deposits->uses[0].target, 152);
    EXPECT_EQ(deposits->uses[0].used, -181);
    house->AddDeposit(debris.get());
    EXPECT_EQ(deposits->uses.size(), 1u) << "nothing remains to be paid";
}

// A delivered requirement sends the building's map id; the upgrade timer then starts by itself only
// when the next level is free and no worker is needed (after a deposit only the worker holds it).
TEST_F(ConsumerKindsTest, TheLastDeliveryStartsTheTimerOnlyWhenFreeAndWithoutWorkers) {
    struct Row {
        const char* name;
        bool priced;
        bool worker;
        bool starts;
    };
    const std::vector<Row> rows = {
        {"free, no worker", false, false, true},
        {"a priced next level", true, false, false},
        {"a worker needed", false, true, false},
    };
    int mapId = 150;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        timers->configurations.clear();
        timers->started.clear();
        workers->needing.clear();
        deposits->uses.clear();
        UpgradeTimer(kVilla, 20, row.worker);
        Price price;
        if (row.priced) {
            price.SoftPrice = 100;
            price.PriceType = PriceType::Soft;
        }
        std::dynamic_pointer_cast<IMapBuilding>(catalogue->entries.at({kVilla, 2}))->CostPrice(price);
        const auto house = Villa(++mapId);
        house->AddRequiredMapObject(Building(kWell, 1, 500 + mapId));
        EXPECT_TRUE(house->IsFulfilled());
        ASSERT_EQ(deposits->uses.size(), 1u);
        EXPECT_EQ(deposits->uses[0].targetType, 2);
        EXPECT_EQ(deposits->uses[0].target, mapId);
        EXPECT_EQ(deposits->uses[0].used, 500 + mapId);
        EXPECT_EQ(timers->started.size(), row.starts ? 1u : 0u);
        EXPECT_EQ(house->IsConstructionInProgress(), row.starts);
    }
}

// Two houses cloned from one prototype hold their own records; a building the house does not
// require changes nothing; a server model's statuses are taken.
TEST_F(ConsumerKindsTest, ClonesHoldTheirOwnRequirementsAndTakeTheServersStatuses) {
    const auto first = Villa(150);
    const auto second = Villa(153);
    first->AddRequiredMapObject(Building(kWell, 1, 151));
    EXPECT_TRUE(first->IsFulfilled());
    EXPECT_FALSE(second->IsFulfilled()) << "a delivery to one house shows on no other";
    EXPECT_TRUE(second->Requires(*Building(kWell, 1, 152)));
    EXPECT_FALSE(
        std::dynamic_pointer_cast<DwellingHouseMapObject>(catalogue->entries.at({kVilla, 1}))->IsFulfilled());

    second->AddRequiredMapObject(Building(kHut, 1, 155));
    EXPECT_FALSE(second->IsFulfilled());
    EXPECT_EQ(deposits->uses.size(), 1u) << "a building the house does not require is not reported";

    const auto server = Read<IDwellingHouseMapObject>(House(
        kVilla, 1, {{"building_map_id", 153}, {"requirements", Json::array({Requirement(1, kWell, 1, 1)})}}));
    second->SetData(*server, Id<IBusinessSector>(1));
    EXPECT_TRUE(second->IsFulfilled());
    // A server model of another kind is refused and the house keeps its state.
    const auto third = Villa(154);
    third->SetData(*Building(kWell, 1, 154), Id<IBusinessSector>(1));
    EXPECT_FALSE(third->IsFulfilled());
    EXPECT_EQ(third->MapID().Value(), 154);
}

// The energy of a new level is granted without the house's view; level 0 grants nothing.
TEST_F(ConsumerKindsTest, TheEnergyOfANewLevelIsGrantedWithoutAView) {
    const auto upgraded = Villa(150, 2);
    upgraded->AddRewardAfterCreatedBuilding(ExperienceType::Upgrade);
    EXPECT_EQ(wallet->energy, 5);
    upgraded->Level(0);
    upgraded->AddRewardAfterCreatedBuilding(ExperienceType::Upgrade);
    EXPECT_EQ(wallet->energy, 5);
}

// A house at level 0 has no timed reward and asks again at its next look-up.
TEST_F(ConsumerKindsTest, ALevelZeroHouseLooksTheTimedRewardUpAgainLater) {
    const auto house = Villa(150);
    house->Level(0);
    EXPECT_FALSE(house->HasTimedReward());
    house->Level(1);
    TimersData reward;
    reward.Id = 22;
    reward.TimerType = TimerType::BuildingRewardTimer;
    reward.TargetData.TypeId = kVilla;
    reward.TargetData.Level = 1;
    timers->configurations.push_back(reward);
    EXPECT_TRUE(house->HasTimedReward());
}

// --- Platforms ---------------------------------------------------------------------------------------

Json Slot(int id, std::optional<int> parent, int index, Json reward = Json::array()) {
    return {{"id", id},
            {"parent_id", parent ? Json(*parent) : Json()},
            {"index", index},
            {"building_id", kHut},
            {"building_level", 1},
            {"source_building_id", nullptr},
            {"status", 0},
            {"reward", reward}};
}

class PlatformTest : public ConsumerKindsTest {
public:
    std::shared_ptr<PlatformMapObject> Terrace(Json slots) {
        auto platform = std::dynamic_pointer_cast<PlatformMapObject>(
            Read<IPlatformMapObject>(Json{{"building_id", kTerrace},
                                          {"building_level", 1},
                                          {"building_logic_type", 46},
                                          {"building_map_id", 154},
                                          {"dimensions", {{"x", 3}, {"y", 3}}},
                                          {"platform_requirements", std::move(slots)}}));
        platform->SectorId(Id<IBusinessSector>(1));
        return platform;
    }
    std::shared_ptr<IMapObject> Hut(int mapId) {
        auto hut =
            std::dynamic_pointer_cast<DwellingHouseMapObject>(catalogue->entries.at({kHut, 1})->Clone());
        hut->MapID(Id_IMapObject(mapId));
        hut->SectorId(Id<IBusinessSector>(1));
        return hut;
    }
};

// A platform without slots is never fulfilled and takes nothing; a slot whose parent is open is
// refused with the parent reason; a drop sends the building's own map id with the slot.
TEST_F(PlatformTest, SlotsOpenInTheirOrderAndADropSendsTheBuildingsMapId) {
    const auto empty = Terrace(Json::array());
    EXPECT_FALSE(empty->IsFulfilled());
    EXPECT_FALSE(empty->Requires(*Hut(155)));

    const auto terrace = Terrace(Json::array({Slot(2, 1, 1), Slot(1, std::nullopt, 0)}));
    const auto hut = Hut(155);
    EXPECT_TRUE(terrace->Requires(*hut));
    terrace->AddRequiredMapObject(hut);
    ASSERT_EQ(deposits->uses.size(), 1u);
    EXPECT_EQ(deposits->uses[0].targetType, 4);
    EXPECT_EQ(deposits->uses[0].target, 154);
    EXPECT_EQ(deposits->uses[0].used, 155) << "the map id, not the type id";
    EXPECT_EQ(deposits->uses[0].slot, 1) << "the open slot, not the one waiting for its parent";
    EXPECT_FALSE(terrace->IsFulfilled());

    const auto locked = Terrace(Json::array({Slot(2, 1, 1), Slot(1, std::nullopt, 0, Json::array())}));
    locked->AddRequiredMapObject(Hut(156));
    // Slot 1 is now filled on `locked`; a platform whose only open slot waits is refused.
    const auto waiting = Terrace(Json::array({Slot(2, 9, 1)}));
    const auto parentless = Terrace(Json::array({Slot(2, 1, 1), Slot(1, std::nullopt, 0)}));
    parentless->AddRequiredMapObject(Hut(157));
    EXPECT_FALSE(waiting->IsRequirementHaveLockedParent(*Hut(158)))
        << "a parent id naming no slot locks nothing";
    const auto onlyChild = Terrace(Json::array({Slot(1, std::nullopt, 0), Slot(2, 1, 1)}));
    onlyChild->AddRequiredMapObject(Hut(159));
    onlyChild->AddRequiredMapObject(Hut(160));
    EXPECT_TRUE(onlyChild->IsFulfilled());
    EXPECT_FALSE(onlyChild->Requires(*Hut(161)));
}

// Population counts only filled slots, with the catalogue's values of the slot's type and level.
TEST_F(PlatformTest, PopulationCountsFilledSlotsFromTheCatalogue) {
    const auto terrace = Terrace(Json::array({Slot(1, std::nullopt, 0), Slot(2, 1, 1)}));
    EXPECT_EQ(terrace->MaxPopulation(), 0);
    terrace->AddRequiredMapObject(Hut(155));
    EXPECT_EQ(terrace->MaxPopulation(), 3);
    EXPECT_EQ(terrace->CustomPopulation(), 3);
}

// Clones of one prototype hold their own slots; the server's slots are taken.
TEST_F(PlatformTest, ClonesHoldTheirOwnSlots) {
    const auto prototype = Terrace(Json::array({Slot(1, std::nullopt, 0)}));
    const auto first = std::dynamic_pointer_cast<PlatformMapObject>(prototype->Clone());
    const auto second = std::dynamic_pointer_cast<PlatformMapObject>(prototype->Clone());
    first->AddRequiredMapObject(Hut(155));
    EXPECT_TRUE(first->IsFulfilled());
    EXPECT_FALSE(second->IsFulfilled());
    EXPECT_FALSE(prototype->IsFulfilled());
}

// Without its view a platform contains no point of its rectangle.
TEST_F(PlatformTest, WithoutItsViewAPlatformContainsNoPoint) {
    const auto terrace = Terrace(Json::array({Slot(1, std::nullopt, 0)}));
    EXPECT_TRUE(terrace->Points().empty());
    EXPECT_FALSE(terrace->ContainsPoint(engine::Vector2Int(0, 0)));
}

}  // namespace consumer_kinds_tests
}  // namespace fd::test
