/*
 * Drives the construct confirm panel through clicks on its two buttons and checks the signals that
 * come out, the model state they leave behind and the price icon the panel spawns. SetUp registers
 * the panel's template and connects the listeners, ShowConstructPanel then takes the view from the
 * manager and starts it, and the tests click it or set prices on it. Cancel, tutorial and confirm
 * write to one shared list, so their order can be checked as well as their number.
 */
#include <any>
#include <optional>
#include <vector>

#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/hud/BuildConfirmPanelFixture.h"
#include "ui/hud/buildconfirm/ConstractConfirmPanelView.h"
#include "ui/hud/buildconfirm/ConstructConfirmPanelModel.h"

#include <gtest/gtest.h>

namespace fd::test::construct_confirm_panel_tests {

using namespace build_confirm_panel_fixture;

// The construct confirm panel as the UI manager makes it from its registered template, beside the
// build confirm panel whose mediator answers its signals.
class ConstructConfirmPanelTest : public BuildConfirmPanelTest {
protected:
    void SetUp() override {
        BuildConfirmPanelTest::SetUp();
        // Has to come before ShowConstructPanel, because the manager makes the panel from this
        // template.
        RegisterConstractConfirmPanelTemplate(registry);
        listeners +=
            Instance<SignalOnCancelConstractInView>().AddListener([this] { order.push_back("cancel"); });
        listeners += Instance<SignalOnCancelConstractWithoutExit>().AddListener([this] { ++withoutExit; });
        listeners += Instance<SignalTutorialOnConfirmConstruct>().AddListener(
            [this](MapObjectView*) { order.push_back("tutorial"); });
        listeners +=
            Instance<SignalOnConfirmConstractInView>().AddListener([this] { order.push_back("confirm"); });
    }

    ConstractConfirmPanelView& ShowConstructPanel() {
        // No mediator shows it: its user takes it from the UI manager.
        auto* panel =
            dynamic_cast<ConstractConfirmPanelView*>(manager->GetView(typeid(ConstractConfirmPanelView)));
        EXPECT_NE(panel, nullptr);
        panel->Show();
        // A frame of zero length runs the panel's start without moving time on.
        engine.Tick(0.0f);  // its Start
        return *panel;
    }

    ConstructConfirmPanelModel& Model() { return Instance<ConstructConfirmPanelModel>(); }

    std::vector<const char*> order;
    // Counted apart from the order list, so the tests that compare that list see only cancel,
    // tutorial and confirm.
    int withoutExit = 0;
};

TEST_F(ConstructConfirmPanelTest, TheCancelButtonFollowsTheModelAndACancelReenablesAccept) {
    // Both flags are set before the panel exists, so the first check proves that the view reads
    // the current values at its start and does not just wait for a change.
    Model().isCancelButtonEnabled.SetValue(false);
    Model().isAcceptButtonEnabled.SetValue(false);
    ConstractConfirmPanelView& panel = ShowConstructPanel();
    EXPECT_FALSE(panel.ConfirmButton()->IsInteractable()) << "the model's state from the start";
    events.Click(*panel.CancelButton());
    EXPECT_TRUE(order.empty()) << "a switched-off cancel does not react";

    Model().isCancelButtonEnabled.SetValue(true);
    EXPECT_TRUE(panel.CancelButton()->IsInteractable());
    ASSERT_TRUE(events.Click(*panel.CancelButton()));
    EXPECT_EQ(order, std::vector<const char*>{"cancel"});
    // Accept was switched off at the top and nothing in the test turns it on again, so a true
    // value here can only come from the cancel click.
    EXPECT_TRUE(Model().isAcceptButtonEnabled.Value());
    EXPECT_TRUE(panel.ConfirmButton()->IsInteractable()) << "accept is pressable again after a cancel";
}

TEST_F(ConstructConfirmPanelTest, AcceptTellsTheTutorialBeforeItConfirms) {
    ConstractConfirmPanelView& panel = ShowConstructPanel();
    MapObjectView& held = HeldBuilding(true);
    panel.SetTarget(&held);
    // Drops whatever was recorded while the building was being held, so the last check sees this
    // click alone.
    tutorialConfirms.clear();
    ASSERT_TRUE(events.Click(*panel.ConfirmButton()));
    EXPECT_EQ(order, (std::vector<const char*>{"tutorial", "confirm"}));
    EXPECT_EQ(tutorialConfirms, std::vector<MapObjectView*>{&held});
}

// The build confirm panel's mediator answers the construct panel's cancel: drawing roads, one
// drawing is cancelled and road mode stays.
TEST_F(ConstructConfirmPanelTest, ACancelWhileDrawingRoadsKeepsRoadMode) {
    DrawRoads(2, 0, 10);
    // The build panel has to be shown at this point, because its mediator is what turns the cancel
    // click into the signal counted below.
    ASSERT_TRUE(mediator->IsShown());
    ConstractConfirmPanelView& panel = ShowConstructPanel();
    ASSERT_TRUE(events.Click(*panel.CancelButton()));
    EXPECT_EQ(withoutExit, 1);
    EXPECT_EQ(cancelled, 0) << "construct mode goes on";
}

TEST_F(ConstructConfirmPanelTest, APriceShowsItsAmountAndAHideRunsTheClearAction) {
    ConstractConfirmPanelView& panel = ShowConstructPanel();
    Price price;
    price.PriceType = PriceType::Soft;
    price.SoftPrice = 40;
    // Every price type's icon is the same template here: the panel shows a copy under its root.
    engine::GameObject iconTemplate("SoftIcon");
    CurrencyContainer currencies;
    // Filling the keys 0 to 99 spares the test from knowing which key the panel looks up for a
    // soft price.
    for (int type = 0; type < 100; ++type) {
        currencies.Map[type] = &iconTemplate;
    }
    RewardsContainer icons;
    icons.Currencies = &currencies;
    panel.SetRewardsContainer(&icons);
    panel.SetPrice(price);
    EXPECT_EQ(panel.CostCountText()->GetComponent<ui::TextLabel>()->Text(), "40");
    ASSERT_NE(panel.SpawnedProduct(), nullptr) << "the price's icon";
    engine::GameObject* root = panel.SpawnedProduct()->Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), ConstractConfirmPanelView::kProductRoot);
    panel.SetPrice(price);
    // The children are counted only after a frame, so that an icon whose removal is put off has
    // gone by then.
    engine.Tick(0.0f);
    EXPECT_EQ(root->ChildCount(), 1u) << "a new price replaces the icon";
    panel.SetPrice(std::nullopt);
    engine.Tick(0.0f);
    EXPECT_EQ(panel.SpawnedProduct(), nullptr);
    EXPECT_EQ(root->ChildCount(), 0u) << "no price, no icon";
    // The clear action is set after the last price change, so the count of 1 belongs to the hide
    // alone.
    int cleared = 0;
    panel.ViewClear = [&cleared] { ++cleared; };
    panel.Hide();
    EXPECT_EQ(cleared, 1);
}

}  // namespace fd::test::construct_confirm_panel_tests
