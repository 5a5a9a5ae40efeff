/*
 * Checks the network error popup: its title, which buttons it offers, how reload and close end it,
 * and how the report button opens a second popup over it. The tests show the popup through the
 * shared popups fixture, press buttons by name or by screen position, and read the recorded
 * results and reload count. The reload cases run from a table that pairs each button with and
 * without an action of the caller.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/PopupsFixture.h"
#include "ui/popups/UserReportPopupSettings.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::network_error_popup_tests {

using popups_fixture::PopupsTest;

TEST_F(PopupsTest, TheNetworkErrorPopupShowsItsTitleAndHidesTryContinue) {
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Login failed", "Localization/NO_CONNECTION",
                                                          nullptr, nullptr));
    BasePopupView& view = Shown("NetworkErrorPopup");
    EXPECT_EQ(TextOf(view, NetworkErrorPopup::kTitle), "Login failed");
    EXPECT_FALSE(IsShownPart(view, NetworkErrorPopup::kTryContinueButton));
    // Both actions are null here, yet reload must still be offered: the popup can reload the
    // application without one, as the WithoutAction rows below check.
    EXPECT_TRUE(IsShownPart(view, NetworkErrorPopup::kReloadButton));
}

struct ReloadRow {
    const char* name;
    const char* button;
    bool withAction;
};

class NetworkReloadTest : public PopupsTest, public ::testing::WithParamInterface<ReloadRow> {};

TEST_P(NetworkReloadTest, ReloadAndCloseHideThePopupAndThenReload) {
    int actions = 0;
    // Starts as true, so the check at the end passes only if the action ran and found the popup
    // already hidden.
    bool shownDuringAction = true;
    std::function<void()> action;
    if (GetParam().withAction) {
        // The action dispatches the reload itself. The single reload expected below therefore
        // shows that the popup does not add one of its own when it was given an action.
        action = [&] {
            ++actions;
            shownDuringAction = popups->IsPopupActive("NetworkErrorPopup");
            Instance<SignalReloadApplication>().Dispatch();
        };
    }
    // For the rows without an action the function is empty, and the one reload has to come from
    // the popup.
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", "", nullptr, action));

    PressAt(Shown("NetworkErrorPopup").GetGameObject(), GetParam().button);

    EXPECT_EQ(reloads, 1);
    // Closing and reloading are the same to the caller: both buttons report Cancel, once.
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    if (GetParam().withAction) {
        EXPECT_EQ(actions, 1);
        EXPECT_FALSE(shownDuringAction) << "the popup hides before its action runs";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, NetworkReloadTest,
                         ::testing::Values(ReloadRow{"ReloadWithAction", "ReloadButton", true},
                                           ReloadRow{"ReloadWithoutAction", "ReloadButton", false},
                                           ReloadRow{"CloseWithAction", "CloseButton", true},
                                           ReloadRow{"CloseWithoutAction", "CloseButton", false}),
                         [](const ::testing::TestParamInfo<ReloadRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(PopupsTest, TheReportButtonOpensOneUserReportPopupOverTheErrorPopup) {
    // The opened signal also tells of the error popup, so the listener compares the kind and
    // counts report popups only.
    int opened = 0;
    signals::ScopedConnection connection = Instance<PopupOpenedSignal>().AddListener(
        [&](BasePopupView* view) { opened += view->Kind() == UserReportPopupSettings::kPopupKind ? 1 : 0; });
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", "", nullptr, nullptr));
    BasePopupView& error = Shown("NetworkErrorPopup");
    // The button's centre is worked out while it is still on top, so that the click and the later
    // raycast use the same point.
    const engine::Vector2 report =
        ui::FindDescendant(error.GetGameObject(), NetworkErrorPopup::kSendReportButton)
            ->GetComponent<ui::RectTransform>()
            ->ScreenRect()
            .Center();

    events.Click(report);
    // Beneath the report popup the button cannot be pressed (the report popup takes every press);
    // its handler refuses all the same.
    EXPECT_NE(events.RaycastTop(report),
              ui::FindDescendant(error.GetGameObject(), NetworkErrorPopup::kSendReportButton));
    // Calls the handler directly, as a click at this point no longer reaches the button. With a
    // report popup already open it must do nothing, which keeps the count at 1.
    dynamic_cast<NetworkErrorPopup&>(error).OnSendUserReportClick();

    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(popups->IsPopupActive(UserReportPopupSettings::kPopupKind));
    EXPECT_TRUE(popups->IsPopupActive("NetworkErrorPopup")) << "the error popup stays beneath";
}

}  // namespace fd::network_error_popup_tests
