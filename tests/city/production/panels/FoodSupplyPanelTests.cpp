/*
 * Checks what the food supply panel shows and how its mediator behaves over opening, tab changes,
 * signals and closing. A test sets the state of the doubles, opens the panel, then presses a part
 * or dispatches one of the service's signals and reads the view again. Changing a double is
 * silent, so the order matters: new numbers first, then the signal that makes the panel read them.
 * The reward tips come from the thresholds given in the test class's SetUp and are looked up by
 * their percentage.
 */
#include <map>
#include <string>
#include <vector>

#include "city/production/panels/FoodSupplyPanelFixture.h"
#include "contracts/player/IPlayerExperience.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/balance/BalancePanelModel.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace food_supply_panel_tests {

Reward Coins(int amount) {
    Reward reward;
    reward.softCurrencyCount = amount;
    return reward;
}

class FoodSupplyPanelTest : public FoodSupplyPanelFixture {
protected:
    void SetUp() override {
        FoodSupplyPanelFixture::SetUp();
        // Keyed by the percentage at which each reward is reached. This follows the base SetUp,
        // which creates foodSupply, and precedes Open, so the tips are built from these three.
        foodSupply->rewards = {{30, Coins(20)}, {60, Coins(40)}, {100, Coins(50)}};
    }

    // Needs an open panel, since Panel() is used unchecked. Null means that no tip has this
    // percentage.
    const FoodSupplyRewardItem* Tip(int percent) {
        for (const FoodSupplyRewardItem* tip : Panel()->RewardItems()) {
            if (tip->PercentValue == percent) {
                return tip;
            }
        }
        return nullptr;
    }
};

TEST_F(FoodSupplyPanelTest, OpensOnTheCookingTabAndHidesTheHudUntilClosed) {
    SetBar(350, 1000);
    FoodSupplyPanelView& view = Open();
    EXPECT_EQ(Mediator().CurrentSubPanel(), &Cooking());
    EXPECT_TRUE(Cooking().IsActive);
    EXPECT_FALSE(Feeding().IsActive);
    EXPECT_FLOAT_EQ(view.ProgressBarValue(), 0.35f);
    EXPECT_EQ(view.CaloriesHintText(), "350/1000");
    // The listener records each dispatch, so comparing the whole vector also catches a signal that
    // was sent twice.
    EXPECT_EQ(hudBottomVisible, std::vector<bool>{false});
    auto& balance = Instance<BalancePanelModel>();
    EXPECT_FALSE(balance.HappinessModelActive.Value());
    EXPECT_FALSE(balance.PopulationHappinessModelActive.Value());
    // The shown tab's toggle fades out.
    EXPECT_EQ(view.TabToggles()[0].first.Get()->GetGameObject().GetComponent<ui::CanvasGroup>()->Alpha(),
              0.0f);

    ShowFeeding();
    EXPECT_EQ(Mediator().CurrentSubPanel(), &Feeding());
    EXPECT_FALSE(Cooking().IsActive);

    Close();
    EXPECT_EQ(Panel(), nullptr);
    // The mediator outlives the closed view, so its current tab must be cleared and not left
    // pointing at a controller of the old panel.
    EXPECT_EQ(Mediator().CurrentSubPanel(), nullptr);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(hudBottomVisible, (std::vector<bool>{false, true}));
    EXPECT_TRUE(balance.HappinessModelActive.Value());

    Open();
    EXPECT_EQ(Mediator().CurrentSubPanel(), &Cooking()) << "every opening starts on cooking";
    EXPECT_TRUE(Cooking().IsActive);
}

TEST_F(FoodSupplyPanelTest, WithoutTheDataTheOverlayCoversTheTabsUntilTheNextRecord) {
    // Cleared before Open, because the fixture's SetUp has set it.
    foodSupply->dataLoaded = false;
    FoodSupplyPanelView& view = Open();
    EXPECT_TRUE(ui::FindDescendant(view.GetGameObject(), FoodSupplyPanelView::kOverlay)->ActiveSelf());
    EXPECT_FALSE(ui::FindDescendant(view.GetGameObject(), FoodSupplyPanelView::kToolTipPanel)->ActiveSelf());

    foodSupply->dataLoaded = true;
    // Setting the flag reaches nobody by itself; this dispatch is what makes the open panel look
    // at it again.
    foodSupply->infoChanged.Dispatch();
    EXPECT_FALSE(ui::FindDescendant(view.GetGameObject(), FoodSupplyPanelView::kOverlay)->ActiveSelf());
    EXPECT_TRUE(ui::FindDescendant(view.GetGameObject(), FoodSupplyPanelView::kToolTipPanel)->ActiveSelf());
}

TEST_F(FoodSupplyPanelTest, ABarOfNoCapacityReadsZeroOfZero) {
    // Both the percentage and the hint have to cope with a capacity of 0, where dividing current
    // by max has no usable result.
    SetBar(0, 0);
    FoodSupplyPanelView& view = Open();
    EXPECT_EQ(Mediator().FilledPercent(), 0);
    EXPECT_EQ(view.CaloriesHintText(), "0/0");
}

// Tips at 30, 60 and 100 % with the bar at 45 %.
struct TipCase {
    // Becomes the last part of the test's name, so it must be unique among the rows and made of
    // letters, digits or underscores.
    const char* name;
    int percent;
    bool received;
    // True only for the nearest tip not yet reached: at 45 % that is 60, while 100 is neither
    // received nor approached.
    bool approaching;
    // Expected anchored position, 8 units for each percent: 30 gives 240, 60 gives 480 and 100
    // gives 800.
    float x;
};

class FoodSupplyPanelTipTest : public FoodSupplyPanelTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(FoodSupplyPanelTipTest, TheBarAtFortyFivePercentPlacesEachTipAsReachedOrToReach) {
    SetBar(450, 1000);
    Open();
    const TipCase& row = GetParam();
    const FoodSupplyRewardItem* tip = Tip(row.percent);
    // An assertion that ends the test, since the lines below dereference the tip.
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->isDisabled, row.received);
    EXPECT_EQ(tip->CheckMarkShown(), row.received);
    EXPECT_EQ(tip->ApproachShown(), row.approaching);
    EXPECT_TRUE(tip->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(tip->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition().x, row.x);
}

INSTANTIATE_TEST_SUITE_P(Tips, FoodSupplyPanelTipTest,
                         ::testing::Values(TipCase{"Thirty", 30, true, false, 240.0f},
                                           TipCase{"Sixty", 60, false, true, 480.0f},
                                           TipCase{"Hundred", 100, false, false, 800.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FoodSupplyPanelTest, AnAmountOfSixtyFiveReceivesTheSixtyTipAndPointsAtTheNext) {
    SetBar(450, 1000);
    Open();
    // Only the signal carries the new share; the double still says 450 of 1000. The 60 tip can
    // therefore be received only if the panel follows the dispatched value.
    foodSupply->amountChanged.Dispatch(0.65f);
    EXPECT_TRUE(Tip(60)->isDisabled);
    EXPECT_FALSE(Tip(100)->isDisabled);
    EXPECT_TRUE(Tip(100)->ApproachShown());
    EXPECT_EQ(Panel()->RewardItems().size(), 3u) << "the tips are made once per view";
    // The tip counts as received at once, but its check mark and the end of the approach effect
    // are looked at only after these 25 frames of animation.
    RunSeconds(2.5f);
    EXPECT_TRUE(Tip(60)->CheckMarkShown());
    EXPECT_FALSE(Tip(60)->ApproachShown()) << "the approach effect goes at the end of the animation";
}

// While the buff runs the amount is the share of its time left: a full bar still has reached the
// tip at 100 % once a second of the buff has gone.
TEST_F(FoodSupplyPanelTest, AFullBarReceivesEveryTipWhileTheBuffRunsDown) {
    SetBar(450, 1000);
    Open();
    // Fills the bar without a signal, so the next dispatch is the first the panel hears of it.
    SetBar(1000, 1000);
    // Taken alone, 0.9997 is 99.97 % and falls short of the tip at 100. The full 1000 of 1000
    // calories has to count for that tip to be received.
    foodSupply->amountChanged.Dispatch(0.9997f);
    EXPECT_TRUE(Tip(30)->isDisabled);
    EXPECT_TRUE(Tip(60)->isDisabled);
    EXPECT_TRUE(Tip(100)->isDisabled);
    // A share of 25 % lies below even the lowest tip, yet the one at 100 must stay received.
    foodSupply->amountChanged.Dispatch(0.25f);
    EXPECT_TRUE(Tip(100)->isDisabled) << "the running buff takes nothing back";
}

TEST_F(FoodSupplyPanelTest, OpeningTwiceHoldsOneAmountListenerPairAndTheMediatorsEndDropsThem) {
    // Counted before the first opening, so the checks below measure just what opening the panel
    // adds.
    const std::size_t before = foodSupply->amountChanged.ListenerCount();
    Open();
    Close();
    Open();
    // Two listeners after two openings: had the second opening added its own pair, the count would
    // be four higher than before.
    EXPECT_EQ(foodSupply->amountChanged.ListenerCount(), before + 2);
    Close();
    // Closed, the bar still follows the amount.
    foodSupply->amountChanged.Dispatch(0.25f);
    EXPECT_EQ(foodSupply->amountChanged.ListenerCount(), before + 2);

    // The mediators live on this container and not on the panel, so closing leaves the listeners
    // in place and destroying the container ends them. Two frames follow to let the destruction
    // take effect.
    engine::Destroy(&engine.FindObjectOfType<UIMediatorContainer>()->GetGameObject());
    TickUntil([] { return false; }, 2);
    EXPECT_EQ(foodSupply->amountChanged.ListenerCount(), before) << "the mediator's end removes them";
    // Nothing is expected here; the dispatch shows that no listener of the destroyed mediator is
    // still called.
    foodSupply->amountChanged.Dispatch(0.5f);
}

TEST_F(FoodSupplyPanelTest, ANewRecordReopensTheTipsAboveTheFilledShare) {
    // At 70 % the tips at 30 and 60 are received, which gives the new record something to take
    // back.
    SetBar(700, 1000);
    Open();
    ASSERT_TRUE(Tip(60)->isDisabled);
    Instance<IPlayerExperience>().LevelChanged().Dispatch(5);
    // 100 of 1000 is 10 %, below each of the three tips, so they must all be open again once
    // infoChanged is dispatched.
    SetBar(100, 1000);
    foodSupply->infoChanged.Dispatch();
    EXPECT_FALSE(Tip(30)->isDisabled);
    EXPECT_FALSE(Tip(60)->isDisabled);
    EXPECT_FALSE(Tip(60)->CheckMarkShown());
    EXPECT_EQ(Panel()->RewardItems().size(), 3u);
}

TEST_F(FoodSupplyPanelTest, WithoutAGiftThePresentRestsAndATapDoesNothing) {
    FoodSupplyPanelView& view = Open();
    engine::GameObject* present =
        ui::FindDescendant(view.GetGameObject(), FoodSupplyPanelView::kPresentButton);
    EXPECT_EQ(present->GetTransform().LocalScale().x, 1.0f);
    engine::GameObject* effects = ui::FindDescendant(view.GetGameObject(), FoodSupplyPanelView::kPresentFx);
    for (std::size_t index = 0; index < effects->ChildCount(); ++index) {
        EXPECT_FALSE(effects->GetChild(index).ActiveSelf());
    }
    // The press itself succeeds, as the button takes the click; what must not happen is that the
    // panel closes because of it.
    EXPECT_TRUE(Press(view.GetGameObject(), FoodSupplyPanelView::kPresentButton));
    EXPECT_NE(Panel(), nullptr) << "no gift anywhere: the panel stays";

    gifts->anyGift = true;
    // The stub sends nothing when its flag changes, so the test dispatches the update. withGift
    // stays null: the effect needs only the answer that some gift exists.
    gifts->GiftsUpdates().Dispatch();
    EXPECT_TRUE(effects->GetChild(0).ActiveSelf());
}

TEST_F(FoodSupplyPanelTest, TheBuffShowsItsEffectOnTheBar) {
    FoodSupplyPanelView& view = Open();
    // Looked up once and kept, since the effect is switched on and off on the same object.
    engine::GameObject* effect =
        ui::FindDescendant(view.GetGameObject(), FoodSupplyPanelView::kStatusEffectVfx);
    EXPECT_FALSE(effect->ActiveSelf());
    foodSupply->statusEffectActivated.Dispatch(true);
    EXPECT_TRUE(effect->ActiveSelf());
    foodSupply->statusEffectActivated.Dispatch(false);
    EXPECT_FALSE(effect->ActiveSelf());
}

}  // namespace food_supply_panel_tests
}  // namespace fd::test
