/*
 * Parses tutorial JSON into its structures and checks the result member by member, then tests the
 * set of overrides that the settings group binds. Each parsing test goes through one helper, which
 * starts from a default object, so a single mechanism decides what happens to keys that are
 * present, absent or unreadable. The override tests build a context, apply the settings bindings
 * and only then ask the binder for the overrides. Holds and reward cells live in that object, so
 * the order of adding and removing within a test matters.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/settings/SettingsBindings.h"
#include "data/tutorial/ILogickOverrides.h"
#include "data/tutorial/TutorialData.h"
#include "data/tutorial/TutorialDataJson.h"
#include "platform/ioc/Context.h"

#include <gtest/gtest.h>

namespace fd {
namespace tutorial_data_tests {

// The object is default-constructed first and from_json then writes into it, which is why members
// missing from the text keep their defaults. Malformed text throws from parse and an unreadable
// value throws from from_json, and both pass straight through to the caller.
template <typename T>
T Read(const char* text) {
    T value;
    from_json(nlohmann::json::parse(text), value);
    return value;
}

// One step with one action that fills in the members the next test checks. Members that are easily
// swapped get different values, such as source_index 1 and target_index 2. The three entries under
// the last "data" differ on purpose: one has a filled data object, one an empty object and one
// none at all.
constexpr const char* kGeneralTutorial = R"({
  "steps": [{
    "step_id": 7,
    "condition_groups": [{"id": 2, "allow_condition_index": true, "unlock_conditions": [
      {"condition_id": 11, "condition_type": 4, "params": [{"attribute_name": "level", "value": "3"}]},
      {"condition_id": 12, "condition_type": 5}]}],
    "disabled_steps": [3, 4],
    "actions": [{"id": 1, "type": 36, "data": {
      "target": {"x": 1.5, "y": 2}, "position": {"x": 3, "y": 4}, "object_id": 55, "instance_index": 2,
      "road_id": 8, "level": 3, "speed": 0.5, "zoom": 1.25, "bss_id": 5, "cloud_id": 9, "locked_area_id": 12,
      "city_locked_sector": {"id": 12, "sector": 5}, "locked": true, "object_type": 2, "category_id": 6,
      "positions": [{"x": 1, "y": 1}, {"x": 2, "y": 1}], "type": "glow", "character_art_id": 4, "character_id": 6,
      "character_data": {"object_id": 3, "type": 1}, "quest_data": {"id": 40},
      "debris_buildings": [{"id": 2}], "products": [{"id": 1, "amount": 2}], "value": 0.75, "int_value": 13,
      "order_id": 21, "bool_value": true, "delay": 2.5, "subcategory_id": 1, "bool_switcher": [true, false],
      "pointer_type": 2, "animation_id": 17, "source_index": 1, "target_index": 2,
      "message_data": {"enable_hud": true, "hide_on_tap": true, "enable_arrow": true, "background_type": 2,
        "message": "tutorial_hello", "dialog_type": 3, "dialog_position": 4, "dialog_anchor": 6,
        "dialog_character": 1, "target_dialog_character": 2, "character_expression": 7,
        "bubble": {"text": "hi"}}}}]
  }],
  "data": [
    {"id": 1, "type": 1, "entity_id": 4, "state": true, "data": {"target": {"x": 10, "y": 12}, "flip": true, "bss_id": 3}},
    {"id": 2, "type": 2, "entity_id": 9, "state": false, "data": {}},
    {"id": 3, "type": 1, "entity_id": 5, "state": true}
  ]
})";

// Several keys differ from the members they fill: disabled_steps goes to DeactivateSteps,
// object_id to MapObjId, debris_buildings to GiftBuildings and value to FloatValue. Renaming a
// member is harmless to the data, but changing a key is not.
TEST(TutorialDataTest, TheGeneralTutorialReadsEveryMemberUnderItsKey) {
    const auto tutorial = Read<GeneralTutorialData>(kGeneralTutorial);
    ASSERT_EQ(tutorial.StepsData.size(), 1u);
    const StepData& step = *tutorial.StepsData[0];
    EXPECT_EQ(step.StepId, 7);
    ASSERT_EQ(step.ConditionGroup.size(), 1u);
    EXPECT_EQ(step.ConditionGroup[0].Id, 2);
    EXPECT_TRUE(step.ConditionGroup[0].AllowConditionIndex);
    // The second condition in the text has no params, so both have to be accepted.
    ASSERT_EQ(step.ConditionGroup[0].ConditionData.size(), 2u);
    EXPECT_EQ(step.ConditionGroup[0].ConditionData[0].ConditionId, 11);
    ASSERT_EQ(step.ConditionGroup[0].ConditionData[0].ServerParams.size(), 1u);
    EXPECT_EQ(step.DeactivateSteps, (std::vector<int>{3, 4}));
    // These two have no key in the text. They start as false on a step that has just been read.
    EXPECT_FALSE(step.NeedToSkip);
    EXPECT_FALSE(step.IsCompleted);

    ASSERT_EQ(step.StepActions.size(), 1u);
    EXPECT_EQ(step.StepActions[0].Id, 1);
    EXPECT_EQ(step.StepActions[0].Type, static_cast<ConfigurableType>(36));
    const ActionData& data = step.StepActions[0].ActionData;
    EXPECT_FLOAT_EQ(data.TargetPosition.x, 1.5f);
    EXPECT_FLOAT_EQ(data.Position.y, 4.0f);
    EXPECT_EQ(data.MapObjId, 55);
    // The cutscene has no key of its own: it is the same object_id, 55, under another name.
    EXPECT_EQ(data.CutsceneId(), 55);
    EXPECT_EQ(data.InstanceIndex, 2);
    EXPECT_EQ(data.RoadId, 8);
    EXPECT_EQ(data.Level, 3);
    EXPECT_FLOAT_EQ(data.Speed, 0.5f);
    EXPECT_FLOAT_EQ(data.Zoom, 1.25f);
    // The number of the sector decides the type: 5 is Farm here, and the 3 in the first switch
    // state below is HeavyIndustry.
    EXPECT_EQ(data.BusinessSectorsType, BusinessSectorsTypes::Farm);
    EXPECT_EQ(data.CloudId, 9);
    EXPECT_EQ(data.LockedAreaId, 12);
    // This sector, the character, the quest, the buildings, the products and the bubble are kept
    // as JSON behind pointers that are null when the key is absent. Hence the null check before
    // each use.
    ASSERT_NE(data.CityLockedSector, nullptr);
    EXPECT_EQ(data.CityLockedSector->at("sector"), 5);
    EXPECT_TRUE(data.Locked);
    EXPECT_EQ(data.MapObjectType, MapObjectintTypes::Factory);
    EXPECT_EQ(data.Category, BuildingsCategories::Crops);
    ASSERT_EQ(data.RoadGridPositions.size(), 2u);
    EXPECT_FLOAT_EQ(data.RoadGridPositions[1].x, 2.0f);
    EXPECT_EQ(data.HighlightType, "glow");
    EXPECT_EQ(data.CharacterArtId, 4);
    EXPECT_EQ(data.CharacterId, 6);
    ASSERT_NE(data.MapCharacterData, nullptr);
    EXPECT_EQ(data.MapCharacterData->at("object_id"), 3);
    ASSERT_NE(data.QuestData, nullptr);
    EXPECT_EQ(data.QuestData->at("id"), 40);
    ASSERT_NE(data.GiftBuildings, nullptr);
    EXPECT_EQ(data.GiftBuildings->size(), 1u);
    ASSERT_NE(data.Products, nullptr);
    EXPECT_EQ(data.Products->at(0).at("amount"), 2);
    EXPECT_FLOAT_EQ(data.FloatValue, 0.75f);
    EXPECT_EQ(data.IntValue, 13);
    EXPECT_EQ(data.OrderId, 21);
    EXPECT_TRUE(data.BoolValue);
    EXPECT_FLOAT_EQ(data.Delay, 2.5f);
    EXPECT_EQ(data.SubCategory, BuildingSubCategories::Common);
    // Optional, so that an absent list can be told apart from an empty one.
    EXPECT_EQ(data.BoolSwitcher, (std::optional<std::vector<bool>>{{true, false}}));
    EXPECT_EQ(data.PointerType, TutorialPointerType::Hand);
    EXPECT_EQ(data.AnimationId, 17);
    EXPECT_EQ(data.SourceInstanceIndex, 1);
    EXPECT_EQ(data.TargetInstanceIndex, 2);

    ASSERT_TRUE(data.MessageData.has_value());
    const MessageData& message = *data.MessageData;
    EXPECT_TRUE(message.EnableHud);
    EXPECT_TRUE(message.HideOnTap);
    EXPECT_TRUE(message.EnableArrow);
    EXPECT_EQ(message.BackgroundType, 2);
    EXPECT_EQ(message.Message, "tutorial_hello");
    // The dialog members are stored as numbers too: type 3 is Bubble, position 4 is TopMiddle and
    // anchor 6 is TopRight. Reordering one of these types would change the meaning of existing
    // data.
    EXPECT_EQ(message.DialogType, DialogType::Bubble);
    EXPECT_EQ(message.BubblePosition, BubblePosition::TopMiddle);
    EXPECT_EQ(message.DialogAnchorType, AnchorType::TopRight);
    EXPECT_EQ(message.CharacterType, CharacterType::Mayor);
    EXPECT_EQ(message.SecondaryCharacterType, CharacterType::Duvi);
    EXPECT_EQ(message.CharacterExpression, CharacterExpression::Expression7);
    ASSERT_NE(message.Bubble, nullptr);
    EXPECT_EQ(message.Bubble->at("text"), "hi");

    ASSERT_EQ(tutorial.SwitchStateData.size(), 3u);
    const SwitchStateData& shown = tutorial.SwitchStateData[0];
    EXPECT_EQ(shown.Id, 1);
    EXPECT_EQ(shown.Type, 1);
    EXPECT_EQ(shown.EntityId, 4);
    EXPECT_TRUE(shown.State);
    ASSERT_TRUE(shown.Data.has_value());
    EXPECT_EQ(shown.Data->Position, (engine::Vector2Int{10, 12}));
    EXPECT_TRUE(shown.Data->Flip);
    EXPECT_EQ(shown.Data->Sector, BusinessSectorsTypes::HeavyIndustry);
    // An empty data object still counts as data, with its members at their defaults, while a
    // missing one leaves the optional empty. Code that uses the state has to treat the two
    // differently.
    ASSERT_TRUE(tutorial.SwitchStateData[1].Data.has_value());
    EXPECT_EQ(tutorial.SwitchStateData[1].Data->Sector, BusinessSectorsTypes::Unsupported)
        << "a sector not given is -1, which leaves the character where it is";
    EXPECT_FALSE(tutorial.SwitchStateData[2].Data.has_value())
        << "a state without data leaves the character's position and mirroring alone";
}

// Members left out keep their defaults: no message, no switches, no JSON kept, no positions.
TEST(TutorialDataTest, AnEmptyActionHasNoDialogNoSwitchesAndAnEmptyPositionList) {
    const auto data = Read<ActionData>("{}");
    EXPECT_TRUE(data.RoadGridPositions.empty());
    EXPECT_FALSE(data.BoolSwitcher.has_value());
    EXPECT_FALSE(data.MessageData.has_value());
    EXPECT_FALSE(data.HasValidDialog());
    EXPECT_EQ(data.QuestData, nullptr);
    EXPECT_EQ(data.Products, nullptr);
    // An action without a data key ends up with the same empty position list as one whose data is
    // an empty object.
    EXPECT_EQ(Read<StepActionData>(R"({"id": 3})").ActionData.RoadGridPositions.size(), 0u);
}

TEST(TutorialDataTest, ASwitchIsReadOnlyWhenTheListReachesItsPanel) {
    // In the first three rows the default is the opposite of the listed switches that matter, so
    // the result shows whether the list or the default was used.
    struct Case {
        const char* action;
        PanelState panel;
        bool defaultValue;
        bool expected;
    };
    // A panel's number is its index in the list. WarehouseModel reads index 3: two entries do not
    // reach it and give the default, while four entries do, and a true in the fourth place is
    // returned. An empty or absent list gives the default, and so does a negative panel number,
    // without touching the list.
    const std::vector<Case> cases = {
        {R"({"bool_switcher": [false, false]})", PanelState::WarehouseModel, true, true},
        {R"({"bool_switcher": [false, false, false, false]})", PanelState::WarehouseModel, true, false},
        {R"({"bool_switcher": [false, false, false, true]})", PanelState::WarehouseModel, false, true},
        {R"({"bool_switcher": []})", PanelState::HappinessModel, true, true},
        {R"({})", PanelState::HappinessModel, false, false},
        {R"({"bool_switcher": [true]})", static_cast<PanelState>(-1), false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.action);
        EXPECT_EQ(Read<ActionData>(test.action).GetSwitchValue(test.panel, test.defaultValue), test.expected);
    }
}

TEST(TutorialDataTest, ADialogIsValidWithAMessageAShownExpressionOrABubble) {
    struct Case {
        const char* message;
        bool hasMessage;
        bool hasExpression;
        bool hasBubble;
    };
    // An expression counts only when both the character and the expression are other than 0, so 1
    // with 0 and 0 with 1 are both refused. A bubble counts as soon as it is an object, even an
    // empty one, but a null is the same as no bubble.
    const std::vector<Case> cases = {
        {R"({"message": "", "dialog_character": 1, "character_expression": 0})", false, false, false},
        {R"({"message": "", "dialog_character": 1, "character_expression": 1})", false, true, false},
        {R"({"message": "", "dialog_character": 0, "character_expression": 1})", false, false, false},
        {R"({"message": "key"})", true, false, false},
        {R"({"bubble": {}})", false, false, true},
        {R"({"bubble": null})", false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        ActionData data;
        data.MessageData = Read<MessageData>(test.message);
        EXPECT_EQ(data.HasMessage(), test.hasMessage);
        EXPECT_EQ(data.HasExpression(), test.hasExpression);
        EXPECT_EQ(data.HasBubble(), test.hasBubble);
        // Any one of the three is enough, so validity has to equal their combination in each row.
        EXPECT_EQ(data.HasValidDialog(), test.hasMessage || test.hasExpression || test.hasBubble);
    }
}

// A value that cannot be read fails the read as a whole.
TEST(TutorialDataTest, AValueThatCannotBeReadFailsTheRead) {
    // Each text starts at the root, so an error deep inside, such as a bubble that is text, has to
    // pass up through message, action, step and tutorial. Out of range means too large for the
    // target integer: 3000000000 is above the 32-bit limit of 2147483647, and 1e20 is far beyond
    // it.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"steps that are an object", R"({"steps": {}})"},
        {"a step that is a number", R"({"steps": [3]})"},
        {"a disabled step out of range", R"({"steps": [{"disabled_steps": [3000000000]}]})"},
        {"a condition group that is text", R"({"steps": [{"condition_groups": ["any"]}]})"},
        {"an action kind that is text", R"({"steps": [{"actions": [{"type": "camera"}]}]})"},
        {"a highlight type that is a number", R"({"steps": [{"actions": [{"data": {"type": 3}}]}]})"},
        {"switches that are an object", R"({"steps": [{"actions": [{"data": {"bool_switcher": {}}}]}]})"},
        {"a message that is text", R"({"steps": [{"actions": [{"data": {"message_data": "hi"}}]}]})"},
        {"a quest that is a list", R"({"steps": [{"actions": [{"data": {"quest_data": []}}]}]})"},
        {"products that are an object", R"({"steps": [{"actions": [{"data": {"products": {}}}]}]})"},
        {"a bubble that is text",
         R"({"steps": [{"actions": [{"data": {"message_data": {"bubble": "x"}}}]}]})"},
        {"a cell out of range", R"({"data": [{"data": {"target": {"x": 1e20}}}]})"},
        {"a switch state that is a list", R"({"data": [[1]]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Parsing happens inside this check as well, so a typing error in a row would also throw
        // and make it pass. New rows have to be valid JSON with just the one wrong value.
        EXPECT_THROW(Read<GeneralTutorialData>(text), std::exception);
    }
}

// The context's one set of overrides comes from the settings group.
TEST(TutorialOverridesTest, TheSettingsGroupBindsOneSetOfOverrides) {
    ioc::Context context;
    // The bindings have to be in place before the binder is asked for the overrides.
    SettingsBinds(context);
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ILogickOverrides& overrides = binder.Get<ILogickOverrides>();
    // Compares addresses: two requests must give one object, or a hold added by one user would not
    // be seen by another.
    EXPECT_EQ(&overrides, &binder.Get<ILogickOverrides>());
    EXPECT_FALSE(overrides.IsOverridingAnyLockedSector());
}

TEST(TutorialOverridesTest, EachHoldOnALockedSectorIsReleasedOnItsOwn) {
    ioc::Context context;
    SettingsBinds(context);
    ILogickOverrides& overrides = context.GetInjectionBinder().Get<ILogickOverrides>();
    // Holds are counted for each sector. After three adds and one removal, sector 4 has one hold
    // left and sector 9 has one.
    overrides.AddOverrideLockedArea(4);
    overrides.AddOverrideLockedArea(4);
    overrides.AddOverrideLockedArea(9);
    overrides.RemoveOverrideLockedArea(4);
    EXPECT_TRUE(overrides.IsOverridingAnyLockedSector());
    EXPECT_TRUE(overrides.ShouldOverrideLockedSectorTap(4)) << "one hold of 4 is left";
    EXPECT_FALSE(overrides.ShouldOverrideLockedSectorTap(5));
    overrides.RemoveOverrideLockedArea(4);
    // One removal more than there were adds. It is ignored, and the hold on 9 is not affected.
    overrides.RemoveOverrideLockedArea(4);
    EXPECT_FALSE(overrides.ShouldOverrideLockedSectorTap(4));
    overrides.RemoveOverrideLockedArea(9);
    // The last hold was on 9, so only now is no sector overridden.
    EXPECT_FALSE(overrides.IsOverridingAnyLockedSector());
}

TEST(TutorialOverridesTest, AnOrdersRewardCellIsTakenOnce) {
    ioc::Context context;
    SettingsBinds(context);
    ILogickOverrides& overrides = context.GetInjectionBinder().Get<ILogickOverrides>();
    // Unlike holds, cells are not counted. The second call for order 21 replaces {3, 4} with {5,
    // 6}, and order 22 keeps a cell of its own.
    overrides.AddOverrideOrderRewardLocation(21, {3, 4});
    overrides.AddOverrideOrderRewardLocation(21, {5, 6});
    overrides.AddOverrideOrderRewardLocation(22, {1, 1});
    // A marker that no stored cell uses, so it shows whether the call wrote to its output.
    engine::Vector2Int cell{-1, -1};
    ASSERT_TRUE(overrides.GetOverrideOrderRewardLocationAndRemoveIt(21, cell));
    EXPECT_EQ(cell, (engine::Vector2Int{5, 6})) << "a later cell replaces the earlier one";
    // The successful call has overwritten the marker. It is put back to show that the second,
    // failing call leaves the output alone.
    cell = {-1, -1};
    EXPECT_FALSE(overrides.GetOverrideOrderRewardLocationAndRemoveIt(21, cell));
    EXPECT_EQ(cell, (engine::Vector2Int{-1, -1})) << "no cell is written when there is none";
    // Drops the cell without reading it, so the later request finds nothing for this order either.
    overrides.RemoveOverrideOrderRewardLocation(22);
    EXPECT_FALSE(overrides.GetOverrideOrderRewardLocationAndRemoveIt(22, cell));
}

}  // namespace tutorial_data_tests
}  // namespace fd
