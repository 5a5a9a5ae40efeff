#include <string>
#include <vector>

#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/hud/tooltips/TooltipView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tooltip_view_tests {

// A simple tooltip with its text label, hidden, and an anchor object to point at.
class TooltipViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = engine.CreateGameObject("Tooltip");
        engine.CreateGameObject(std::string(SimpleTooltip::kText), &object).AddComponent<ui::TextLabel>();
        tooltip = &object.AddComponent<SimpleTooltip>();
        object.SetActive(false);
        anchor = &engine.CreateGameObject("Anchor");
        anchor->GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    }

    // A request of `message` that records its show and hide actions in `events`.
    TooltipData Request(const std::string& message) {
        TooltipData data;
        data.Message = message;
        data.Anchor = anchor;
        data.OnShowAction = [this, message] { events.push_back("show " + message); };
        data.OnHideAction = [this, message] { events.push_back("hide " + message); };
        return data;
    }
    std::string Shown() const { return ui::ShownText(*ui::FindDescendant(tooltip->GetGameObject(), "Text")); }

    engine::Engine engine;
    SimpleTooltip* tooltip = nullptr;
    engine::GameObject* anchor = nullptr;
    std::vector<std::string> events;
};

// Show fills the label, stands over the anchor and runs the show action; a second show replaces
// the request without running the first one's hide action; hide runs the shown request's hide
// action once and forgets it.
TEST_F(TooltipViewTest, ShowAndHideRunTheActionsOfTheShownRequestOnce) {
    tooltip->Show(Request("first"));
    EXPECT_TRUE(tooltip->IsVisible());
    EXPECT_TRUE(tooltip->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(), "first");
    EXPECT_EQ(tooltip->GetTransform().Position(), anchor->GetTransform().Position());

    tooltip->Show(Request("second"));
    EXPECT_EQ(Shown(), "second");
    EXPECT_EQ(tooltip->Data().Message, "second");
    tooltip->Hide();
    EXPECT_FALSE(tooltip->IsVisible());
    EXPECT_FALSE(tooltip->GetGameObject().ActiveSelf());
    EXPECT_TRUE(tooltip->Data().Message.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"show first", "show second", "hide second"}));
}

// Hiding a hidden tooltip is a warning and nothing else.
TEST_F(TooltipViewTest, HidingAHiddenTooltipOnlyWarns) {
    tooltip->Show(Request("once"));
    tooltip->Hide();
    events.clear();
    const engine::ScopedLogCapture log;
    tooltip->Hide();
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message, SimpleTooltip::kUnexpectedHide);
}

}  // namespace tooltip_view_tests
}  // namespace fd::test
