#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "data/settings/TutorialFlowSettings.h"
#include "data/settings/TutorialFlowSettingsJson.h"
#include "data/tutorial/DialogData.h"
#include "data/tutorial/VeilParams.h"
#include "platform/engine/GameObject.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/core/TutorialStepAttributes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_data_tests {

class OpeningStep {};
class HintStep {};

// A class is a step of the tutorial whose table lists it: one listed only as a hint is no step of
// the opening tutorial.
TEST(TutorialStepAttributesTest, AClassIsAStepOfTheTutorialsWhoseTableListsIt) {
    const TutorialStepAttributes opening{{StepType::BuildCityRoad, typeid(OpeningStep)}};
    const HintStepAttributes hints{{HintType::CollectWheat, typeid(HintStep)}};
    EXPECT_EQ(opening.StepOf(typeid(OpeningStep)), StepType::BuildCityRoad);
    EXPECT_FALSE(opening.StepOf(typeid(HintStep)).has_value());
    EXPECT_EQ(hints.StepOf(typeid(HintStep)), HintType::CollectWheat);
    EXPECT_EQ(opening.ClassOf(StepType::BuildCityRoad), std::type_index(typeid(OpeningStep)));
    EXPECT_FALSE(opening.ClassOf(StepType::Storyline).has_value());
}

// The flow settings give a step's HUD state, none for a step they do not list; a step record
// without its number is skipped.
TEST(TutorialFlowSettingsTest, TheSettingsGiveTheHudStateOfTheStepsTheyList) {
    const nlohmann::json json = nlohmann::json::parse(R"({"_tutorialSteps": [
        {"_step": 2, "_hudState": {"RoadPanel": {"IsActive": true, "IsInteractable": true},
                                   "QuestsPanel": {"IsActive": true}}},
        {"_hudState": {}},
        {"_step": 13}
    ]})");
    TutorialFlowSettings settings;
    from_json(json, settings);
    ASSERT_EQ(settings.TutorialSteps().size(), 2u);
    const TutorialStepData* road = settings.GetStepData(StepType::BuildCityRoad);
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(road->HudState().RoadPanel.IsActive);
    EXPECT_TRUE(road->HudState().RoadPanel.IsInteractable);
    EXPECT_TRUE(road->HudState().QuestsPanel.IsActive);
    EXPECT_FALSE(road->HudState().QuestsPanel.IsInteractable);
    EXPECT_FALSE(road->HudState().LevelPanel.IsActive);
    EXPECT_NE(settings.GetStepData(StepType::BuildSchool), nullptr);
    EXPECT_EQ(settings.GetStepData(StepType::Storyline), nullptr);
}

// The dialog records: a configured message carries its bubble, which makes an action show a bubble
// and no dialog; a background is set only when a sprite is given; the veil's offsets come in order.
TEST(TutorialRecordsTest, AConfiguredBubbleTurnsTheDialogIntoABubble) {
    MessageData message;
    message.Message = "HINT_TEXT";
    message.EnableHud = true;
    message.Bubble = std::make_shared<const nlohmann::json>(nlohmann::json{{"id", 31}});
    DialogData dialog(message);
    EXPECT_EQ(dialog.DialogText, "HINT_TEXT");
    EXPECT_TRUE(dialog.HudIsEnabled);
    ASSERT_TRUE(dialog.Bubble.has_value());
    EXPECT_EQ(dialog.Bubble->Id, 31);
    dialog.SetBackground(std::nullopt);
    EXPECT_FALSE(dialog.Background.has_value());

    const VeilParams veil(1.0f, 2.0f, 3.0f, 4.0f, PointerMode::Drag);
    EXPECT_EQ(veil.OffsetMin, (engine::Vector2{1.0f, 2.0f}));
    EXPECT_EQ(veil.OffsetMax, (engine::Vector2{3.0f, 4.0f}));
    EXPECT_EQ(veil.TintColor.a, 0.0f) << "transparent unless the creator sets a tint";
    ActionData data;
    data.PointerType = TutorialPointerType::Tweety;
    const VeilParams fromData = VeilParams::WithTutorialData(data);
    EXPECT_EQ(fromData.PointerMode, PointerMode::Tap);
    EXPECT_EQ(fromData.PointerType, TutorialPointerType::Tweety);
}

class TutorialRecordsInContextTest : public GuideFixture {};

// An action given a bubble shows the bubble and no dialog, and removes the bubble's dialog driver
// when it completes.
TEST_F(TutorialRecordsInContextTest, AnActionGivenABubbleShowsTheBubbleInsteadOfTheDialog) {
    MessageData message;
    message.Message = "HINT_TEXT";
    message.Bubble = std::make_shared<const nlohmann::json>(nlohmann::json{{"id", 31}});
    auto action = Make<TutorialAction>();
    action->SetDialog(DialogData(message));
    EXPECT_TRUE(action->IsBubbleEnabled);
    EXPECT_FALSE(action->IsDialogEnabled);
    ASSERT_TRUE(action->BubbleData.has_value());
    EXPECT_EQ(action->BubbleData->Id, 31);
    action->DoCompleteAction(false);
    EXPECT_FALSE(action->BubbleData.has_value()) << "forgotten at completion";
}

}  // namespace tutorial_data_tests
}  // namespace fd::test
