#include <memory>
#include <vector>

#include "core/sound/SoundChannel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Toggle.h"
#include "support/MapModelFakes.h"
#include "ui/framework/widgets/ButtonFeedback.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace button_feedback_tests {

using engine::Vector3;

class ButtonFeedbackTest : public ::testing::Test {
protected:
    // A button with a scale component on the engine's tweener, switched on.
    UIButtonScale& ScaledButton(bool interactable = true) {
        engine::GameObject& object = engine.CreateGameObject("Button");
        object.SetActive(false);
        object.AddComponent<ui::Image>();
        object.AddComponent<ui::Button>().SetInteractable(interactable);
        auto& scale = object.AddComponent<UIButtonScale>();
        scale.SetTweener(&tweener);
        object.SetActive(true);
        return scale;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) {
            engine.Tick(0.01f);
        }
    }
    float ScaleOf(const UIButtonScale& scale) const {
        return scale.GetGameObject().GetTransform().LocalScale().x;
    }

    engine::Engine engine;
    tween::Tweener tweener{engine};
    ui::PointerEventData pointer;
};

// A held button grows by 0.05 in 0.25 s and its release brings it back; a button that is not
// interactable does not move.
TEST_F(ButtonFeedbackTest, AHeldButtonGrowsAndItsReleaseShrinksItBack) {
    UIButtonScale& scale = ScaledButton();
    scale.OnPointerDown(pointer);
    Run(0.25f);
    EXPECT_NEAR(ScaleOf(scale), 1.05f, 1e-4);
    scale.OnPointerUp(pointer);
    Run(0.25f);
    EXPECT_NEAR(ScaleOf(scale), 1.0f, 1e-4);

    UIButtonScale& off = ScaledButton(false);
    off.OnPointerDown(pointer);
    Run(0.25f);
    EXPECT_EQ(ScaleOf(off), 1.0f);
    EXPECT_FALSE(off.IsPressed());
}

// Another tween of the transform is paused by the press and resumed by the release; a button
// switched off while held goes back to its resting scale and resumes it too.
TEST_F(ButtonFeedbackTest, APressPausesOtherTweensAndSwitchingOffWhileHeldRestoresTheButton) {
    UIButtonScale& scale = ScaledButton();
    engine::Transform& transform = scale.GetGameObject().GetTransform();
    tween::Tween other = tween::LocalMoveTo(tweener, transform, {100.0f, 0.0f, 0.0f}, 1.0);
    Run(0.1f);
    scale.OnPointerDown(pointer);
    EXPECT_FALSE(other.IsPlaying());
    Run(0.1f);
    const float x = transform.LocalPosition().x;
    Run(0.05f);
    EXPECT_EQ(transform.LocalPosition().x, x) << "paused while held";

    scale.GetGameObject().SetActive(false);
    EXPECT_EQ(transform.LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_FALSE(scale.IsPressed());
    scale.GetGameObject().SetActive(true);
    Run(0.3f);
    EXPECT_EQ(transform.LocalScale(), (Vector3{1.0f, 1.0f, 1.0f})) << "no grow tween left running";
}

// The tint of an animated button's image: clamped to the pressed colour and white; a pure white
// pressed colour leaves the image alone.
TEST_F(ButtonFeedbackTest, TheTintIsClampedAndWhiteLeavesTheImageAlone) {
    engine::GameObject& object = engine.CreateGameObject("Animated");
    auto& image = object.AddComponent<ui::Image>();
    image.SetColor({0.2f, 0.2f, 0.2f, 0.2f});
    auto& component = object.AddComponent<UIAnimatedButtonComponent>();
    component._image = engine::ObjectRef<ui::Image>(&image);
    component.SetColor(1.0f);
    EXPECT_EQ(image.GetColor(), (engine::Color{0.2f, 0.2f, 0.2f, 0.2f})) << "white pressed colour";
    component._pressedColor = {0.5f, 0.0f, 1.0f, 0.5f};
    const struct {
        float point;
        engine::Color colour;
    } cases[] = {{1.5f, {0.5f, 0.0f, 1.0f, 0.5f}},
                 {-1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                 {0.5f, {0.75f, 0.5f, 1.0f, 0.75f}}};
    for (const auto& c : cases) {
        component.SetColor(c.point);
        EXPECT_EQ(image.GetColor(), c.colour) << c.point;
    }
}

// A toggle clicks on and off; once the sound component is destroyed, its listener is gone.
TEST_F(ButtonFeedbackTest, ToggleSoundsClickBothWaysAndStopWhenDestroyed) {
    RecordingSoundManager sounds;
    engine::GameObject& object = engine.CreateGameObject("Toggle");
    object.SetActive(false);
    auto& toggle = object.AddComponent<ui::Toggle>();
    auto& sound = object.AddComponent<UiToggleSounds>();
    sound.jSoundManager = &sounds;
    object.SetActive(true);
    engine.Tick(0.01f);  // its first frame
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    ASSERT_EQ(sounds.effects.size(), 2u);
    EXPECT_EQ(sounds.effects[0], std::make_pair(SfxSoundTypes::ClickButton, SoundChannel::SoundFX));
    engine::DestroyImmediate(&sound);
    toggle.SetIsOn(true);
    EXPECT_EQ(sounds.effects.size(), 2u);
}

}  // namespace button_feedback_tests
}  // namespace fd::test
