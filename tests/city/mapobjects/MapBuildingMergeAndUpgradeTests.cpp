#include "city/mapobjects/MapBuildingFixture.h"

#include <gtest/gtest.h>

namespace fd::test::map_building_merge_and_upgrade_tests {

using namespace map_building_fixture;

// --- Merging ---------------------------------------------------------------------------------

// A merge is confirmed locally from a copy of the catalogue entry with the building's instance
// index: the shared entry keeps its own, and the building keeps its index and road connection.
TEST_F(MapBuildingTest, AMergeIsConfirmedFromACopyOfTheCatalogueEntry) {
    auto city = std::make_shared<MUserCity>();
    city->Happiness(64);
    profile->city = city;
    const auto building = Placed(2);
    building->IsConnectedToGeneralRoad(true);
    const auto entry = catalogue->entries[{kBakery, 2}];
    std::vector<std::shared_ptr<IMapObject>> synced;
    const signals::ScopedConnection listening = Signal<MapBuildingSyncSignal>().AddListener(
        [&](std::shared_ptr<IMapObject> model) { synced.push_back(std::move(model)); });
    int completed = 0;

    building->StartMerging(21, [&] { ++completed; });

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(entry->InstanceIndex(), 0) << "the shared catalogue entry is not written";
    EXPECT_FALSE(entry->IsConnectedToGeneralRoad());
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_NE(synced[0], entry);
    EXPECT_EQ(synced[0]->InstanceIndex(), 4);
    EXPECT_EQ(building->InstanceIndex(), 4);
    EXPECT_TRUE(building->IsConnectedToGeneralRoad());
    EXPECT_TRUE(building->IsVerificated());
    EXPECT_EQ(building->Level(), 2);
    EXPECT_EQ(happiness->updates, std::vector<int>{64});
    EXPECT_EQ(experience->experience, 4) << "the merge experience, once";
    EXPECT_EQ(analytics->experience,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::Merged, 4}}));
}

// --- Upgrading -------------------------------------------------------------------------------

// An upgrade needs the next catalogue level; it announces that level's entry, and a building of
// level 0 counts as level 1 unless it is a warehouse.
TEST_F(MapBuildingTest, AnUpgradeStartsOnlyTowardAnExistingNextLevel) {
    struct Case {
        const char* name;
        int level;
        MapObjectintTypes kind;
        bool started;
        int levelAfter;
        int announcedLevel;
    };
    const std::vector<Case> cases = {
        {"level 1", 1, MapObjectintTypes::None, true, 1, 2},
        {"level 0", 0, MapObjectintTypes::None, true, 1, 1},
        {"warehouse of level 0", 0, MapObjectintTypes::Warehouse, true, 0, 1},
        {"highest level", 3, MapObjectintTypes::None, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock->timers.clear();
        const auto building = Placed(c.level);
        building->MapObjectType(c.kind);
        std::vector<std::shared_ptr<IMapBuilding>> announced;
        const signals::ScopedConnection listening = Signal<SignalOnMapBuildingsUpgradeStarted>().AddListener(
            [&](std::shared_ptr<IMapBuilding> entry) { announced.push_back(std::move(entry)); });

        building->UpgradeMapObject();

        EXPECT_EQ(building->Level(), c.levelAfter);
        EXPECT_EQ(building->IsTimerStarted(), c.started);
        EXPECT_EQ(clock->timers.size(), c.started ? 1u : 0u);
        if (c.started) {
            ASSERT_EQ(announced.size(), 1u);
            EXPECT_EQ(announced[0], (catalogue->entries[{kBakery, c.announcedLevel}]));
            EXPECT_EQ(building->CurrentConstructTime(), 30);
        } else {
            EXPECT_TRUE(announced.empty());
        }
    }
}

// The panel's upgrade shows the upgrade on the view for a building of level 0 or with its
// products; the upgrade runs in every case.
TEST_F(MapBuildingTest, UpgradeWithProductsShowsTheUpgradeWhenDue) {
    struct Case {
        int level;
        bool productsThere;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{0, false, true}, {1, true, true}, {1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.productsThere ? " with products" : " without products"));
        gameManager->town.upgradedViews.clear();
        unlock->upgradeAvailable = c.productsThere;
        const auto building = Placed(c.level);
        building->UpgradeWithProducts();
        EXPECT_EQ(gameManager->town.upgradedViews, c.shown ? std::vector<int>{20} : std::vector<int>{});
        EXPECT_TRUE(building->IsTimerStarted());
    }
}

// --- Mergeable buildings ---------------------------------------------------------------------

// A mergeable gains a level as soon as a merge into it starts, before any answer; the server's
// later copy of that level does not raise it again.
TEST_F(MapBuildingTest, AMergeableGainsItsLevelWhenTheMergeStarts) {
    const auto mergeable = Placed<TestMergeable>(2);
    bool completed = false;
    mergeable->StartMerging(21, [&] { completed = true; });
    EXPECT_EQ(mergeable->Level(), 3);
    EXPECT_TRUE(completed);
    EXPECT_EQ((catalogue->entries[{kBakery, 3}]->InstanceIndex()), 0);
    EXPECT_EQ(experience->experience, 4);

    mergeable->SyncServerModel(static_cast<IMapObject*>(ServerCopy(3).get()));
    EXPECT_EQ(mergeable->Level(), 3);
}

// A finished upgrade timer raises the level by one.
TEST_F(MapBuildingTest, AMergeableTimerFinishRaisesTheLevel) {
    const auto mergeable = Placed<TestMergeable>(1);
    mergeable->UpgradeMapObject();
    ASSERT_EQ(clock->timers.size(), 1u);
    clock->timers[0]->Finish();
    EXPECT_EQ(mergeable->Level(), 2);
    EXPECT_TRUE(mergeable->IsConstructed());
}

// A mergeable upgrades at its own level, even the highest one, and announces its own level's entry.
TEST_F(MapBuildingTest, AMergeableUpgradesAtItsOwnLevelEvenTheHighest) {
    const auto mergeable = Placed<TestMergeable>(3);
    std::vector<std::shared_ptr<IMapBuilding>> announced;
    const signals::ScopedConnection listening = Signal<SignalOnMapBuildingsUpgradeStarted>().AddListener(
        [&](std::shared_ptr<IMapBuilding> entry) { announced.push_back(std::move(entry)); });
    mergeable->UpgradeMapObject();
    EXPECT_TRUE(mergeable->IsTimerStarted());
    EXPECT_EQ(mergeable->Level(), 3);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], (catalogue->entries[{kBakery, 3}]));
}

// A mergeable has products for upgrade when it holds any, without asking the unlock service, and
// always shows the upgrade from the panel.
TEST_F(MapBuildingTest, AMergeableCountsItsOwnUpgradeProducts) {
    const auto mergeable = Placed<TestMergeable>(1);
    unlock->upgradeAvailable = true;
    EXPECT_FALSE(mergeable->HaveProductsForUpgrade());
    mergeable->ProductsForUpgrade({std::make_shared<ProductForUpgrade>()});
    EXPECT_TRUE(mergeable->HaveProductsForUpgrade());
    EXPECT_EQ(unlock->asked, 0);

    unlock->upgradeAvailable = false;
    mergeable->UpgradeWithProducts();
    EXPECT_EQ(gameManager->town.upgradedViews, std::vector<int>{20});
}

}  // namespace fd::test::map_building_merge_and_upgrade_tests
