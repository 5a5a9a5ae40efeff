/*
 * Checks the cooking tab of the food supply panel: which recipe fills which position, what the
 * selection shows, and when a cook request goes out and locks the tab. Tests set recipes and stock
 * first, open the panel and then press its buttons by path. The service behind the fixture records
 * each cook request together with its answer, which the test calls by hand, so answer and
 * animation can finish in either order.
 */
#include <string>
#include <vector>

#include "city/production/panels/FoodSupplyPanelFixture.h"
#include "platform/ui/Button.h"
#include "player/IPlayerResources.h"
#include "trade/ProductItemView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace food_supply_cooking_tests {

// The two ids do different work: the recipe id goes out with a cook request, while the meal id
// finds the calories and the position. Ingredients are pairs of product id and count, by default 2
// of product 1.
FoodSupplyProductRecipe Recipe(int recipeId, int mealId, std::vector<ProductData> ingredients = {{1, 2}}) {
    FoodSupplyProductRecipe recipe;
    recipe.RecipeId = recipeId;
    recipe.Id = mealId;
    recipe.Products = std::move(ingredients);
    return recipe;
}

class FoodSupplyCookingTest : public FoodSupplyPanelFixture {
protected:
    void SetUp() override {
        FoodSupplyPanelFixture::SetUp();
        // Each entry is a meal id, its calories and its position counted from 1. Meals 22 and 24
        // share position 3, which the case about a shared position relies on.
        SetMeals({{20, 40, 1}, {21, 50, 2}, {22, 80, 3}, {24, 60, 3}, {25, 90, 4}});
    }

    std::vector<FoodSupplyCookingItemView*> Items() { return Cooking().SubPanelView()->OrderItems(); }
    // Reads the container inside each item and not the item's own object, so a position without a
    // recipe still has its entry in the result.
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (FoodSupplyCookingItemView* item : Items()) {
            shown.push_back(ui::FindDescendant(item->GetGameObject(), FoodSupplyCookingItemView::kContainer)
                                ->ActiveSelf());
        }
        return shown;
    }
    bool Interactable(FoodSupplyCookingItemView& item) {
        return ui::FindDescendant(item.GetGameObject(), FoodSupplyCookingItemView::kSelectButton)
            ->GetComponent<ui::Button>()
            ->IsInteractable();
    }
};

// Which recipe takes which meal position (the meal's cooking position).
struct PositionCase {
    // Names the case in the test output. The vectors below have one entry for each of the four
    // positions, in order.
    const char* name;
    std::vector<FoodSupplyProductRecipe> recipes;
    std::vector<bool> shown;
    std::vector<int> recipeAt;  // 0 where none
};

class FoodSupplyCookingPositionTest : public FoodSupplyCookingTest,
                                      public ::testing::WithParamInterface<PositionCase> {};

TEST_P(FoodSupplyCookingPositionTest, EachPositionShowsTheFirstRecipeOfItsMeal) {
    foodSupply->recipes = GetParam().recipes;
    Open();
    EXPECT_EQ(Shown(), GetParam().shown);
    std::vector<int> recipeAt;
    for (FoodSupplyCookingItemView* item : Items()) {
        // A position without a recipe holds an empty optional, turned into 0 here so that it can
        // be compared with the table.
        const auto& recipe = item->Model().ResultProductRecipe();
        recipeAt.push_back(recipe.has_value() ? recipe->RecipeId : 0);
    }
    EXPECT_EQ(recipeAt, GetParam().recipeAt);
}

// For the shared position recipe 4 (meal 24) is listed before recipe 3 (meal 22), both at position
// 3, so 4 stays and 3 is dropped. Meal 99 is not configured, so recipe 7 takes no position while
// recipe 5 still reaches the fourth.
INSTANTIATE_TEST_SUITE_P(Positions, FoodSupplyCookingPositionTest,
                         ::testing::Values(PositionCase{"FirstAndThird",
                                                        {Recipe(1, 20), Recipe(3, 22)},
                                                        {true, false, true, false},
                                                        {1, 0, 3, 0}},
                                           PositionCase{"SharedPositionKeepsTheFirst",
                                                        {Recipe(4, 24), Recipe(3, 22)},
                                                        {false, false, true, false},
                                                        {0, 0, 4, 0}},
                                           PositionCase{"MealMissingFromTheConfiguration",
                                                        {Recipe(7, 99), Recipe(5, 25)},
                                                        {false, false, false, true},
                                                        {0, 0, 0, 5}},
                                           PositionCase{
                                               "None", {}, {false, false, false, false}, {0, 0, 0, 0}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Meals 21 and 22 fill positions 2 and 3, so the default selection is index 1, the first one shown
// and not the first of the list.
TEST_F(FoodSupplyCookingTest, TheFirstShownPositionIsSelectedAndARefreshKeepsThePlayersChoice) {
    foodSupply->recipes = {Recipe(2, 21, {{1, 1}, {2, 1}, {7, 3}}), Recipe(3, 22)};
    SetProducts({{1, 5}, {7, 1}});
    Open();
    // Compares addresses: the selection points at the item's own model and is not a copy of it.
    ASSERT_EQ(Cooking().SelectedItemModel(), &Items()[1]->Model());
    EXPECT_TRUE(Items()[1]->Model().IsSelected.Value());
    EXPECT_EQ(Cooking().SubPanelView()->CaloriesText(), "50 kcal");
    // Three ingredients on four cards: the last card is off with zeros.
    const std::vector<ProductItemView*> cards = Cooking().SubPanelView()->SelectedOrderProductItems();
    ASSERT_EQ(cards.size(), 4u);
    // The text is held/required: 5 of product 1 against 1, none of product 2 against 1, and 1 of
    // product 7 against 3.
    EXPECT_EQ(cards[0]->CounterText(), "5/1");
    EXPECT_EQ(cards[1]->CounterText(), "0/1");
    EXPECT_EQ(cards[2]->CounterText(), "1/3");
    EXPECT_FALSE(cards[3]->Model().IsActiveProperty.Value());
    EXPECT_EQ(cards[3]->Model().RequiredCount(), 0);
    EXPECT_EQ(cards[3]->Model().RequiredIdProperty.Value(), 0);

    ASSERT_TRUE(Press(Items()[2]->GetGameObject(), FoodSupplyCookingItemView::kSelectButton));
    EXPECT_EQ(Cooking().SelectedItemModel(), &Items()[2]->Model());
    EXPECT_FALSE(Items()[1]->Model().IsSelected.Value());
    EXPECT_EQ(Cooking().SubPanelView()->CaloriesText(), "80 kcal");
    // A selection made anew would fall back to index 1, so staying at index 2 shows that the
    // player's choice survived.
    foodSupply->infoChanged.Dispatch();
    EXPECT_EQ(Cooking().SelectedItemModel(), &Items()[2]->Model()) << "a refresh keeps the selection";
}

// The lock has several ends to wait for. Here the answer comes last, and the tab must open as soon
// as it arrives, without another frame.
TEST_F(FoodSupplyCookingTest, CookSendsTheRecipeAndLocksUntilTheAnswerTheFillAndTheEffect) {
    foodSupply->recipes = {Recipe(1, 20, {{1, 2}})};
    SetProducts({{1, 5}});
    FoodSupplyPanelView& view = Open();
    FoodSupplyCookingSubPanelView& panel = *Cooking().SubPanelView();
    ASSERT_TRUE(Press(view.GetGameObject(), "CookingPanel/CookButton"));
    ASSERT_EQ(foodSupply->cooks.size(), 1u);
    // This is the recipe id 1, not the meal id 20.
    EXPECT_EQ(foodSupply->cooks[0].id, 1);
    EXPECT_EQ(foodSupply->cooks[0].buildingId, 205);
    EXPECT_TRUE(Cooking().IsCooking());
    EXPECT_TRUE(panel.CookingInProgressShown());
    EXPECT_EQ(panel.CookButtonTerm(), FoodSupplyCookingPanelController::kCookingTerm);
    EXPECT_FALSE(panel.CookFoodButton()->IsInteractable());
    EXPECT_FALSE(Interactable(*Items()[0]));
    // The press is carried out first whatever its result. The check fails just when the press went
    // through and a second request was recorded, so a press refused by the disabled button is fine
    // too.
    EXPECT_FALSE(Press(view.GetGameObject(), "CookingPanel/CookButton") && foodSupply->cooks.size() > 1)
        << "a locked tab sends nothing more";

    RunSeconds(2.0f);
    EXPECT_TRUE(Cooking().IsCooking()) << "the fill and the effect have ended, the answer has not";
    foodSupply->cooks[0].answer();
    EXPECT_FALSE(Cooking().IsCooking());
    EXPECT_FALSE(panel.CookingInProgressShown());
    EXPECT_EQ(panel.CookButtonTerm(), FoodSupplyCookingPanelController::kCookTerm);
    EXPECT_TRUE(panel.CookFoodButton()->IsInteractable());
    EXPECT_TRUE(Interactable(*Items()[0]));
}

TEST_F(FoodSupplyCookingTest, AnEarlyAnswerStillWaitsForTheFill) {
    foodSupply->recipes = {Recipe(1, 20, {{1, 2}})};
    SetProducts({{1, 5}});
    FoodSupplyPanelView& view = Open();
    ASSERT_TRUE(Press(view.GetGameObject(), "CookingPanel/CookButton"));
    // The answer arrives before time moves. At 0.5 s the tab is still locked, and after 2 s in
    // total it must be free.
    foodSupply->cooks.at(0).answer();
    RunSeconds(0.5f);
    EXPECT_TRUE(Cooking().IsCooking());
    RunSeconds(1.5f);
    EXPECT_FALSE(Cooking().IsCooking());
}

TEST_F(FoodSupplyCookingTest, MissingIngredientsSendNothing) {
    // Product 1 is covered with 5 against 2 but product 2 is absent, and one missing ingredient is
    // enough to stop the request. The press itself succeeds, so the refusal comes from the tab and
    // not from a disabled button.
    foodSupply->recipes = {Recipe(1, 20, {{1, 2}, {2, 1}})};
    SetProducts({{1, 5}});
    FoodSupplyPanelView& view = Open();
    ASSERT_TRUE(Press(view.GetGameObject(), "CookingPanel/CookButton"));
    EXPECT_TRUE(foodSupply->cooks.empty());
    EXPECT_FALSE(Cooking().IsCooking());
}

}  // namespace food_supply_cooking_tests
}  // namespace fd::test
