#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Disposable.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"
#include "player/IPlayerResources.h"
#include "store/IBankView.h"
#include "support/WholeGame.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/BalanceViewStateChangers.h"
#include "vocabulary/Id.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace balance_panel_game_tests {

using fd::testing::WholeGame;

// The whole game against the local server's sample profile (level 1 of 50 experience, 500 coins,
// 10 gems, 2 workers, wheat 5 and flour 1), started to the end; the balance panel is the HUD's.
class BalancePanelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        // Every number the panel's model is given, from the first frame of the game's context on.
        ASSERT_TRUE(game->StartUntil([&] {
            if (!followed && game->Context() != nullptr) {
                followed = true;
                const std::shared_ptr<BalancePanelModel> shown = game->Get<BalancePanelModel>();
                modelFollowers += shown->SoftCurrency.AsObservable().Subscribe(
                    [&](const int& value) { soft.push_back(value); });
                modelFollowers += shown->HardCurrency.AsObservable().Subscribe(
                    [&](const int& value) { hard.push_back(value); });
            }
            return game->Logged(WholeGame::kGameReadyLine);
        })) << game->LogText();
        view = game->Get<IUIManager>()->GetActiveView<BalancePanelView>();
        ASSERT_NE(view, nullptr) << game->LogText();
        model = game->Get<BalancePanelModel>();
        resources = game->Get<IPlayerResources>();
    }
    // Runs until the coins the start credits have flown in and been counted.
    void Settle() {
        ASSERT_TRUE(game->RunUntil([&] {
            return view->SoftCurrencyText()->Text() ==
                       TextCounterEffect::Format(resources->SoftCurrency(), false) &&
                   view->HardCurrencyText()->Text() ==
                       TextCounterEffect::Format(resources->HardCurrency(), false);
        })) << view->SoftCurrencyText()->Text();
        game->RunFrames(90);
    }

    tween::Tweener& Tweener() { return game->Platform().Tweener(); }

    std::unique_ptr<WholeGame> game;
    BalancePanelView* view = nullptr;
    std::shared_ptr<BalancePanelModel> model;
    std::shared_ptr<IPlayerResources> resources;
    // The coins and gems the model was given, in order (0 before the panel is first shown).
    bool followed = false;
    rx::CompositeDisposable modelFollowers;
    std::vector<int> soft;
    std::vector<int> hard;
};

TEST_F(BalancePanelGameTest, ShowsTheSampleProfileAtGameReady) {
    ASSERT_GE(soft.size(), 2u);
    ASSERT_GE(hard.size(), 2u);
    EXPECT_EQ(soft[1], 500) << "the profile's coins";
    EXPECT_EQ(hard[1], 10) << "the profile's gems";
    EXPECT_EQ(view->UserLevelCounter()->Text(), "1");
    EXPECT_EQ(view->ExpCurrentAmount()->Text(), "0/50");
    EXPECT_EQ(view->WorkersCurrencyText()->Text(),
              std::to_string(resources->AvailableWorkers()) + "/" + std::to_string(resources->MaxWorkers()));
    EXPECT_FLOAT_EQ(view->ExperienceBarValue(), 0.0f);
    // What the start credits then reaches the counters as it lands, counted up.
    Settle();
    EXPECT_EQ(soft.back(), resources->SoftCurrency());
    EXPECT_EQ(hard.back(), resources->HardCurrency());
}

// The first show shakes nothing; a refresh to the same number blinks green and shakes; a second
// refresh within the shake's second starts again from the images' start places, where they end.
TEST_F(BalancePanelGameTest, RefreshesBlinkAndShakeFromTheStartPlaces) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    const std::vector<engine::GameObject*> images =
        view->HighlightElements(BalancePanelView::HighlightGroup::Soft);
    ASSERT_FALSE(images.empty());
    const engine::Vector3 start = images.front()->GetTransform().LocalPosition();
    EXPECT_TRUE(Tweener().TweensOf(images.front()).empty()) << "the first show shakes nothing";

    game->Get<SignalSoftCurrencyUpdate>()->Dispatch();
    game->RunFrames(5);
    const engine::Color blink = view->SoftCurrencyText()->GetColor();
    EXPECT_GT(blink.g, blink.r) << "an unchanged value blinks green: " << blink.r << ", " << blink.g << ", "
                                << blink.b;
    EXPECT_FALSE(Tweener().TweensOf(images.front()).empty()) << "and shakes";

    game->RunFrames(20);
    game->Get<SignalSoftCurrencyUpdate>()->Dispatch();
    EXPECT_EQ(images.front()->GetTransform().LocalPosition(), start)
        << "a second shake starts from the start";
    game->RunFrames(75);
    EXPECT_EQ(images.front()->GetTransform().LocalPosition(), start) << "the images never drift";
    EXPECT_TRUE(Tweener().TweensOf(images.front()).empty());
    EXPECT_EQ(view->SoftCurrencyText()->GetColor(), view->DefaultColor());
}

TEST_F(BalancePanelGameTest, NegativeAvailableWorkersReadAsNone) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    resources->RemoveAvailableWorkers(resources->AvailableWorkers() + 2);
    ASSERT_LT(resources->AvailableWorkers(), 0);
    EXPECT_EQ(view->WorkersCurrencyText()->Text(), "0/" + std::to_string(resources->MaxWorkers()));
}

// The warehouse icon by stock: the sample's wheat and flour pay warehouse 104's next level (3
// wheat, 1 flour), so it is ready to upgrade; without the flour it is normal; filled with wheat it
// is full; full and holding the flour again it is ready once more.
TEST_F(BalancePanelGameTest, TheWarehouseStateFollowsTheStock) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    const Id<Product> wheat(1);
    const Id<Product> flour(2);
    EXPECT_EQ(model->WarehouseViewState.Value(), WarehouseState::Upgrade);
    const IPlayerResources::ProductMap oneFlour = {{flour.Value(), 1}};
    resources->RemoveProducts(&oneFlour);
    EXPECT_EQ(model->WarehouseViewState.Value(), WarehouseState::Normal);
    // Added products reach the counter when their icons land, which sends the warehouse signal.
    const auto landed = [&] { game->Get<SignalWarehouseProductsAmountChanged>()->Dispatch(); };
    resources->AddProduct(wheat, resources->WarehouseCapacity() - resources->ProductsCount(), true);
    landed();
    ASSERT_EQ(resources->ProductsCount(), resources->WarehouseCapacity());
    EXPECT_EQ(model->WarehouseViewState.Value(), WarehouseState::Full);
    const IPlayerResources::ProductMap oneWheat = {{wheat.Value(), 1}};
    resources->RemoveProducts(&oneWheat);
    resources->AddProduct(flour, 1, true);
    landed();
    EXPECT_EQ(model->WarehouseViewState.Value(), WarehouseState::Upgrade);
    EXPECT_EQ(view->WarehouseCounter()->Text(), std::to_string(resources->ProductsCount()) + " / " +
                                                    std::to_string(resources->WarehouseCapacity()));
}

TEST_F(BalancePanelGameTest, AllElementsOffSparesEnergyWorkersBricksAndTheSlot) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    const std::vector<BalancePanelElement> spared = {
        BalancePanelElement::EnergyCurrency, BalancePanelElement::Workers, BalancePanelElement::Bricks,
        BalancePanelElement::ResourcesCurrency};
    std::vector<bool> before;
    for (const BalancePanelElement element : spared) {
        before.push_back(view->GetPanelElement(element)->ActiveSelf());
    }
    game->Get<SetBalancePanelElementActiveSignal>()->Dispatch(BalancePanelElement::AllElements, false);
    for (std::size_t index = 0; index < spared.size(); ++index) {
        EXPECT_EQ(view->GetPanelElement(spared[index])->ActiveSelf(), before[index]) << index;
    }
    for (const BalancePanelElement element :
         {BalancePanelElement::Experience, BalancePanelElement::Warehouse, BalancePanelElement::Population,
          BalancePanelElement::SoftCurrency, BalancePanelElement::HardCurrency,
          BalancePanelElement::KeyCurrency}) {
        EXPECT_FALSE(view->GetPanelElement(element)->ActiveSelf()) << static_cast<int>(element);
    }
    EXPECT_FALSE(view->BalanceBarObject()->ActiveSelf()) << "Tent is the bar";
}

TEST_F(BalancePanelGameTest, TheCurrencyButtonsOpenTheBankOnTheirTabs) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    std::vector<std::pair<std::type_index, std::any>> shown;
    signals::ScopedConnection heard = game->Get<ShowWindowSignal>()->AddListener(
        [&](std::type_index type, const std::any& argument) { shown.emplace_back(type, argument); });
    model->SoftClick.Execute();
    model->HardClick.Execute();
    ASSERT_EQ(shown.size(), 2u);
    for (std::size_t index = 0; index < shown.size(); ++index) {
        EXPECT_EQ(shown[index].first, std::type_index(typeid(IBankView)));
        const auto* tab = std::any_cast<BankTabType>(&shown[index].second);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(static_cast<int>(*tab), index == 0 ? 2 : 3);
    }
}

// While a full-screen panel's copy is current, the switches and element activation act on the
// copy and the plus images on the HUD's own view; hidden again, the panel is the HUD's.
TEST_F(BalancePanelGameTest, SwitchesActOnTheCopyWhileOneIsSet) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    engine::GameObject& root = game->Engine().CreateGameObject("CopyPanel");
    BalancePanelView& copy = BuildBalancePanelView(root);
    game->RunFrames(1);
    copy.Init(*model);
    model->TempBalancePanel.SetValue(&copy);

    model->LevelModelActive.SetValue(false);
    EXPECT_FALSE(copy.LevelPanel()->ActiveSelf());
    EXPECT_TRUE(view->LevelPanel()->ActiveSelf());
    game->Get<SetBalancePanelElementActiveSignal>()->Dispatch(BalancePanelElement::HardCurrency, false);
    EXPECT_FALSE(copy.GetPanelElement(BalancePanelElement::HardCurrency)->ActiveSelf());
    EXPECT_TRUE(view->GetPanelElement(BalancePanelElement::HardCurrency)->ActiveSelf());
    model->BankPlusButtonsEnabled.SetValue(false);
    EXPECT_FALSE(view->SoftPlusImage()->ActiveSelf());
    EXPECT_TRUE(copy.SoftPlusImage()->ActiveSelf());

    copy.UnsubscribeBalancePanel();
    model->TempBalancePanel.SetValue(nullptr);
    model->LevelModelActive.SetValue(true);
    EXPECT_TRUE(view->LevelPanel()->ActiveSelf());
}

// Hiding and showing the panel again leaves one set of subscriptions: a click opens one bank.
TEST_F(BalancePanelGameTest, ShowingThePanelAgainDoesNotDoubleItsSubscriptions) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    game->Get<HideWindowSignal>()->Dispatch(typeid(BalancePanelView));
    game->RunFrames(2);
    game->Get<ShowWindowSignal>()->Dispatch(typeid(BalancePanelView), std::any());
    game->RunFrames(2);
    int banks = 0;
    signals::ScopedConnection heard = game->Get<ShowWindowSignal>()->AddListener(
        [&](std::type_index type, const std::any&) { banks += type == typeid(IBankView) ? 1 : 0; });
    model->SoftClick.Execute();
    EXPECT_EQ(banks, 1);
}

// The previews, through their signals.
TEST_F(BalancePanelGameTest, PreviewCountersShowCostsGainsAndTheSlot) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    const auto counter = [&](BalancePanelElement element) -> BalancePanelCounter* {
        for (BalancePanelCounter* found : view->BalanceCounters()) {
            if (found->ElementType() == element) {
                return found;
            }
        }
        return nullptr;
    };
    CounterInfo cost;
    cost.ElementType = BalancePanelElement::SoftCurrency;
    cost.Value = -150;
    cost.Comparative = true;
    game->Get<SetBalanceCounterSignal>()->Dispatch(cost);
    EXPECT_TRUE(counter(BalancePanelElement::SoftCurrency)->GetGameObject().ActiveSelf());
    EXPECT_EQ(counter(BalancePanelElement::SoftCurrency)->Text(), "-150");
    cost.Value = 0;
    game->Get<SetBalanceCounterSignal>()->Dispatch(cost);
    EXPECT_FALSE(counter(BalancePanelElement::SoftCurrency)->GetGameObject().ActiveSelf()) << "0 hides it";
    EXPECT_EQ(counter(BalancePanelElement::SoftCurrency)->Text(), "+0") << "and keeps its text";

    // Two previews: the prices summed, the second's population and experience.
    Price first;
    first.SoftPrice = 100;
    first.PriceType = PriceType::Soft;
    Price second;
    second.SoftPrice = 50;
    second.ProductsPrice = Price::ProductAmounts{{1, 3}};
    second.PriceType =
        static_cast<PriceType>(static_cast<int>(PriceType::Soft) | static_cast<int>(PriceType::Resources));
    game->Get<SetBalanceCounterInfoSignal>()->Dispatch(CounterBuildingInfo(4, 7, first, 0, true));
    game->Get<SetBalanceCounterInfoSignal>()->Dispatch(CounterBuildingInfo(2, 5, second, 0, true));
    EXPECT_EQ(counter(BalancePanelElement::SoftCurrency)->Text(), "-150");
    EXPECT_EQ(counter(BalancePanelElement::Population)->Text(), "+2");
    EXPECT_EQ(counter(BalancePanelElement::Experience)->Text(), "+5");
    EXPECT_EQ(counter(BalancePanelElement::ResourcesCurrency)->Text(), "-3");
    EXPECT_TRUE(view->GetPanelElement(BalancePanelElement::ResourcesCurrency)->ActiveSelf())
        << "the slot shows wheat";
    EXPECT_EQ(model->ResourcesCurrencyValue.Value(), resources->GetProductCount(Id<Product>(1)));

    // After wheat then flour, only flour's stock is followed.
    CounterInfo flour;
    flour.ElementType = BalancePanelElement::ResourcesCurrency;
    flour.Price.ProductsPrice = Price::ProductAmounts{{2, 1}};
    flour.Price.PriceType = PriceType::Resources;
    game->Get<SetBalanceCounterSignal>()->Dispatch(flour);
    resources->AddProduct(Id<Product>(1), 1, true);
    EXPECT_EQ(model->ResourcesCurrencyValue.Value(), resources->GetProductCount(Id<Product>(2)));

    game->Get<ResetBalanceCountersSignal>()->Dispatch(true, false);
    for (BalancePanelCounter* each : view->BalanceCounters()) {
        EXPECT_FALSE(each->GetGameObject().ActiveSelf()) << static_cast<int>(each->ElementType());
    }
}

}  // namespace balance_panel_game_tests
}  // namespace fd::test

namespace fd::test {
namespace balance_panel_game_tests {

// The panel writes the city's happiness into its model, which the city status effects follow:
// a happiness in another boost range (the sample's are 0-49, 50-99 and 100-150) loads the active
// status effects again; one in the same range does not.
TEST_F(BalancePanelGameTest, AHappinessInAnotherRangeReloadsTheStatusEffects) {
    ASSERT_NO_FATAL_FAILURE(Settle());
    constexpr std::string_view kEffects = "/v1/user/status-effects";
    IUserCity* city = game->Get<IGameManager>()->CurrentUserCity();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(model->HappinessValue().Value(), city->Happiness());
    const std::size_t before = game->RequestsTo("GET", kEffects).size();

    city->Happiness(60);
    game->Get<SignalOnUpdatedHappiness>()->Dispatch();
    game->RunFrames(30);
    EXPECT_EQ(game->RequestsTo("GET", kEffects).size(), before) << "the same range";

    city->Happiness(120);
    game->Get<SignalOnUpdatedHappiness>()->Dispatch();
    EXPECT_EQ(model->HappinessValue().Value(), 120);
    EXPECT_TRUE(game->WaitForRequests("GET", kEffects, before + 1));
}

}  // namespace balance_panel_game_tests
}  // namespace fd::test
