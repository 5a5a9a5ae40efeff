#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FoodSupplyGameFixture.h"
#include "city/production/FoodSupplyService.h"
#include "city/production/panels/FoodSupplyCookingPanel.h"
#include "city/production/panels/FoodSupplyFeedingPanel.h"
#include "city/production/panels/FoodSupplyPanelView.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "contracts/ui/popups/WarehouseSelectionPopupSettings.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/HudRewardsTooltip.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/ConfirmPopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "ui/popups/WarehouseSelectionPopupView.h"
#include "ui/popups/WarehouseSelectionProductView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

#include <gtest/gtest.h>

namespace fd::test::food_supply_panel_game_tests {

using fd::testing::Parameter;
using fd::testing::WholeGame;

using namespace fd::test::food_supply;

// The food supply's whole start with the panels that open once the game is ready gone, and the
// food supply building at hand; waits move the clock a frame's time per frame.
class FoodSupplyPanelGameTest : public FoodSupplyGameFixture {
public:
    FoodSupplyPanelGameTest() : FoodSupplyGameFixture(1.0f / 60.0f) {}

    void SetUp() override {
        FoodSupplyGameFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The panels that open once the game is ready go first.
        game->RunFrames(120);
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        building = std::dynamic_pointer_cast<IMapBuilding>(town->GetMapObject(Id_IMapObject(kFoodSupply)));
        ASSERT_NE(building, nullptr);
    }

    // The cooking hint done, as the hint tutorial will tell: the next load asks for the normal data.
    void CompleteCookingHint() {
        game->Get<IHintTutorial>()->UpdateStepsStatus({{HintType::CookFoodSupplyHint, true}});
        game->Get<IPlayerExperience>()->LevelChanged().Dispatch(2);
        ASSERT_TRUE(WaitFor([this] { return foodSupply->GetRecipesData().size() == 3u; }));
    }

    FoodSupplyPanelView* Open() {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IFoodSupplyPanelView), std::any(building));
        game->RunFrames(2);
        return Panel();
    }
    FoodSupplyPanelView* Panel() const {
        return dynamic_cast<FoodSupplyPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IFoodSupplyPanelView)));
    }
    template <typename T>
    T& Tab(std::string_view name) {
        return *ui::FindDescendant(Panel()->GetGameObject(), name)->GetComponent<T>();
    }
    FoodSupplyCookingPanelController& Cooking() {
        return Tab<FoodSupplyCookingPanelController>(FoodSupplyPanelView::kCookingPanel);
    }
    FoodSupplyFeedingPanelController& Feeding() {
        return Tab<FoodSupplyFeedingPanelController>(FoodSupplyPanelView::kFeedingPanel);
    }

    // What a press at the centre of the slot's select button reaches.
    std::string Hit(FoodSupplyFeedingItemView& slot) {
        engine::GameObject* target =
            ui::FindDescendant(slot.GetGameObject(), FoodSupplyFeedingItemView::kSelectButton);
        engine::GameObject* hit = game->Platform().Events().RaycastTop(
            target->GetComponent<ui::RectTransform>()->ScreenRect().Center());
        return hit != nullptr ? hit->Name() + " under " + (hit->Parent() ? hit->Parent()->Name() : "")
                              : "nothing";
    }
    int Count(int product) const { return resources->GetProductCount(Id<Product>(product)); }

    // Cooks soups through the service, each up to its answer.
    void CookSoups(int count, int recipeId) {
        for (int soup = 0; soup < count; ++soup) {
            bool done = false;
            foodSupply->CookFoodSupplyProduct(kFoodSupply, recipeId, [&done] { done = true; });
            ASSERT_TRUE(WaitFor([&done] { return done; }));
        }
    }

    // Taps the feeding slot and picks the meal in the selection popup, pressing as a finger would.
    void LoadMeal(int slotIndex, int productId) {
        FoodSupplyFeedingItemView* slot =
            Feeding().PanelView()->FeedingItemViews().at(static_cast<std::size_t>(slotIndex));
        ASSERT_TRUE(game->Press(slot->GetGameObject(), FoodSupplyFeedingItemView::kSelectButton))
            << Hit(*slot);
        auto* popup = game->Find<WarehouseSelectionPopupView>();
        ASSERT_NE(popup, nullptr);
        game->RunFrames(30);
        WarehouseSelectionProductView* card = nullptr;
        for (WarehouseSelectionProductView* shown : popup->VisibleProductViews()) {
            if (shown->Model().ProductId.Value() == productId) {
                card = shown;
            }
        }
        ASSERT_NE(card, nullptr) << "the meal is offered";
        ASSERT_TRUE(game->Press(card->GetGameObject(), WarehouseSelectionProductView::kSelectButton));
        ASSERT_TRUE(game->Press(popup->GetGameObject(), WarehouseSelectionPopupView::kConfirmButton));
        // Until its fade-out has ended, the popup still takes the presses.
        ASSERT_TRUE(
            game->RunUntil([this] { return game->Find<WarehouseSelectionPopupView>() == nullptr; }, 300));
        game->RunFrames(2);
    }

    std::shared_ptr<IMapBuilding> building;
};

// Nothing loads the hint tutorial's state, so the game stays in the cooking hint: the panel shows
// the tutorial recipe, and Cook sends the tutorial cooking.
TEST_F(FoodSupplyPanelGameTest, InTheCookingHintThePanelCooksTheTutorialRecipe) {
    FoodSupplyPanelView* panel = Open();
    ASSERT_NE(panel, nullptr) << "the game maps the panel and its template";
    EXPECT_TRUE(Cooking().IsActive) << "it opens on cooking";
    ASSERT_NE(Cooking().SelectedItemModel(), nullptr);
    ASSERT_TRUE(Cooking().SelectedItemModel()->ResultProductRecipe().has_value());
    EXPECT_EQ(Cooking().SelectedItemModel()->ResultProductRecipe()->RecipeId, 10);
    EXPECT_EQ(Panel()->CaloriesHintText(), "0/100");

    const int wheat = Count(kWheat);
    ASSERT_TRUE(game->Press(panel->GetGameObject(), "CookingPanel/CookButton"));
    ASSERT_TRUE(WaitFor([this] { return !Cooking().IsCooking(); }, 600));
    const auto cooking = game->RequestsTo("GET", "/v1/tutorial/food-supply/cooking");
    ASSERT_EQ(cooking.size(), 1u);
    EXPECT_EQ(Parameter(cooking[0], "recipe_id"), "10");
    EXPECT_EQ(Count(kWheat), wheat - 1);
    EXPECT_EQ(Count(kSoup), 1);
}

// Once the hint is done: a recipe selected and Cook pressed send the recipe, the meal is in the
// warehouse at once, the ingredients leave on the answer, and the tab stays locked until the
// answer, the 1.5 s fill and the cooking effect have ended.
TEST_F(FoodSupplyPanelGameTest, CookSendsTheSelectedRecipeAndStaysLockedUntilAllHaveEnded) {
    CompleteCookingHint();
    FoodSupplyPanelView* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Cooking().IsActive);
    // The soup's position (2) holds recipe 1.
    FoodSupplyCookingItemView* soup = Cooking().SubPanelView()->OrderItems().at(1);
    ASSERT_TRUE(game->Press(soup->GetGameObject(), FoodSupplyCookingItemView::kSelectButton));
    ASSERT_EQ(Cooking().SelectedItemModel(), &soup->Model());
    EXPECT_EQ(soup->Model().ResultProductRecipe()->RecipeId, 1);

    const int wheat = Count(kWheat);
    const int soups = Count(kSoup);
    const float startedAt = game->Engine().Time().unscaledTime;
    ASSERT_TRUE(game->Press(panel->GetGameObject(), "CookingPanel/CookButton"));
    EXPECT_EQ(Count(kSoup), soups + 1) << "the meal enters the warehouse at once";
    EXPECT_EQ(Count(kWheat), wheat);
    EXPECT_TRUE(Cooking().IsCooking());
    EXPECT_FALSE(Cooking().SubPanelView()->CookFoodButton()->IsInteractable());
    ASSERT_TRUE(WaitFor([this, wheat] { return Count(kWheat) == wheat - 2; }, 600))
        << "the answer takes the wheat";
    const auto cooking = game->RequestsTo("POST", "/v1/user/food-supply/cooking");
    ASSERT_EQ(cooking.size(), 1u);
    EXPECT_EQ(Parameter(cooking[0], "recipe_id"), "1");
    ASSERT_TRUE(WaitFor([this] { return !Cooking().IsCooking(); }, 600));
    // The fill lasts 1.5 s (90 frames, whose sum of 1/60 s may fall short of 1.5 by a rounding).
    EXPECT_GE(game->Engine().Time().unscaledTime - startedAt, 1.5f - 1e-3f);
    EXPECT_TRUE(Cooking().SubPanelView()->CookFoodButton()->IsInteractable());
    EXPECT_EQ(Count(kSoup), soups + 1);
}

// Two soups loaded by the selection popup, fed with a surplus confirmed: the request carries the
// slots' meals, the answer fills the bar, starts the buff and receives the tips.
TEST_F(FoodSupplyPanelGameTest, FeedingASurplusAsksThenFillsTheBarAndStartsTheBuff) {
    CookSoups(2, 10);
    ASSERT_EQ(Count(kSoup), 2);
    FoodSupplyPanelView* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game->Press(panel->GetGameObject(), FoodSupplyPanelView::kFeedingTab));
    ASSERT_TRUE(Feeding().IsActive);
    EXPECT_EQ(Feeding().GetProductsToShow(), (std::vector<std::pair<int, int>>{{kSoup, 2}}));

    LoadMeal(0, kSoup);
    EXPECT_NEAR(Feeding().PanelView()->ExpectedProgress(), 0.4f, 1e-4f) << "40 of 100";
    LoadMeal(1, kSoup);
    EXPECT_NEAR(Feeding().PanelView()->ExpectedProgress(), 1.0f, 1e-4f) << "80 x 1.5 of 100";
    EXPECT_EQ(Feeding().GetAdditionalCoinsCount(), 10) << "20 calories beyond at 0.5 a calorie";
    EXPECT_EQ(Count(kSoup), 2) << "loading takes nothing";

    ASSERT_TRUE(game->Press(Feeding().GetGameObject(), FoodSupplyFeedingPanelView::kFeedButton));
    auto* confirm = game->Find<ConfirmPopupView>();
    ASSERT_NE(confirm, nullptr) << "a surplus asks first";
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/food-supply/feeding").empty());
    game->RunFrames(30);
    game->Server().SetServerTime(kServerTime + static_cast<std::int64_t>(game->Engine().Time().unscaledTime));
    ASSERT_TRUE(game->Press(confirm->GetGameObject(), ConfirmPopupView::kConfirmButton));
    ASSERT_TRUE(WaitFor([this] { return foodSupply->IsFilled(); }, 600));
    const auto feeding = game->RequestsTo("POST", "/v1/user/food-supply/feeding");
    ASSERT_EQ(feeding.size(), 1u);
    EXPECT_EQ(Parameter(feeding[0], "building_id"), "205");
    EXPECT_EQ(Parameter(feeding[0], "meals"), R"({"1":20,"2":20})");
    EXPECT_EQ(Count(kSoup), 0);
    EXPECT_NE(game->Get<FoodSupplyService>()->StatusEffectEndTimer(), nullptr) << "the buff runs";
    ASSERT_TRUE(WaitFor([this] { return !Feeding().IsAnimating(); }, 600));
    for (const FoodSupplyRewardItem* tip : Panel()->RewardItems()) {
        EXPECT_TRUE(tip->isDisabled) << "the tip of " << tip->PercentValue << " % is received";
    }
    EXPECT_EQ(Panel()->RewardItems().size(), 3u);
    EXPECT_TRUE(
        ui::FindDescendant(Panel()->GetGameObject(), FoodSupplyPanelView::kStatusEffectVfx)->ActiveSelf());
    EXPECT_FALSE(Feeding().PanelView()->FeedingAvailableShown()) << "a full bar feeds no more";
}

// While the panel shows, its own copy of the balance strip follows the player's wallet and takes the
// strip's switches (the panel hides the copy's happiness counters, not the HUD's); closing the
// panel gives the switches back to the HUD's strip.
TEST_F(FoodSupplyPanelGameTest, ThePanelShowsItsOwnCopyOfTheBalanceStripWhileOpen) {
    const std::shared_ptr<BalancePanelModel> model = game->Get<BalancePanelModel>();
    BalancePanelView* hud = game->Get<IUIManager>()->GetActiveView<BalancePanelView>();
    ASSERT_NE(hud, nullptr);
    FoodSupplyPanelView* panel = Open();
    ASSERT_NE(panel, nullptr);
    BalancePanelView* copy = panel->BalancePanel();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(model->TempBalancePanel.Value(), copy);
    const std::string coins = TextCounterEffect::Format(resources->SoftCurrency(), false);
    EXPECT_TRUE(WaitFor([&] { return copy->SoftCurrencyText()->Text() == coins; }, 120))
        << copy->SoftCurrencyText()->Text() << " instead of " << coins;
    EXPECT_FALSE(copy->GetPanelElement(BalancePanelElement::Population)->ActiveSelf());
    EXPECT_TRUE(hud->GetPanelElement(BalancePanelElement::Population)->ActiveSelf());

    ASSERT_TRUE(game->Press(panel->GetGameObject(), FoodSupplyPanelView::kCloseButton));
    ASSERT_TRUE(game->RunUntil([this] { return Panel() == nullptr; }, 300));
    EXPECT_EQ(model->TempBalancePanel.Value(), nullptr);
    model->PopulationHappinessModelActive.SetValueAndForceNotify(false);
    EXPECT_FALSE(hud->GetPanelElement(BalancePanelElement::Population)->ActiveSelf())
        << "the switches act on the HUD's strip again";
    model->PopulationHappinessModelActive.SetValueAndForceNotify(true);
}

// A finger's tap on a reward tip of the bar shows its rewards in the panel's tooltip, titled, over
// the tip; a tap on another tip replaces them, and closing the panel puts the tooltip away.
TEST_F(FoodSupplyPanelGameTest, ATappedRewardTipShowsItsRewardsInTheTooltip) {
    FoodSupplyPanelView* panel = Open();
    ASSERT_NE(panel, nullptr);
    HudRewardsTooltip* tooltip = panel->RewardsTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(tooltip->GetGameObject().ActiveSelf()) << "hidden until a tip is tapped";
    const RewardsContainer* icons = game->Get<IIconProvider>()->Rewards();
    ASSERT_NE(icons, nullptr) << "the game's rewards container is loaded";
    ASSERT_TRUE(WaitFor([&] { return panel->RewardItems().size() == 3u; }, 600))
        << "the bar's tips are placed";
    const auto tip = [&](int percent) -> engine::GameObject& {
        FoodSupplyRewardItem* found = panel->RewardItems().front();
        for (FoodSupplyRewardItem* item : panel->RewardItems()) {
            found = item->PercentValue == percent ? item : found;
        }
        EXPECT_EQ(found->PercentValue, percent);
        return *ui::FindDescendant(found->GetGameObject(), FoodSupplyRewardItem::kTipButton);
    };
    const auto lines = [&] {
        std::vector<std::pair<const engine::GameObject*, std::string>> shown;
        for (const RewardTooltipItem* item : tooltip->Items()) {
            shown.emplace_back(item->IconTemplate(), item->CountText());
        }
        return shown;
    };

    // The sample's tips: 20 coins at 30 %, a premium coin at 60 %.
    ASSERT_TRUE(game->Tap(tip(60)));
    game->RunFrames(2);
    ASSERT_TRUE(tooltip->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(tooltip->Visible());
    const std::optional<std::string> title =
        game->Get<localization::TranslationTable>()->GetTranslation("UICommon/REWARD_TITLE_TEXT");
    EXPECT_EQ(tooltip->TitleText(), title.value_or("UICommon/REWARD_TITLE_TEXT"));
    using Lines = std::vector<std::pair<const engine::GameObject*, std::string>>;
    EXPECT_EQ(lines(), (Lines{{icons->GetViewOfPriceType(2), "x1"}}));
    EXPECT_NE(icons->GetViewOfPriceType(2), nullptr);
    const auto* tipRect = tip(60).GetComponent<ui::RectTransform>();
    const auto* tooltipRect = tooltip->GetGameObject().GetComponent<ui::RectTransform>();
    ASSERT_NE(tooltipRect, nullptr);
    EXPECT_NEAR(tooltipRect->PivotScreenPoint().x, tipRect->PivotScreenPoint().x, 1.0f) << "over the tip";

    ASSERT_TRUE(game->Tap(tip(30)));
    game->RunFrames(2);
    EXPECT_EQ(lines(), (Lines{{icons->GetViewOfPriceType(1), "x20"}}));

    ASSERT_TRUE(game->Press(panel->GetGameObject(), FoodSupplyPanelView::kCloseButton));
    ASSERT_TRUE(game->RunUntil([this] { return Panel() == nullptr; }, 300));
    EXPECT_FALSE(tooltip->GetGameObject().ActiveSelf());
    EXPECT_TRUE(tooltip->Items().empty());
}

// The first locked slot unlocks through the premium popup; a popup closed with Hide leaves the
// next tap free, and the price is charged once, on the answer.
TEST_F(FoodSupplyPanelGameTest, TheFirstLockedSlotUnlocksThroughThePremiumPopupAfterAHiddenOne) {
    FoodSupplyPanelView* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game->Press(panel->GetGameObject(), FoodSupplyPanelView::kFeedingTab));
    FoodSupplyFeedingItemView* third = Feeding().PanelView()->FeedingItemViews().at(2);
    ASSERT_TRUE(third->Model().AvailableToUnlock.Value());
    const int hard = resources->HardCurrency();

    ASSERT_TRUE(game->Press(third->GetGameObject(), FoodSupplyFeedingItemView::kUnlockButton));
    auto* premium = game->Find<PurchaseByPremiumPopupView>();
    ASSERT_NE(premium, nullptr);
    premium->CurrentPopupResult = PopupResult::Hide;
    premium->Hide();
    ASSERT_TRUE(game->RunUntil([this] { return game->Find<PurchaseByPremiumPopupView>() == nullptr; }, 300));
    game->RunFrames(2);
    EXPECT_FALSE(Feeding().IsSlotBuyingLocked());

    ASSERT_TRUE(game->Press(third->GetGameObject(), FoodSupplyFeedingItemView::kUnlockButton));
    premium = game->Find<PurchaseByPremiumPopupView>();
    ASSERT_NE(premium, nullptr) << "a second tap asks again";
    game->RunFrames(30);
    ASSERT_TRUE(game->Press(premium->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    ASSERT_TRUE(WaitFor([this] { return !Feeding().IsSlotBuyingLocked(); }, 600));
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/food-supply/feeding/unlock-slot").size(), 1u);
    game->RunFrames(5);
    EXPECT_EQ(resources->HardCurrency(), hard - 5);
    EXPECT_FALSE(third->Model().Slot()->IsLocked);
    EXPECT_TRUE(Feeding().PanelView()->FeedingItemViews().at(3)->Model().AvailableToUnlock.Value());
}

}  // namespace fd::test::food_supply_panel_game_tests
