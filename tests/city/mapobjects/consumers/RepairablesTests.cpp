/*
 * Exercises the castle, the seaport and the ruin as repairable buildings, from reading a record to
 * the finished repair, and then the castle's timed rewards. A fixture binds the building groups
 * and recording doubles in one context, fills the catalogue, and reads models from JSON through
 * that context. A test then acts on a model, and checks the model's state, what the timers and
 * endpoints recorded, and the order of the signals gathered in one list of strings. Catalogue
 * entries, timer configurations and pool entries have to be in place before the model call that
 * looks them up. Time passes only when a test runs a timer out, and server calls are recorded but
 * not answered.
 */
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/RewardTestDoubles.h"
#include "city/mapobjects/consumers/CastleBuilding.h"
#include "city/mapobjects/consumers/RepairablesBindings.h"
#include "city/mapobjects/consumers/RuinMapObject.h"
#include "city/mapobjects/consumers/SeaportBuilding.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerEndpointStubs.h"
#include "support/GameManagerStub.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace repairables_tests {

using Json = nlohmann::json;

// Building type ids, which form the catalogue's key together with a level, so {70, 0} is the
// broken castle and {70, 1} the repaired one.
constexpr int kCastle = 70;
constexpr int kSeaport = 71;
constexpr int kRuin = 72;
constexpr int kHouse = 1;
constexpr int kStatue = 21;
// Id of the one reward pool entry the tests put in place; records of drawn rewards carry it as
// their RewardId.
constexpr int kEntry = 930;

// The catalogue of the test: its entries by type and level, and which types it lists.
class RepairCatalogue final : public StubMapObjectsData {
public:
    // The list is rebuilt from the entries at each call, so a test may change the entries at any
    // time. The pointer leads into the lists member: its content is replaced by the next call for
    // the same type. A type without entries gives null, not an empty list.
    const EntryList* GetAllMapObjectsById(int buildingId) override {
        lists[buildingId].clear();
        for (const auto& [key, entry] : entries) {
            if (key.first == buildingId) {
                lists[buildingId].push_back(entry);
            }
        }
        return lists[buildingId].empty() ? nullptr : &lists[buildingId];
    }
    // The highest level listed for the type, 2 for the castle with its levels 0, 1 and 2. The
    // result 0 is ambiguous: the type is either not listed or listed at level 0 only.
    int GetLastLevelByBuildingId(int buildingId) override {
        int last = 0;
        for (const auto& [key, entry] : entries) {
            last = key.first == buildingId ? std::max(last, key.second) : last;
        }
        return last;
    }
    // Looks for exactly one level higher. A castle at level 0 finds {70, 1}, while a ruin at level
    // 1 would need {72, 2}, which the fixture does not list.
    bool HasNextLevel(const IMapObject& building) override {
        return entries.contains({building.ObjectTypeID().Value(), building.Level() + 1});
    }
    std::map<int, EntryList> lists;
};

// Upgrade and reward timers: the configurations the test gives, the timers it starts (each a
// stepped countdown the test runs out), and what the models confirm and remove.
class RepairTimers final : public ITimerService {
public:
    using ITimerService::GetTimersData;
    // Timers are kept per kind and map id, so an upgrade timer and a reward timer of one building
    // can run side by side. Null means that none is running.
    std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) override {
        const auto found = running.find({type, mapId});
        return found != running.end() ? found->second : nullptr;
    }
    // Starts a fresh countdown from the configuration at each call and replaces one already kept
    // under the same kind and map id. Such a start is not noted in the started list, which holds
    // server starts only.
    std::shared_ptr<ITimer> GetTimer(TimerType type, int typeId, int mapId, int level) override {
        const TimersData* data = GetTimersData(type, typeId, level);
        return data != nullptr ? Run(type, mapId, static_cast<float>(data->Duration)) : nullptr;
    }
    // The map id is noted even when no such timer runs. Erasing drops only this map's share of the
    // timer, so a model that holds the timer can go on using it.
    void ConfirmTimer(TimerType type, int mapId) override {
        confirmed.push_back(mapId);
        running.erase({type, mapId});
    }
    // Noted apart from confirmations, so a test can tell a timer that was picked up from one that
    // was taken away.
    void RemoveTimer(TimerType type, int mapId, bool /*complete*/) override {
        removed.push_back(mapId);
        running.erase({type, mapId});
    }
    // The target is noted before the configuration is looked up, so a request that yields no timer
    // still shows in the started list. Null tells the model that nothing is counting down.
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType type, const TargetData& target) override {
        started.push_back(target);
        const TimersData* data = GetTimersData(type, target.TypeId, target.GetLevel());
        return data != nullptr && startsTimers ? Run(type, target.GetId(), static_cast<float>(data->Duration))
                                               : nullptr;
    }
    // The first configuration with the same kind, type and level wins. The pointer leads into the
    // configurations vector, so it is valid only until a test adds to or clears that vector.
    const TimersData* GetTimersData(TimerType type, int typeId, int level) const override {
        for (const TimersData& data : configurations) {
            if (data.TimerType == type && data.TargetData.TypeId == typeId &&
                data.TargetData.Level == level) {
                return &data;
            }
        }
        return nullptr;
    }

    // Appends without looking for duplicates: a second configuration for the same kind, type and
    // level would stay hidden behind the first. To change one, clear the vector first, as the test
    // of the three repair cases does for each row.
    void Configure(int id, TimerType type, int typeId, int level, bool needWorker, int seconds) {
        TimersData data;
        data.Id = id;
        data.TimerType = type;
        data.TargetData.TypeId = typeId;
        data.TargetData.Level = level;
        data.NeedWorker = needWorker;
        data.Duration = seconds;
        configurations.push_back(data);
    }
    // Puts a timer in place directly, without a configuration or a server start. A test uses it to
    // let a model find a timer that is already running.
    std::shared_ptr<SteppedTimer> Run(TimerType type, int mapId, float seconds) {
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(seconds, 0, {}, {});
        running[{type, mapId}] = timer;
        return timer;
    }
    // Runs the timer of that kind and map id out.
    void Finish(TimerType type, int mapId) {
        // The assertion leaves only this helper when the timer is missing; the calling test goes
        // on and fails at its own checks.
        const auto found = running.find({type, mapId});
        ASSERT_NE(found, running.end());
        // A single tick of 100000, far above the durations of 30 and 60 that the tests use.
        // Nothing here takes the timer off the running map; that is left to ConfirmTimer and
        // RemoveTimer.
        found->second->OnServerTick(100000);
    }

    std::vector<TimersData> configurations;
    std::map<std::pair<TimerType, int>, std::shared_ptr<SteppedTimer>> running;
    std::vector<int> confirmed;
    std::vector<int> removed;
    std::vector<TargetData> started;
    bool startsTimers = true;
};

class RepairEndpoints final : public BuildingEndpointsStub<IBuildingEndpoints> {
public:
    using BuildingEndpointsStub<IBuildingEndpoints>::RepairBuilding;
    // The answer is dropped and not called. Whatever a model has changed after this call it
    // therefore did without waiting for the server.
    void RepairBuilding(Id_IMapObject mapId, std::function<void()> /*answer*/) override {
        repairs.push_back(mapId.Value());
    }
    void ClaimCollectable(int mapId, int level, engine::Vector2Int cell, int sector,
                          const std::vector<UsedReward>& rewards,
                          std::function<void(std::vector<MapObjectData>)> answer,
                          std::function<void(std::string)> error) override {
        // Both callbacks are kept with the claim and no test runs them, so the effects checked
        // after a claim do not depend on the server's answer.
        claims.push_back({mapId, level, cell, sector, rewards, std::move(answer), std::move(error)});
    }
    std::vector<int> repairs;
    std::vector<ClaimRecordingEndpoints::Claim> claims;
};

// The loading state the models see. It begins as ready, which suits tests that do not care about
// loading; a test of an earlier state has to set it before the model asks.
class Loading final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return state; }
    rx::ReactiveProperty<GameLoadingState> state{GameLoadingState::GameReady};
};

// One entry of a requirement list. Status 0 is open; the tests use 1 and 3 for delivered ones, and
// a delivery turns 0 into 1.
Json Requirement(int id, int building, int level, int status = 0) {
    return {{"requirement_id", id}, {"building_id", building}, {"building_level", level}, {"status", status}};
}

// The JSON of a building, in two forms: with map id 0 it is a catalogue record without place, with
// another id it is a building of the player's city at cell (3, 4).
Json Record(int type, int level, int kind, std::optional<Json> requirements, int mapId = 0) {
    Json json = {{"building_id", type},
                 {"building_level", level},
                 {"building_logic_type", kind},
                 {"dimensions", {{"x", 2}, {"y", 2}}}};
    // Without a list the key is left out altogether, which is not the same as an empty array: an
    // empty array fulfils a castle, a missing key does not.
    if (requirements) {
        json["requirements"] = *requirements;
    }
    if (mapId != 0) {
        json["building_map_id"] = mapId;
        json["building_position"] = {{"x", 3}, {"y", 4}};
    }
    return json;
}

// The repairable kinds of the game's building groups, in a bare context, with doubles of the
// services they reach.
class RepairablesTest : public ::testing::Test {
public:
    RepairablesTest() {
        // The channels are a static setting shared by the whole process. They are opened here
        // because several tests count logged messages, and the destructor closes them again for
        // the tests that follow.
        Logging::ActiveChannels(LoggingChannel::All);
        BuildingsBinds(context);
        BuildingSystemBinds(context);
        RepairablesBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingEndpoints>().ToValue(endpoints);
        binder.Bind<IGameManager>().ToValue(game);
        binder.Bind<ITimerService>().ToValue(timers);
        binder.Bind<IRandomRewardService>().ToValue(pools);
        binder.Bind<IBuildingService>().ToValue(buildings);
        binder.Bind<IGameLoadingModel>().ToValue(loading);
        binder.Bind<PostLoadingActionsCompleteSignal>().ToSingleton();
        binder.Bind<SignalOnRepairBuildingAction>().ToSingleton();
        binder.Bind<SignalOnBuildingRepaired>().ToSingleton();
        // The four listeners write to the same vector, so a test can compare the order between
        // different signals and not just how often each was sent.
        connections += binder.GetInstance<SignalOnRepairBuildingAction>()->AddListener(
            [this](const std::shared_ptr<IMapBuilding>& building) {
                heard.push_back("repair action " + std::to_string(building->MapID().Value()));
            });
        connections += binder.GetInstance<SignalOnBuildingRepaired>()->AddListener(
            [this](Id_IMapObjectType type, Id_IMapObject mapId) {
                heard.push_back("repaired " + std::to_string(type.Value()) + " " +
                                std::to_string(mapId.Value()));
            });
        connections += binder.GetInstance<SignalSeaportRepaired>()->AddListener(
            [this] { heard.emplace_back("seaport repaired"); });
        connections += binder.GetInstance<SignalOnFillRuinRequirements>()->AddListener(
            [this](const std::shared_ptr<IMapObject>&) { heard.emplace_back("ruin filled"); });

        // These records are read through the injector, so this part has to come after the bindings
        // above. Only the broken levels carry requirements: level 0 for the castle and the
        // seaport, level 1 for the ruin.
        const Json castleNeeds = Json::array({Requirement(1, kHouse, 1), Requirement(2, kStatue, 2)});
        catalogue->entries[{kCastle, 0}] = Read<ICastleBuilding>(Record(kCastle, 0, 5, castleNeeds));
        catalogue->entries[{kCastle, 1}] = Read<ICastleBuilding>(Record(kCastle, 1, 5, std::nullopt));
        catalogue->entries[{kCastle, 2}] = Read<ICastleBuilding>(Record(kCastle, 2, 5, std::nullopt));
        catalogue->entries[{kSeaport, 0}] = Read<ISeaportBuilding>(Record(kSeaport, 0, 19, castleNeeds));
        catalogue->entries[{kSeaport, 1}] = Read<ISeaportBuilding>(Record(kSeaport, 1, 19, std::nullopt));
        catalogue->entries[{kRuin, 1}] = Read<IRuinMapObject>(Record(kRuin, 1, 45, castleNeeds));
        catalogue->entries[{kHouse, 1}] = Read<IMapBuilding>(Record(kHouse, 1, 1, std::nullopt));
        catalogue->entries[{kStatue, 1}] = Read<IMapBuilding>(Record(kStatue, 1, 20, std::nullopt));
        catalogue->entries[{kStatue, 2}] = Read<IMapBuilding>(Record(kStatue, 2, 20, std::nullopt));
    }

    ~RepairablesTest() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Makes the object through the injector and fills it from the JSON. The cast to a reference
    // throws std::bad_cast if the bound class cannot be read from JSON, so a wrong binding ends
    // the test here instead of giving an empty object.
    template <typename I>
    std::shared_ptr<IMapObject> Read(const Json& json) {
        std::shared_ptr<I> made = context.GetInjectionBinder().GetInstance<I>();
        ConversionContext plain;
        dynamic_cast<IJsonReadable&>(*made).ReadJson(json, plain);
        return made;
    }
    // A model read from the player's city and placed on its map.
    template <typename Model, typename I>
    std::shared_ptr<Model> Placed(const Json& json) {
        // The result is null if the interface is bound to another class, and the next line relies
        // on it not being so.
        auto placed = std::dynamic_pointer_cast<Model>(Read<I>(json));
        placed->SectorId(Id<IBusinessSector>(0));
        // The object is initialised with the catalogue entry of its own type and level, {70, 0}
        // for a locked castle. The lookup throws std::out_of_range for a pair that is not listed,
        // so a new level in a test needs an entry in the constructor first.
        placed->OnInitOnMap(
            *catalogue->entries.at({json["building_id"].get<int>(), json["building_level"].get<int>()}));
        return placed;
    }
    // The lock decides the level too: locked is the broken castle of level 0, unlocked the
    // repaired one of level 1. Its map id is 10 in each test, which is the number to look for in
    // timers, signals and claims.
    std::shared_ptr<CastleBuilding> Castle(std::optional<Json> requirements, bool locked = true) {
        Json json = Record(kCastle, locked ? 0 : 1, 5, std::move(requirements), 10);
        json["lock"] = locked;
        return Placed<CastleBuilding, ICastleBuilding>(json);
    }
    // Like the castle, but with map id 11. Placing an unlocked one already sends the seaport's
    // signal, so tests that compare signals have to count it.
    std::shared_ptr<SeaportBuilding> Seaport(std::optional<Json> requirements, bool locked = true) {
        Json json = Record(kSeaport, locked ? 0 : 1, 19, std::move(requirements), 11);
        json["lock"] = locked;
        return Placed<SeaportBuilding, ISeaportBuilding>(json);
    }
    // A ruin has one level only, so it is read at level 1 even though it is still to be repaired.
    // Its map id is 170.
    std::shared_ptr<RuinMapObject> Ruin(std::optional<Json> requirements) {
        return Placed<RuinMapObject, IRuinMapObject>(Record(kRuin, 1, 45, std::move(requirements), 170));
    }
    // A building of the player's that can be delivered.
    std::shared_ptr<IMapObject> Building(int type, int level, int mapId) {
        // The building is read but not placed, so it needs no catalogue entry. That allows levels
        // the catalogue lacks, such as a house of level 2 or 3.
        Json json = Record(type, level, type == kHouse ? 1 : 20, std::nullopt, mapId);
        return Read<IMapBuilding>(json);
    }

    // Members are destroyed in reverse order of declaration: the connections go first, while the
    // signal record and the context they refer to still exist. Keep the context first and the
    // connections last.
    ioc::Context context;
    std::shared_ptr<RepairCatalogue> catalogue = std::make_shared<RepairCatalogue>();
    std::shared_ptr<RepairEndpoints> endpoints = std::make_shared<RepairEndpoints>();
    std::shared_ptr<fd::testing::GameManagerStub> game = std::make_shared<fd::testing::GameManagerStub>();
    std::shared_ptr<RepairTimers> timers = std::make_shared<RepairTimers>();
    std::shared_ptr<ScriptedRandomRewardService> pools = std::make_shared<ScriptedRandomRewardService>();
    std::shared_ptr<SwapRulesBuildingService> buildings = std::make_shared<SwapRulesBuildingService>();
    std::shared_ptr<Loading> loading = std::make_shared<Loading>();
    std::vector<std::string> heard;
    signals::ConnectionGroup connections;
};

// --- Kinds -------------------------------------------------------------------------------------------

// The converter makes each repairable kind as its model, every building of kind CityHall a castle,
// and a clone is of the same class.
TEST_F(RepairablesTest, TheKindsAreReadAsTheirModelsAndClonesKeepTheClass) {
    // The expected classes are held by pointer because std::type_info cannot be copied. The checks
    // below compare the objects pointed to, not the addresses.
    const std::vector<std::pair<MapObjectintTypes, const std::type_info*>> kinds = {
        {MapObjectintTypes::CityHall, &typeid(CastleBuilding)},
        {MapObjectintTypes::Seaport, &typeid(SeaportBuilding)},
        {MapObjectintTypes::RuinMapObject, &typeid(RuinMapObject)},
    };
    for (const auto& [kind, type] : kinds) {
        SCOPED_TRACE(ToString(kind));
        const MapObjectKinds::Maker maker = MapObjectKinds::Of(context.GetInjectionBinder()).Find(kind);
        ASSERT_TRUE(maker);
        const std::shared_ptr<IMapObject> made = maker(context.GetInjectionBinder());
        ASSERT_NE(made, nullptr);
        // Applied to a reference to a polymorphic object, typeid gives the class of the object
        // itself rather than the interface. The named reference keeps the call of the smart
        // pointer's operator out of the typeid expression.
        const IMapObject& object = *made;
        EXPECT_EQ(typeid(object), *type);
        EXPECT_EQ(made->MapObjectType(), kind);
        // Decoration is none of the three kinds listed, so a write that took effect would show in
        // each row.
        made->MapObjectType(MapObjectintTypes::Decoration);
        EXPECT_EQ(made->MapObjectType(), kind) << "a write is ignored";
        const std::shared_ptr<IMapObject> clone = made->Clone();
        ASSERT_NE(clone, nullptr);
        const IMapObject& cloned = *clone;
        EXPECT_EQ(typeid(cloned), *type);
    }
}

// --- Requirements ------------------------------------------------------------------------------------

// Fulfilment by kind: an empty list fulfils the castle and the ruin, never the seaport; a missing
// list fulfils none; every requirement delivered fulfils all.
TEST_F(RepairablesTest, FulfilmentOfEachKindByItsList) {
    struct Row {
        const char* name;
        std::optional<Json> list;
        bool castle;
        bool seaport;
        bool ruin;
    };
    // The third row has the house delivered and the statue open, so one open entry is enough to
    // refuse. The fourth uses the statuses 1 and 3, so delivered is not tied to a single value.
    const std::vector<Row> rows = {
        {"empty", Json::array(), true, false, true},
        {"missing", std::nullopt, false, false, false},
        {"one open", Json::array({Requirement(1, kHouse, 1, 1), Requirement(2, kStatue, 2)}), false, false,
         false},
        {"all delivered", Json::array({Requirement(1, kHouse, 1, 1), Requirement(2, kStatue, 2, 3)}), true,
         true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Castle(row.list)->IsFulfilled(), row.castle);
        EXPECT_EQ(Seaport(row.list)->IsFulfilled(), row.seaport);
        EXPECT_EQ(Ruin(row.list)->IsFulfilled(), row.ruin);
    }
}

// An open requirement of the object's type and level is required, unless the object is blocked.
TEST_F(RepairablesTest, RequiresAnOpenRequirementOfTheTypeAndLevelOfAnUnblockedObject) {
    // The house is open and the statue already delivered, so the two statue and house refusals
    // below have different causes: the status for the statue of level 2, the level for the house
    // of level 2.
    const Json list = Json::array({Requirement(1, kHouse, 1), Requirement(2, kStatue, 2, 1)});
    const auto castle = Castle(list);
    const auto seaport = Seaport(list);
    const auto ruin = Ruin(list);
    // Plain pointers that own nothing; the three shared pointers above keep the objects alive for
    // the loop.
    const std::vector<IRequirementsProvider*> consumers = {castle.get(), seaport.get(), ruin.get()};
    const auto house = Building(kHouse, 1, 105);
    const auto blocked = Building(kHouse, 1, 106);
    blocked->MapPosition(Vector2F(20, 20));
    blocked->SetBlockedState(BlockReason::LockedArea, true);
    for (IRequirementsProvider* consumer : consumers) {
        EXPECT_TRUE(consumer->Requires(*house));
        EXPECT_FALSE(consumer->Requires(*Building(kHouse, 2, 107))) << "another level";
        EXPECT_FALSE(consumer->Requires(*Building(kStatue, 2, 111))) << "a delivered requirement";
        EXPECT_FALSE(consumer->Requires(*blocked)) << "a blocked building";
    }
    EXPECT_FALSE(Castle(std::nullopt)->Requires(*house)) << "no list";
}

// Two requirements of one building are met one per delivery, in list order; a building no open
// requirement names, and no building at all, are logged and change nothing.
TEST_F(RepairablesTest, DeliveriesMeetOneRequirementEachInListOrder) {
    // House 105 meets the first entry and house 106 the second, though both entries ask for the
    // same type and level. House 107 then finds only the statue open and is turned away.
    const Json list =
        Json::array({Requirement(1, kHouse, 1), Requirement(2, kHouse, 1), Requirement(3, kStatue, 2)});
    const auto castle = Castle(list);
    castle->AddRequiredMapObject(Building(kHouse, 1, 105));
    EXPECT_EQ(castle->Requirements()[0]->Status(), 1);
    EXPECT_EQ(castle->Requirements()[1]->Status(), 0);
    castle->AddRequiredMapObject(Building(kHouse, 1, 106));
    EXPECT_EQ(castle->Requirements()[1]->Status(), 1);

    // The capture begins after the two valid deliveries, so the counts below cover the two bad
    // ones alone.
    engine::ScopedLogCapture log;
    castle->AddRequiredMapObject(Building(kHouse, 1, 107));
    castle->AddRequiredMapObject(nullptr);
    EXPECT_EQ(CountLogged(log, "Object not part of the requirements"), 1);
    EXPECT_EQ(CountLogged(log, "Can not add map object. Invalid object"), 1);
    EXPECT_EQ(castle->Requirements()[2]->Status(), 0);
    EXPECT_FALSE(castle->IsFulfilled());
    // The statue is still missing, so no repair may have been requested on the server, neither by
    // the good deliveries nor by the bad ones.
    EXPECT_TRUE(timers->started.empty());
}

// The last delivery starts the repair timer when it is free and needs no worker; a worker needed,
// or for a ruin a start price, leaves it to the repair panel.
TEST_F(RepairablesTest, TheLastDeliveryStartsAFreeRepairThatNeedsNoWorker) {
    struct Row {
        const char* name;
        bool needWorker;
        bool priced;
        bool starts;
    };
    const std::vector<Row> rows = {
        {"free", false, false, true},
        {"a worker needed", true, false, false},
        {"a ruin's start price", false, true, false},
    };
    const Json list = Json::array({Requirement(1, kHouse, 1)});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        timers->configurations.clear();
        // The levels are those the objects have while broken, 0 for the castle and the seaport and
        // 1 for the ruin. With another level the lookup would find nothing and the repair would
        // take the path without a timer.
        timers->Configure(30, TimerType::UpgradeTimer, kCastle, 0, row.needWorker, 60);
        timers->Configure(31, TimerType::UpgradeTimer, kSeaport, 0, row.needWorker, 60);
        timers->Configure(32, TimerType::UpgradeTimer, kRuin, 1, row.needWorker, 60);
        Price price;
        price.SoftPrice = 10;
        price.PriceType = PriceType::Soft;
        // The price goes on the catalogue entry, and has to be there before the ruin is placed
        // with that entry below. It is written in each row, with an empty price where none is
        // wanted, so that no row inherits the price of another.
        dynamic_cast<IMapBuilding&>(*catalogue->entries.at({kRuin, 1}))
            .CostPrice(row.priced ? price : Price());
        // The rows share the timers, and the map ids 10, 11 and 170 come back in each. A timer
        // left from the row before would make a building look as if its repair were under way.
        timers->started.clear();
        timers->running.clear();

        const auto castle = Castle(list);
        castle->AddRequiredMapObject(Building(kHouse, 1, 105));
        const auto seaport = Seaport(list);
        seaport->AddRequiredMapObject(Building(kHouse, 1, 105));
        const auto ruin = Ruin(list);
        ruin->AddRequiredMapObject(Building(kHouse, 1, 105));

        std::vector<int> started;
        for (const TargetData& target : timers->started) {
            started.push_back(target.GetId());
        }
        std::vector<int> expected;
        // Worked out per row: the free repair gives {10, 11, 170}, a needed worker gives none, and
        // the ruin's price gives {10, 11}, since the castle and the seaport have no such price.
        // The order is that of the deliveries above.
        if (row.starts || !row.needWorker) {
            expected = {10, 11};
        }
        if (row.starts) {
            expected.push_back(170);
        }
        EXPECT_EQ(started, expected);
        // The castle depends on the worker alone: in the priced row it is under repair, although
        // the ruin is not.
        EXPECT_EQ(castle->IsConstructionInProgress(), !row.needWorker);
    }
}

// --- The repair ----------------------------------------------------------------------------------------

// The castle's repair: its timer starts on the server for its type, map id and level, its end is
// heard, and the pick-up raises the castle one level, repaired and unlocked, after confirming the
// timer; then the repair action and the repaired building. The seaport says it was repaired first.
TEST_F(RepairablesTest, ARepairRunsItsTimerAndThePickUpRaisesTheBuildingOneLevel) {
    timers->Configure(30, TimerType::UpgradeTimer, kCastle, 0, false, 60);
    timers->Configure(31, TimerType::UpgradeTimer, kSeaport, 0, false, 30);
    const Json list = Json::array({Requirement(1, kHouse, 1)});
    struct Site {
        std::shared_ptr<RepairableBuilding> building;
        int type;
        int mapId;
        std::vector<std::string> signals;
    };
    // Both buildings are placed before the loop starts. The list is cleared at the start of each
    // round, so a site's expected signals are only those of its own repair.
    const std::vector<Site> sites = {
        {Castle(list), kCastle, 10, {"repair action 10", "repaired 70 10"}},
        {Seaport(list), kSeaport, 11, {"seaport repaired", "repair action 11", "repaired 71 11"}},
    };
    for (const Site& site : sites) {
        SCOPED_TRACE(site.type);
        heard.clear();
        int started = 0;
        int ended = 0;
        connections += site.building->OnTimerStarted()->AddListener([&started] { ++started; });
        connections += site.building->OnTimerEnded()->AddListener([&ended] { ++ended; });
        EXPECT_FALSE(site.building->IsRepaired());
        // The single requirement is met by this delivery, and that alone starts the timer; the
        // test makes no call to StartTimer.
        site.building->AddRequiredMapObject(Building(kHouse, 1, 105));
        ASSERT_FALSE(timers->started.empty());
        const TargetData& target = timers->started.back();
        // The ruin part of the target is filled for the castle and the seaport as well, not just
        // for ruins.
        ASSERT_TRUE(target.RuinTargetData.has_value());
        EXPECT_EQ(target.TypeId, site.type);
        EXPECT_EQ(target.GetId(), site.mapId);
        EXPECT_EQ(target.GetLevel(), 0);
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(site.building->IsConstructionInProgress());
        EXPECT_FALSE(site.building->ReadyToPickUp());

        // The end of the timer only makes the building ready to pick up. Unlock has to follow to
        // raise the level, and needs the timer to have run out first.
        timers->Finish(TimerType::UpgradeTimer, site.mapId);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(site.building->ReadyToPickUp());
        site.building->Unlock();
        EXPECT_EQ(timers->confirmed.back(), site.mapId);
        EXPECT_EQ(site.building->Level(), 1);
        EXPECT_TRUE(site.building->IsRepaired());
        EXPECT_FALSE(site.building->IsLocked());
        EXPECT_EQ(heard, site.signals);
    }
    // The repair endpoint belongs to the path without a timer configuration. A call here would
    // mean that a timed repair was reported a second time.
    EXPECT_TRUE(endpoints->repairs.empty()) << "the timer's end tells the server";
}

// Without a timer configuration the repair is logged, sent to the server and done at once.
TEST_F(RepairablesTest, WithoutATimerConfigurationTheServerRepairsAndTheBuildingOpensAtOnce) {
    // No timer is configured in this test, and the list is empty, so there is no delivery to start
    // the repair; StartTimer is called directly instead.
    const auto castle = Castle(Json::array());
    engine::ScopedLogCapture log;
    castle->StartTimer();
    EXPECT_EQ(CountLogged(log, "Can not find timer for 5 70 0"), 1);
    // The recorded id is the castle's map id. The double gives no answer, so the level 1 checked
    // next shows that the castle opens without waiting for one.
    EXPECT_EQ(endpoints->repairs, (std::vector<int>{10}));
    EXPECT_EQ(castle->Level(), 1);
    EXPECT_TRUE(castle->IsRepaired());
    EXPECT_EQ(heard, (std::vector<std::string>{"repair action 10", "repaired 70 10"}));
}

// Each object keeps its own list: a delivery to a copy of the seaport or a clone of the ruin is not
// seen on the object it was copied from.
TEST_F(RepairablesTest, ACopyHoldsItsOwnRequirementList) {
    const Json list = Json::array({Requirement(1, kHouse, 1), Requirement(2, kStatue, 2)});
    const auto seaport = Seaport(list);
    const auto copy = std::dynamic_pointer_cast<SeaportBuilding>(seaport->Clone());
    const auto ruin = Ruin(list);
    const auto ruinClone = std::dynamic_pointer_cast<RuinMapObject>(ruin->Clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(ruinClone, nullptr);
    // Each delivery goes to the copy only. If the list or its entries were shared, the first
    // status of the original would turn to 1 as well.
    copy->AddRequiredMapObject(Building(kHouse, 1, 105));
    ruinClone->AddRequiredMapObject(Building(kHouse, 1, 105));
    EXPECT_EQ(copy->Requirements()[0]->Status(), 1);
    EXPECT_EQ(seaport->Requirements()[0]->Status(), 0) << "the seaport's own list";
    EXPECT_EQ(ruinClone->Requirements()[0]->Status(), 1);
    EXPECT_EQ(ruin->Requirements()[0]->Status(), 0) << "the ruin's own list";
}

// A repaired seaport says so each time it is placed or copied; a broken one does not. It keeps its
// raised level in its pool, where the castle goes back to the level it was taken at.
TEST_F(RepairablesTest, TheSeaportTellsItsRepairOnPlacingAndKeepsItsLevelInItsPool) {
    Seaport(Json::array(), true);
    EXPECT_TRUE(heard.empty()) << "a broken seaport";
    const auto repaired = Seaport(Json::array(), false);
    EXPECT_EQ(heard, (std::vector<std::string>{"seaport repaired"}));
    // The copy itself is dropped; what counts is that making it sends the signal a second time,
    // which brings the list to two entries.
    repaired->Clone();
    EXPECT_EQ(heard.size(), 2u) << "a copy of a repaired seaport";

    // OnPop stands for taking the object from its pool and FreeObject for giving it back. Both
    // buildings are taken at level 1 and raised to 2 in between, so 2 at the end means the level
    // was kept and 1 that it was put back.
    repaired->OnPop();
    repaired->Level(2);
    repaired->FreeObject();
    EXPECT_EQ(repaired->Level(), 2);
    const auto castle = Castle(Json::array(), false);
    castle->OnPop();
    castle->Level(2);
    castle->FreeObject();
    EXPECT_EQ(castle->Level(), 1);
}

// --- The castle's timed rewards ----------------------------------------------------------------------

std::shared_ptr<WorthData> Worth(WorthType type, int id, int amount, int level) {
    return std::make_shared<WorthData>(type, id, amount, level);
}

// Adds a reward timer and a pool entry for the castle at level 1, the level of a repaired one. A
// full draw is then four rewards: three single statues and one coin reward of 50.
class CastleRewardsTest : public RepairablesTest {
public:
    CastleRewardsTest() {
        timers->Configure(34, TimerType::BuildingRewardTimer, kCastle, 1, false, 60);
        pools->Put(kCastle, 1, kEntry,
                   {Worth(WorthType::Building, kStatue, 3, 1), Worth(WorthType::Soft, 0, 50, 0)});
    }
    // Without records the castle's used rewards are not set at all. Given records have to be set
    // before InitTimerForReward, which decides between restoring them and drawing a new set. The
    // listener only counts changes from here on.
    std::shared_ptr<CastleBuilding> Repaired(std::optional<std::vector<UsedReward>> records = std::nullopt) {
        auto castle = Castle(Json::array(), false);
        if (records) {
            castle->UsedRewards(std::make_shared<std::vector<UsedReward>>(*records));
        }
        connections += castle->OnRewardsChanged().AddListener([this] { ++changes; });
        return castle;
    }
    int changes = 0;
};

// A record as the server keeps it for one reward. The pool entry is the usual one unless a test
// names another, as the test of an entry that is gone does with 77.
UsedReward Used(int id, int level, RewardPartitionState state, int rewardId = kEntry) {
    UsedReward used;
    used.Id = id;
    used.Level = level;
    used.Claimed = state;
    used.RewardId = rewardId;
    return used;
}

// The timed reward is looked up only once the castle has a level, and the answer then stays.
TEST_F(CastleRewardsTest, TheTimedRewardIsLookedUpOnceTheCastleHasALevel) {
    const auto castle = Castle(Json::array());
    // A timer is configured for level 0 as well, so the refusal below comes from the level itself
    // and not from a missing configuration.
    timers->Configure(35, TimerType::BuildingRewardTimer, kCastle, 0, false, 60);
    EXPECT_FALSE(castle->HasTimedReward()) << "level 0 asks nothing";
    castle->Level(1);
    EXPECT_TRUE(castle->HasTimedReward());
    // With the configurations gone, a new lookup for level 2 would find nothing. The answer can be
    // true only because the one from level 1 was kept.
    timers->configurations.clear();
    castle->Level(2);
    EXPECT_TRUE(castle->HasTimedReward()) << "the first answer stays";
}

// A timer that runs out draws a set: a building reward of 3 is three units of 1, a coin reward one
// reward of 50, and each has a record of the pool entry (the coin's names building 0).
TEST_F(CastleRewardsTest, ARunOutTimerDrawsOneUnitPerBuildingAndARecordForEachReward) {
    const auto castle = Repaired();
    // The timer is put in place before InitTimerForReward, so the castle finds it running and
    // reports it as ready. Without it the call would draw a set at once, as the claim test below
    // relies on.
    timers->Run(TimerType::BuildingRewardTimer, 10, 60);
    int ready = 0;
    connections += castle->TimerIsReady().AddListener([&ready] { ++ready; });
    castle->InitTimerForReward();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(castle->HasUnclaimedRewards());

    // Only now is a set drawn, and listeners hear of it once, not once per reward.
    timers->Finish(TimerType::BuildingRewardTimer, 10);
    EXPECT_TRUE(castle->HasUnclaimedRewards());
    EXPECT_EQ(changes, 1);
    const RewardList& rewards = castle->RewardsToSpawn();
    ASSERT_EQ(rewards.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rewards[i]->Type, WorthType::Building);
        EXPECT_EQ(rewards[i]->Amount, 1);
    }
    EXPECT_EQ(rewards[3]->Type, WorthType::Soft);
    EXPECT_EQ(rewards[3]->Amount, 50);
    // Rewards and records run in parallel: the first three stand for the statues and the fourth
    // for the coins, which is why index 3 is checked for building 0.
    const std::vector<UsedReward> records = castle->Rewards().MappedRecords();
    ASSERT_EQ(records.size(), 4u);
    for (const UsedReward& record : records) {
        EXPECT_EQ(record.RewardId, kEntry);
        EXPECT_EQ(record.Claimed, RewardPartitionState::NotClaimed);
    }
    EXPECT_EQ(records[0].Id, kStatue);
    EXPECT_EQ(records[3].Id, 0) << "the coin's record names no building";
    EXPECT_EQ(castle->RewardId(), kEntry);
}

// Restoring from the server's records: only what a NotClaimed record stands for comes back, a
// building as one unit, a reward of building 0 from its pool entry; a record naming a type the
// catalogue lacks is logged and dropped. With no NotClaimed record a new set is drawn.
TEST_F(CastleRewardsTest, RestoredRewardsComeBackAsWhatTheirRecordsStandFor) {
    struct Row {
        const char* name;
        std::vector<UsedReward> records;
        std::vector<std::pair<WorthType, int>> expected;
        int dropped;
    };
    // Completed and Claimed records bring nothing back, so the second row has three records but
    // two rewards. In the last row the coin can only be found through pool entry 77, which was not
    // put there, while the statue needs no pool entry and comes back.
    const std::vector<Row> rows = {
        {"all claimed or completed: a new set",
         {Used(kStatue, 1, RewardPartitionState::Claimed), Used(0, 0, RewardPartitionState::Completed)},
         {{WorthType::Building, 1},
          {WorthType::Building, 1},
          {WorthType::Building, 1},
          {WorthType::Soft, 50}},
         0},
        {"a building and a coin open",
         {Used(kStatue, 1, RewardPartitionState::NotClaimed),
          Used(kStatue, 1, RewardPartitionState::Completed), Used(0, 0, RewardPartitionState::NotClaimed)},
         {{WorthType::Building, 1}, {WorthType::Soft, 50}},
         0},
        {"a type the catalogue lacks",
         {Used(999, 1, RewardPartitionState::NotClaimed), Used(0, 0, RewardPartitionState::NotClaimed)},
         {{WorthType::Soft, 50}},
         1},
        {"a coin of a pool entry that is gone",
         {Used(kStatue, 1, RewardPartitionState::NotClaimed),
          Used(0, 0, RewardPartitionState::NotClaimed, 77)},
         {{WorthType::Building, 1}},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto castle = Repaired(row.records);
        // Opened after the castle is built, so the count of dropped records covers the restoring
        // alone.
        engine::ScopedLogCapture log;
        castle->InitTimerForReward();
        std::vector<std::pair<WorthType, int>> got;
        for (const auto& reward : castle->RewardsToSpawn()) {
            got.emplace_back(reward->Type, reward->Amount);
        }
        EXPECT_EQ(got, row.expected);
        // The two messages are the two reasons for dropping a record: a building the catalogue
        // lacks, or a pool entry that is gone. A row has at most one of them, so the sum can be
        // compared with a single number.
        EXPECT_EQ(CountLogged(log, "names building 999") + CountLogged(log, "No pool entry 77"), row.dropped);
        for (const auto& reward : castle->RewardsToSpawn()) {
            EXPECT_FALSE(reward->Type == WorthType::Building && reward->Id == 999);
        }
    }
}

// A claim of every reward sends the records it claims, then takes the next reward timer; a claim
// that leaves rewards keeps them waiting.
TEST_F(CastleRewardsTest, AClaimOfEveryRewardTakesTheNextRewardTimer) {
    const auto castle = Repaired();
    // No reward timer is running and there are no records, so this call draws the four rewards at
    // once.
    castle->InitTimerForReward();
    ASSERT_EQ(castle->RewardsToSpawn().size(), 4u);

    // The first claim takes only the coin reward, the last of the four. Its callback has run by
    // the time the call returns, although the server double has not answered.
    ReceivedData some;
    some.ReceivedRewards = {castle->RewardsToSpawn()[3]};
    bool done = false;
    castle->OnRewardsClaimed(&some, [&done] { done = true; });
    EXPECT_TRUE(done);
    ASSERT_EQ(endpoints->claims.size(), 1u);
    EXPECT_EQ(endpoints->claims[0].mapId, 10);
    EXPECT_EQ(castle->RewardsToSpawn().size(), 3u);
    EXPECT_TRUE(castle->HasUnclaimedRewards());
    // Three statues are still waiting, so the reward timer must not be touched yet.
    EXPECT_TRUE(timers->removed.empty());

    ReceivedData rest;
    rest.ReceivedRewards = castle->RewardsToSpawn();
    for (const auto& reward : rest.ReceivedRewards) {
        // Building rewards are claimed together with the building they became, so each of the
        // three statues is paired with one. The castle accepts an empty callback in the call
        // below.
        rest.SpawnedBuildings.push_back(
            {reward, std::dynamic_pointer_cast<IMapBuilding>(Building(kStatue, 1, 2001))});
    }
    castle->OnRewardsClaimed(&rest, {});
    ASSERT_EQ(endpoints->claims.size(), 2u);
    // The coin went out with the first claim, so three records are left rather than four, and they
    // are sent already marked as claimed.
    ASSERT_EQ(endpoints->claims[1].rewards.size(), 3u) << "the records of the statues";
    for (const UsedReward& record : endpoints->claims[1].rewards) {
        EXPECT_EQ(record.Id, kStatue);
        EXPECT_EQ(record.Claimed, RewardPartitionState::Claimed);
    }
    EXPECT_TRUE(castle->RewardsToSpawn().empty());
    EXPECT_FALSE(castle->HasUnclaimedRewards());
    // The old timer is taken away under the castle's map id before the next one is expected; the
    // configuration for level 1 is what allows a new one to exist.
    EXPECT_EQ(timers->removed, (std::vector<int>{10}));
    EXPECT_NE(castle->RewardTimer(), nullptr) << "the next reward timer";
}

// Before the game is ready the reward button hears of a set once the post-loading actions are
// done, not at once.
TEST_F(CastleRewardsTest, BeforeTheGameIsReadyTheButtonHearsOfTheSetAfterThePostLoadingActions) {
    // The state has to be set before InitTimerForReward, because the castle tells its listeners at
    // once when the game is ready.
    loading->state.SetValue(GameLoadingState::PostLoadingActions);
    const auto castle = Repaired();
    castle->InitTimerForReward();
    // The set itself is drawn without delay; only the notice waits. The signal is bound as a
    // singleton, so the dispatch below reaches the instance the castle listens to.
    EXPECT_EQ(castle->RewardsToSpawn().size(), 4u);
    EXPECT_EQ(changes, 0);
    context.GetInjectionBinder().GetInstance<PostLoadingActionsCompleteSignal>()->Dispatch();
    EXPECT_EQ(changes, 1);
}

// --- Bad input -----------------------------------------------------------------------------------------

// A server model of another kind is logged and changes nothing; so is a ruin record of another
// kind, and the ruin keeps its list.
TEST_F(RepairablesTest, AModelOfAnotherKindIsLoggedAndTheObjectKeepsItsState) {
    const auto castle = Castle(Json::array({Requirement(1, kHouse, 1)}));
    // The house has level 3 while the castle has 0, so a level taken over from the wrong model
    // would show. It carries the castle's map id 10, which leaves the kind as the reason for
    // refusing it.
    const auto other = std::dynamic_pointer_cast<IMapBuilding>(Building(kHouse, 3, 10));
    engine::ScopedLogCapture log;
    castle->SyncServerModel(other.get());
    EXPECT_EQ(CountLogged(log, "Got a wrong model while synchronizing"), 1);
    EXPECT_EQ(castle->Level(), 0);

    const auto ruin = Ruin(Json::array({Requirement(1, kHouse, 1)}));
    // The house record has no requirement list, so a ruin that accepted it would lose its single
    // entry. One capture serves both objects because the two messages differ.
    ruin->SetData(*other, Id<IBusinessSector>(1));
    EXPECT_EQ(CountLogged(log, "was given a record of another kind"), 1);
    EXPECT_EQ(ruin->Requirements().size(), 1u);
}

}  // namespace repairables_tests
}  // namespace fd::test
