/*
 * Runs three starts in a row on one hint object and checks the transform, the trigger and the
 * label after each, then destroys the settings and counts the end signal. The label, the animator
 * and the settings sit on the same object, and nothing is rebuilt between rows, so a later start
 * also has to undo what an earlier one left.
 */
#include <string>
#include <string_view>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "ui/hud/tooltips/TooltipSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tooltip_settings_tests {

// Each start puts the hint back at its place, sets its trigger and its text as given; two starts
// in a row each begin from that place; the end of the animation is told once per call.
TEST(TooltipSettingsTest, EachStartResetsTheHintSetsItsTriggerAndTellsOfItsEnd) {
    engine::Engine engine;
    engine::GameObject& hint = engine.CreateGameObject("Hint");
    auto& label = hint.AddComponent<ui::TextLabel>();
    auto& animator = hint.AddComponent<engine::Animator>();
    auto& settings = hint.AddComponent<TooltipSettings>();
    int ends = 0;
    const signals::ScopedConnection listening = settings.OnAnimationEndSignal().AddListener([&] { ++ends; });

    struct Row {
        const char* name;
        bool down;
        std::string_view trigger;
    };
    const Row rows[] = {
        {"a rising hint", false, TooltipSettings::kShowTrigger},
        {"a second one on the same settings", false, TooltipSettings::kShowTrigger},
        {"the downward hint, its text as given", true, TooltipSettings::kSpendTrigger},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Place, scale and rotation are all spoiled first. Without this the values would already
        // be right after the first row, and a start that reset nothing would pass.
        hint.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        hint.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        hint.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
        // The first two rows expect the same trigger, so one left set by the first would hide a
        // second start that sets none.
        animator.ResetTrigger(TooltipSettings::kShowTrigger);
        animator.ResetTrigger(TooltipSettings::kSpendTrigger);
        const std::string text = std::string("Localization/KEY ") + row.name;
        if (row.down) {
            settings.InitDirectionDown(text);
        } else {
            settings.Init(text);
        }
        EXPECT_EQ(hint.GetTransform().LocalPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(hint.GetTransform().LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
        EXPECT_EQ(hint.GetTransform().LocalRotation(), engine::Quaternion::Identity());
        EXPECT_TRUE(animator.GetBool(row.trigger));
        EXPECT_EQ(label.Text(), text);
    }
    // The three starts alone tell of no end; it comes from the Destroy below, and once.
    EXPECT_EQ(ends, 0);
    settings.Destroy();
    EXPECT_EQ(ends, 1);
}

}  // namespace tooltip_settings_tests
}  // namespace fd::test
