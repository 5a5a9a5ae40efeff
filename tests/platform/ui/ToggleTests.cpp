#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace toggle_tests {

// Three toggles side by side in one group, each with a checkmark image; changes are logged.
class ToggleTest : public UiTestScene {
protected:
    ToggleTest() : group(MakeRect(root, "Group", {0, 0}, {300, 100}).AddComponent<ToggleGroup>()) {
        for (int i = 0; i < 3; ++i) {
            const std::string name = "T" + std::to_string(i);
            engine::GameObject& object = MakeImage(group.GetGameObject(), name, {100.0f * i, 0}, {100, 100});
            Toggle& toggle = object.AddComponent<Toggle>();
            toggle.SetCheckmark(MakeImage(object, "Check", {0, 0}, {100, 100}).GetComponent<Image>());
            toggle.SetGroup(&group);
            toggle.OnValueChanged()
                .AddListener([this, name](const bool& on) { log.push_back(name + (on ? " on" : " off")); })
                .Forget();
            toggles.push_back(&toggle);
        }
    }

    ToggleGroup& group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, GroupKeepsAtMostOneToggleOn) {
    EXPECT_TRUE(events.Click(*toggles[0]));
    EXPECT_TRUE(events.Click(*toggles[1]));
    EXPECT_EQ(log, (std::vector<std::string>{"T0 on", "T0 off", "T1 on"}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    EXPECT_EQ(toggles[0]->Checkmark()->RenderAlpha(), 0.0f);
    EXPECT_EQ(toggles[1]->Checkmark()->RenderAlpha(), 1.0f);

    // The toggle that is on stays on while the group does not allow switching off.
    log.clear();
    events.Click(*toggles[1]);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(log.empty());

    group.SetAllowSwitchOff(true);
    events.Click(*toggles[1]);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"T1 off"}));
}

TEST_F(ToggleTest, JoiningAndLeavingTheGroup) {
    toggles[2]->SetIsOn(true);
    engine::GameObject& outsider = MakeImage(root, "Outsider", {0, 500}, {100, 100});
    Toggle& extra = outsider.AddComponent<Toggle>();
    extra.SetIsOn(true);  // no group: nothing else changes
    EXPECT_TRUE(toggles[2]->IsOn());

    extra.SetGroup(&group);  // an on toggle joining turns the others off
    EXPECT_FALSE(toggles[2]->IsOn());
    EXPECT_EQ(group.Toggles().size(), 4u);

    engine::DestroyImmediate(&outsider);
    EXPECT_EQ(group.Toggles().size(), 3u);
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));

    toggles[0]->SetGroup(nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());  // no longer in the group
    group.SetAllTogglesOff();
    EXPECT_FALSE(toggles[1]->IsOn());
}

TEST_F(ToggleTest, NonInteractableToggleIgnoresClicks) {
    toggles[0]->SetInteractable(false);
    events.Click(*toggles[0]);
    EXPECT_FALSE(toggles[0]->IsOn());
    toggles[0]->SetIsOn(true);  // code may still set it
    EXPECT_TRUE(toggles[0]->IsOn());
}

}  // namespace toggle_tests
}  // namespace fd::ui::test
