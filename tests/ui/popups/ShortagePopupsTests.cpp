/*
 * Checks how shortage popups end and what they open, using the shared scene fixture. The energy
 * tests play the shop's side by dispatching the window-opened signal, and compare the popup's
 * result with the cancel count. A parameterized test opens the tip from the keys and bricks popups
 * and makes sure the popup beneath survives it. The last test shows the no-video panel through the
 * view manager and closes it again.
 */
#include "ui/popups/ShortagePopupsFixture.h"

#include <gtest/gtest.h>

namespace fd::shortage_popups_tests {

using namespace shortage_popups_fixture;

// ---- the energy popup ----

class EnergyShortageTest : public ShortagePopupsTest {
protected:
    // An energy shop that opens at once when asked, as a panel does.
    void OpenTheEnergyShopWhenAsked() {
        // Answers from inside the request, so the popup hears that the shop has opened while it is
        // still handling the press on its button. Without this listener the request would be
        // recorded and no opening would follow.
        shop = Instance<ShowWindowSignal>().AddListener([this](std::type_index type, const std::any&) {
            if (type == std::type_index(typeid(IEnergyShopPanelView))) {
                Instance<WindowOpenedSignal>().Dispatch(typeid(IEnergyShopPanelView));
            }
        });
    }
    signals::ScopedConnection shop;
};

TEST_F(EnergyShortageTest, GetMoreOpensTheShopAndReportsOkOnce) {
    OpenTheEnergyShopWhenAsked();
    NotEnoughMoneyPopupView* view = ShowShortage(WorthType::Energy);
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, NotEnoughMoneyPopupView::kGetMoreButton));

    // The press and the shop's opening could each end the popup; exactly one Ok, with no cancelled
    // construction, shows that the press wins.
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(cancels, 0);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IEnergyShopPanelView)));
}

TEST_F(EnergyShortageTest, TheShopOpeningFromElsewhereClosesThePopupWithCancel) {
    NotEnoughMoneyPopupView* view = ShowShortage(WorthType::Energy);
    ASSERT_NE(view, nullptr);
    // The bank is a different window type from the energy shop, so its opening has to be ignored.
    Instance<WindowOpenedSignal>().Dispatch(typeid(IBankView));
    EXPECT_TRUE(results.empty()) << "another panel leaves it open";

    Instance<WindowOpenedSignal>().Dispatch(typeid(IEnergyShopPanelView));
    FinishEffects();
    // Sent again after the popup has closed: a listener left behind would add a second result or a
    // second cancel.
    Instance<WindowOpenedSignal>().Dispatch(typeid(IEnergyShopPanelView));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(windows.empty());
}

// ---- the tips of the keys and bricks popups ----

struct TipRow {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // characters GoogleTest accepts.
    const char* name;
    WorthType worth;
    TutorialTipType tip;
};

class ShortageTipTest : public ShortagePopupsTest, public ::testing::WithParamInterface<TipRow> {};

TEST_P(ShortageTipTest, TheInfoButtonOpensTheTipAboveThePopupWhichStaysOpen) {
    const TipRow& row = GetParam();
    NotEnoughMoneyPopupView* view = ShowShortage(row.worth);
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, NotEnoughWithTipPopupView::kInfoButton));
    FinishEffects();

    auto* tips =
        dynamic_cast<TutorialTipsPopup*>(popups->GetActivePopupByType(TutorialTipsPopupSettings::kPopupKind));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->ShownTip(), row.tip);
    // Tips are children of one parent, so a tip's path is that parent, a slash and the tip's name.
    const std::string tipsPath = std::string(TutorialTipsPopup::kTips) + "/";
    engine::GameObject* shown = ui::FindDescendant(
        tips->GetGameObject(), tipsPath + std::string(TutorialTipsPopup::TipName(row.tip)));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveSelf());
    // Another tip under the same parent serves as the sample for those that must stay hidden.
    EXPECT_FALSE(ui::FindDescendant(tips->GetGameObject(), tipsPath + "Deco")->ActiveSelf())
        << "one tip at a time";
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(popups->GetActivePopupByType(view->Kind()), view) << "the shortage popup stays beneath";

    ASSERT_TRUE(Press(*tips, TutorialTipsPopup::kCloseButton));
    FinishEffects();
    EXPECT_EQ(popups->GetActivePopupByType(TutorialTipsPopupSettings::kPopupKind), nullptr);
    // The same view as before the tip opened, still without a result: closing the tip does not
    // close or answer the shortage popup.
    EXPECT_EQ(popups->GetActivePopupByType(view->Kind()), view);
    EXPECT_TRUE(results.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tips, ShortageTipTest,
    ::testing::Values(TipRow{"Keys", WorthType::Key, TutorialTipType::Keys},
                      TipRow{"Bricks", WorthType::Bricks, TutorialTipType::HighwaysBricksCars}),
    [](const ::testing::TestParamInfo<TipRow>& row) { return std::string(row.param.name); });

// ---- the no-video panel ----

TEST_F(ShortagePopupsTest, TheNoVideoPanelTellsItsShowingAndItsCloseButtonHidesIt) {
    // The manager, the panel's registration and the mediator container all have to exist before
    // the show signal is dispatched, since that signal is the only request made for the panel.
    MakeManager();
    RegisterThereIsNoVideoPanel(registry, context.GetMediationBinder());
    engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    int shown = 0;
    signals::ScopedConnection listening =
        Instance<SignalShowThereIsNoVideoPanel>().AddListener([&shown] { ++shown; });

    Instance<ShowWindowSignal>().Dispatch(typeid(ThereIsNoVideoPanelView), std::any());
    FinishEffects();

    auto* panel =
        dynamic_cast<ThereIsNoVideoPanelView*>(manager->GetActiveView(typeid(ThereIsNoVideoPanelView)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(TextOf(*panel, ThereIsNoVideoPanelView::kTextField), "No videos here.");

    ASSERT_TRUE(
        events.Click(*ui::FindDescendant(panel->GetGameObject(), ThereIsNoVideoPanelView::kCloseButton)));
    FinishEffects();
    EXPECT_EQ(manager->GetActiveView(typeid(ThereIsNoVideoPanelView)), nullptr);
    // The count stays at 1, so closing the panel does not announce a showing again.
    EXPECT_EQ(shown, 1);
}

}  // namespace fd::shortage_popups_tests
