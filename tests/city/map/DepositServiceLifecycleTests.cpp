/*
 * Takes a DepositService through its life: Init, objects that become free or available later, work
 * without a game manager, and Dispose followed by a new Init. A test changes a model or a
 * property, dispatches a fixture signal, then reads the four-letter role string and the attentions
 * its views recorded. Each engine.Tick passes one frame, so the checks around it separate what a
 * dispatch does at once from what it leaves for later. The signals are shared through the fixture,
 * so the case loop disposes its service before the next case.
 */
#include "city/map/DepositServiceFixture.h"

#include <gtest/gtest.h>

namespace fd::deposit_service_lifecycle_tests {

using namespace deposit_service_fixture;

// An object freed later (unblocked, or its locked area opened) is listed at once, and the
// consumers that require it show their requirement attention one frame later; the seaport never
// shows it.
TEST_F(DepositServiceTest, AFreedProviderIsListedAndItsConsumersShowTheRequirementOneFrameLater) {
    struct Case {
        const char* name;
        std::function<void(Debris&)> hold;
        std::function<void(DepositServiceTest&)> free;
    };
    const std::vector<Case> cases = {
        {"unblocked", [](Debris& d) { d.blocked = true; },
         [](DepositServiceTest& t) {
             // The model changes first and the signal follows, so a handler that reads the object
             // during the dispatch already finds it free.
             t.debris->blocked = false;
             t.blockedChange.Dispatch(t.debris, false);
         }},
        {"locked area opened", [](Debris& d) { d.locked = "7"; },
         [](DepositServiceTest& t) {
             t.debris->locked.clear();
             t.lockedAreaChange.Dispatch(t.debris);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameManager.views.clear();
        debris = std::make_shared<Debris>();
        c.hold(*debris);
        auto requiring = std::make_shared<Ruin>();
        requiring->required = {debris.get()};
        auto other = std::make_shared<Ruin>();
        auto seaport = std::make_shared<Ruin>();
        seaport->kind = MapObjectintTypes::Seaport;
        // The seaport requires the debris just as the first ruin does, so its empty record at the
        // end comes from its kind and not from a missing requirement.
        seaport->required = {debris.get()};
        DepositService fresh;
        SetUpService(fresh);
        fresh.Init();
        for (const auto& consumer : {requiring, other, seaport}) {
            fresh.AddMapObject(consumer);
        }
        RecordingAttention& requiringAttention = ViewFor(requiring);
        RecordingAttention& otherAttention = ViewFor(other);
        RecordingAttention& seaportAttention = ViewFor(seaport);

        // Added while it is still held, the debris gets no role, so the "DP--" further down can
        // come only from the signal.
        fresh.AddMapObject(debris);
        EXPECT_EQ(Roles(fresh, debris), "----");
        c.free(*this);
        EXPECT_EQ(Roles(fresh, debris), "DP--");
        EXPECT_TRUE(requiringAttention.shown.empty());
        engine.Tick(0.016F);
        EXPECT_EQ(requiringAttention.shown, std::vector<AttentionsTypes>{AttentionsTypes::Requirements});
        EXPECT_TRUE(otherAttention.shown.empty());
        EXPECT_TRUE(seaportAttention.shown.empty());
        // A second frame shows that the wait is used up: the count stays at 1.
        engine.Tick(0.016F);
        EXPECT_EQ(requiringAttention.shown.size(), 1u);
        // The signals outlive this local service, and the next case dispatches on them again, so
        // its handlers have to go first.
        fresh.Dispose();
    }
}

// A freed consumer does not wait for a frame: with providers available its one attention is there
// right after the dispatch and the tick adds none, and without them the count is 0 both times.
TEST_F(DepositServiceTest, AFreedConsumerShowsItsOwnRequirementAtOnceWhenProvidersAreAvailable) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        auto consumer = std::make_shared<Ruin>();
        consumer->availableProviders = available;
        RecordingAttention& attention = ViewFor(consumer);
        service.Init();
        lockedAreaChange.Dispatch(consumer);
        EXPECT_EQ(Roles(service, consumer), "---R");
        EXPECT_EQ(attention.shown.size(), available ? 1u : 0u);
        engine.Tick(0.016F);
        EXPECT_EQ(attention.shown.size(), available ? 1u : 0u);
    }
}

// Init lists the objects of every sector map and the global buildings; one that is not available
// yet is listed the first time it becomes available, once.
TEST_F(DepositServiceTest, InitListsTheMapsAndTheGlobalBuildingsAsTheyBecomeAvailable) {
    auto farm = std::make_shared<test::StubCityMap>();
    auto sector = std::make_shared<DepositSector>();
    auto hidden = std::make_shared<Debris>();
    hidden->locked = "3";
    map->objects = {debris, hidden};
    farm->objects = {sector, ruin};
    city.CityMaps().push_back(farm);
    engine::GameObject& global = engine.CreateGameObject("Global");
    auto& globalView = global.AddComponent<GlobalCityMapView>();
    // The city gets no global map in this test, so the two global buildings can be reached only
    // through this view and the models of its objects.
    gameManager.globalView = &globalView;
    auto open = std::make_shared<GlobalBuilding>(true);
    auto waiting = std::make_shared<GlobalBuilding>(false);
    for (const auto& building : {open, waiting}) {
        engine::GameObject& object = engine.CreateGameObject("GlobalBuilding");
        auto& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(building);
        globalView.Objects().emplace_back(&view);
    }
    RecordingAttention& consumerAttention = ViewFor(ruin);

    service.Init();
    EXPECT_EQ(Roles(service, debris), "DP--");
    EXPECT_EQ(Roles(service, hidden), "----");
    EXPECT_EQ(Roles(service, sector), "--C-");
    EXPECT_EQ(Roles(service, ruin), "---R");
    EXPECT_EQ(Roles(service, open), "-P--");
    EXPECT_EQ(Roles(service, waiting), "----");

    waiting->IsAvailable().SetValue(true);
    EXPECT_EQ(Roles(service, waiting), "-P--");
    // The counter has run since before Init, so this 1 covers Init and the change of availability
    // together.
    EXPECT_EQ(consumerAttention.updates, 1);
    // Later changes do not register it again or refresh.
    service.RemoveMapObject(waiting);
    // Going to false and back to true makes a real change, so a subscription still alive would
    // list the removed building again.
    waiting->IsAvailable().SetValue(false);
    waiting->IsAvailable().SetValue(true);
    EXPECT_EQ(Roles(service, waiting), "----");
    EXPECT_EQ(consumerAttention.updates, 1);
}

// Without the game manager the maps come from the bound city, nothing is shown, nothing counts as
// blocked, and the signals still keep the lists.
TEST_F(DepositServiceTest, WithoutViewsTheListsAreKeptAndNothingIsShown) {
    DepositService bare;
    SetUpService(bare);
    bare.jGameManager = nullptr;
    bare.jFrameHooks = nullptr;
    bare.jUserCity = &city;
    auto global = std::make_shared<StubGlobalCityMap>();
    auto waiting = std::make_shared<GlobalBuilding>(false);
    global->objects = {waiting};
    city.GlobalCityMap(global);
    ruin->required = {debris.get()};
    map->objects = {ruin};
    // The blocked cell is the one a zeroed position would give. The ruin has no view to take a
    // cell from, so it must still count as an unfulfilled consumer below.
    blocks.blocked.insert({BusinessSectorsTypes::Town, {0, 0}});

    bare.Init();
    EXPECT_EQ(Roles(bare, ruin), "---R");
    EXPECT_TRUE(bare.HasAnyUnfulfilledMapObjectConsumers(debris));
    waiting->IsAvailable().SetValue(true);
    EXPECT_EQ(Roles(bare, waiting), "-P--");
    lockedAreaChange.Dispatch(debris);
    claimReward.Dispatch(debris, false);
    dropped.Dispatch(ruin);
    EXPECT_EQ(Roles(bare, debris), "DP--");
    removed.Dispatch(ruin);
    EXPECT_EQ(Roles(bare, ruin), "----");
}

TEST_F(DepositServiceTest, DisposeRemovesTheHandlersAndTheWaitsAndKeepsTheLists) {
    ruin->required = {debris.get()};
    auto waiting = std::make_shared<GlobalBuilding>(false);
    auto global = std::make_shared<StubGlobalCityMap>();
    global->objects = {waiting};
    city.GlobalCityMap(global);
    map->objects = {ruin};
    RecordingAttention& attention = ViewFor(ruin);
    service.Init();
    // Leaves an attention waiting for the next frame, because the ruin requires the debris.
    // Without the Dispose that follows, the tick would show it.
    lockedAreaChange.Dispatch(debris);

    service.Dispose();
    engine.Tick(0.016F);
    EXPECT_TRUE(attention.shown.empty());
    waiting->IsAvailable().SetValue(true);
    removed.Dispatch(ruin);
    EXPECT_EQ(Roles(service, waiting), "----");
    EXPECT_EQ(Roles(service, ruin), "---R");
    EXPECT_EQ(Roles(service, debris), "DP--");
    EXPECT_EQ(attention.updates, 0);

    // Init again listens again.
    service.Init();
    // The same dispatch left the ruin listed while the service was disposed; now it takes it off.
    removed.Dispatch(ruin);
    EXPECT_EQ(Roles(service, ruin), "----");
}

}  // namespace fd::deposit_service_lifecycle_tests
