#include "city/mapobjects/MapBuildingFixture.h"

#include <gtest/gtest.h>

namespace fd::test::map_building_server_tests {

using namespace map_building_fixture;

// --- Skipping --------------------------------------------------------------------------------

// A skip queued while the construction still has its temporary id -3 leaves with the server's id
// once the construction's answer committed it, finishes the construction at once and charges the
// hard currency the answer names, and only then.
TEST_F(MapBuildingTest, ASkipBehindATemporaryIdGoesOutWithTheServersIdAndChargesTheAnswer) {
    const auto building = Placed(1, -3);
    building->SetExperienceType(ExperienceType::Placing);
    building->StartBuildTimer(60);
    ASSERT_EQ(clock->timers.size(), 1u);

    building->SkipConstructionTimer();

    ASSERT_EQ(endpoints->skips.size(), 1u);
    EXPECT_EQ(endpoints->skips[0].mapId(), "3") << "a temporary id travels as its absolute value";
    EXPECT_TRUE(building->IsSkipped());
    EXPECT_TRUE(clock->timers[0]->cancelled) << "the build timer is dropped without completing";
    EXPECT_TRUE(building->IsConstructed());
    EXPECT_TRUE(building->IsConstructFinished());
    EXPECT_EQ(experience->experience, 5);
    EXPECT_TRUE(wallet->hardRemoved.empty()) << "nothing is charged before the answer";

    building->CommitBuilding(41);  // the construction's answer arrives before the skip leaves
    EXPECT_EQ(endpoints->skips[0].mapId(), "41");

    std::vector<SkipBuildingInfo> reported;
    const signals::ScopedConnection listening =
        Signal<SignalOnSkipBuilding>().AddListener([&](SkipBuildingInfo info) { reported.push_back(info); });
    endpoints->skips[0].onSuccess(SkipAnswer{50, 12});
    EXPECT_EQ(wallet->hardRemoved, std::vector<int>{12});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].BuildingName, "bakery");
    EXPECT_EQ(reported[0].BuildingID, kBakery);
    EXPECT_EQ(reported[0].BuildingLevel, 1);
    EXPECT_EQ(reported[0].SkipPrice, 12);
}

// Only the server's construction price is charged: a failed request (no answer) charges nothing,
// and so does a price below 1.
TEST_F(MapBuildingTest, ASkipChargesOnlyThePriceTheServerAnswers) {
    struct Case {
        const char* name;
        std::optional<SkipAnswer> answer;
        std::vector<int> charged;
    };
    const std::vector<Case> cases = {
        {"failed request", std::nullopt, {}},
        {"construction price", SkipAnswer{0, 30}, {30}},
        {"only a production price", SkipAnswer{50, 0}, {}},
        {"negative price", SkipAnswer{0, -5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallet->hardRemoved.clear();
        endpoints->skips.clear();
        const auto building = Placed(1);
        building->StartBuildTimer(60);
        building->SkipConstructionTimer();
        ASSERT_EQ(endpoints->skips.size(), 1u);
        if (c.answer) {
            endpoints->skips[0].onSuccess(*c.answer);
        }
        EXPECT_EQ(wallet->hardRemoved, c.charged);
    }
}

class MapBuildingWithoutEndpointsTest : public MapBuildingTest {
protected:
    bool BindsEndpoints() const override { return false; }
};

// Without the building endpoints a skip could never be confirmed or charged: the construction
// goes on and the failure is logged.
TEST_F(MapBuildingWithoutEndpointsTest, ASkipWithoutTheServerLeavesTheConstructionRunning) {
    const auto building = Placed(1);
    building->StartBuildTimer(60);
    building->SkipConstructionTimer();
    EXPECT_FALSE(building->IsSkipped());
    EXPECT_FALSE(building->IsConstructed());
    EXPECT_FALSE(clock->timers[0]->ended);
    EXPECT_TRUE(Logged("cannot be skipped"));
}

// --- The server's copy -----------------------------------------------------------------------

// The server's copy raises the level of a constructed building only, through the catalogue's
// entry (never a pooled model, which would not go back), and shows the upgrade on the view.
TEST_F(MapBuildingTest, TheServersCopyRaisesTheLevelOfAConstructedBuildingOnly) {
    struct Case {
        const char* name;
        int level;
        bool underConstruction;
        int serverLevel;
        int expectedLevel;
        bool viewUpgraded;
    };
    const std::vector<Case> cases = {
        {"higher level, constructed", 1, false, 2, 2, true},
        {"higher level, under construction", 1, true, 2, 1, false},
        {"same level", 2, false, 2, 2, false},
        {"lower level", 3, false, 2, 3, false},
        {"higher level without a catalogue entry", 3, false, 4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameManager->town.upgradedViews.clear();
        const auto building = Placed(c.level);
        if (c.underConstruction) {
            building->StartBuildTimer(60);
        }
        const auto entry = catalogue->entries[{kBakery, 2}];
        const auto entryRewards = entry->MergeRewards();
        std::vector<std::shared_ptr<IMapObject>> synced;
        const signals::ScopedConnection listening = Signal<MapBuildingSyncSignal>().AddListener(
            [&](std::shared_ptr<IMapObject> model) { synced.push_back(std::move(model)); });
        const auto copy = ServerCopy(c.serverLevel);

        building->SyncServerModel(static_cast<IMapObject*>(copy.get()));

        EXPECT_EQ(building->Level(), c.expectedLevel);
        EXPECT_EQ(gameManager->town.upgradedViews,
                  c.viewUpgraded ? std::vector<int>{20} : std::vector<int>{});
        EXPECT_EQ(generator->taken, 0) << "no model is taken from the pools";
        EXPECT_EQ(entry->Level(), 2);
        EXPECT_EQ(entry->MergeRewards(), entryRewards);
        EXPECT_TRUE(building->IsVerificated());
        ASSERT_EQ(synced.size(), 1u);
        EXPECT_EQ(synced[0], copy) << "the signal carries the server's copy, not the building";
    }
}

// The lock, the products and the road connection come from the server; a copy of level 0 makes
// the building upgradable when the unlock service has no products for it.
TEST_F(MapBuildingTest, TheServersCopyGivesTheLockProductsAndRoad) {
    const auto building = Placed(0);
    building->IsVerificated(false);
    const auto copy = ServerCopy(0);
    copy->IsLocked(true);
    copy->IsConnectedToGeneralRoad(true);
    auto product = std::make_shared<ProductForUpgrade>();
    copy->ProductsForUpgrade({product});
    unlock->upgradeAvailable = false;
    int roadSignals = 0;
    const signals::ScopedConnection listening = Signal<SignalOnBuildingRoadConnectionChanged>().AddListener(
        [&](const std::shared_ptr<IMapObject>&) { ++roadSignals; });

    building->SyncServerModel(static_cast<IMapObject*>(copy.get()));

    EXPECT_TRUE(building->IsVerificated());
    EXPECT_TRUE(building->IsLocked());
    EXPECT_TRUE(building->IsConnectedToGeneralRoad());
    EXPECT_EQ(roadSignals, 1);
    ASSERT_EQ(building->ProductsForUpgrade().size(), 1u);
    EXPECT_EQ(building->ProductsForUpgrade()[0], product);
    EXPECT_TRUE(building->CanBeUpgrade());
}

// A copy that is no building is refused with its error; a removed building ignores the answer.
TEST_F(MapBuildingTest, AWrongOrLateCopyChangesNothing) {
    const auto building = Placed(1);
    const auto plain = context.GetInjectionBinder().GetInstance<IMapObject>();
    plain->ObjectTypeID(kBakery);
    plain->Level(2);
    int synced = 0;
    const signals::ScopedConnection listening =
        Signal<MapBuildingSyncSignal>().AddListener([&](const std::shared_ptr<IMapObject>&) { ++synced; });

    building->SyncServerModel(plain.get());
    EXPECT_EQ(building->Level(), 1);
    EXPECT_TRUE(Logged("SyncServerModel has failed due to incorrect model class type: "));

    building->RemoveMapObject();
    building->BuildFinishVerified(Answer(2));
    building->SyncServerModel(static_cast<IMapObject*>(ServerCopy(3).get()));
    EXPECT_EQ(building->Level(), 1);
    EXPECT_EQ(synced, 0);
    EXPECT_TRUE(happiness->updates.empty());
}

// A verification is refused while one is pending; the answer is applied, and an exception while
// applying it is logged instead of escaping.
TEST_F(MapBuildingTest, VerificationIsSentOnceAndItsFailuresAreLogged) {
    const auto building = Placed(1);
    building->VerifyBuilding();
    ASSERT_EQ(buildings->syncs.size(), 1u);
    building->VerifyBuilding();
    EXPECT_EQ(buildings->syncs.size(), 1u) << "nothing is sent twice";
    EXPECT_TRUE(Logged("Building is verifying right now. Can't verify it twice."));

    buildings->syncs[0](Answer(2));
    EXPECT_EQ(building->Level(), 2);
    EXPECT_TRUE(building->IsVerificated());

    unlock->throwOnAsk = true;
    building->VerifyBuilding();
    ASSERT_EQ(buildings->syncs.size(), 2u);
    EXPECT_NO_THROW(buildings->syncs[1](Answer(3)));
    const auto& entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& entry) {
        return entry.type == engine::LogType::Exception;
    }));
}

// A move clears the verified flag; the server's answer sets it again, takes the city's happiness
// and tells the game the move is confirmed.
TEST_F(MapBuildingTest, AConfirmedMoveIsAnnounced) {
    const auto building = Placed(1);
    building->MoveMapObject({1, 1}, {3, 3});
    EXPECT_FALSE(building->IsVerificated());
    std::vector<std::shared_ptr<IMapObject>> moved;
    const signals::ScopedConnection listening = Signal<SignalOnMovedMapObjectOnServer>().AddListener(
        [&](std::shared_ptr<IMapObject> object) { moved.push_back(std::move(object)); });

    building->MoveMapObjectVerificated(MoveMapObjectResponce{55, ServerCopy(1)});

    EXPECT_TRUE(building->IsVerificated());
    EXPECT_EQ(happiness->updates, std::vector<int>{55});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], building);
}

}  // namespace fd::test::map_building_server_tests
