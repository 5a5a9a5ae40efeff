/*
 * Shows reward boxes through the popup manager and steps engine time to check when a box closes
 * and what it hands out. Box builds the settings with fake awards and a hide action that counts
 * its calls, while a listener on the reward item signal collects the text of each flown item. The
 * tests compare both records with the three-second delay, for a box left alone and for one closed
 * early.
 */
#include <memory>
#include <string>
#include <vector>

#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiQueries.h"
#include "support/PlayerFakes.h"
#include "ui/popups/PopupsFixture.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/RewardBoxPopupView.h"
#include "vocabulary/AddItemSettings.h"

#include <gtest/gtest.h>

namespace fd::reward_box_popup_tests {

using popups_fixture::PopupsTest;

class RewardBoxPopupTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        // Listens after the base SetUp, through whose context the signal is found, and stores the
        // amount texts in the order they fly.
        flights = Instance<AddRewardItemSignal>().AddListener(
            [this](const AddItemSettings& item) { flown.push_back(item.AmountText); });
    }

    // Makes one award per count, in the order given, so {30, 2} is expected to fly as "30" and
    // then "2".
    std::shared_ptr<RewardBoxPopupSettings> Box(std::vector<int> counts, int boxType = 0) {
        auto settings = std::make_shared<RewardBoxPopupSettings>();
        settings->GiftBoxType = boxType;
        for (int count : counts) {
            auto award = std::make_shared<test::FakeAwardAction>();
            award->count = count;
            settings->Awards.push_back(award);
        }
        settings->OnActionRewardBoxHide = [this] { ++hideActions; };
        return settings;
    }
    // Ticks frame time of `seconds` in steps of a tenth.
    void Wait(float seconds) {
        // The small tolerance absorbs the rounding of repeated additions of 0.1: 2.8 seconds take
        // 28 ticks, not one more because the sum fell just short.
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += 0.1f) {
            engine.Tick(0.1f);
        }
    }
    bool Active() const { return popups->IsPopupActive(RewardBoxPopupSettings::kPopupKind); }

    std::vector<std::string> flown;
    int hideActions = 0;
    signals::ScopedConnection flights;
};

TEST_F(RewardBoxPopupTest, AnEmptyBoxWaitsThreeSecondsRaisesItsActionOnceAndClosesWithOk) {
    ShowPopup(Box({}));
    ASSERT_TRUE(Active());
    Wait(2.8f);
    EXPECT_TRUE(Active()) << "still open before its delay";
    EXPECT_EQ(hideActions, 0);
    // Brings the total to 3.3 seconds, past the delay; the effects must then finish before the
    // popup counts as closed.
    Wait(0.5f);
    FinishEffects();
    EXPECT_FALSE(Active());
    EXPECT_EQ(hideActions, 1);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
}

TEST_F(RewardBoxPopupTest, TheBoxPlaysTheAnimationOfItsTypeAndFliesEachAward) {
    ShowPopup(Box({30, 2}, 5));
    auto& view = dynamic_cast<RewardBoxPopupView&>(Shown(RewardBoxPopupSettings::kPopupKind));
    engine::GameObject* box = ui::FindDescendant(view.GetGameObject(), RewardBoxPopupView::kBox);
    ASSERT_NE(box, nullptr);
    // The box type is part of the animator flag's name, so type 5 sets Start_5.
    EXPECT_TRUE(box->GetComponent<engine::Animator>()->GetBool("Start_5"));
    Wait(3.2f);
    EXPECT_EQ(flown, (std::vector<std::string>{"30", "2"})) << "an award without an icon flies its count";
    EXPECT_EQ(hideActions, 1);
}

// A box closed before its delay (the manager closing every popup, say) still owes its awards: the
// hide raises the action once, and the cancelled auto-hide neither raises it again nor closes the
// next showing of the reused popup.
TEST_F(RewardBoxPopupTest, AnEarlyCloseRaisesTheActionOnceAndLeavesTheNextShowingAlone) {
    ShowPopup(Box({10}));
    // One of the three seconds has passed, so at most two of the first showing's wait are left
    // when it is closed.
    Wait(1.0f);
    popups->ForceClosePopup(RewardBoxPopupSettings::kPopupKind);
    FinishEffects();
    EXPECT_EQ(hideActions, 1);
    EXPECT_EQ(flown, std::vector<std::string>{"10"});
    ShowPopup(Box({20}));
    // Long enough for a leftover wait of the first showing to run out, yet short of the second
    // showing's own three seconds.
    Wait(2.5f);
    EXPECT_TRUE(Active()) << "the first showing's wait does not close the second";
    EXPECT_EQ(hideActions, 1);
    Wait(1.0f);
    FinishEffects();
    EXPECT_EQ(hideActions, 2);
    EXPECT_FALSE(Active());
}

}  // namespace fd::reward_box_popup_tests
