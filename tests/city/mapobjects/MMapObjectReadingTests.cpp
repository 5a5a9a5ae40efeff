/*
 * Checks how map objects and ground blocks are filled from JSON, from single members up to a whole
 * list of buildings. Plain objects come from the container and read themselves with a context that
 * has no factory. The last case goes through DeserializeObject instead, where a model factory over
 * the same container has to create the right kind of object. Along the way the cases fix the
 * defaults for missing members, the failures for wrongly shaped ones, and the rule that reading
 * dispatches nothing.
 */
#include "city/mapobjects/MMapObjectFixture.h"
#include "data/serialization/ConversionContext.h"

#include <gtest/gtest.h>

namespace fd::test::m_map_object_reading_tests {

using namespace m_map_object_fixture;

// Reading JSON.

TEST_F(MMapObjectTest, ACatalogueEntryIsReadWhole) {
    const auto entry = Read(R"({
        "building_id": 21, "building_level": 2, "art_id": 5, "art_level": {"id": 5, "level": 2},
        "building_logic_type": 2, "building_name": "Sawmill", "merge_reward": [
            {"id": 3, "reward": [{"type": 1, "id": 0, "amount": 50, "level": 0}]}],
        "is_discovered": true, "show_on_discover": true, "sector_ids": [1, 3], "categories": [8, 5],
        "building_subcategory_id": 3, "give_discover_xp": true, "dimensions": {"x": 3, "y": 2}, "offset": 2,
        "experience": [{"source_id": 1, "source_name": "placing", "value": 25}], "is_movable": false,
        "building_build_time": 120, "open_popup_sound": "saw", "rules": {"slots": [1, 2]},
        "condition_groups": [{"id": 4, "allow_condition_index": true,
                              "unlock_conditions": [{"condition_id": 9, "condition_type": 2}]}]})");
    // Made of building_id 21, building_level 2 and art_id 5; the art level object is read
    // separately and checked next.
    EXPECT_EQ(entry->Id(), (MapObjectId{21, 2, 5}));
    ASSERT_NE(entry->Art(), nullptr);
    EXPECT_EQ(*entry->Art(), ArtLevelData(5, 2));
    EXPECT_EQ(entry->MapObjectType(), MapObjectintTypes::Factory);
    EXPECT_EQ(entry->BalanceName(), "Sawmill");
    ASSERT_EQ(entry->MergeRewards()->size(), 1u);
    // Uses at(0), so a reward list that came out empty throws instead of reading past its end.
    EXPECT_EQ((*entry->MergeRewards())[0].Rewards.at(0).Amount, 50);
    EXPECT_TRUE(entry->IsDiscovered());
    EXPECT_TRUE(entry->ShowOnDiscover());
    EXPECT_TRUE(entry->GiveDiscoverXp());
    EXPECT_EQ(*entry->SectorIds(),
              (std::vector{BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry}));
    // The numbers 8 and 5 map to Factories and Energy, and stay in the order given rather than
    // being sorted.
    EXPECT_EQ(*entry->Categories(),
              (std::vector{BuildingsCategories::Factories, BuildingsCategories::Energy}));
    EXPECT_EQ(entry->SubCategory(), BuildingSubCategories::Luxury);
    EXPECT_EQ(entry->Dimensions(), (Vector2F{3, 2}));
    EXPECT_EQ(entry->ConstructionOffset(), 2);
    ASSERT_EQ(entry->ExperienceSource()->size(), 1u);
    EXPECT_EQ((*entry->ExperienceSource())[0].SourceId, ExperienceType::Placing);
    EXPECT_EQ((*entry->ExperienceSource())[0].Value, 25);
    EXPECT_FALSE(entry->IsMovable());
    // The JSON has no member for this, so true is what a read object answers by default.
    EXPECT_TRUE(entry->BlockPath());
    EXPECT_EQ(entry->CurrentConstructTime(), 120);
    EXPECT_EQ(entry->OpenPopupSound(), "saw");
    ASSERT_NE(entry->Rules(), nullptr);
    // Rules are kept as raw JSON, so the comparison is between parsed values and spacing in the
    // text does not matter.
    EXPECT_EQ(*entry->Rules(), nlohmann::json::parse(R"({"slots": [1, 2]})"));
    ASSERT_EQ(entry->ConditionGroup().size(), 1u);
    EXPECT_EQ(entry->ConditionGroup()[0].Id, 4);
    EXPECT_TRUE(entry->ConditionGroup()[0].AllowConditionIndex);
    ASSERT_EQ(entry->ConditionGroup()[0].ConditionData.size(), 1u);
}

TEST_F(MMapObjectTest, ACityObjectIsReadWithoutDispatchingAndListsDefaultToEmpty) {
    // Made and read in separate steps, because the listeners must be attached before the read; the
    // fixture's Read returns an object that is already filled.
    const auto object = Make();
    Heard heard(Binder(), *object);
    ConversionContext plain;
    dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json::parse(R"({
        "building_id": 21, "building_level": 1, "building_map_id": 340, "instance_index": 2,
        "building_logic_type": 2, "building_position": {"x": 14, "y": 9}, "exit_to_main_road": true,
        "locked_sector_id": "s4", "building_build_time": -1, "sector_ids": null,
        "used_rewards": [{"reward_id": 3, "building_id": 7, "building_level": 1, "claimed": 2, "x": 1, "y": 2}]})"),
                                                   plain);
    // The JSON sets exit_to_main_road, and the road flag's setter dispatches even when the value
    // stays the same, so the read has to store the flag without that setter.
    EXPECT_TRUE(heard.lines.empty()) << "reading runs on workers: it dispatches nothing";
    EXPECT_EQ(object->MapID().Value(), 340);
    EXPECT_EQ(object->InstanceIndex(), 2);
    EXPECT_EQ(object->MapPosition(), (Vector2F{14, 9}));
    EXPECT_TRUE(object->IsConnectedToGeneralRoad());
    EXPECT_EQ(object->LockedSectorId(), "s4");
    EXPECT_EQ(object->GetVeiledType(), VeiledType::Veiled);
    // A build time of -1 stands for a finished building.
    EXPECT_TRUE(object->IsConstructed());
    // An explicit null for sector_ids and an absent categories member end alike, in an empty list
    // that callers can walk without a null check.
    ASSERT_NE(object->SectorIds(), nullptr);
    EXPECT_TRUE(object->SectorIds()->empty());
    ASSERT_NE(object->Categories(), nullptr);
    EXPECT_TRUE(object->Categories()->empty());
    ASSERT_EQ(object->UsedRewards()->size(), 1u);
    EXPECT_EQ((*object->UsedRewards())[0].Claimed, RewardPartitionState::Completed);
    // Unlike the lists, absent rules stay null, so this pointer needs a check before use.
    EXPECT_EQ(object->Rules(), nullptr);
}

TEST_F(MMapObjectTest, BadMembersFailTheRead) {
    // Every row is well-formed JSON, so the parse succeeds and the throw comes from the read. The
    // rows cover a number and an object in place of lists, text for a number, a number for a
    // position, a number inside the group list, and an array as the whole document.
    const char* const rows[] = {
        R"({"sector_ids": 3})",        R"({"merge_reward": {"id": 1}})", R"({"building_level": "two"})",
        R"({"building_position": 5})", R"({"condition_groups": [5]})",   R"([1, 2])",
    };
    for (const char* row : rows) {
        // A new object for each row, so a read that failed halfway cannot affect the next one.
        const auto object = Make();
        ConversionContext plain;
        EXPECT_ANY_THROW(dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json::parse(row), plain))
            << row;
    }
}

// The ground block.

TEST_F(MMapObjectTest, AGroundBlockIsOneCellOfItsOwnKindAndClonesAsOne) {
    const auto block = Binder().GetInstance<IGroundBlock>();
    EXPECT_EQ(block->Dimensions(), (Vector2F{1, 1}));
    EXPECT_EQ(block->AreaInCells(), 1);
    EXPECT_EQ(block->MapObjectType(), MapObjectintTypes::GroundBlock);
    // Neither Road set here nor the type 5 in the JSON may remain after the read: a ground block
    // reports its own kind.
    block->MapObjectType(MapObjectintTypes::Road);
    ConversionContext plain;
    dynamic_cast<IJsonReadable&>(*block).ReadJson(
        nlohmann::json{{"building_logic_type", 5}, {"building_id", 3}}, plain);
    EXPECT_EQ(block->MapObjectType(), MapObjectintTypes::GroundBlock);
    const auto clone = block->Clone();
    // Clone returns the general interface, so the casts are what show that the copy is still a
    // ground block.
    ASSERT_NE(std::dynamic_pointer_cast<IGroundBlock>(clone), nullptr);
    EXPECT_NE(dynamic_cast<GroundBlock*>(clone.get()), nullptr);
    EXPECT_EQ(clone->ObjectTypeID().Value(), 3);
}

// The city's map objects as the server's JSON names them.
struct City {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

// Placed in City's own namespace, where argument-dependent lookup can find it for a City argument.
// Within the fixture's tests the member Read hides this name.
void Read(const nlohmann::json& json, City& city, ConversionContext& context) {
    ReadMember(json, "buildings", city.buildings, context);
}

TEST_F(MMapObjectTest, TheConverterMakesGroundBlocksThroughTheContext) {
    ModelFactory factory(Binder());
    // Keeps a pointer to the factory, which is therefore declared first and outlives the
    // conversion.
    ConversionContext conversion(&factory, false);
    // Type 31 is what leads to a GroundBlock here, even though the list's element type is the
    // general IMapObject.
    const Result<City> city = DeserializeObject<City>(
        R"({"buildings": [{"building_logic_type": 31, "building_id": 2, "building_position": {"x": 4, "y": 1}}]})",
        conversion);
    ASSERT_TRUE(city.Ok()) << city.Error().message;
    ASSERT_EQ(city.Value().buildings.size(), 1u);
    const auto& block = city.Value().buildings[0];
    ASSERT_NE(dynamic_cast<GroundBlock*>(block.get()), nullptr);
    EXPECT_EQ(block->MapPosition(), (Vector2F{4, 1}));
    // Set before Init, since the listener is expected under sector 1 at cell 4, 1; the JSON
    // supplies the position but no sector.
    block->SectorId(Id<IBusinessSector>(1));
    block->Init();
    // Looks in the context's fake grid: a listener there means the block reached the bound service
    // and registered with it during Init.
    EXPECT_EQ(context.grid.ListenersAt(1, {4, 1}), 1u) << "its services were injected";
}

}  // namespace fd::test::m_map_object_reading_tests
