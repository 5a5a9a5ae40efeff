#include <string>
#include <vector>

#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "support/OverlayUiManager.h"
#include "ui/framework/TooltipPositionProviders.h"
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

// A tooltip of 200 x 100 with a rectangle, over an overlay canvas of 1000 x 800, pointing at a
// 100 x 100 square: it stands half the square's height above the square's centre.
class ScreenTooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = engine.CreateGameObject("Overlay");
        ui::RectTransform& screen = canvas.AddComponent<ui::RectTransform>();
        screen.SetPivot({0.0f, 0.0f});
        screen.SetSizeDelta({1000.0f, 800.0f});
        ui.overlay = &screen;
        engine::GameObject& object = engine.CreateGameObject("Tooltip");
        object.AddComponent<ui::RectTransform>().SetSizeDelta({200.0f, 100.0f});
        engine.CreateGameObject(std::string(SimpleTooltip::kText), &object).AddComponent<ui::TextLabel>();
        tooltip = &object.AddComponent<SimpleTooltip>();
        tooltip->jUiManager = &ui;
        object.SetActive(false);
        anchor = &engine.CreateGameObject("Anchor");
        anchor->AddComponent<ui::RectTransform>().SetSizeDelta({100.0f, 100.0f});
    }
    void PlaceAnchor(engine::Vector2 centre) {
        anchor->GetComponent<ui::RectTransform>()->SetPivotScreenPoint(centre);
    }
    engine::Vector2 Pivot() const {
        return tooltip->GetGameObject().GetComponent<ui::RectTransform>()->PivotScreenPoint();
    }
    TooltipData Request() {
        TooltipData data;
        data.Message = "wheat";
        data.Anchor = anchor;
        return data;
    }

    engine::Engine engine;
    OverlayUiManager ui;
    SimpleTooltip* tooltip = nullptr;
    engine::GameObject* anchor = nullptr;
};

// Inside the screen the tooltip stands over the square; sticking out on one side it is moved back
// by the overhang; a pivot off the screen is clamped onto its edge first and the tooltip then
// pulled in whole.
TEST_F(ScreenTooltipTest, TheTooltipIsKeptOnTheScreen) {
    struct Row {
        const char* name;
        engine::Vector2 square;
        engine::Vector2 pivot;
    };
    const Row rows[] = {
        {"inside", {500.0f, 400.0f}, {500.0f, 450.0f}},
        {"both right corners beyond the width", {950.0f, 400.0f}, {900.0f, 450.0f}},
        {"both bottom corners below the screen", {500.0f, -20.0f}, {500.0f, 50.0f}},
        {"the pivot off the top-left, clamped, then pulled in", {-10.0f, 755.0f}, {100.0f, 750.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlaceAnchor(row.square);
        tooltip->Show(Request());
        EXPECT_FLOAT_EQ(Pivot().x, row.pivot.x);
        EXPECT_FLOAT_EQ(Pivot().y, row.pivot.y);
        tooltip->Hide();
    }
}

// While shown the tooltip follows its square after every frame; a provider on the square says
// where the tooltip goes instead.
TEST_F(ScreenTooltipTest, TheTooltipFollowsItsTargetEveryFrameAndHeedsItsProvider) {
    PlaceAnchor({300.0f, 300.0f});
    tooltip->Show(Request());
    PlaceAnchor({400.0f, 200.0f});
    engine.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Pivot().x, 400.0f);
    EXPECT_FLOAT_EQ(Pivot().y, 250.0f);
    tooltip->Hide();

    engine::GameObject& spot = engine.CreateGameObject("Spot");
    spot.AddComponent<ui::RectTransform>().SetPivotScreenPoint({600.0f, 100.0f});
    anchor->AddComponent<CustomTooltipPositionProvider>().SetTooltip(spot.GetComponent<ui::RectTransform>());
    tooltip->Show(Request());
    EXPECT_FLOAT_EQ(Pivot().x, 600.0f);
    EXPECT_FLOAT_EQ(Pivot().y, 100.0f);
}

}  // namespace tooltip_view_tests
}  // namespace fd::test
