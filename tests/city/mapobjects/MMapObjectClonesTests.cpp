/*
 * Pins down which state a map object shares, copies or resets when it is cloned, pushed back to a
 * pool or placed on the map. A clone points at the same lists as its prototype, so whatever
 * empties an instance must swap the pointer instead of clearing the list. Pushing gives the
 * instance a merge reward list of its own, and placing then takes over whatever list the object
 * passed in holds. The cases compare shared pointers for identity, and check the prototype's
 * contents afterwards to see that nothing leaked back.
 */
#include "city/mapobjects/MMapObjectFixture.h"

#include <gtest/gtest.h>

namespace fd::test::m_map_object_clones_tests {

using namespace m_map_object_fixture;

TEST_F(MMapObjectTest, AClonesSharesThePrototypesListsAndStartsFresh) {
    const auto prototype = Read(R"({
        "building_id": 12, "building_level": 2, "art_id": 3, "art_level": {"id": 3, "level": 1},
        "building_logic_type": 1, "building_map_id": 55, "instance_index": 4, "building_name": "bakery",
        "building_position": {"x": 6, "y": 7}, "dimensions": {"x": 2, "y": 3}, "offset": 9,
        "sector_ids": [1, 2], "categories": [2], "open_popup_sound": "pop", "rules": {"max": 3},
        "is_movable": true, "experience": [{"source_id": 1, "value": 10}],
        "merge_reward": [{"id": 1, "reward": []}], "show_on_discover": true,
        "used_rewards": [{"reward_id": 8}], "exit_to_main_road": true,
        "building_subcategory_id": 2, "locked_sector_id": "area", "building_build_time": 30})");
    // Given a value other than the default, so the 0 read from the clone further down proves that
    // the sector id is left out of the copy.
    prototype->SectorId(Id<IBusinessSector>(3));
    const auto clone = prototype->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, prototype);
    EXPECT_NE(dynamic_cast<MMapObject*>(clone.get()), nullptr);

    // Building id 12, level 2 and art id 3 from the JSON together form this id.
    EXPECT_EQ(clone->Id(), (MapObjectId{12, 2, 3}));
    EXPECT_EQ(clone->MapObjectType(), MapObjectintTypes::DwellingHouse);
    EXPECT_EQ(clone->MapID().Value(), 55);
    EXPECT_EQ(clone->InstanceIndex(), 4);
    EXPECT_EQ(clone->BalanceName(), "bakery");
    EXPECT_EQ(clone->MapPosition(), (Vector2F{6, 7}));
    EXPECT_EQ(clone->Dimensions(), (Vector2F{2, 3}));
    EXPECT_EQ(clone->ConstructionOffset(), 9);
    EXPECT_EQ(clone->OpenPopupSound(), "pop");
    EXPECT_TRUE(clone->IsMovable());
    EXPECT_TRUE(clone->ShowOnDiscover());
    EXPECT_TRUE(clone->IsConnectedToGeneralRoad());
    // Shared, not copied.
    EXPECT_EQ(clone->SectorIds(), prototype->SectorIds());
    EXPECT_EQ(clone->Categories(), prototype->Categories());
    EXPECT_EQ(clone->Rules(), prototype->Rules());
    EXPECT_EQ(clone->ExperienceSource(), prototype->ExperienceSource());
    EXPECT_EQ(clone->MergeRewards(), prototype->MergeRewards());
    EXPECT_EQ(clone->UsedRewards(), prototype->UsedRewards());
    EXPECT_EQ(clone->Art(), prototype->Art());
    (*clone->SectorIds())[0] = BusinessSectorsTypes::HeavyIndustry;
    // The list was read as 1, 2; the write made through the clone is visible here because both
    // objects hold one vector.
    EXPECT_EQ((*prototype->SectorIds())[0], BusinessSectorsTypes::HeavyIndustry);
    // What is not copied starts as a new object's.
    EXPECT_EQ(clone->SectorId().Value(), 0);
    // The prototype was read with subcategory 2, locked sector "area" and build time 30, so these
    // defaults cannot have come from it.
    EXPECT_EQ(clone->SubCategory(), BuildingSubCategories::None);
    EXPECT_EQ(clone->LockedSectorId(), "");
    EXPECT_EQ(clone->CurrentConstructTime(), -1);
    EXPECT_TRUE(clone->IsVerificated());
    EXPECT_FALSE(clone->IsTimerStarted());
}

TEST_F(MMapObjectTest, CopyingWritesTheRoadFlagThroughTheTargetsSetter) {
    const auto prototype = Make();
    const auto target = Make();
    // Attached after both objects exist and before the copy, so the lines hold just what the copy
    // dispatches.
    Heard heard(Binder(), *target);
    prototype->CopyMembersTo(*target);  // false over false
    // The flag does not change, yet the game-wide signal and then the target's event are both
    // heard: the setter dispatches without comparing old and new values.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Road", "event:Road"}));
}

TEST_F(MMapObjectTest, PushingGivesTheInstanceItsOwnEmptyMergeRewards) {
    const auto prototype = Read(R"({"building_id": 12, "merge_reward": [{"id": 1}, {"id": 2}]})");
    const auto clone = prototype->Clone();
    // Establishes that the list is shared before the push; otherwise the prototype keeping its two
    // entries would prove nothing.
    ASSERT_EQ(clone->MergeRewards(), prototype->MergeRewards());
    // Set so that the check after OnPush shows the flag being reset.
    clone->IsRemovedBuilding(true);
    clone->OnPush();
    ASSERT_NE(clone->MergeRewards(), nullptr);
    EXPECT_TRUE(clone->MergeRewards()->empty());
    EXPECT_NE(clone->MergeRewards(), prototype->MergeRewards());
    EXPECT_EQ(prototype->MergeRewards()->size(), 2u) << "the prototype keeps its merge rewards";
    EXPECT_FALSE(clone->IsRemovedBuilding());

    RecordingPool pool;
    clone->FreeObject();  // no pool: nothing
    clone->pullSource(&pool);
    clone->FreeObject();
    ASSERT_EQ(pool.pushed.size(), 1u);
    // The pool stores the interface pointer, so the clone is converted to that same base before
    // the addresses are compared.
    EXPECT_EQ(pool.pushed[0], static_cast<IPullableObject*>(clone.get()));
}

TEST_F(MMapObjectTest, APushedInstancesOwnMergeRewardsAreOneListAndGiveWayToAListGivenLater) {
    const auto prototype = Read(R"({"building_id": 12, "merge_reward": [{"id": 1}, {"id": 2}]})");
    const auto first = prototype->Clone();
    const auto second = prototype->Clone();
    first->OnPush();
    second->OnPush();
    const auto own = first->MergeRewards();
    ASSERT_NE(own, nullptr);
    // A marker entry: the first instance's list now has one element, which would show up in the
    // second instance if pushed objects shared a common empty list.
    own->push_back(MergeRewardData{});
    EXPECT_EQ(first->MergeRewards(), own) << "read again, the same list";
    EXPECT_TRUE(second->MergeRewards()->empty()) << "another instance's list is its own";
    EXPECT_EQ(prototype->MergeRewards()->size(), 2u);
    const auto copy = first->Clone();
    EXPECT_EQ(copy->MergeRewards(), own) << "a clone shares its source's list, as before the push";

    const auto given = std::make_shared<std::vector<MergeRewardData>>(3);
    const auto third = prototype->Clone();
    third->OnPush();
    third->MergeRewards(given);
    EXPECT_EQ(third->MergeRewards(), given);
    // Pushed again so that the object has an empty list of its own, which OnInitOnMap must replace
    // with the prototype's.
    third->OnPush();
    third->OnInitOnMap(*prototype);
    EXPECT_EQ(third->MergeRewards(), prototype->MergeRewards()) << "placing takes the prototype's list";

    // Placed after a pooled instance (the map's generator hands one out as the prototype): an
    // empty list of its own, as the pooled one's would be.
    const auto pooled = prototype->Clone();
    // From here the pooled object no longer refers to the two-entry list, so placing from it
    // cannot pass that list on.
    pooled->OnPush();
    // No merge_reward is given, so the list checked below does not come from entries in this JSON.
    const auto placed = Read(R"({"building_id": 12, "building_map_id": 8})");
    placed->OnInitOnMap(*pooled);
    ASSERT_NE(placed->MergeRewards(), nullptr);
    EXPECT_TRUE(placed->MergeRewards()->empty());
    EXPECT_NE(placed->MergeRewards(), prototype->MergeRewards());
    EXPECT_EQ(prototype->MergeRewards()->size(), 2u);
}

TEST_F(MMapObjectTest, APlacedObjectTakesThePrototypesBalance) {
    const auto prototype = Read(R"({
        "building_id": 12, "building_level": 3, "art_level": {"id": 4, "level": 2}, "building_name": "mill",
        "dimensions": {"x": 2, "y": 2}, "offset": 1, "sector_ids": [1], "categories": [6],
        "open_popup_sound": "mill", "rules": [1], "is_movable": true, "merge_reward": [],
        "experience": [], "show_on_discover": true})");
    struct Row {
        int buildTime;
        bool constructFinished;
    };
    // Build times 0 and -1 both count as finished construction, while 20 leaves the placed object
    // unfinished.
    for (const Row row : {Row{0, true}, Row{-1, true}, Row{20, false}}) {
        // Level 1 differs from the prototype's 3 on purpose, which makes the level check below
        // show an overwrite.
        const auto placed = Read(R"({"building_id": 12, "building_level": 1, "building_map_id": 8,
                                    "building_build_time": )" +
                                 std::to_string(row.buildTime) + "}");
        placed->IsRemovedBuilding(true);
        placed->OnInitOnMap(*prototype);
        EXPECT_EQ(placed->Level(), 3);
        EXPECT_EQ(placed->BalanceName(), "mill");
        // Dimensions of 2 by 2 come from the prototype, giving 4 cells.
        EXPECT_EQ(placed->AreaInCells(), 4);
        EXPECT_EQ(placed->ConstructionOffset(), 1);
        EXPECT_EQ(placed->SectorIds(), prototype->SectorIds());
        EXPECT_EQ(placed->Categories(), prototype->Categories());
        EXPECT_EQ(placed->Rules(), prototype->Rules());
        EXPECT_EQ(placed->MergeRewards(), prototype->MergeRewards());
        EXPECT_EQ(placed->ExperienceSource(), prototype->ExperienceSource());
        EXPECT_EQ(placed->Art(), prototype->Art());
        EXPECT_TRUE(placed->IsMovable());
        EXPECT_TRUE(placed->ShowOnDiscover());
        // The prototype has no building_map_id, so copying it along with the balance would lose
        // the 8.
        EXPECT_EQ(placed->MapID().Value(), 8) << "its own placement stays";
        EXPECT_FALSE(placed->IsRemovedBuilding());
        EXPECT_EQ(placed->IsConstructFinished(), row.constructFinished) << row.buildTime;
    }
}

}  // namespace fd::test::m_map_object_clones_tests
