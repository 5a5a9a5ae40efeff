/*
 * Runs the confirmation popups through the popup manager and checks the texts shown, the answers
 * that reach the caller and the sounds played. Answers arrive either in results, through
 * ShowPopup, or in one of two actions, through ShowWithChoice. Where a popup has a show effect,
 * SettleShown comes before the press, because the popup takes presses only once that effect has
 * ended. The later tests cover presses during the hide, a question asked again from its own
 * answer, and the signal that hides the HUD's bottom panel.
 */
#include "contracts/ui/popups/SplitConfirmPopupSettings.h"
#include "ui/popups/ConfirmPopupsFixture.h"

#include <gtest/gtest.h>

namespace fd::confirm_popups_tests {

using namespace confirm_popups_fixture;

TEST_F(ConfirmPopupsTest, TheQuestionShowsTheCallersTextsWithYesAndNoAndAnAbsentMessageEmpty) {
    ShowPopup(std::make_shared<ConfirmPopupSettings>("Split the mill?", std::nullopt));
    BasePopupView& view = Shown(ConfirmPopupSettings::kPopupKind);
    // The texts are read right after the show; only the press further down has to wait for the
    // show effect.
    EXPECT_EQ(TextOf(view, ConfirmPopupView::kTitle), "Split the mill?");
    EXPECT_EQ(TextOf(view, ConfirmPopupView::kMessage), "");
    EXPECT_EQ(TextOf(view, ConfirmPopupView::kConfirmText), "Yes");
    EXPECT_EQ(TextOf(view, ConfirmPopupView::kCancelText), "No");
    EXPECT_EQ(Played(SfxSoundTypes::AppWindow), 1);

    SettleShown(ConfirmPopupSettings::kPopupKind);
    PressAt(view.GetGameObject(), ConfirmPopupView::kCancelButton);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(Played(SfxSoundTypes::CloseWindow), 1);
}

// Of the popups kept for their records: the licence popup shows its key's translation, and the
// exit popup keeps its template's texts and answers with the generic buttons.
TEST_F(ConfirmPopupsTest, TheKeptPopupsShowTheirTextsAndAnswer) {
    // The settings get the key without its table: LICENSE_TEXT finds the entry that SetUp stores
    // as Localization/LICENSE_TEXT.
    ShowPopup(std::make_shared<LicensePopupSettings>("LICENSE_TEXT"));
    EXPECT_EQ(TextOf(Shown(LicensePopupSettings::kPopupKind), LicensePopupView::kLicense),
              "All rights kept.");

    // The licence popup was not pressed, so the single Ok expected below belongs to the exit
    // popup.
    ShowPopup(std::make_shared<ExitGamePopupSettings>());
    BasePopupView& exit = Shown(ExitGamePopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(exit, PopupView::kHeader), "");
    SettleShown(ExitGamePopupSettings::kPopupKind);
    PressAt(exit.GetGameObject(), PopupView::kOkButton);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
}

// One button of the merge question, and whether it must run the success action or the cancel
// action.
struct ChoiceCase {
    std::string_view button;
    bool succeeded;
};

class MergeChoiceTest : public ConfirmPopupsTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The merge service goes on only through the success action.
TEST_P(MergeChoiceTest, TheMergeQuestionAnswersThroughTheTwoActionShow) {
    int succeeded = 0;
    int cancelled = 0;
    // The manager turns the popup's result into a call: the buy button runs the first action, the
    // cancel button the second.
    popups->ShowWithChoice(
        std::make_shared<ConfirmMergePopupSettings>(), [&] { ++succeeded; }, [&] { ++cancelled; });
    BasePopupView& view = Shown(ConfirmMergePopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(view, ConfirmMergePopupView::kTitle), "Merge");
    EXPECT_EQ(TextOf(view, ConfirmMergePopupView::kBuyText), "Yes");
    SettleShown(ConfirmMergePopupSettings::kPopupKind);

    PressAt(view.GetGameObject(), GetParam().button);
    // Both counters are checked for each button, so an action that runs twice or alongside the
    // other fails as well. Buying expects 1 and 0, cancelling 0 and 1.
    EXPECT_EQ(succeeded, GetParam().succeeded ? 1 : 0);
    EXPECT_EQ(cancelled, GetParam().succeeded ? 0 : 1);
    // The popup stops counting as active with the press itself; no ticks are run here for its hide
    // effect.
    EXPECT_FALSE(popups->IsPopupActive(ConfirmMergePopupSettings::kPopupKind));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MergeChoiceTest,
                         ::testing::Values(ChoiceCase{ConfirmMergePopupView::kBuyButton, true},
                                           ChoiceCase{ConfirmMergePopupView::kCancelButton, false}));

struct DoublePressCase {
    std::string_view name;
    // A factory instead of a finished object, because the test shows the popup twice and uses new
    // settings for each showing.
    std::function<std::shared_ptr<PopupSettings>()> settings;
    std::string_view button;
    PopupResult result;
};

class DoublePressTest : public ConfirmPopupsTest, public ::testing::WithParamInterface<DoublePressCase> {};

// A second press while the hide effect plays reaches the button but runs nothing: one result, one
// closing sound. The caller may show the popup again from its result and that showing answers too.
TEST_P(DoublePressTest, ASecondPressDuringTheHideReportsNoSecondResult) {
    // 100 coins cover the split popup's price of 30, so the wallet's check passes and the buy
    // button can report Ok.
    wallet.held[kSoftId] = 100;
    const std::shared_ptr<PopupSettings> settings = GetParam().settings();
    const std::string kind(settings->PopupKind());
    ShowPopup(settings);
    SettleShown(kind);
    BasePopupView& view = Shown(kind);
    // Counted by a listener of the test's own on the same click signal. Without it, a second press
    // that missed the button would also leave one result and look like a success.
    int presses = 0;
    signals::ScopedConnection counted = ui::FindDescendant(view.GetGameObject(), GetParam().button)
                                            ->GetComponent<ui::Button>()
                                            ->OnClick()
                                            .AddListener([&] { ++presses; });

    PressAt(view.GetGameObject(), GetParam().button);
    // If the hide had already ended, the second press would test nothing, so the test stops here
    // in that case.
    ASSERT_TRUE(view.IsHideAnimationPlaying()) << "the second press must come during the hide";
    PressAt(view.GetGameObject(), GetParam().button);
    EXPECT_EQ(presses, 2) << "both presses reached the button";
    EXPECT_EQ(results, std::vector<PopupResult>{GetParam().result});
    EXPECT_EQ(Played(SfxSoundTypes::CloseWindow), 1);

    // The first hide has to end before the popup is shown again, so that the second showing does
    // not overlap it.
    ASSERT_TRUE(TickUntil([&] { return !view.IsHideAnimationPlaying(); }));
    ShowPopup(GetParam().settings());
    SettleShown(kind);
    // The view is looked up again instead of reusing the earlier reference, so the test does not
    // depend on getting the same instance.
    PressAt(Shown(kind).GetGameObject(), GetParam().button);
    // Results pile up over both showings: one from the first despite its two presses, and one from
    // the second.
    EXPECT_EQ(results, (std::vector<PopupResult>{GetParam().result, GetParam().result}));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, DoublePressTest,
    ::testing::Values(
        DoublePressCase{"Confirm", [] { return std::make_shared<ConfirmPopupSettings>("Sure?", "Really?"); },
                        ConfirmPopupView::kConfirmButton, PopupResult::Ok},
        DoublePressCase{"Merge", [] { return std::make_shared<ConfirmMergePopupSettings>(); },
                        ConfirmMergePopupView::kBuyButton, PopupResult::Ok},
        DoublePressCase{"Split",
                        [] {
                            return std::make_shared<SplitConfirmPopupSettings>(
                                std::vector<WorthData>{WorthData(WorthType::Soft, 0, 30)});
                        },
                        SplitConfirmPopupView::kBuyButton, PopupResult::Ok}),
    [](const auto& row) { return std::string(row.param.name); });

// The merge question without a hide effect: its hide ends at once, so a caller that asks again
// from its result gets the same instance back while the first hide is still running.
class InstantMergeTest : public ConfirmPopupsTest {
protected:
    void RegisterOwnTemplates() override {
        // The root gets no effect component, which is why the test can press its buttons without
        // calling SettleShown first. It has just the two buttons and no labels, so texts cannot be
        // checked on it.
        registry.Register("ConfirmMergePopupView", [](engine::GameObject& root) {
            popup_templates::Stretch(root);
            root.AddComponent<ui::Image>();
            root.AddComponent<ConfirmMergePopupView>();
            popup_templates::AddButton(root, std::string(ConfirmMergePopupView::kBuyButton), 0);
            popup_templates::AddButton(root, std::string(ConfirmMergePopupView::kCancelButton), 2);
        });
    }
};

TEST_F(InstantMergeTest, AQuestionAskedAgainFromItsResultKeepsTheButtonsOfTheNewShowing) {
    int merged = 0;
    // Declared before it is assigned, so that the lambda can capture it by reference and call
    // itself.
    std::function<void()> ask;
    ask = [&] {
        // The cancel action is null because this test presses only the buy button.
        popups->ShowWithChoice(
            std::make_shared<ConfirmMergePopupSettings>(),
            [&] {
                // Only the first answer asks again. The first press makes merged 1 and shows the
                // question anew; the second makes it 2 and ends the chain.
                if (++merged == 1) {
                    ask();
                }
            },
            nullptr);
    };
    ask();
    BasePopupView& first = Shown(ConfirmMergePopupSettings::kPopupKind);
    // The nested ask runs inside this press, so the second question is already up when PressAt
    // returns.
    PressAt(first.GetGameObject(), ConfirmMergePopupView::kBuyButton);
    ASSERT_EQ(merged, 1);
    BasePopupView& again = Shown(ConfirmMergePopupSettings::kPopupKind);
    // With a second instance, the end of the first hide could not touch the new showing's buttons
    // and the test would prove nothing.
    ASSERT_EQ(&again, &first) << "the same instance shows the second question";

    // If the rest of the first hide had disconnected the buttons of the new showing, this press
    // would leave merged at 1.
    PressAt(again.GetGameObject(), ConfirmMergePopupView::kBuyButton);
    EXPECT_EQ(merged, 2);
    EXPECT_FALSE(popups->IsPopupActive(ConfirmMergePopupSettings::kPopupKind));
}

// The unlock-area panel hides the HUD's bottom panel while it is shown.
TEST_F(ConfirmPopupsTest, TheUnlockAreaPanelHidesTheHudBottomPanelWhileShown) {
    std::vector<bool> bottomPanel;
    signals::ScopedConnection heard = Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
        [&](bool visible) { bottomPanel.push_back(visible); });
    const engine::GameObject* panelTemplate = templates.FindTemplate("UnlockAreaPopupView");
    ASSERT_NE(panelTemplate, nullptr);
    // The panel is created straight from its template and shown by its own Show and Hide, without
    // the popup manager.
    engine::GameObject* panel = engine::Instantiate(*panelTemplate, activeParent);
    auto& view = *panel->GetComponent<UnlockAreaPopupView>();
    // These parts are looked up in the game's template, so a renamed or removed part fails here.
    EXPECT_NE(view.Container(), nullptr);
    EXPECT_NE(view.ItemTemplate(), nullptr);
    EXPECT_NE(view.CostText(), nullptr);
    EXPECT_NE(view.BuyButton(), nullptr);

    view.Show();
    // Comparing the whole list also catches a signal sent twice: Show adds one false, Hide one
    // true.
    EXPECT_EQ(bottomPanel, std::vector<bool>{false});
    view.Hide();
    EXPECT_EQ(bottomPanel, (std::vector<bool>{false, true}));
}

}  // namespace fd::confirm_popups_tests
