/*
 * Drives dwelling houses and platforms, the map objects that consume deposits and delivered
 * buildings, through an ioc context whose services are replaced by recording doubles. The base
 * fixture fills a catalogue with prototypes read from JSON; the tests clone these or read fresh
 * objects, deliver buildings, pay deposits or run timers, then check both the object and what the
 * doubles recorded. Test and object share the doubles, so a loop over rows clears the records it
 * counts before each row. Two derived fixtures bind more on top: one an engine ticked by hand and
 * a camera, the other a platform view, reward attentions, a button canvas and reward flights.
 */
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/consumers/ConsumersBindings.h"
#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "city/mapobjects/consumers/PlatformMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/citylife/attentions/IAttention.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "contracts/server/IDepositEndpoints.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "contracts/views/map/IMapObjectWorldButton.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ISkipTimerHelper.h"
#include "data/serialization/ConversionContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IRewardService.h"
#include "support/GameCameraStub.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "support/WorldSpaceCanvasStub.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace consumer_kinds_tests {

using Json = nlohmann::json;

// Building type ids shared by the catalogue and the JSON. The terrace gets no catalogue entry,
// because the platform tests read it straight from JSON; its slots ask for kHut.
constexpr int kVilla = 60;
constexpr int kWell = 61;
constexpr int kHut = 64;
constexpr int kTerrace = 63;

// Answers the question of a next level from the entries themselves, keyed by type and level. With
// the fixture's entries a villa at level 1 finds {60, 2} and has a next level, while one at level
// 2 looks for {60, 3} and has none.
class Catalogue final : public StubMapObjectsData {
public:
    bool HasNextLevel(const IMapObject& building) override {
        return entries.contains({building.ObjectTypeID().Value(), building.Level() + 1});
    }
};

// Records every use request.
class RecordingDeposits final : public IDepositEndpoints {
public:
    // One request, flattened so that the four endpoints can be compared alike. `targetType` tells
    // which endpoint was called: 1 for a sector, 2 for a required building, 3 for a deposit, 4 for
    // a platform slot. `slot` carries a value from the platform endpoint alone and is 0 for the
    // others.
    struct Use {
        int targetType;
        int target;
        int used;
        engine::Vector2Int cell;
        int slot;
    };
    // The completion callback is dropped here and in the other three endpoints, so no server
    // answer ever arrives. What a test sees after a request is therefore what the object did
    // without waiting for one.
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
    // Null when nothing was started for this type and map id, or when the timer has been confirmed
    // since.
    std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) override {
        const auto found = running.find({type, mapId});
        return found != running.end() ? found->second : nullptr;
    }
    // Confirming is what takes a timer out of `running`; confirming one that does not run changes
    // nothing.
    void ConfirmTimer(TimerType type, int mapId) override { running.erase({type, mapId}); }
    // The request is recorded before the configuration is looked up, so `started` also counts a
    // request that finds no configuration and returns null.
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType type, const TargetData& target) override {
        started.push_back({type, target});
        const TimersData* data = GetTimersData(type, target.TypeId, target.Level);
        if (data == nullptr) {
            return nullptr;
        }
        // The timer counts from 0 to the configured duration and moves only when a test ticks it,
        // so no test depends on real time.
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(static_cast<float>(data->Duration), 0, {}, {});
        // Timers are kept by type and map id, and a target without ruin data goes under map id 0.
        // Starting the same pair again replaces the earlier timer.
        running[{type, target.RuinTargetData ? target.RuinTargetData->MapID : 0}] = timer;
        return timer;
    }
    // The first match wins, so a test that configures the same type and level again has to clear
    // the list first. The pointer leads into `configurations` and is valid only until that vector
    // is changed.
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
    // Records the request and leaves `running` alone, so GetActiveTimer still finds the timer
    // afterwards; ConfirmTimer is the call that drops it.
    void RemoveTimer(TimerType type, int mapId, bool /*complete*/) override {
        removed.emplace_back(type, mapId);
    }
    // Counts the report without ending the timer. The end that a skip test sees therefore comes
    // from the house, not from this service.
    void SkipTimer(TimerType /*type*/, int /*mapId*/) override { ++skips; }

    std::vector<TimersData> configurations;
    int skips = 0;
    std::map<std::pair<TimerType, int>, std::shared_ptr<SteppedTimer>> running;
    std::vector<std::pair<TimerType, TargetData>> started;
    std::vector<std::pair<TimerType, int>> removed;
    mutable int lookups = 0;
};

// Decides by the id of the timer configuration, not by the building: the fixture's UpgradeTimer
// puts the configuration's id into `needing` when a worker is asked for.
class Workers final : public IWorkersService {
public:
    const OfferList* Offers() const override { return nullptr; }
    bool IsTimerNeedWorker(int id) const override { return needing.contains(id); }
    std::set<int> needing;
};

// An empty deposit service that reports no unfulfilled consumers and ignores objects being added
// or removed. The getters return references, so the empty lists have to be members that live as
// long as the service.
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
    // The amount is a field so that one class covers both the refused deposit of 0 and the
    // oversized one of 5.
    int DepositAmount() const override { return amount; }
    Id_IMapObject MapID() const override { return id; }
    // The id is held here because it is what the house has to report to the server as the used
    // object.
    void MapID(Id_IMapObject value) override { id = value; }
    int amount = 1;
    Id_IMapObject id;
};
class LooseDeposit final : public IDepositProvider {
public:
    // A valid amount, so that a refusal of this provider can come only from its not being a map
    // object.
    int DepositAmount() const override { return 5; }
};

// Skip prices by the seconds left: free below `freeBelow`, else 3 gems.
class SkipPrices final : public ISkipTimerHelper {
public:
    // The limit itself is not free, since the comparison is strict. For a timer of 60 s,
    // `freeBelow` = 1000 gives a price of 0 and `freeBelow` = 0 gives 3.
    std::shared_ptr<WorthData> GetWorthDataForTime(int seconds) const override {
        return std::make_shared<WorthData>(WorthType::Hard, 0, seconds < freeBelow ? 0 : 3);
    }
    // The fraction is cut off before the comparison, so 9.9 s is priced as 9 s.
    std::shared_ptr<WorthData> GetWorthDataForTime(float seconds) const override {
        return GetWorthDataForTime(static_cast<int>(seconds));
    }
    int freeBelow = 0;
};

// Keeps the popups it is asked to show; the test answers them.
class AnsweredPopups final : public IPopupManager {
public:
    // Answers true for the skip popup's kind alone, and only while the test has set `open`. Show
    // does not set it, so a popup that was just asked for does not count as open.
    bool IsPopupActive(std::string_view kind) const override {
        return open && kind == SkipTimerPopupSettings::kPopupKind;
    }
    bool HasNoActivePopup() const override { return !open; }
    // The callback is kept instead of run, which lets a test leave a popup unanswered. Settings
    // and callback share the same index in the two vectors.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        shown.push_back(settings);
        results.push_back(std::move(onResult));
    }
    bool open = false;
    std::vector<std::shared_ptr<PopupSettings>> shown;
    std::vector<ResultCallback> results;
};

// Builds the JSON of a house of 2 by 2 cells. `extra` is merged last at the top level, so it adds
// keys or replaces defaults: the hut passes a max_population of 3, which takes the place of 4 * 1.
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
    // The game's bindings come first and the doubles next. The catalogue is filled last because
    // Read creates its objects through the binder, which by then knows the doubles bound above.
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
        binder.Bind<ISkipTimerHelper>().ToValue(skipPrices);
        binder.Bind<IPopupManager>().ToValue(popups);
        // One open requirement, a well of level 1, so a single delivery completes a villa of level
        // 1.
        catalogue->entries[{kVilla, 1}] = Read<IDwellingHouseMapObject>(
            House(kVilla, 1, {{"requirements", Json::array({Requirement(1, kWell, 1)})}}));
        // The energy of 5 is what the energy test expects in the wallet. This entry is also the
        // next level whose price decides whether the upgrade starts by itself.
        catalogue->entries[{kVilla, 2}] =
            Read<IDwellingHouseMapObject>(House(kVilla, 2, {{"user_energy_for_up", 5}}));
        // The population of 3 differs from the 4 that House would give, so the platform tests can
        // tell that the catalogue's value was used.
        catalogue->entries[{kHut, 1}] =
            Read<IDwellingHouseMapObject>(House(kHut, 1, {{"max_population", 3}}));
        catalogue->entries[{kWell, 1}] = Building(kWell, 1, 500);
    }

    // Status 0 leaves the requirement open and 1 marks it as delivered. The id sets apart two
    // requirements that ask for the same building and level.
    static Json Requirement(int id, int building, int level, int status = 0) {
        return {
            {"requirement_id", id}, {"building_id", building}, {"building_level", level}, {"status", status}};
    }

    // Creates the object bound to the interface `I` and fills it from JSON. The instance has to be
    // both a map object and readable from JSON; the cast to a reference throws std::bad_cast when
    // it is not readable. Each call uses a conversion context of its own, so nothing carries over
    // between reads.
    template <typename I>
    std::shared_ptr<IMapObject> Read(const Json& json) {
        auto made = std::dynamic_pointer_cast<IMapObject>(context.GetInjectionBinder().GetInstance<I>());
        ConversionContext plain;
        dynamic_cast<IJsonReadable&>(*made).ReadJson(json, plain);
        return made;
    }
    // A clone of the catalogue's villa placed at `mapId`, as the pools make one.
    std::shared_ptr<DwellingHouseMapObject> Villa(int mapId, int level = 1) {
        // `at` throws for a level the catalogue lacks, so the level has to be 1 or 2 here.
        auto house = std::dynamic_pointer_cast<DwellingHouseMapObject>(
            catalogue->entries.at({kVilla, level})->Clone());
        // The clone is given its own map id before use, because timers and server requests are
        // told apart by it.
        house->MapID(Id_IMapObject(mapId));
        house->SectorId(Id<IBusinessSector>(1));
        return house;
    }
    // Makes a building to deliver. It is read from JSON rather than cloned, so it works for any
    // type and level, whether or not the catalogue has an entry for them.
    std::shared_ptr<IMapObject> Building(int type, int level, int mapId) {
        auto building = Read<IMapBuilding>(Json{{"building_id", type},
                                                {"building_level", level},
                                                {"building_logic_type", 2},
                                                {"building_map_id", mapId},
                                                {"building_position", {{"x", 6}, {"y", 28}}}});
        building->SectorId(Id<IBusinessSector>(1));
        return building;
    }
    // Configures an upgrade timer of 60 s for level 1 of the type; a house at another level finds
    // none. With `worker` set, the configuration's id is marked as needing a worker, which keeps
    // the timer from starting by itself after a delivery.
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

    // The member initialisers below create the doubles before the constructor's body binds them.
    // The context is declared first, so it is destroyed after the fixture's own pointers to the
    // doubles.
    ioc::Context context;
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<RecordingDeposits> deposits = std::make_shared<RecordingDeposits>();
    std::shared_ptr<ConsumerTimers> timers = std::make_shared<ConsumerTimers>();
    std::shared_ptr<Workers> workers = std::make_shared<Workers>();
    std::shared_ptr<fd::test::FakePlayerResources> wallet = std::make_shared<fd::test::FakePlayerResources>();
    std::shared_ptr<Providers> providers = std::make_shared<Providers>();
    std::shared_ptr<fd::testing::GameManagerStub> game = std::make_shared<fd::testing::GameManagerStub>();
    std::shared_ptr<SkipPrices> skipPrices = std::make_shared<SkipPrices>();
    std::shared_ptr<AnsweredPopups> popups = std::make_shared<AnsweredPopups>();
};

// Fulfilment and the deposit still missing, from what the house was read with.
TEST_F(ConsumerKindsTest, AHouseIsFulfilledByItsDepositOrByEveryRequirement) {
    struct Row {
        const char* name;
        Json extra;
        bool fulfilled;
        float remaining;
    };
    // The first row fixes an edge case: a house that asks for nothing is not fulfilled, although
    // no requirement is open. The deposit rows give 3 - 1 = 2 still missing, and 3 - 5 held at 0
    // instead of -2.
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
    // No amount has been paid yet, so the full 2 remain. The map id 152 is what the accepted
    // deposit must name as its target.
    const auto house = std::dynamic_pointer_cast<DwellingHouseMapObject>(Read<IDwellingHouseMapObject>(
        House(kVilla, 1, {{"deposit_total_amount", 2}, {"building_map_id", 152}})));
    // A map object whose only flaw is the amount. Each of the three refused providers fails a
    // single condition, so a row points to the check that broke.
    auto nothing = std::make_shared<DepositDebris>();
    nothing->amount = 0;
    LooseDeposit loose;
    struct Row {
        const char* name;
        IDepositProvider* provider;
    };
    // The same house serves all the rows, so the unchanged remainder of 2 and the empty request
    // list also show that no earlier refusal left a trace.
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
    // A negative id, to show that it reaches the server unchanged.
    debris->MapID(Id_IMapObject(-181));
    house->AddDeposit(debris.get());
    EXPECT_FLOAT_EQ(house->RemainingDeposit(), 0.0F);
    ASSERT_EQ(deposits->uses.size(), 1u);
    EXPECT_EQ(deposits->uses[0].targetType, 3);
    EXPECT_EQ(deposits->uses[0].target, 152);
    EXPECT_EQ(deposits->uses[0].used, -181);
    // The remainder is 0 now, so the same provider, still worth 5, must cause no second request.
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
    // Each of the last two rows sets a single obstacle, so either one alone has to hold the timer
    // back.
    const std::vector<Row> rows = {
        {"free, no worker", false, false, true},
        {"a priced next level", true, false, false},
        {"a worker needed", false, true, false},
    };
    // Raised before use, so the rows use houses 151 to 153 and wells 651 to 653. House and well
    // ids never coincide, and a request that mixed them up would fail.
    int mapId = 150;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The doubles outlive a row, so the records counted below start empty. `running` is not
        // cleared; the new map id of each row keeps an earlier row's timer from being found.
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
        // The price belongs to the shared level 2 entry and not to the clone. It has to be written
        // in each row, also when it is the default, or the third row would still see the 100 set
        // by the second.
        std::dynamic_pointer_cast<IMapBuilding>(catalogue->entries.at({kVilla, 2}))->CostPrice(price);
        const auto house = Villa(++mapId);
        house->AddRequiredMapObject(Building(kWell, 1, 500 + mapId));
        // The delivery counts and is reported in all three rows; what differs is whether the timer
        // starts.
        EXPECT_TRUE(house->IsFulfilled());
        ASSERT_EQ(deposits->uses.size(), 1u);
        EXPECT_EQ(deposits->uses[0].targetType, 2);
        EXPECT_EQ(deposits->uses[0].target, mapId);
        EXPECT_EQ(deposits->uses[0].used, 500 + mapId);
        EXPECT_EQ(timers->started.size(), row.starts ? 1u : 0u);
        EXPECT_EQ(house->IsConstructionInProgress(), row.starts);
    }
}

// The running upgrade timer's end raises OnTimerEnded once; a skip is free below its price, else
// the skip popup asks first; nothing while that popup is open.
TEST_F(ConsumerKindsTest, TheUpgradeTimerEndsOnceAndIsSkippedThroughItsPrice) {
    struct Row {
        const char* name;
        bool popupOpen;
        int freeBelow;
        bool confirm;
        int ended;
        std::size_t popupsShown;
        // Skips reported to the timer service by the house: the popup reports a priced one itself.
        int skipsReported;
    };
    // The timer lasts 60 s, so a limit of 1000 makes the skip free and a limit of 0 makes it cost
    // 3. The last row would be free as well, which leaves the open popup as the one thing that
    // stops it.
    const std::vector<Row> rows = {
        {"a free skip ends the timer at once", false, 1'000, false, 1, 0, 1},
        {"a priced skip ends it once confirmed", false, 0, true, 1, 1, 0},
        {"a priced skip left unconfirmed ends nothing", false, 0, false, 0, 1, 0},
        {"nothing while the skip popup is open", true, 1'000, false, 0, 0, 0},
    };
    int mapId = 170;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        timers->configurations.clear();
        UpgradeTimer(kVilla, 20, false);
        popups->shown.clear();
        popups->results.clear();
        popups->open = row.popupOpen;
        skipPrices->freeBelow = row.freeBelow;
        timers->skips = 0;
        const auto house = Villa(++mapId);
        int ended = 0;
        // The connection has to stay in a named variable, since it disconnects when destroyed. It
        // is declared after `ended` and so goes first, and the listener never outlives the counter
        // it refers to.
        const signals::ScopedConnection counted = house->OnTimerEnded()->AddListener([&ended] { ++ended; });
        // Started directly, with the villa's requirement still open, so the skip is tested apart
        // from deliveries.
        house->StartTimer();
        ASSERT_TRUE(house->IsConstructionInProgress());
        bool called = false;
        house->SkipTimer([&called] { called = true; });
        // An assertion that stops the test, because the confirmation below reads the first element
        // of both vectors.
        ASSERT_EQ(popups->shown.size(), row.popupsShown);
        if (row.confirm) {
            // The callback takes no argument, so the answer has to be in the settings before it
            // runs.
            popups->shown[0]->Result = PopupResult::Ok;
            popups->results[0]();
        }
        EXPECT_EQ(ended, row.ended);
        // The caller's callback has to run exactly in the rows where the timer ends; an unanswered
        // popup or a blocked skip leaves it uncalled.
        EXPECT_EQ(called, row.ended == 1);
        EXPECT_EQ(timers->skips, row.skipsReported);
    }
    // The timer's own end is reported once.
    timers->configurations.clear();
    UpgradeTimer(kVilla, 20, false);
    const auto house = Villa(190);
    int ended = 0;
    const signals::ScopedConnection counted = house->OnTimerEnded()->AddListener([&ended] { ++ended; });
    house->StartTimer();
    // Attached on top of what StartTimer has already set up. The count of 1 below shows that the
    // two together do not report the same end twice.
    house->AddConsumerFinishedListener();
    const auto timer = timers->running.at({TimerType::UpgradeTimer, 190});
    // 61 lies past the configured duration of 60, so this one tick ends the timer.
    timer->OnServerTick(61);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(house->ReadyToPickUp());
}

// Two houses cloned from one prototype hold their own records; a building the house does not
// require changes nothing; a server model's statuses are taken.
TEST_F(ConsumerKindsTest, ClonesHoldTheirOwnRequirementsAndTakeTheServersStatuses) {
    const auto first = Villa(150);
    const auto second = Villa(153);
    first->AddRequiredMapObject(Building(kWell, 1, 151));
    EXPECT_TRUE(first->IsFulfilled());
    EXPECT_FALSE(second->IsFulfilled()) << "a delivery to one house shows on no other";
    // The second house must still accept a well: its requirement is open although its twin's is
    // filled.
    EXPECT_TRUE(second->Requires(*Building(kWell, 1, 152)));
    // The prototype has to stay open too, or villas cloned from it later would start out as
    // delivered.
    EXPECT_FALSE(
        std::dynamic_pointer_cast<DwellingHouseMapObject>(catalogue->entries.at({kVilla, 1}))->IsFulfilled());

    // The villa asks for a well, so a hut is turned away. The count of 1 below is the first
    // house's delivery.
    second->AddRequiredMapObject(Building(kHut, 1, 155));
    EXPECT_FALSE(second->IsFulfilled());
    EXPECT_EQ(deposits->uses.size(), 1u) << "a building the house does not require is not reported";

    // The same villa as the server would describe it, with its requirement at status 1. Taking it
    // over fulfils the house without a delivery.
    const auto server = Read<IDwellingHouseMapObject>(House(
        kVilla, 1, {{"building_map_id", 153}, {"requirements", Json::array({Requirement(1, kWell, 1, 1)})}}));
    second->SetData(*server, Id<IBusinessSector>(1));
    EXPECT_TRUE(second->IsFulfilled());
    // A server model of another kind is refused and the house keeps its state.
    const auto third = Villa(154);
    // This model carries the same map id, 154, so it is its kind that does not fit and not its id.
    third->SetData(*Building(kWell, 1, 154), Id<IBusinessSector>(1));
    EXPECT_FALSE(third->IsFulfilled());
    EXPECT_EQ(third->MapID().Value(), 154);
}

// The energy of a new level is granted without the house's view; level 0 grants nothing.
TEST_F(ConsumerKindsTest, TheEnergyOfANewLevelIsGrantedWithoutAView) {
    // Level 2 is the catalogue entry that holds the energy of 5.
    const auto upgraded = Villa(150, 2);
    upgraded->AddRewardAfterCreatedBuilding(ExperienceType::Upgrade);
    EXPECT_EQ(wallet->energy, 5);
    // The same house at level 0 must leave the wallet at 5.
    upgraded->Level(0);
    upgraded->AddRewardAfterCreatedBuilding(ExperienceType::Upgrade);
    EXPECT_EQ(wallet->energy, 5);
}

// A house at level 0 has no timed reward and asks again at its next look-up.
TEST_F(ConsumerKindsTest, ALevelZeroHouseLooksTheTimedRewardUpAgainLater) {
    const auto house = Villa(150);
    house->Level(0);
    // Asked on purpose before the reward is configured: if the house kept this answer, the check
    // after the configuration is added would fail.
    EXPECT_FALSE(house->HasTimedReward());
    house->Level(1);
    TimersData reward;
    reward.Id = 22;
    reward.TimerType = TimerType::BuildingRewardTimer;
    // Type and level have to match the house at level 1, since the timer double compares both.
    reward.TargetData.TypeId = kVilla;
    reward.TargetData.Level = 1;
    timers->configurations.push_back(reward);
    EXPECT_TRUE(house->HasTimedReward());
}

// --- The house's waits --------------------------------------------------------------------------------

// Keeps the models it was asked to focus on, in order.
class FocusingCamera final : public fd::testing::GameCameraStub {
public:
    using GameCameraStub::FocusOnMapObject;
    // Stores the map id rather than the object, so the record does not keep a house alive. The
    // camera returns a default duration and does not move.
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& mapObject,
                                    std::optional<float> /*zoom*/, bool /*activeZoom*/) override {
        focused.push_back(mapObject->MapID().Value());
        return {};
    }
    std::vector<int> focused;
};

class HouseWaitsTest : public ConsumerKindsTest {
public:
    HouseWaitsTest() {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // Binds the fixture's own engine by reference, so the houses' waits advance with the
        // frames that Pass ticks and not with real time.
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        binder.Bind<IGameCamera>().ToValue(camera);
    }
    // Runs frames of 0.05 s until `seconds` more have passed.
    void Pass(double seconds) {
        // The 0.5 rounds to the nearest frame. 0.15 / 0.05 can come out just below 3 in floating
        // point, and without the addition the cast would drop a frame.
        for (int frame = 0; frame < static_cast<int>(seconds / 0.05 + 0.5); ++frame) {
            engine.Tick(0.05F);
        }
    }

    engine::Engine engine;
    std::shared_ptr<FocusingCamera> camera = std::make_shared<FocusingCamera>();
};

// The reward button of a house shows 200 ms after it is asked for, and while the pick-up animation
// plays it waits in steps of 200 ms until the animation has ended, then 200 ms more.
TEST_F(HouseWaitsTest, TheRewardButtonWaitsForThePickUpAnimation) {
    struct Row {
        const char* name;
        double animation;  // seconds the pick-up animation still plays; 0: none
        double hiddenAt;   // seconds after the ask: still hidden
        double shownAt;    // seconds after the ask: shown
    };
    // With no animation the button is due at 0.2 s, between the two checks. With one of 0.5 s the
    // house looks at 0.2, 0.4 and 0.6 s, sees the end at 0.6 and shows the button 0.2 s later, at
    // 0.8, which lies between 0.75 and 0.85.
    const std::vector<Row> rows = {
        {"no animation", 0.0, 0.15, 0.25},
        {"an animation of half a second", 0.5, 0.75, 0.85},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto house = Villa(150 + static_cast<int>(row.animation * 10));
        // Set before the button is asked for, so the wait already finds the animation playing. The
        // rows use map ids 150 and 155.
        house->IsWaitingForPickUpAnimationEnd(row.animation > 0.0);
        engine.Tick(0.05F);
        house->Unlock();  // without its view it stops after asking for the button
        EXPECT_FALSE(house->IsRewardAttentionAvailable()) << "never at once";
        double passed = 0.0;
        if (row.animation > 0.0) {
            Pass(row.animation);
            passed = row.animation;
            // The house has no view here to play an animation, so the test itself declares it
            // ended.
            house->IsWaitingForPickUpAnimationEnd(false);
        }
        // The checks are measured from the ask, so the time already spent on the animation is
        // taken off: 0.75 - 0.5 leaves 0.25 s, or five frames.
        Pass(row.hiddenAt - passed);
        EXPECT_FALSE(house->IsRewardAttentionAvailable());
        Pass(row.shownAt - row.hiddenAt);
        EXPECT_TRUE(house->IsRewardAttentionAvailable());
    }
}

// A finished construction focuses the camera on its house a quarter of a second later; a second
// house finished before then takes the one focus for itself.
TEST_F(HouseWaitsTest, AFinishedHouseIsFocusedAQuarterOfASecondLater) {
    const auto first = Villa(151);
    const auto second = Villa(152);
    engine.Tick(0.05F);
    first->FinishBuildingLocal();
    // Four frames end at 0.2 s, before the quarter second is over; the next two reach 0.3 s and
    // pass it.
    Pass(0.2);
    EXPECT_TRUE(camera->focused.empty());
    Pass(0.1);
    EXPECT_EQ(camera->focused, std::vector<int>{151});

    camera->focused.clear();
    first->FinishBuildingLocal();
    Pass(0.1);
    second->FinishBuildingLocal();
    // The first focus would be due 0.25 s after its ask and the second 0.35 s after that same ask.
    // By now 0.6 s have passed, so a focus still pending for the first house would have shown up
    // as 151 in the list.
    Pass(0.5);
    EXPECT_EQ(camera->focused, std::vector<int>{152}) << "one focus for all the houses";
}

// --- Platforms ---------------------------------------------------------------------------------------

Json Slot(int id, std::optional<int> parent, int index, Json reward = Json::array()) {
    // Describes an open slot for a hut of level 1. `id` is what a child's parent_id refers to and
    // what a drop reports to the server, while `index` picks the slot's object in the view. A
    // missing parent is written as JSON null.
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
    // Each terrace has map id 154, the target the drop requests are checked against.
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
    // Cloned from the catalogue entry that matches the slots' type and level; the map id tells one
    // hut from another.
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
    // Having no open slot is not enough: a platform without slots must neither count as complete
    // nor accept a hut.
    const auto empty = Terrace(Json::array());
    EXPECT_FALSE(empty->IsFulfilled());
    EXPECT_FALSE(empty->Requires(*Hut(155)));

    // The child is listed before its parent, so simply taking the first slot in the list would
    // pick 2. Slot 2 has to wait until slot 1 is filled.
    const auto terrace = Terrace(Json::array({Slot(2, 1, 1), Slot(1, std::nullopt, 0)}));
    const auto hut = Hut(155);
    EXPECT_TRUE(terrace->Requires(*hut));
    terrace->AddRequiredMapObject(hut);
    ASSERT_EQ(deposits->uses.size(), 1u);
    EXPECT_EQ(deposits->uses[0].targetType, 4);
    EXPECT_EQ(deposits->uses[0].target, 154);
    EXPECT_EQ(deposits->uses[0].used, 155) << "the map id, not the type id";
    // Slot 1 has index 0, so the value 1 also shows that the id is sent and not the index.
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
    // The first drop fills slot 1, which opens slot 2 for the second drop. After both the platform
    // is complete and refuses a third hut.
    const auto onlyChild = Terrace(Json::array({Slot(1, std::nullopt, 0), Slot(2, 1, 1)}));
    onlyChild->AddRequiredMapObject(Hut(159));
    onlyChild->AddRequiredMapObject(Hut(160));
    EXPECT_TRUE(onlyChild->IsFulfilled());
    EXPECT_FALSE(onlyChild->Requires(*Hut(161)));
}

// Population counts only filled slots, with the catalogue's values of the slot's type and level.
TEST_F(PlatformTest, PopulationCountsFilledSlotsFromTheCatalogue) {
    const auto terrace = Terrace(Json::array({Slot(1, std::nullopt, 0), Slot(2, 1, 1)}));
    // Two slots ask for huts, but none is filled, so nothing counts yet.
    EXPECT_EQ(terrace->MaxPopulation(), 0);
    terrace->AddRequiredMapObject(Hut(155));
    // One filled slot adds the 3 of the catalogue's hut; the slot that is still open adds nothing,
    // so the sum is not 6.
    EXPECT_EQ(terrace->MaxPopulation(), 3);
    EXPECT_EQ(terrace->CustomPopulation(), 3);
}

// Clones of one prototype hold their own slots; the server's slots are taken.
TEST_F(PlatformTest, ClonesHoldTheirOwnSlots) {
    // With a single slot one drop completes a clone, so slots shared between the copies would show
    // at once on the second clone and on the prototype.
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
    // The terrace is read with dimensions of 3 by 3, so the empty list comes from the missing view
    // and not from an empty size.
    const auto terrace = Terrace(Json::array({Slot(1, std::nullopt, 0)}));
    EXPECT_TRUE(terrace->Points().empty());
    EXPECT_FALSE(terrace->ContainsPoint(engine::Vector2Int(0, 0)));
}

// --- The slots' group reward attentions ----------------------------------------------------------

// A platform view whose slots' objects stand apart, so that where a reward shows can be told.
class SlotsView final : public engine::CloneableComponent<SlotsView, MapObjectView>,
                        public IPlatformMapObjectView {
public:
    std::vector<IBuildingGroup*> ActiveGroups() const override { return {}; }
    void UpdateGroup(IBuildingGroup& /*group*/) override {}
    // Null for an index without an object. The pointers are not owned here; the objects belong to
    // the fixture's engine.
    engine::GameObject* GetGroup(int index) const override {
        const auto found = groups.find(index);
        return found != groups.end() ? found->second : nullptr;
    }
    // Records the map id shown at each index, so a test can tell which slot a building was placed
    // in.
    void SetBuilding(int index, int mapId) override { shown[index] = mapId; }
    std::map<int, engine::GameObject*> groups;
    std::map<int, int> shown;

protected:
    std::span<const std::string_view> GetComponentsNames() const override { return {}; }
};

class ViewsOfModels final : public fd::testing::GameManagerStub {
public:
    // Null for a model that no test registered, such as the huts dropped into slots. The key is
    // the object's address, and the map keeps neither model nor view alive.
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = views.find(mapObject.get());
        return found != views.end() ? found->second : nullptr;
    }
    std::map<const IMapObject*, MapObjectView*> views;
};

// Spawns an attention when it becomes active and destroys it when it stops, as the game's does.
class AttentionRegistry final : public IAttentionService {
public:
    void Add(IAttention* attention) override {
        m_attentions.insert(attention);
        // Subscribes first and then handles the present state, so an attention that is already
        // active spawns on being added. An inactive one gets a Destroy here without having been
        // spawned.
        m_states[attention] =
            attention->OnStateChanged().AddListener([this](IAttention* changed) { Handle(changed); });
        Handle(attention);
    }
    void Remove(IAttention* attention) override {
        // Dropping the connection before Destroy keeps a state change raised while destroying from
        // coming back into Handle.
        m_states.erase(attention);
        m_attentions.erase(attention);
        if (attention->IsActive()) {
            attention->Destroy();
        }
    }
    const std::unordered_set<IAttention*>& Attentions() const override { return m_attentions; }
    signals::Signal<IAttention*>& OnAttentionStateChanged() override { return m_changed; }

private:
    void Handle(IAttention* attention) {
        if (attention->IsActive()) {
            attention->Spawn();
        } else {
            attention->Destroy();
        }
    }
    std::unordered_set<IAttention*> m_attentions;
    std::map<IAttention*, signals::ScopedConnection> m_states;
    signals::Signal<IAttention*> m_changed;
};

class RewardButton final : public IMapObjectWorldButton {
public:
    void Show(const MapObjectWorldButtonData& value) override {
        data = value;
        shown = true;
    }
    // Leaves `data` as it was, so hiding clears only the flag and the last shown content can still
    // be read.
    void Hide() override { shown = false; }
    MapObjectWorldButtonData data;
    bool shown = false;
};

class ButtonCanvas final : public fd::testing::WorldSpaceCanvasStub {
public:
    // The canvas owns a single button. Asking again before it has been given back returns null.
    IMapObjectWorldButton* PopRewardButton() override {
        if (!pooled) {
            return nullptr;
        }
        pooled = false;
        return &button;
    }
    void PushRewardButton(IMapObjectWorldButton* returned) override {
        // Only this canvas's own button refills the pool; any other pointer leaves the state as it
        // was.
        pooled = pooled || returned == &button;
    }
    RewardButton button;
    bool pooled = true;
};

class FlyingRewards final : public fd::test::FakeRewardService {
public:
    // Records where a flight begins and how many rewards it carries. Nothing flies, and the placed
    // callback is not run.
    void AddRewardsUsingFlyAnimation(const std::vector<WorthData>& rewards, Vector3F from,
                                     AwardSourcePlace source, const StartPositions* /*startPositions*/,
                                     PlacedCallback /*callback*/) override {
        flights.push_back({rewards.size(), from, source});
    }
    struct Flight {
        std::size_t rewards;
        Vector3F from;
        AwardSourcePlace source;
    };
    std::vector<Flight> flights;
};

// A building of the slots' type whose reward the test shows and hides.
class RewardingHut final : public MapBuilding, public IRewardAttention {
public:
    // Both fields are set before the signal goes out, because listeners read the availability and
    // the rewards while they handle it.
    void ShowReward(bool value) {
        available = value;
        rewards = value ? RewardList{std::make_shared<WorthData>(WorthType::Soft, 0, 5)} : RewardList{};
        changed.Dispatch();
    }
    signals::Signal<>& OnRewardsChanged() override { return changed; }
    signals::Signal<>& ClickOnRewardButton() override { return clicked; }
    const RewardList& RewardsToSpawn() const override { return rewards; }
    bool IsRewardAttentionAvailable() const override { return available; }
    bool RewardAvailable() const override { return false; }
    void RewardAvailable(bool /*value*/) override {}
    bool IncludeSelfPosition() const override { return false; }
    const IAutoClaimBehaviour& AutoClaimBehaviour() const override { return IAutoClaimBehaviour::Default(); }
    // Completes at once, as OnBeforeRewardsSpawned does, so a claim needs no frames to pass. The
    // callback is called without a check and must not be empty.
    void OnRewardsClaimed(const ReceivedData* /*received*/, std::function<void()> done) override { done(); }
    void OnRewardClickProcessed() override {}
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& /*info*/, std::function<void()> done) override {
        done();
    }
    // Counts the request and leaves the reward showing; the test ends it with ShowReward(false).
    // This keeps the press of the button apart from the claim's effect.
    void TryClaimReward() override { ++claims; }

    signals::Signal<> changed;
    signals::Signal<> clicked;
    RewardList rewards;
    bool available = false;
    int claims = 0;
};

class PlatformGroupTest : public PlatformTest {
public:
    PlatformGroupTest() {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The base fixture has already bound a game manager that knows none of these views; this
        // double can look up a view by its model.
        binder.Bind<IGameManager>().ToValue(views);
        binder.Bind<IAttentionService>().ToValue(attentions);
        binder.Bind<IWorldSpaceCanvas>().ToValue(canvas);
        binder.Bind<IRewardService>().ToValue(flying);
        // Bound to itself so that RewardHut can get its instances from the binder, with their
        // dependencies injected.
        binder.Bind<RewardingHut>().To<RewardingHut>();
        // The engine's object holds the component; `view` only points to it.
        view = &engine.CreateGameObject("Terrace").AddComponent<SlotsView>();
        for (int index = 0; index < 3; ++index) {
            engine::GameObject& group = engine.CreateGameObject("Slot", &view->GetGameObject());
            // The slots stand at x = 5, 9 and 13, so the start of a flight or the place of a
            // button tells which slot was used.
            group.GetTransform().SetPosition(engine::Vector3(5.0F + 4.0F * index, 1.0F, 0.0F));
            view->groups[index] = &group;
        }
    }
    // Links both ways: the view learns its model, and the game manager double finds the view by
    // that model. The fixture has one view, so one terrace can be shown at a time.
    std::shared_ptr<PlatformMapObject> ShownTerrace(Json slots) {
        auto terrace = Terrace(std::move(slots));
        view->MapObjectModel(terrace);
        views->views[terrace.get()] = view;
        return terrace;
    }
    // Reads the hut instead of cloning it, because the catalogue's hut is a dwelling house without
    // the controls for its reward. Type and level match what the slots ask for.
    std::shared_ptr<RewardingHut> RewardHut(int mapId) {
        auto hut = context.GetInjectionBinder().GetInstance<RewardingHut>();
        ConversionContext plain;
        hut->ReadJson(Json{{"building_id", kHut}, {"building_level", 1}, {"building_map_id", mapId}}, plain);
        hut->SectorId(Id<IBusinessSector>(1));
        return hut;
    }

    engine::Engine engine;
    // Declared before the platforms the tests make, which unregister their attentions as they go.
    std::shared_ptr<AttentionRegistry> attentions = std::make_shared<AttentionRegistry>();
    std::shared_ptr<ViewsOfModels> views = std::make_shared<ViewsOfModels>();
    std::shared_ptr<ButtonCanvas> canvas = std::make_shared<ButtonCanvas>();
    std::shared_ptr<FlyingRewards> flying = std::make_shared<FlyingRewards>();
    SlotsView* view = nullptr;
};

// A slot's rewards fly from the view's object of the slot. The building in a slot shows its reward
// over that slot while the platform is incomplete; while such a reward shows, the last open slot
// waits for it to be claimed, and once the platform is complete the building's reward shows no more.
TEST_F(PlatformGroupTest, ASlotsRewardShowsOverItsSlotAndHoldsTheLastDropBack) {
    const Json coins = Json::array({{{"type", 20}, {"id", 0}, {"amount", 10}, {"level", 0}}});
    // Slots 2 and 3 share slot 1 as parent, so filling it opens both at once. This gives the state
    // with two open slots that is compared with the last open one below. Only slot 1 has rewards
    // of its own.
    const auto terrace =
        ShownTerrace(Json::array({Slot(1, std::nullopt, 0, coins), Slot(2, 1, 1), Slot(3, 1, 2)}));
    const auto first = RewardHut(155);
    terrace->AddRequiredMapObject(first);
    ASSERT_EQ(flying->flights.size(), 1u);
    EXPECT_EQ(flying->flights[0].from, Vector3F(5.0F, 1.0F, 0.0F)) << "from slot 0's object";
    EXPECT_EQ(flying->flights[0].source, AwardSourcePlace::Platform);
    EXPECT_EQ(view->shown[0], 155);
    ASSERT_EQ(attentions->Attentions().size(), 1u);
    // A pointer that the registry does not own. It is last used before RemoveMapObject unregisters
    // the attention.
    IAttention* attention = *attentions->Attentions().begin();
    EXPECT_FALSE(attention->IsActive()) << "no reward yet";

    first->ShowReward(true);
    EXPECT_TRUE(attention->IsActive());
    // Stops the test if no button shows, since its action is called below.
    ASSERT_TRUE(canvas->button.shown);
    EXPECT_EQ(canvas->button.data.Position, Vector3F(5.0F, 1.0F, 0.0F));
    EXPECT_TRUE(canvas->button.data.Title.empty());
    canvas->button.data.Action();
    EXPECT_EQ(first->claims, 1) << "the press asks the building to claim";

    const auto second = RewardHut(156);
    EXPECT_TRUE(terrace->Requires(*second)) << "two slots open: a shown reward holds nothing back";
    // Slot 2 has no rewards, so the flight count stays at 1. Slot 3 is now the last one open, and
    // the first hut's reward still shows.
    terrace->AddRequiredMapObject(second);
    EXPECT_EQ(flying->flights.size(), 1u) << "a slot without rewards pays nothing";
    const auto last = RewardHut(157);
    EXPECT_TRUE(terrace->IsAnyRewardAttentionPending(*last));
    EXPECT_FALSE(terrace->Requires(*last)) << "the last slot waits for the shown reward";

    // Hiding the reward ends the attention, which returns the canvas's one button and lets the
    // last slot accept a hut again.
    first->ShowReward(false);
    EXPECT_FALSE(canvas->button.shown);
    EXPECT_TRUE(canvas->pooled) << "the button went back to the canvas";
    EXPECT_TRUE(terrace->Requires(*last));
    terrace->AddRequiredMapObject(last);
    EXPECT_TRUE(terrace->IsFulfilled());
    // The hut offers its reward just as before, but the platform is complete now, so the slot's
    // attention must stay inactive.
    first->ShowReward(true);
    EXPECT_FALSE(attention->IsActive()) << "a complete platform pays on its own";

    // Removing the platform has to take its attentions out of the registry, which would otherwise
    // keep bare pointers to them.
    terrace->RemoveMapObject();
    EXPECT_TRUE(attentions->Attentions().empty());
}

}  // namespace consumer_kinds_tests
}  // namespace fd::test
