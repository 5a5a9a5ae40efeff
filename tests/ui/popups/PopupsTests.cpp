/*
 * Checks the life of a popup under the manager, from its texts and buttons through the one result
 * of each showing to the reuse of its instance. The tests show popups, press parts of the shown
 * view and compare the recorded results. A result arrives with the press, while the view goes on
 * fading out until FinishEffects has run. Tests that need an instance back wait for that; others
 * act during the fade-out on purpose.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "platform/addressables/Addressables.h"
#include "platform/localization/TranslationTable.h"
#include "ui/framework/AddressablePanelTemplates.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/InfoPopups.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/PopupTexts.h"
#include "ui/popups/PopupsFixture.h"
#include "ui/popups/PopupsManager.h"

#include <gtest/gtest.h>

namespace fd::popups_tests {

using popups_fixture::AskingSettings;
using popups_fixture::PopupsTest;
using popups_fixture::SelfClosingPopupSettings;

// The parts are read right after the show without a tick, which works because IsShownPart asks
// whether a part is switched on and not whether its fade-in has ended.
TEST_F(PopupsTest, AGenericRecordShowsItsTextsAndOnlyTheButtonsItNames) {
    ShowPopup(std::make_shared<DualConnectionPopupSettings>());

    BasePopupView& view = Shown("PopupView");
    EXPECT_EQ(TextOf(view, PopupView::kHeader), "Another device");
    EXPECT_EQ(TextOf(view, PopupView::kMessage), "Your city is open elsewhere.");
    EXPECT_EQ(TextOf(view, PopupView::kOkText), "Reload");
    EXPECT_TRUE(IsShownPart(view, PopupView::kOkButton));
    EXPECT_FALSE(IsShownPart(view, PopupView::kCancelButton)) << "no cancel text, no cancel button";
}

struct ChoiceRow {
    const char* name;
    // A function and not ready settings, because GoogleTest builds the rows before any test runs;
    // each test then makes its own settings inside its own scene.
    std::function<std::shared_ptr<PopupSettings>()> settings;
    // What the player does: a press on the named part of the shown popup, or a forced close.
    const char* press;
    PopupResult expected;
};

class PopupChoiceTest : public PopupsTest, public ::testing::WithParamInterface<ChoiceRow> {};

// Goes to the manager directly instead of through the fixture's ShowPopup, so that the closed
// signal and the result callback write into one list and their order can be compared. When the
// callback runs, its kind must already count as inactive.
TEST_P(PopupChoiceTest, TheCallbackReceivesThePlayersChoiceOnceAfterTheClosedSignal) {
    std::vector<std::string> order;
    signals::ScopedConnection closedConnection =
        Instance<PopupClosedSignal>().AddListener([&](BasePopupView*) { order.push_back("closed"); });
    const std::shared_ptr<PopupSettings> settings = GetParam().settings();
    // The lambda holds order and settings by reference. That works because the result comes during
    // the press or forced close below, while both are still alive.
    popups->ShowForResult(settings, [&](PopupResult result) {
        order.push_back("callback");
        results.push_back(result);
        activeInCallback.push_back(popups->IsPopupActive(settings->PopupKind()));
    });
    BasePopupView& view = Shown(settings->PopupKind());

    if (std::string(GetParam().press).empty()) {
        popups->ForceClosePopup(settings->PopupKind());
    } else {
        PressAt(view.GetGameObject(), GetParam().press);
    }

    // Checked without FinishEffects: the result must be there as soon as the popup starts to
    // close, not when its fade-out ends.
    EXPECT_EQ(results, std::vector<PopupResult>{GetParam().expected});
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "callback"}));
    EXPECT_EQ(activeInCallback, std::vector<bool>{false});
    EXPECT_EQ(settings->Result, GetParam().expected) << "also left in the settings";
}

// A forced close counts as Cancel, while a popup that closes itself reports the value it has set,
// here Hide. The row names become parts of test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Choices, PopupChoiceTest,
    ::testing::Values(ChoiceRow{"OkButton", AskingSettings, "OkButton", PopupResult::Ok},
                      ChoiceRow{"CancelButton", AskingSettings, "CancelButton", PopupResult::Cancel},
                      ChoiceRow{"ForcedClose", AskingSettings, "", PopupResult::Cancel},
                      ChoiceRow{"ClosedForItsOwnReasons",
                                [] { return std::make_shared<SelfClosingPopupSettings>(); }, "Close",
                                PopupResult::Hide}),
    [](const ::testing::TestParamInfo<ChoiceRow>& row) { return std::string(row.param.name); });

// Three showings give two calls: "Close" reports Hide and leaves both counters at 0,
// "CancelButton" raises cancels to 1, and "OkButton" raises successes to 1.
TEST_F(PopupsTest, TheTwoActionFormIgnoresAHide) {
    int successes = 0;
    int cancels = 0;
    popups->ShowWithChoice(
        std::make_shared<SelfClosingPopupSettings>(), [&] { ++successes; }, [&] { ++cancels; });
    PressAt(Shown("SelfClosingPopup").GetGameObject(), "Close");
    popups->ShowWithChoice(
        AskingSettings(), [&] { ++successes; }, [&] { ++cancels; });
    PressAt(Shown("PopupView").GetGameObject(), "CancelButton");
    // Lets the cancelled popup finish hiding, so that the next show of the same kind does not meet
    // it halfway.
    FinishEffects();
    popups->ShowWithChoice(
        AskingSettings(), [&] { ++successes; }, [&] { ++cancels; });
    PressAt(Shown("PopupView").GetGameObject(), "OkButton");

    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(PopupsTest, AShowOfAPopupStillHidingGetsAFreshInstanceWhoseCallerHearsItsResult) {
    ShowPopup(AskingSettings());
    BasePopupView* first = &Shown("PopupView");
    PressAt(first->GetGameObject(), "OkButton");
    ASSERT_TRUE(first->IsHiding) << "its fade-out plays";

    // The first view is still fading out and cannot be taken again, so this show needs a second
    // instance. The next press must reach the second caller, which makes the results Ok, then
    // Cancel.
    ShowPopup(AskingSettings());

    BasePopupView* second = &Shown("PopupView");
    EXPECT_NE(second, first);
    EXPECT_TRUE(popups->IsPopupActive("PopupView"));
    PressAt(second->GetGameObject(), "CancelButton");
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Ok, PopupResult::Cancel}));
    FinishEffects();
    EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "switched off once its hide effect ended";
}

// After the first press three more attempts to close follow, and the results must stay at the
// single Ok. The click handlers are called directly, so the test does not depend on whether a
// fading popup still takes presses. The limit holds for a showing, not for an instance: the second
// showing reports its own Cancel.
TEST_F(PopupsTest, OneShowingReportsOneResultHoweverOftenItIsHidden) {
    ShowPopup(AskingSettings());
    BasePopupView& view = Shown("PopupView");
    PressAt(view.GetGameObject(), "OkButton");
    ASSERT_TRUE(view.IsHiding);

    // A second press while the fade-out plays, and a close from outside.
    view.OnOkButtonClick();
    view.OnCancelButtonClick();
    popups->ForceCloseAllActivePopups();
    FinishEffects();

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    // The next showing of the reused instance reports again.
    ShowPopup(AskingSettings());
    PressAt(Shown("PopupView").GetGameObject(), "CancelButton");
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Ok, PopupResult::Cancel}));
}

// With two popups open, closing the first leaves allClosed at 0 and closing the other raises it to
// 1. The signal comes with the press, before the fade-out has ended.
TEST_F(PopupsTest, AClosedPopupIsReusedAndAllPopupsClosedComesWithTheLastOne) {
    int allClosed = 0;
    signals::ScopedConnection connection = popups->AllPopupsClosed.AddListener([&] { ++allClosed; });
    ShowPopup(AskingSettings());
    BasePopupView* first = &Shown("PopupView");
    ShowPopup(std::make_shared<SelfClosingPopupSettings>());
    PressAt(Shown("SelfClosingPopup").GetGameObject(), "Close");
    EXPECT_EQ(allClosed, 0);
    PressAt(first->GetGameObject(), "OkButton");
    EXPECT_EQ(allClosed, 1);
    // Without this wait the first view would still be hiding, and the next show would get a fresh
    // instance instead of the same one.
    FinishEffects();

    ShowPopup(AskingSettings());
    EXPECT_EQ(&Shown("PopupView"), first);
}

// The capture has to exist before the show, or the error would be missed. The caller gets no
// result at all for a dropped popup, so nothing may wait for one.
TEST_F(PopupsTest, AKindWithoutATemplateIsDroppedWithALoggedError) {
    engine::ScopedLogCapture log;
    struct UnknownSettings final : BasePopupSettings {
        std::string_view PopupKind() const override { return "NoSuchPopup"; }
    };

    ShowPopup(std::make_shared<UnknownSettings>());

    EXPECT_TRUE(popups->HasNoActivePopup());
    EXPECT_TRUE(results.empty());
    bool logged = false;
    // Looks for the text inside each message, so other log entries and any words around it do not
    // matter.
    for (const std::string& message : log.Messages()) {
        logged = logged || message.find("No popup template for NoSuchPopup") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    ShowPopup(AskingSettings());
    EXPECT_TRUE(popups->IsPopupActive("PopupView")) << "the manager goes on";
}

}  // namespace fd::popups_tests
