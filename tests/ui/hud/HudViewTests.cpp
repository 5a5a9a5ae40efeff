/*
 * Checks when the HUD hides, what it remembers while hidden and what it brings back. A hide
 * records the elements that were active as one list on a stack, and the matching show restores
 * that list and removes it, so most tests end by checking that the stack is empty. Construction
 * mode, edit mode and the tutorial can each make the HUD ignore a request, and a request ignored
 * this way is not made up for by itself. Groups switched by signal or by the model change single
 * elements while the layer stays up.
 */
#include "ui/hud/HudViewFixture.h"

#include <gtest/gtest.h>

namespace fd::test::hud_view_tests {

using namespace hud_view_fixture;

// ---- showing the HUD ----

TEST_F(HudViewTest, AShownHudHidesTheGroupsItsMediatorSwitchesOffAndTellsTheLiveEvent) {
    HudView& view = ShowHud();
    EXPECT_EQ(hudInitialized, 1);
    EXPECT_TRUE(HudLayerShown());
    // The buildings fold-out, the offers, energy and workers shop groups are off; the live event's
    // button waits for the live event.
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
    // A first show is not a restore, so it must leave nothing on the stack.
    EXPECT_TRUE(view.ActiveHidingElements().empty());

    Instance<SignalEnableEventButton>().Dispatch(true);
    EXPECT_TRUE(Part("TheEventButton").ActiveSelf());
    Instance<SignalSetEventTimerOnHud>().Dispatch("2d 4h");
    EXPECT_EQ(ui::ShownText(Part("TheEventButton")), "2d 4h");
}

// ---- full-screen panels ----

TEST_F(HudViewTest, TheSettingsPanelHidesExactlyTheVisibleElementsAndItsClosingRestoresExactlyThem) {
    HudView& view = ShowHud();
    // Adds an element that is off by default, so the restore is compared with the state at the
    // time of hiding and not with the fixed start list.
    Instance<SignalEnableEventButton>().Dispatch(true);
    std::vector<std::string> before = ActiveElements();
    ASSERT_FALSE(Part("BuildingsPane").ActiveSelf());

    Press(HudView::kSettingsButton);
    ASSERT_NE(manager->GetActiveView(typeid(SettingsStandIn)), nullptr);
    // Leaving for a panel also ends road building: one switch, to off.
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
    EXPECT_EQ(panelsOpened, 1);
    EXPECT_FALSE(HudLayerShown());
    EXPECT_TRUE(ActiveElements().empty());
    // One hide makes one list, whatever the number of elements in it.
    ASSERT_EQ(view.ActiveHidingElements().size(), 1u);
    std::vector<std::string> recorded;
    for (const HudView::HudObject& object : view.ActiveHidingElements().front()) {
        recorded.push_back(object.HudElement->Name());
    }
    // The record has the same names in the same order as the active elements had before the press.
    EXPECT_EQ(recorded, before);

    Close<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    EXPECT_EQ(ActiveElements(), before);
    EXPECT_FALSE(Part("BuildingsPane").ActiveSelf()) << "hidden before, it stays hidden";
    EXPECT_TRUE(view.ActiveHidingElements().empty());
}

// Closing the second panel dispatches true just as closing the first does, so that signal alone
// must not bring the HUD back while another panel covers the city.
TEST_F(HudViewTest, NestedPanelsRestoreTheHudOnlyWhenTheLastCloses) {
    HudView& view = ShowHud();
    Open<SettingsStandIn>();
    Open<SecondPanel>();
    EXPECT_FALSE(HudLayerShown());
    // A second list would be empty, as nothing was active any more, and restoring it would bring
    // nothing back.
    EXPECT_EQ(view.ActiveHidingElements().size(), 1u) << "the second hide finds the layer hidden";

    Close<SecondPanel>();
    EXPECT_FALSE(HudLayerShown()) << "the first panel is still up";
    EXPECT_TRUE(ActiveElements().empty());

    Close<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
    EXPECT_TRUE(view.ActiveHidingElements().empty());
}

// Hide and show requests are both dropped during construction, so a panel opened and closed within
// it leaves the HUD as it was. The end of construction acts as a show request of its own.
TEST_F(HudViewTest, ConstructionModeIgnoresHideAndShowAndItsEndShowsTheHud) {
    HudView& view = ShowHud();
    ConstructionMode(true);
    Open<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    Close<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    ConstructionMode(false);
    EXPECT_EQ(ActiveElements(), kShownAfterStart);

    // Hidden by a panel, the HUD stays hidden through a placement that starts meanwhile; once the
    // panel has closed, the end of the placement brings it back.
    Open<SettingsStandIn>();
    ConstructionMode(true);
    // This close asks for the HUD while construction is on, so the request is dropped and the
    // recorded list stays on the stack for the end of construction to use.
    Close<SettingsStandIn>();
    EXPECT_FALSE(HudLayerShown());
    ConstructionMode(false);
    EXPECT_TRUE(HudLayerShown());
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
    EXPECT_TRUE(view.ActiveHidingElements().empty());
}

TEST_F(HudViewTest, EditModeIgnoresHideAndShow) {
    ShowHud();
    // Set after the HUD is shown: the mode is asked for at each request, not remembered from the
    // start.
    editMode->on = true;
    Open<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
    Close<SettingsStandIn>();

    editMode->on = false;
    Open<SettingsStandIn>();
    // Hidden before the mode began, the HUD misses the show request on closing. Unlike
    // construction mode, nothing here brings it back.
    editMode->on = true;
    Close<SettingsStandIn>();
    EXPECT_FALSE(HudLayerShown());
}

TEST_F(HudViewTest, TheTutorialCanHoldTheHudBack) {
    ShowHud();
    Open<SettingsStandIn>();
    tutorial->disableHud = true;
    Close<SettingsStandIn>();
    EXPECT_FALSE(HudLayerShown());
    // Lifting the flag sends nothing, so the HUD needs another show request. The list recorded at
    // the hide is still there, and all twelve elements return.
    tutorial->disableHud = false;
    Instance<OnHudBottomPanelIsVisibleSignal>().Dispatch(true);
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
}

TEST_F(HudViewTest, TheLiveEventButtonStaysHiddenOnRestoreAfterTheEventEnded) {
    ShowHud();
    Instance<SignalEnableEventButton>().Dispatch(true);
    Open<SettingsStandIn>();
    // The button was active when the panel opened and so is in the recorded list. The event's end
    // has to win over that record, or the restore would bring back a button for an event that is
    // over.
    Instance<SignalEnableEventButton>().Dispatch(false);
    Close<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    EXPECT_FALSE(Part("TheEventButton").ActiveSelf());
    EXPECT_TRUE(Part("SettingsButton").ActiveSelf());
}

// A press's grow and tint cut short by a hide are undone: the button is back at scale 1 and in the
// colour its image rests in (the template's), not in white.
TEST_F(HudViewTest, HidingResetsTheScaleAndColourOfTheHudButtons) {
    ShowHud();
    engine::GameObject& settings = Part("SettingsButton");
    // Taken as a value before the change, so it still holds the template's colour afterwards.
    const engine::Color resting = settings.GetComponent<ui::Image>()->GetColor();
    ASSERT_NE(resting, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "the template's buttons have a colour";
    // A state as in the middle of a press: enlarged, darkened and partly transparent. The hide has
    // to set both scale and colour back.
    settings.GetTransform().SetLocalScale({1.3f, 1.3f, 1.0f});
    settings.GetComponent<ui::Image>()->SetColor(engine::Color{0.5f, 0.5f, 0.5f, 0.2f});
    Open<SettingsStandIn>();
    EXPECT_EQ(settings.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(settings.GetComponent<ui::Image>()->GetColor(), resting);
}

// ---- groups and sub-panels ----

TEST_F(HudViewTest, SwitchingAGroupOffHidesItAtOnceWhileTheHudIsVisible) {
    HudView& view = ShowHud();
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Marketplace, false);
    EXPECT_FALSE(Part("MarketButton").ActiveSelf());
    EXPECT_TRUE(HudLayerShown());
    // Switching a group off is no hide of the HUD, so nothing is recorded for a later restore.
    EXPECT_TRUE(view.ActiveHidingElements().empty());
    // Marketplace has one element here and Orders two, which shows that the switch reaches past
    // the first match.
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Orders, false);
    EXPECT_FALSE(Part("CityOrderButton").ActiveSelf());
    EXPECT_FALSE(Part("FarmOrderButton").ActiveSelf()) << "every element of the group";
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Marketplace, true);
    EXPECT_TRUE(Part("MarketButton").ActiveSelf());
}

TEST_F(HudViewTest, ASubPanelKeepsItsOwnGroupAndItsShowLeavesNoListBehind) {
    HudView& view = ShowHud();
    // The group is off after a start, and a group that is off would leave the sub-panel nothing to
    // keep.
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Buildings, true);
    auto& withoutPanel = Instance<OnHudBottomPanelWithoutPanelVisibleSignal>();
    withoutPanel.Dispatch(HudType::Buildings, false);
    // Every other element is hidden one by one, so the layer itself has to stay active for the
    // pane to be seen.
    EXPECT_EQ(ActiveElements(), std::vector<std::string>{"BuildingsPane"});
    EXPECT_TRUE(HudLayerShown());

    withoutPanel.Dispatch(HudType::Buildings, true);
    std::vector<std::string> expected = kShownAfterStart;
    // The pane comes first in the hiding list, which makes thirteen names in all.
    expected.insert(expected.begin(), "BuildingsPane");
    EXPECT_EQ(ActiveElements(), expected);
    EXPECT_TRUE(view.ActiveHidingElements().empty()) << "the restored list leaves the stack";

    // A later show restores nothing: what a tutorial hid since stays hidden.
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Settings, false);
    // With the stack already empty, this show has no list to apply. If the old one had stayed, it
    // would turn the settings button on again.
    withoutPanel.Dispatch(HudType::Buildings, true);
    EXPECT_FALSE(Part("SettingsButton").ActiveSelf());
}

TEST_F(HudViewTest, TheMediatorAppliesTheModelInItsOrderOnShowAndOnEveryNotification) {
    ShowHud();
    using S = std::pair<HudType, bool>;
    // The order is part of the check. Energy shop, workers shop and offers are sent as off, and
    // the road panel sends no switch at all.
    const std::vector<S> onShow = {
        S{HudType::Buildings, false},     S{HudType::Terrain, true},     S{HudType::Settings, true},
        S{HudType::HideMapObjects, true}, S{HudType::EnergyShop, false}, S{HudType::WorkersShop, false},
        S{HudType::StoryQuest, true},     S{HudType::Marketplace, true}, S{HudType::Orders, true},
        S{HudType::Offers, false},
    };
    EXPECT_EQ(switches, onShow);

    // The listener appends, so without this the ten new switches would follow the ten of the first
    // show.
    switches.clear();
    HudPanelModel& model = Instance<HudPanelModel>();
    model.TerrainModel.IsActive = false;
    model.Orders.IsActive = false;
    model.RoadPanelModel.IsActive = false;
    model.EnergyShop.IsActive = true;  // not read: the energy shop stays off
    // The fields are plain data; nothing reaches the mediator before this call, which makes it
    // send all ten switches again and not just the changed ones.
    model.SetChangedAndNotify();
    std::vector<S> afterTutorial = onShow;
    // Index 1 is Terrain and index 8 is Orders in the list above.
    afterTutorial[1].second = false;
    afterTutorial[8].second = false;
    EXPECT_EQ(switches, afterTutorial);
    // The road panel is missing from the switches, so its change can be seen only on the element.
    EXPECT_FALSE(Part("HudRoadPanel").ActiveSelf());
    EXPECT_FALSE(Part("TerrainButton").ActiveSelf());
    EXPECT_FALSE(Part("EnergyShopButton").ActiveSelf());
}

}  // namespace fd::test::hud_view_tests
