#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gradient.h"
#include "platform/ui/Label.h"
#include "ui/framework/widgets/TextAnimationController.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace text_animation_tests {

class TextAnimationTest : public ::testing::Test {
protected:
    // A label showing `text` in opaque red and a switched-off controller on it.
    TextAnimationController& Controller(const char* text) {
        engine::GameObject& object = engine.CreateGameObject("Text");
        object.SetActive(false);
        label = &object.AddComponent<ui::RichTextLabel>();
        label->SetText(text);
        label->SetColor(kRed);
        auto& controller = object.AddComponent<TextAnimationController>();
        controller._textHolder = engine::ObjectRef<ui::RichTextLabel>(label);
        controller._wordSpeedMultiplier = engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
        controller._wordShowSpeedMultiplier = engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
        return controller;
    }
    std::vector<int> Alphas() const {
        std::vector<int> alphas;
        for (const ui::Color32& colour : label->GetTextInfo().meshInfo[0].colors32) {
            alphas.push_back(colour.a);
        }
        return alphas;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60.0f);
        }
    }

    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Engine engine;
    ui::RichTextLabel* label = nullptr;
};

// "Hi, you!" with the defaults and flat word curves: 0.07 after each letter, 0.15 after the
// comma, 0.08 after the blank, 0.25 after "!"; every character fades over 0.07. A line break
// pauses 0.
TEST_F(TextAnimationTest, PausesFollowTheCharacters) {
    TextAnimationController& controller = Controller("Hi, you!");
    label->ForceMeshUpdate();
    const std::vector<TextAnimationController::Pair> pairs =
        controller.GetDelayesByWord(*label, controller.GetDelayes(*label), controller.GetShowDelayes(*label));
    const float pauses[] = {0.07f, 0.07f, 0.15f, 0.08f, 0.07f, 0.07f, 0.07f, 0.25f};
    ASSERT_EQ(pairs.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(pairs[i].first, pauses[i]) << i;
        EXPECT_FLOAT_EQ(pairs[i].second, 0.07f) << i;
    }
    EXPECT_EQ(controller.GetCharDelay(U'\n'), TextAnimationController::CharDelayID::None);
    EXPECT_EQ(controller.GetDelayDuration(TextAnimationController::CharDelayID::None), 0.0f);
    EXPECT_FALSE(label->GetTextInfo().characterInfo[3].isVisible) << "the blank is not drawn";
}

// Switched on, the label shows itself for the initial wait, then turns transparent and fades its
// characters in; at the end every character is opaque and the colour is back.
TEST_F(TextAnimationTest, TheLabelTypesInAndEndsInItsOwnColour) {
    TextAnimationController& controller = Controller("Hi, you!");
    controller.GetGameObject().SetActive(true);
    EXPECT_TRUE(controller.IsAnimating());
    EXPECT_EQ(label->GetColor(), kRed) << "during the initial wait";
    Frames(20);  // past the wait and the first letter's pause and fade
    EXPECT_EQ(label->GetColor().a, 0.0f);
    EXPECT_EQ(Alphas().front(), 255) << "the first letter has faded in";
    EXPECT_EQ(Alphas().back(), 0) << "the exclamation mark has not started";
    Frames(120);
    EXPECT_FALSE(controller.IsAnimating());
    EXPECT_EQ(label->GetColor(), kRed);
    EXPECT_EQ(Alphas(), std::vector<int>(Alphas().size(), 255));
}

// Switched off while running, the label gets its colour back, and the next switch-on starts from
// it again rather than from the transparent colour.
TEST_F(TextAnimationTest, SwitchingOffMidwayRestoresTheColour) {
    TextAnimationController& controller = Controller("Hello there");
    controller.GetGameObject().SetActive(true);
    Frames(15);
    ASSERT_EQ(label->GetColor().a, 0.0f);
    controller.GetGameObject().SetActive(false);
    EXPECT_EQ(label->GetColor(), kRed);
    EXPECT_FALSE(controller.IsAnimating());
    controller.GetGameObject().SetActive(true);
    Frames(200);
    EXPECT_EQ(label->GetColor(), kRed) << "the cached colour was the real one";
}

// An empty text turns transparent after the wait and gets its colour back at once.
TEST_F(TextAnimationTest, AnEmptyTextEndsRightAfterTheWait) {
    TextAnimationController& controller = Controller("");
    controller.GetGameObject().SetActive(true);
    Frames(12);
    EXPECT_FALSE(controller.IsAnimating());
    EXPECT_EQ(label->GetColor(), kRed);
}

}  // namespace text_animation_tests
}  // namespace fd::test
