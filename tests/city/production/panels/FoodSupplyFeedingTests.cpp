/*
 * Checks the feeding tab: loading meals into slots, the forecast of the bar, feeding with and
 * without a surplus, and unlocking slots for premium currency. Tests set stock, slots and bar
 * before opening the tab, because the panel is built from them, then load meals and press buttons.
 * The service behind the fixture records feeds and unlocks with their answers. A test first
 * changes the bar or slot as the service would and then calls the answer, so the tab finds the new
 * state when it refreshes.
 */
#include <string>
#include <utility>
#include <vector>

#include "city/production/panels/FoodSupplyPanelFixture.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "player/IPlayerResources.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/ConfirmPopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace food_supply_feeding_tests {

using Products = std::vector<std::pair<int, int>>;

class FoodSupplyFeedingTest : public FoodSupplyPanelFixture {
protected:
    void SetUp() override {
        FoodSupplyPanelFixture::SetUp();
        // Meal id, calories and cooking position. Meals 24 and 25 have equal calories, which the
        // offer order case needs.
        SetMeals({{20, 300, 1}, {21, 600, 2}, {22, 50, 3}, {24, 30, 4}, {25, 30, 4}});
        // Time multiplier and unlock price. A price of 0 means open from the start, so slots 1 and
        // 2 are open while 3 and 4 cost 5 and 8.
        SetSlots({{1.0f, 0}, {1.5f, 0}, {2.0f, 5}, {2.5f, 8}});
    }

    FoodSupplyFeedingPanelView& View() { return *Feeding().PanelView(); }
    // Counts from 0, whereas the service numbers slots from 1: Slot(2) is slot 3 in a request. An
    // index beyond the views throws.
    FoodSupplyFeedingItemModel& Slot(int index) {
        return View().FeedingItemViews().at(static_cast<std::size_t>(index))->Model();
    }
    void OpenFeeding() {
        Open();
        ShowFeeding();
    }
};

// A slot can be loaded once the one before it holds a meal, and of the locked slots just the first
// can be bought. With slots 3 and 4 locked, slot 3 shows its price and slot 4 stays behind the
// locked picture.
TEST_F(FoodSupplyFeedingTest, SlotsOpenForLoadingOneAfterTheOtherAndOnlyTheFirstLockedOneForUnlocking) {
    SetProducts({{20, 2}});
    OpenFeeding();
    EXPECT_TRUE(Slot(0).AvailableToLoad.Value());
    EXPECT_FALSE(Slot(1).AvailableToLoad.Value());
    // Comparing the four flags together shows that no second slot offers itself for unlocking.
    EXPECT_EQ(std::vector<bool>({Slot(0).AvailableToUnlock.Value(), Slot(1).AvailableToUnlock.Value(),
                                 Slot(2).AvailableToUnlock.Value(), Slot(3).AvailableToUnlock.Value()}),
              (std::vector<bool>{false, false, true, false}));
    FoodSupplyFeedingItemView& third = *View().FeedingItemViews()[2];
    EXPECT_TRUE(ui::FindDescendant(third.GetGameObject(), FoodSupplyFeedingItemView::kAvailableToUnlockPanel)
                    ->ActiveSelf());
    EXPECT_FALSE(
        ui::FindDescendant(third.GetGameObject(), FoodSupplyFeedingItemView::kLockedSlotPanel)->ActiveSelf());
    EXPECT_EQ(third.Text(FoodSupplyFeedingItemView::kPriceText), "5");
    // The multiplier 2.0 is written without decimals, after an x made smaller by a size tag.
    EXPECT_EQ(third.Text(FoodSupplyFeedingItemView::kTimeMultiplierText), "<size=32>x</size>2");
    FoodSupplyFeedingItemView& fourth = *View().FeedingItemViews()[3];
    EXPECT_TRUE(ui::FindDescendant(fourth.GetGameObject(), FoodSupplyFeedingItemView::kLockedSlotPanel)
                    ->ActiveSelf());

    LoadMeal(0, 20);
    EXPECT_TRUE(Slot(1).AvailableToLoad.Value());
    // Two units of meal 20 are in stock, one for each of the two loads, so both can succeed.
    LoadMeal(1, 20);
    EXPECT_TRUE(Slot(2).AvailableToLoad.Value())
        << "a locked slot after a loaded one only changes its picture";
    EXPECT_FALSE(View().FeedingItemViews()[2]->EmptySlotGrayscale());
}

// The forecast of the loaded meals: the bar it would reach and the coins beyond it.
struct ForecastCase {
    // The expected bar is a fraction of its top, from 0 to 1. The coin text is compared just when
    // coins are expected, so the other rows leave it empty.
    const char* name;
    std::vector<int> meals;  // loaded into slots 1, 2, ...
    int current;
    float coinsPerCalorie;
    float expected;
    bool coinsShown;
    std::string coins;
};

class FoodSupplyForecastTest : public FoodSupplyFeedingTest,
                               public ::testing::WithParamInterface<ForecastCase> {};

// The loaded calories are summed, multiplied by the multiplier of the slot loaded last and added
// to the bar. The result is capped at the top, and what lies beyond it pays coins at the given
// rate.
TEST_P(FoodSupplyForecastTest, TheLoadedMealsMoveTheExpectedBarByTheLastSlotsMultiplier) {
    const ForecastCase& row = GetParam();
    SetProducts({{20, 3}, {21, 3}});
    // Takes the current value, the top and the coins paid for one surplus calorie.
    SetBar(row.current, 1000, row.coinsPerCalorie);
    OpenFeeding();
    // Slots are filled from the first one on, as a later slot opens for loading after the one
    // before it.
    for (std::size_t index = 0; index < row.meals.size(); ++index) {
        LoadMeal(static_cast<int>(index), row.meals[index]);
    }
    EXPECT_NEAR(View().ExpectedProgress(), row.expected, 1e-4f);
    EXPECT_EQ(View().AdditionalCoinsShown(), row.coinsShown);
    if (row.coinsShown) {
        EXPECT_EQ(View().AdditionalCoinsText(), row.coins);
    }
}

// SurplusPaysCoins: 600 x 1.5 = 900 over 500 makes 1400, and 400 beyond the top at 0.25 pays 100.
// LastSlotsMultiplierOnly: 900 x 1.5 = 1350, and 350 at 0.5 pays 175; a multiplier for each slot
// separately would give 1200 and 100 coins. With nothing loaded the forecast is 0, although the
// bar stands at 200.
INSTANTIATE_TEST_SUITE_P(Forecasts, FoodSupplyForecastTest,
                         ::testing::Values(
                             // 300 calories in slot 2 (x1.5) over 200 of 1000: 650.
                             ForecastCase{"NothingLoaded", {}, 200, 0.25f, 0.0f, false, ""},
                             ForecastCase{"OneMealFirstSlot", {20}, 200, 0.25f, 0.5f, false, ""},
                             ForecastCase{"SurplusPaysCoins", {20, 20}, 500, 0.25f, 1.0f, true, "+100"},
                             ForecastCase{"LastSlotsMultiplierOnly", {20, 21}, 0, 0.5f, 1.0f, true, "+175"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FoodSupplyFeedingTest, ThreeHundredCaloriesLastInTheSecondSlotForecastSixtyFivePercent) {
    SetProducts({{20, 1}, {22, 1}});
    // Meal 22 now has no calories, so it fills the first slot without adding anything. That opens
    // the second slot, where 300 x 1.5 = 450 over 200 gives 650 of 1000.
    SetMeals({{20, 300, 1}, {22, 0, 3}});
    SetBar(200, 1000, 0.25f);
    OpenFeeding();
    LoadMeal(0, 22);
    LoadMeal(1, 20);
    EXPECT_NEAR(View().ExpectedProgress(), 0.65f, 1e-4f);
    EXPECT_FALSE(View().AdditionalCoinsShown());
}

// Meals offered by the selection: those of the warehouse, less what the slots hold, fewest calories
// first.
struct OfferCase {
    // Products are pairs of id and count kept in a vector, so the comparison covers the order of
    // the offers as well.
    const char* name;
    Products warehouse;
    std::vector<int> loaded;
    Products offered;
};

class FoodSupplyOfferTest : public FoodSupplyFeedingTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FoodSupplyOfferTest, TheSelectionOffersWhatTheSlotsDoNotHold) {
    SetProducts(GetParam().warehouse);
    OpenFeeding();
    for (std::size_t index = 0; index < GetParam().loaded.size(); ++index) {
        LoadMeal(static_cast<int>(index), GetParam().loaded[index]);
    }
    // The warehouse itself is not reduced by loading; the difference is worked out when the offers
    // are asked for.
    EXPECT_EQ(Feeding().GetProductsToShow(), GetParam().offered);
}

// Three units less two loaded leave one. Two less two remove the meal from the list instead of
// offering it with a count of 0. Meals 24 and 25 tie at 30 calories and keep their warehouse
// order, ahead of 22 with 50. Product 1 is no meal and is left out.
INSTANTIATE_TEST_SUITE_P(Offers, FoodSupplyOfferTest,
                         ::testing::Values(OfferCase{"ThreeUnitsTwoLoaded", {{20, 3}}, {20, 20}, {{20, 1}}},
                                           OfferCase{"TwoUnitsTwoLoaded", {{20, 2}}, {20, 20}, {}},
                                           OfferCase{"FewestCaloriesFirstEqualsInWarehouseOrder",
                                                     {{22, 1}, {24, 1}, {25, 1}},
                                                     {},
                                                     {{24, 1}, {25, 1}, {22, 1}}},
                                           OfferCase{"OnlyMeals", {{1, 5}, {20, 1}}, {}, {{20, 1}}},
                                           OfferCase{"NoMeal", {{1, 5}}, {}, {}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Replacing a meal takes its calories off before the new ones are added: 900 - 300 + 600 = 1200.
TEST_F(FoodSupplyFeedingTest, ReloadingASlotChangesTheCaloriesByTheDifferenceAndTakesItsMultiplier) {
    SetProducts({{20, 1}, {21, 2}});
    OpenFeeding();
    LoadMeal(0, 20);
    LoadMeal(1, 21);
    EXPECT_FLOAT_EQ(Feeding().LoadedProductsCalories(), 900.0f);
    LoadMeal(0, 21);
    EXPECT_FLOAT_EQ(Feeding().LoadedProductsCalories(), 1200.0f);
    // Slot 1 was loaded last, so its 1.0 applies although slot 2 with 1.5 still holds a meal.
    EXPECT_FLOAT_EQ(Feeding().ActualCaloriesMultiplier(), 1.0f);
}

TEST_F(FoodSupplyFeedingTest, FeedWithoutASurplusSendsTheSlotsAndWaitsForTheAnswerAndTheFill) {
    SetProducts({{20, 2}});
    SetBar(0, 1000, 0.5f);
    OpenFeeding();
    LoadMeal(0, 20);
    LoadMeal(1, 20);
    ASSERT_TRUE(Press(View().GetGameObject(), FoodSupplyFeedingPanelView::kFeedButton));
    EXPECT_FALSE(popups->IsPopupActive(ConfirmPopupSettings::kPopupKind)) << "750 of 1000 asks nothing";
    ASSERT_EQ(foodSupply->feeds.size(), 1u);
    // The request pairs the slot number, counted from 1, with the meal id.
    EXPECT_EQ(foodSupply->feeds[0].first, (IFoodSupplyService::SlotMeals{{1, 20}, {2, 20}}));
    // From here the tab waits for two things, the service's answer and the fill of the bar; the
    // slots stay locked until both are done.
    EXPECT_TRUE(Feeding().IsAnimating());
    EXPECT_FALSE(Slot(0).LoadedProduct().has_value()) << "the slots empty as the meals go";
    EXPECT_FALSE(Slot(0).Interactable.Value());
    EXPECT_TRUE(View().FeedingInProgressShown());
    EXPECT_FLOAT_EQ(View().ExpectedProgress(), 0.0f);

    const int soft = resources->SoftCurrency();
    // The new bar is set before the answer is called, since the answer is what makes the tab read
    // it.
    SetBar(750, 1000, 0.5f);
    foodSupply->feeds[0].second();
    EXPECT_TRUE(Feeding().IsAnimating()) << "the fill runs 1.5 s";
    RunSeconds(2.0f);
    EXPECT_FALSE(Feeding().IsAnimating());
    EXPECT_TRUE(Slot(0).Interactable.Value());
    EXPECT_TRUE(View().FeedingAvailableShown());
    EXPECT_EQ(resources->SoftCurrency(), soft) << "a bar not full pays nothing";
}

// Feed with the loaded calories beyond the bar asks first; the answer of a full bar pays the
// surplus of the new bar.
struct SurplusCase {
    // The answer is the result the popup closes with, and the flag says whether a feed must
    // follow.
    const char* name;
    PopupResult answer;
    bool fed;
};

class FoodSupplySurplusTest : public FoodSupplyFeedingTest,
                              public ::testing::WithParamInterface<SurplusCase> {};

// The forecast is 500 + 600 x 1.5 = 1400 against a top of 1000, and 400 beyond it at 0.25 makes
// the 100 coins named in the message. Nothing may be sent while the popup is open.
TEST_P(FoodSupplySurplusTest, ASurplusIsConfirmedByThePopupBeforeFeeding) {
    SetProducts({{20, 2}});
    SetBar(500, 1000, 0.25f);
    OpenFeeding();
    LoadMeal(0, 20);
    LoadMeal(1, 20);
    ASSERT_TRUE(Press(View().GetGameObject(), FoodSupplyFeedingPanelView::kFeedButton));
    BasePopupView& confirm = Shown(ConfirmPopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(confirm, ConfirmPopupView::kMessage), "The surplus pays 100 coins");
    EXPECT_TRUE(foodSupply->feeds.empty());
    // The result is set before Hide, as closing hands it on; the effects must finish before the
    // outcome can be checked.
    confirm.CurrentPopupResult = GetParam().answer;
    confirm.Hide();
    FinishEffects();
    ASSERT_EQ(foodSupply->feeds.size(), GetParam().fed ? 1u : 0u);
    if (!GetParam().fed) {
        // A refusal keeps the meals in their slots, so the player can change them or press again.
        EXPECT_TRUE(Slot(0).LoadedProduct().has_value());
        return;
    }
    const int soft = resources->SoftCurrency();
    SetBar(1400, 1000, 0.25f);
    foodSupply->feeds[0].second();
    // The coins come from the bar in the answer, 400 beyond the top at 0.25, and are there at
    // once: no time runs between the answer and this check.
    EXPECT_EQ(resources->SoftCurrency(), soft + 100);
}

// A popup that is merely hidden counts as a refusal, just like Cancel.
INSTANTIATE_TEST_SUITE_P(Answers, FoodSupplySurplusTest,
                         ::testing::Values(SurplusCase{"Ok", PopupResult::Ok, true},
                                           SurplusCase{"Cancel", PopupResult::Cancel, false},
                                           SurplusCase{"Hide", PopupResult::Hide, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The boundary case: 700 + 300 x 1.0 is exactly 1000. Nothing lies beyond the top, so no popup
// appears and the feed goes out at once.
TEST_F(FoodSupplyFeedingTest, ASumEqualToTheTopFeedsWithoutAsking) {
    SetProducts({{20, 1}});
    SetBar(700, 1000, 0.25f);
    OpenFeeding();
    LoadMeal(0, 20);
    ASSERT_TRUE(Press(View().GetGameObject(), FoodSupplyFeedingPanelView::kFeedButton));
    EXPECT_FALSE(popups->IsPopupActive(ConfirmPopupSettings::kPopupKind));
    EXPECT_EQ(foodSupply->feeds.size(), 1u);
}

// Feed pressed without anything to feed.
struct IdleFeedCase {
    const char* name;
    int current;
    bool hint;
};

class FoodSupplyIdleFeedTest : public FoodSupplyFeedingTest,
                               public ::testing::WithParamInterface<IdleFeedCase> {};

// With empty slots the press sends nothing in either case. An unfilled bar explains itself with a
// hint, while a bar already at its top stays silent.
TEST_P(FoodSupplyIdleFeedTest, FeedWithNothingToFeedSendsNothing) {
    SetBar(GetParam().current, 1000);
    OpenFeeding();
    ASSERT_TRUE(Press(View().GetGameObject(), FoodSupplyFeedingPanelView::kFeedButton));
    EXPECT_TRUE(foodSupply->feeds.empty());
    EXPECT_EQ(View().HintShown(), GetParam().hint);
    if (GetParam().hint) {
        // Asserted first because reading the message from an empty optional would be undefined.
        ASSERT_TRUE(View().Hint().has_value());
        EXPECT_EQ(View().Hint()->Message, "Load a meal first");
        EXPECT_FALSE(View().Hint()->ShowOnlySimpleTool);
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, FoodSupplyIdleFeedTest,
                         ::testing::Values(IdleFeedCase{"EmptySlots", 100, true},
                                           IdleFeedCase{"FullBarOutsideAFeeding", 1000, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Loading only sets a meal aside. Leaving for the cooking tab empties the slots and resets the
// calories and the forecast, and the stock still counts 1 because nothing was ever taken from it.
TEST_F(FoodSupplyFeedingTest, HidingTheTabUnloadsTheSlots) {
    SetProducts({{20, 1}});
    OpenFeeding();
    LoadMeal(0, 20);
    ASSERT_TRUE(Press(Panel()->GetGameObject(), FoodSupplyPanelView::kCookingTab));
    EXPECT_FALSE(Slot(0).LoadedProduct().has_value());
    EXPECT_FLOAT_EQ(Feeding().LoadedProductsCalories(), 0.0f);
    EXPECT_FLOAT_EQ(View().ExpectedProgress(), 0.0f);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(20)), 1) << "loading took nothing";
}

TEST_F(FoodSupplyFeedingTest, FewerSlotsThanViewsHideTheRest) {
    // Replaces the four slots of SetUp with two before the tab opens; the views at index 2 and 3
    // then have no slot to show.
    SetSlots({{1.0f, 0}, {1.5f, 0}});
    OpenFeeding();
    EXPECT_TRUE(View().FeedingItemViews()[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(View().FeedingItemViews()[2]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(View().FeedingItemViews()[3]->GetGameObject().ActiveSelf());
}

// The unlock of the first locked slot through the premium popup, however the popup closes.
struct UnlockCase {
    // The flag says whether an unlock request must follow the given popup result.
    const char* name;
    PopupResult answer;
    bool sent;
};

class FoodSupplyUnlockTest : public FoodSupplyFeedingTest,
                             public ::testing::WithParamInterface<UnlockCase> {};

// The tap locks slot buying while the popup is open. Ok keeps the lock until the service answers,
// the other results release it at once, and in each case a later tap must open the popup again.
TEST_P(FoodSupplyUnlockTest, OnlyOkUnlocksAndEveryOtherCloseLetsTheNextTapAskAgain) {
    OpenFeeding();
    FoodSupplyFeedingItemView& third = *View().FeedingItemViews()[2];
    ASSERT_TRUE(Press(third.GetGameObject(), FoodSupplyFeedingItemView::kUnlockButton));
    EXPECT_TRUE(Feeding().IsSlotBuyingLocked());
    BasePopupView& premium = Shown(PurchaseByPremiumPopupSettings::kPopupKind);
    premium.CurrentPopupResult = GetParam().answer;
    premium.Hide();
    FinishEffects();
    ASSERT_EQ(foodSupply->unlocks.size(), GetParam().sent ? 1u : 0u);
    if (GetParam().sent) {
        // The view at index 2 is slot number 3 in the request.
        EXPECT_EQ(foodSupply->unlocks[0].id, 3);
        EXPECT_EQ(foodSupply->unlocks[0].buildingId, 205);
        EXPECT_TRUE(Feeding().IsSlotBuyingLocked()) << "until the answer";
        // The service's slot is opened before the answer is called, so the refresh finds slot 3
        // bought and moves the offer on to slot 4.
        foodSupply->slots[2].IsLocked = false;
        foodSupply->unlocks[0].answer();
        EXPECT_FALSE(Slot(2).AvailableToUnlock.Value());
        EXPECT_TRUE(Slot(3).AvailableToUnlock.Value()) << "the next locked slot is the first now";
    }
    EXPECT_FALSE(Feeding().IsSlotBuyingLocked());
    // After a purchase the slot on offer is the fourth; after a refusal it is still the third.
    ASSERT_TRUE(Press(View().FeedingItemViews()[GetParam().sent ? 3 : 2]->GetGameObject(),
                      FoodSupplyFeedingItemView::kUnlockButton));
    EXPECT_TRUE(popups->IsPopupActive(PurchaseByPremiumPopupSettings::kPopupKind))
        << "a second tap asks again";
}

INSTANTIATE_TEST_SUITE_P(Answers, FoodSupplyUnlockTest,
                         ::testing::Values(UnlockCase{"Ok", PopupResult::Ok, true},
                                           UnlockCase{"Cancel", PopupResult::Cancel, false},
                                           UnlockCase{"Hide", PopupResult::Hide, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The price is checked before the popup opens: at 500 the tap brings up no purchase popup and no
// request. The buying lock must be free afterwards, or later taps would be ignored.
TEST_F(FoodSupplyFeedingTest, AnUnlockThePlayerCannotPaySendsNothingAndFreesTheTap) {
    SetSlots({{1.0f, 0}, {1.5f, 0}, {2.0f, 500}, {2.5f, 800}});
    OpenFeeding();
    ASSERT_TRUE(
        Press(View().FeedingItemViews()[2]->GetGameObject(), FoodSupplyFeedingItemView::kUnlockButton));
    EXPECT_FALSE(popups->IsPopupActive(PurchaseByPremiumPopupSettings::kPopupKind));
    EXPECT_TRUE(foodSupply->unlocks.empty());
    EXPECT_FALSE(Feeding().IsSlotBuyingLocked());
}

}  // namespace food_supply_feeding_tests
}  // namespace fd::test
