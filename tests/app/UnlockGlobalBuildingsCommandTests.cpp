/*
 * Checks the command that keeps global buildings closed until their catalogue conditions are met.
 * The fixture binds fakes into a started context and puts the command ahead of a chain end, so a
 * test fills the catalogue, places buildings, calls Run once and then fires triggers by hand.
 * During the run each condition becomes a trigger, and one call then activates them all. A fired
 * trigger leads back to its building and group through the ids cached in its data, and the
 * building opens when any one of its groups is complete. Catalogue entries are changed in place,
 * which the tests read through the returned reference.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FinishingStartUpDoubles.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/UnlockGlobalBuildingsCommand.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/ITriggersService.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/CityMapStubs.h"
#include "support/GameContext.h"
#include "support/MapObjectStubs.h"
#include "support/TriggerDoubles.h"
#include "triggers/ConditionTrigger.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace unlock_global_buildings_command_tests {

// Condition types the fake triggers service cannot make a trigger of.
constexpr auto kUnknownConditionType = static_cast<ConditionTypes>(-1);

// The id doubles as the "count" parameter, so no two conditions of a test carry the same data. The
// default type is simply one that the fake service accepts.
ConditionData Condition(int id, ConditionTypes type = static_cast<ConditionTypes>(3)) {
    return ConditionData(id, type, ConditionSource{}, {{"count", std::to_string(id)}});
}

ConditionGroup Group(int id, std::vector<ConditionData> conditions) {
    ConditionGroup group;
    group.Id = id;
    group.ConditionData = std::move(conditions);
    return group;
}

// Keeps the group's order, so a comparison shows which conditions were removed and that the rest
// did not move.
std::vector<int> ConditionIds(const ConditionGroup& group) {
    std::vector<int> ids;
    for (const ConditionData& condition : group.ConditionData) {
        ids.push_back(condition.ConditionId);
    }
    return ids;
}

using fd::testing::FakeTrigger;

// Only making and activating triggers does anything here; the other members are empty or return
// null.
class FakeTriggersService final : public ITriggersService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    // Reaches only the triggers that exist at this moment. One made after the call stays inactive,
    // so the tests can tell whether the command activates after it has made them all. The call is
    // recorded even when no trigger matches.
    void ActivateHintTriggers(ConditionSource source) override {
        activations.push_back(source);
        for (const auto& trigger : triggers) {
            if (trigger->ConditionData().ConditionSource == source) {
                trigger->Activate();
            }
        }
    }
    void DeactivateHintTriggers(ConditionSource /*source*/) override {}
    TriggerList* GetConditionsList(ConditionSource /*source*/) override { return nullptr; }
    std::shared_ptr<IConditionsGroup> CreateGroup(ConditionSource /*source*/, int /*sourceId*/,
                                                  int /*groupId*/) override {
        return nullptr;
    }
    std::shared_ptr<IConditionTrigger> CreateConditionTrigger(fd::ConditionData& data,
                                                              ConditionSource source) override {
        // The source is written into the caller's own data and before the type is checked, so a
        // refused condition carries it too.
        data.ConditionSource = source;
        if (data.ConditionType == kUnknownConditionType) {
            return nullptr;
        }
        auto trigger = std::make_shared<FakeTrigger>(data);
        // The list and the caller share one trigger, so a test sees the activations and
        // deactivations that the command causes.
        triggers.push_back(trigger);
        return trigger;
    }

    // The trigger made from condition `id` (the first one when several were).
    std::shared_ptr<FakeTrigger> Made(int id) const {
        for (const auto& trigger : triggers) {
            if (trigger->ConditionData().ConditionId == id) {
                return trigger;
            }
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<FakeTrigger>> triggers;
    std::vector<ConditionSource> activations;
};

class FakeCatalogue final : public StubMapObjectsData {
public:
    // Adds the catalogue entry of `key` with `groups` and returns it.
    TestMapObject& Add(MapObjectId key, std::vector<ConditionGroup> groups) {
        auto entry = std::make_shared<TestMapObject>(key, std::move(groups));
        // Entries are found by Id and Level alone. Adding a second key with the same two values
        // replaces the first entry, while the reference returned for the first would no longer be
        // kept alive by the map.
        entries[{key.Id, key.Level}] = entry;
        return *entry;
    }
};

constexpr MapObjectId kMarket{28, 1, 0};
constexpr MapObjectId kShop{27, 2, 1};

class UnlockGlobalBuildingsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        globalMap = &engine.CreateGameObject("GlobalMap");
        // The view must exist before Place is called, because Place adds to its object list.
        gameManager.globalView = &globalMap->AddComponent<GlobalCityMapView>();
        testing::StartGameContext(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The binder hands out the fixture's own objects, so what the command does to them is
        // visible to the test directly.
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<ITriggersService>().ToValue(triggers);
        binder.Bind<ChainEnd>().ToValue(end);
        // The second command runs only when the first lets the sequence go on, so end.reached
        // shows that the chain was not held up. The binding serves one dispatch, which is why each
        // test calls Run a single time.
        context.GetCommandBinder()
            .Bind<FinishingRunSignal>()
            .To<UnlockGlobalBuildingsCommand>()
            .To<ChainEndCommand>()
            .InSequence()
            .Once();
    }

    // Places a view of `model` on the global map.
    void Place(const std::shared_ptr<IMapObject>& model) {
        // The model may be null, which gives a view on the map with no building behind it.
        engine::GameObject& object = engine.CreateGameObject("Building", globalMap);
        MapObjectView& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(model);
        gameManager.globalView->Objects().emplace_back(&view);
        // This list keeps the model alive for the test; without it a building that the test does
        // not hold itself could vanish before the run.
        models.push_back(model);
    }
    // Returns the concrete type so that a test can read the building's available value.
    std::shared_ptr<TestGlobalBuilding> PlaceGlobalBuilding(MapObjectId key) {
        auto building = std::make_shared<TestGlobalBuilding>(key);
        Place(building);
        return building;
    }

    void Run() { context.GetInjectionBinder().GetInstance<FinishingRunSignal>()->Dispatch(); }
    // Dispatches the signal directly, without looking at whether the trigger is active, so a test
    // can report the same trigger twice or send one that the command never asked for.
    void Fire(const std::shared_ptr<IConditionTrigger>& trigger) {
        context.GetInjectionBinder().GetInstance<ConditionTriggeredSignal>()->Dispatch(trigger);
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::GameObject* globalMap = nullptr;
    FakeGameManager gameManager;
    FakeCatalogue catalogue;
    FakeTriggersService triggers;
    ChainEnd end;
    std::vector<std::shared_ptr<IMapObject>> models;  // the maps own their objects
    // Declared last and therefore destroyed first, while the members bound into it still exist.
    FarrowdaleGameContext context;
};

TEST_F(UnlockGlobalBuildingsCommandTest, EveryConditionBecomesAnActiveTriggerOfTheGlobalBuildings) {
    TestMapObject& entry =
        catalogue.Add(kMarket, {Group(10, {Condition(1), Condition(2)}), Group(20, {Condition(3)})});
    const auto market = PlaceGlobalBuilding(kMarket);
    Run();

    EXPECT_FALSE(market->available.Value()) << "closed while its conditions are open";
    ASSERT_EQ(triggers.triggers.size(), 3u);
    // Pairs of condition id and group id in the order of creation: both conditions of group 10
    // come first, then the one of group 20.
    const std::vector<std::pair<int, int>> expected{{1, 10}, {2, 10}, {3, 20}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const ConditionData& data = triggers.triggers[index]->ConditionData();
        EXPECT_EQ(data.ConditionId, expected[index].first);
        EXPECT_EQ(data.ConditionSource, ConditionSource::GlobalBuildings);
        EXPECT_EQ(data.CacheSourceMapObjectId, kMarket);
        EXPECT_EQ(data.CacheGroupId, expected[index].second);
        EXPECT_TRUE(triggers.triggers[index]->IsActivated()) << "activated after it was made";
    }
    EXPECT_EQ(entry.groups[0].ConditionData[1].CacheGroupId, 10) << "the catalogue's conditions carry it too";
    // One activation covers all three triggers; a call per building or per condition would make
    // this list longer.
    EXPECT_EQ(triggers.activations, std::vector<ConditionSource>{ConditionSource::GlobalBuildings});
    EXPECT_EQ(end.reached, 1) << "the chain goes on at once";
    // The command must not stay running while it waits for the conditions; the later signals reach
    // it without holding up start-up.
    EXPECT_EQ(context.GetCommandBinder().RunningCommandCount(), 0u);
}

TEST_F(UnlockGlobalBuildingsCommandTest, EitherGroupOpensTheBuildingAndAMetConditionLeavesItsGroup) {
    TestMapObject& entry =
        catalogue.Add(kMarket, {Group(10, {Condition(1), Condition(2)}), Group(20, {Condition(3)})});
    const auto market = PlaceGlobalBuilding(kMarket);
    Run();

    // Group 10 goes from {1, 2} to {2}, and an unfinished group does not open the building.
    Fire(triggers.Made(1));
    EXPECT_FALSE(market->available.Value()) << "group 10 still has condition 2 open";
    EXPECT_EQ(ConditionIds(entry.groups[0]), std::vector<int>{2});
    EXPECT_EQ(triggers.Made(1)->deactivations, 1);

    // Condition 3 is the only one of group 20, so meeting it completes the group although group 10
    // still waits for condition 2.
    Fire(triggers.Made(3));
    EXPECT_TRUE(market->available.Value()) << "group 20 is complete on its own";
    EXPECT_EQ(ConditionIds(entry.groups[1]), std::vector<int>{3}) << "a group's last condition stays";
    EXPECT_EQ(triggers.Made(3)->deactivations, 1);
}

TEST_F(UnlockGlobalBuildingsCommandTest, TriggersOfOtherSourcesAreLeftAlone) {
    TestMapObject& entry = catalogue.Add(kMarket, {Group(10, {Condition(1)})});
    const auto market = PlaceGlobalBuilding(kMarket);
    Run();

    // Built from condition 1 after the run, so it carries the right building and group ids. Only
    // the source differs, and that alone must make the command pass it over.
    auto stranger = std::make_shared<FakeTrigger>(entry.groups[0].ConditionData[0]);
    stranger->ConditionData().ConditionSource = ConditionSource::Tutorial;
    stranger->Activate();
    Fire(stranger);

    EXPECT_TRUE(stranger->IsActivated());
    // Not even deactivated: a trigger of another source belongs to someone else, unlike a stray
    // one of this source.
    EXPECT_EQ(stranger->deactivations, 0);
    EXPECT_FALSE(market->available.Value());
    EXPECT_EQ(ConditionIds(entry.groups[0]), std::vector<int>{1});
}

TEST_F(UnlockGlobalBuildingsCommandTest, OnlyUnlockableBuildingsWaitAndOnesWithoutGroupsOpenAtOnce) {
    // An entry with no groups has nothing to wait for, so the building opens during the run
    // itself.
    catalogue.Add(kMarket, {});
    // The shop does have a condition, yet the object placed under its key below is not an
    // unlockable building, so no trigger may be made from it.
    catalogue.Add(kShop, {Group(10, {Condition(1)})});
    const auto market = PlaceGlobalBuilding(kMarket);
    Place(std::make_shared<TestMapObject>(kShop));  // a global building that is always open
    Place(nullptr);                                 // a view whose model has gone
    Run();

    EXPECT_TRUE(market->available.Value());
    EXPECT_TRUE(triggers.triggers.empty());
    EXPECT_EQ(triggers.activations, std::vector<ConditionSource>{ConditionSource::GlobalBuildings});
}

TEST_F(UnlockGlobalBuildingsCommandTest, AConditionWithoutTriggerEndsThatBuildingOnly) {
    // The second condition of group 10 is refused by the service. Condition 4 after it and
    // condition 3 in the next group are then skipped as well, so the market is left with the
    // trigger of condition 1 alone.
    catalogue.Add(kMarket, {Group(10, {Condition(1), Condition(2, kUnknownConditionType), Condition(4)}),
                            Group(20, {Condition(3)})});
    catalogue.Add(kShop, {Group(30, {Condition(5)})});
    const auto market = PlaceGlobalBuilding(kMarket);
    const auto shop = PlaceGlobalBuilding(kShop);
    Run();

    std::vector<int> made;
    for (const auto& trigger : triggers.triggers) {
        made.push_back(trigger->ConditionData().ConditionId);
    }
    EXPECT_EQ(made, (std::vector<int>{1, 5}))
        << "no trigger after the invalid one; the next building goes on";
    // A building with unusable conditions stays closed; opening it would give it away because of a
    // configuration mistake.
    EXPECT_FALSE(market->available.Value());
    const std::vector<std::string> lines = log.Messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Invalid building condition data"), lines.end());

    // The shop's own trigger still works, so the failure did not disturb the building that came
    // after it.
    Fire(triggers.Made(5));
    EXPECT_TRUE(shop->available.Value());
}

TEST_F(UnlockGlobalBuildingsCommandTest, ABuildingMissingFromTheCatalogueStaysClosed) {
    const auto market = PlaceGlobalBuilding(kMarket);
    // The channels are shared by the whole program, so they are opened just for the run and closed
    // again before any check, which keeps other tests quiet.
    Logging::ActiveChannels(LoggingChannel::All);
    Run();
    Logging::ActiveChannels(LoggingChannel::None);

    EXPECT_FALSE(market->available.Value());
    EXPECT_TRUE(triggers.triggers.empty());
    bool logged = false;
    for (const std::string& line : log.Messages()) {
        // Searches for a part of the line, so text around the message does not matter.
        logged = logged || line.find("WRONG CONFIG! No catalogue entry") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(UnlockGlobalBuildingsCommandTest, AMetConditionReportedAgainDoesNotOpenTheBuilding) {
    TestMapObject& entry = catalogue.Add(kMarket, {Group(10, {Condition(1), Condition(2)})});
    const auto market = PlaceGlobalBuilding(kMarket);
    Run();

    Fire(triggers.Made(1));
    // The first report left {2} in the group. Condition 1 is no longer there, and the command must
    // not take the one remaining entry for the condition just met, or the building would open too
    // early.
    Fire(triggers.Made(1));
    EXPECT_FALSE(market->available.Value()) << "condition 2 is still open";
    EXPECT_EQ(ConditionIds(entry.groups[0]), std::vector<int>{2});

    // The real last condition still opens the building, so the repeated report did no lasting
    // harm.
    Fire(triggers.Made(2));
    EXPECT_TRUE(market->available.Value());
}

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct StrayCase {
    const char* name;
    // Turns the data of a made trigger into a stray one.
    void (*stray)(ConditionData& data);
};

class UnlockGlobalBuildingsStrayTriggerTest : public UnlockGlobalBuildingsCommandTest,
                                              public ::testing::WithParamInterface<StrayCase> {};

TEST_P(UnlockGlobalBuildingsStrayTriggerTest, IsDeactivatedAndChangesNothing) {
    TestMapObject& entry = catalogue.Add(kMarket, {Group(10, {Condition(1)})});
    const auto market = PlaceGlobalBuilding(kMarket);
    Run();

    // Starts from the data of a valid trigger and then changes a single field, so the outcome can
    // only be due to that field.
    auto stray = std::make_shared<FakeTrigger>(triggers.Made(1)->ConditionData());
    GetParam().stray(stray->ConditionData());
    stray->Activate();
    Fire(stray);

    // The source is still that of the global buildings, so the command owns the trigger and
    // switches it off, but neither the building nor the catalogue may change.
    EXPECT_FALSE(stray->IsActivated());
    EXPECT_FALSE(market->available.Value());
    EXPECT_EQ(ConditionIds(entry.groups[0]), std::vector<int>{1});
}

// Each row breaks one step of the lookup: a key that no building was placed under, group 99 where
// only 10 exists, and condition 77 where the group holds just 1. The row's name becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockGlobalBuildingsStrayTriggerTest,
    ::testing::Values(
        StrayCase{"UnknownBuilding", [](ConditionData& data) { data.CacheSourceMapObjectId = kShop; }},
        StrayCase{"UnknownGroup", [](ConditionData& data) { data.CacheGroupId = 99; }},
        StrayCase{"ConditionNotInItsGroup", [](ConditionData& data) { data.ConditionId = 77; }}),
    [](const ::testing::TestParamInfo<StrayCase>& row) { return std::string(row.param.name); });

TEST_F(UnlockGlobalBuildingsCommandTest, ATriggerOfABuildingThatIsGoneIsIgnored) {
    catalogue.Add(kMarket, {Group(10, {Condition(1)})});
    auto market = PlaceGlobalBuilding(kMarket);
    Run();
    const std::weak_ptr<TestGlobalBuilding> weak = market;
    // The test's pointer and the fixture's list are the strong references known here. Once both
    // are dropped, the building survives only if the command or a view holds on to it.
    market.reset();
    models.clear();
    ASSERT_TRUE(weak.expired()) << "the command must not keep the building alive";

    Fire(triggers.Made(1));
    // The trigger is still switched off although there is nothing left to open, and firing it must
    // not touch the building that is gone.
    EXPECT_EQ(triggers.Made(1)->deactivations, 1);
}

TEST_F(UnlockGlobalBuildingsCommandTest, ALaterBuildingWithTheSameKeyTakesTheTriggers) {
    catalogue.Add(kMarket, {Group(10, {Condition(1)})});
    const auto first = PlaceGlobalBuilding(kMarket);
    const auto second = PlaceGlobalBuilding(kMarket);
    Run();

    // Both buildings share a key and a catalogue entry, and a trigger names its building by key
    // only. Even the first trigger made therefore opens the building that was placed last.
    Fire(triggers.Made(1));
    EXPECT_TRUE(second->available.Value());
    EXPECT_FALSE(first->available.Value());
}

// A global building placed in the Town waits for its conditions as one of the global map does, also
// without a global map; the Town's other buildings are left alone.
TEST_F(UnlockGlobalBuildingsCommandTest, AGlobalBuildingInTheTownWaitsForItsConditionsToo) {
    catalogue.Add(kShop, {Group(1, {Condition(1)})});
    test::StubCityMap townMap;
    const auto castle = std::make_shared<TestGlobalBuilding>(kShop);
    // The market is a plain object and has no catalogue entry either; only the castle may receive
    // a trigger.
    townMap.objects = {std::make_shared<TestMapObject>(kMarket), castle};
    gameManager.town = &townMap;
    // With no global map view the castle can be found through the Town alone.
    gameManager.globalView = nullptr;
    Run();
    EXPECT_FALSE(castle->available.Value());
    ASSERT_NE(triggers.Made(1), nullptr);
    EXPECT_EQ(triggers.triggers.size(), 1u) << "only the unlockable building has conditions";
    Fire(triggers.Made(1));
    EXPECT_TRUE(castle->available.Value());
    // The Town's building does not hold up the chain either: it was reached during the run, not
    // when the condition was met.
    EXPECT_EQ(end.reached, 1);
}

TEST_F(UnlockGlobalBuildingsCommandTest, WithoutAGlobalMapViewTheChainGoesOn) {
    gameManager.globalView = nullptr;
    Run();
    EXPECT_EQ(end.reached, 1);
    // The activation is still requested once, although no building was found and no trigger made.
    EXPECT_EQ(triggers.activations, std::vector<ConditionSource>{ConditionSource::GlobalBuildings});
}

}  // namespace unlock_global_buildings_command_tests
}  // namespace fd::test
