#include <algorithm>
#include <any>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "trade/ProductCountCard.h"
#include "ui/framework/effects/SceneObjectFlyEffect.h"
#include "ui/panels/warehouse/WarehouseRequiredItemCard.h"
#include "ui/panels/warehouse/WarehouseTutorialAnimator.h"
#include "ui/panels/warehouse/WarehouseUpgrade.h"
#include "ui/panels/warehouse/WarehouseView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "vocabulary/AddItemSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace warehouse_panel_game_tests {

using fd::testing::WholeGame;
using ProductMap = IPlayerResources::ProductMap;

// The local server's catalogue has twelve products; a thirteenth (24) lets a warehouse hold more
// kinds than fit without scrolling.
constexpr int kExtraProduct = 24;
const int kKnownProducts[] = {1, 2, 5, 6, 7, 8, 3, 4, 20, 21, 22, 23, kExtraProduct};

std::string CatalogueWithExtraProduct() {
    std::ifstream file(localserver::LocalServer::DefaultDataDir() + "/product.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string json = text.str();
    const std::size_t end = json.rfind(']');
    json.insert(end, R"(, {"id": 24, "name": "glass", "building": {"building_id": 2, "level": 1},
        "drop_price": [], "player_level": 1, "hard_price": 1, "bss_id": 5, "exp_up": 1, "level": 1,
        "bss_order": 0})");
    return json;
}

// The whole game started to the end; the panel opened through ShowWindowSignal under its key, as
// the balance panel's warehouse counter and the warehouse building open it, over a stock the test
// sets.
class WarehousePanelGameTest : public ::testing::Test {
public:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        game->Server().SetBalance("/v1/game/product", CatalogueWithExtraProduct());
        ASSERT_TRUE(game->StartUntilReady());
        game->RunFrames(120);
        resources = game->Get<IPlayerResources>();
    }

    WarehouseView* Panel() const {
        auto* view =
            dynamic_cast<WarehouseView*>(game->Get<IUIManager>()->GetActiveView(typeid(IWarehouseView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }
    ::testing::AssertionResult Open(std::any argument = {}) {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IWarehouseView), std::move(argument));
        if (!game->RunUntil([&] { return Panel() != nullptr; }, 300)) {
            return ::testing::AssertionFailure() << "the warehouse panel did not open";
        }
        game->RunFrames(2);
        return ::testing::AssertionSuccess();
    }
    void Close() {
        game->Get<HideWindowSignal>()->Dispatch(typeid(IWarehouseView));
        game->RunFrames(30);
    }
    std::vector<std::pair<int, std::string>> Listed() const {
        std::vector<std::pair<int, std::string>> cards;
        for (ProductCountCard* card : Panel()->Cards()) {
            cards.emplace_back(card->GetProduct()->ProductTypeID.Value(), card->CounterText());
        }
        return cards;
    }
    float Bar() const {
        return Panel()->Child(WarehouseView::kCapacitySlider)->GetComponent<ui::Slider>()->Value();
    }
    std::string Label() const { return ui::ShownText(*Panel()->Child(WarehouseView::kCapacityText)); }
    bool Scrolls() const {
        return Panel()->Child(WarehouseView::kScroll)->GetComponent<ui::ScrollRect>()->Vertical();
    }

    std::unique_ptr<WholeGame> game;
    std::shared_ptr<IPlayerResources> resources;
};

// The bar and label show the stored count over the capacity; the cards list the held products,
// largest amount first and equal amounts in the warehouse's order, without empty or unknown ones.
TEST_F(WarehousePanelGameTest, TheBarTheLabelAndTheCardsFollowTheStock) {
    resources->InitProducts(ProductMap{{1, 5}, {6, 0}, {2, 12}, {999, 3}, {5, 5}}, 120);
    ASSERT_EQ(resources->ProductsCount(), 25);
    ASSERT_TRUE(Open());
    EXPECT_FLOAT_EQ(Bar(), 25.0f / 120.0f);
    EXPECT_EQ(Label(), "25/120");
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, std::string>>{{2, "12"}, {1, "5"}, {5, "5"}}));
    EXPECT_EQ(Panel()->InventoryItems.size(), 3u);
    // Each card shows its product's icon from the game's icon provider.
    for (ProductCountCard* card : Panel()->Cards()) {
        EXPECT_NE(card->SpawnedProduct(), nullptr) << card->GetProduct()->Name;
    }
    EXPECT_EQ(Panel()->GetProductItem(1), Panel()->Cards()[1]);
    EXPECT_EQ(Panel()->GetProductItem(6), nullptr);

    // A stock change while the panel is shown redraws it from the pooled cards.
    resources->AddProducts(ProductMap{{6, 5}});
    game->RunFrames(2);
    EXPECT_EQ(resources->ProductsCount(), 30);
    EXPECT_FLOAT_EQ(Bar(), 0.25f);
    EXPECT_EQ(Label(), "30/120");
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, std::string>>{{2, "12"}, {1, "5"}, {6, "5"}, {5, "5"}}));

    // The close button closes it, and the cards go back to their pool.
    ASSERT_TRUE(game->Press(Panel()->GetGameObject(), WarehouseView::kCloseButton));
    game->RunFrames(30);
    EXPECT_EQ(Panel(), nullptr);
}

// Twelve cards fit, thirteen scroll; a capacity of 0 shows an empty bar and says so.
TEST_F(WarehousePanelGameTest, ThirteenCardsScrollTwelveDoNotAndNoCapacityShowsAnEmptyBar) {
    ProductMap stock;
    for (int id : kKnownProducts) {
        stock.emplace_back(id, 2);
    }
    ProductMap twelve(stock.begin(), stock.end() - 1);
    resources->InitProducts(twelve, 200);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Panel()->Cards().size(), 12u);
    EXPECT_FALSE(Scrolls());
    Close();

    resources->InitProducts(stock, 200);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Panel()->Cards().size(), 13u);
    EXPECT_TRUE(Scrolls());
    Close();

    resources->InitProducts(ProductMap{{1, 5}}, 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_EQ(Label(), "5/0");
    EXPECT_TRUE(game->Logged("The warehouse capacity is 0: its bar shows 0"));
}

// Opened with a boolean (either value), the panel pulses its upgrade button three times, starting
// half a second after it has appeared; opened without one it does not; closing stops the pulse.
TEST_F(WarehousePanelGameTest, ABooleanArgumentPulsesTheUpgradeButtonThreeTimes) {
    resources->InitProducts(ProductMap{{1, 5}}, 120);
    struct Row {
        std::any argument;
        int pulses;
    };
    const Row rows[] = {{std::any(true), 3}, {std::any(false), 3}, {std::any(), 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pulses);
        ASSERT_TRUE(Open(row.argument));
        engine::GameObject* button = Panel()->Upgrade()->UpgradeButtonTransform();
        ASSERT_NE(button, nullptr);
        int pulses = 0;
        bool grown = false;
        double firstGrowth = -1.0;
        const double start = game->Engine().Time().time;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            game->Tick(1.0f / 60.0f);
            const float x = button->GetTransform().LocalScale().x;
            if (!grown && x > 1.15f) {
                grown = true;
                ++pulses;
                if (firstGrowth < 0.0) {
                    firstGrowth = game->Engine().Time().time - start;
                }
            } else if (grown && x < 1.05f) {
                grown = false;
            }
        }
        EXPECT_EQ(pulses, row.pulses);
        if (row.pulses > 0) {
            EXPECT_GT(firstGrowth, 0.5);
        }
        EXPECT_FALSE(Panel()->UpgradeEffectRunning());
        EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
        Close();
    }

    // Closed mid-pulse, the button comes back to its size and the pulse ends.
    ASSERT_TRUE(Open(std::any(true)));
    game->RunFrames(60);
    ASSERT_TRUE(Panel()->UpgradeEffectRunning());
    WarehouseView* view = Panel();
    Close();
    EXPECT_FALSE(view->UpgradeEffectRunning());
    EXPECT_FLOAT_EQ(view->Upgrade()->UpgradeButtonTransform()->GetTransform().LocalScale().x, 1.0f);
}

// The opening tutorial's animation, raised as the panel raises it while that tutorial runs (the
// game has no opening tutorial yet): the wheat's card hides, the item flies to its background and
// the card fades back in; without a wheat card the item stays hidden and nothing plays.
TEST_F(WarehousePanelGameTest, TheTutorialAnimationFliesTheItemIntoTheTargetCard) {
    resources->InitProducts(ProductMap{{2, 4}, {1, 3}}, 120);
    ASSERT_TRUE(Open());
    auto* animator = Panel()->GetGameObject().GetComponent<WarehouseTutorialAnimator>();
    ASSERT_NE(animator, nullptr);
    WarehouseAnimatedItem* item = animator->AnimatedItem();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());

    Panel()->OnShowTutorialAnimation.Dispatch();
    ProductCountCard* wheat = Panel()->GetProductItem(1);
    ASSERT_NE(wheat, nullptr);
    EXPECT_EQ(animator->TargetItem(), wheat);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Panel()->GetGameObject().GetComponent<engine::Animator>()->GetBool(
        WarehouseTutorialAnimator::ProductAnimationTrigger));
    game->RunFrames(9);
    const auto* group = wheat->GetGameObject().GetComponent<ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0.0f);
    game->RunFrames(6);
    EXPECT_EQ(item->FlyEffect()->Destination(),
              ui::FindDescendant(wheat->GetGameObject(), ProductCountCard::kBackground));
    game->RunFrames(90);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(animator->TargetItem(), nullptr);
    Close();

    resources->InitProducts(ProductMap{{2, 4}}, 120);
    ASSERT_TRUE(Open());
    Panel()->OnShowTutorialAnimation.Dispatch();
    EXPECT_EQ(animator->TargetItem(), nullptr);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
}

}  // namespace warehouse_panel_game_tests
}  // namespace fd::test

namespace fd::test {
namespace warehouse_panel_game_tests {

using fd::testing::Parameter;

// The Town's warehouse 104 stands at level 1; its next level costs 3 wheat (1) and 1 flour (2)
// (the local server's building unlocks) and holds 50 more (150 to 200).
class WarehouseUpgradeGameTest : public WarehousePanelGameTest {
public:
    WarehouseUpgrade* Upgrade() const { return Panel()->Upgrade(); }
    std::vector<std::pair<int, std::string>> Required() const {
        std::vector<std::pair<int, std::string>> cards;
        for (WarehouseRequiredItemCard* card : Upgrade()->Cards()) {
            if (card->GetGameObject().ActiveSelf()) {
                cards.emplace_back(card->Model()->ID, ui::ShownText(*ui::FindDescendant(
                                                          card->GetGameObject(),
                                                          WarehouseRequiredItemCard::kRequirementsCounter)));
            }
        }
        return cards;
    }
    engine::GameObject& UpgradePart(std::string_view path) const {
        return *ui::FindDescendant(Upgrade()->GetGameObject(), path);
    }
    bool PressUpgrade() { return game->Press(Upgrade()->GetGameObject(), WarehouseUpgrade::kUpgradeButton); }
    std::shared_ptr<IWarehouseMapObject> Warehouse() const {
        return game->Get<IGameManager>()->FindMapObjectByType<IWarehouseMapObject>(
            MapObjectintTypes::Warehouse);
    }
};

// Holding what the next level costs (wheat in surplus), the part shows each product held over
// needed, the capacity gain and the check mark; a press upgrades the warehouse on the server, pays
// the products, flies the level's experience from the button and says the capacity grew.
TEST_F(WarehouseUpgradeGameTest, WithEveryProductHeldThePressUpgradesTheWarehouse) {
    ASSERT_NE(Warehouse(), nullptr);
    ASSERT_EQ(Warehouse()->MapID().Value(), 104);
    ASSERT_EQ(Warehouse()->Level(), 1);
    resources->InitProducts(ProductMap{{1, 5}, {2, 1}}, 150);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(UpgradePart(WarehouseUpgrade::kPanel).ActiveSelf());
    EXPECT_EQ(Required(), (std::vector<std::pair<int, std::string>>{{1, "5/3"}, {2, "1/1"}}));
    for (WarehouseRequiredItemCard* card : Upgrade()->Cards()) {
        if (card->Model()) {
            EXPECT_TRUE(card->IsEnough());
            EXPECT_NE(card->SpawnedProduct(), nullptr) << "the card shows its product's icon";
        }
    }
    EXPECT_EQ(ui::ShownText(UpgradePart(WarehouseUpgrade::kNextLevelCapacity)), "+50");
    EXPECT_TRUE(UpgradePart(WarehouseUpgrade::kButtonCheckMark).ActiveSelf());
    EXPECT_FALSE(UpgradePart(WarehouseUpgrade::kButtonPrice).ActiveSelf());
    EXPECT_EQ(Upgrade()->MissingProductsCost(), 0);

    int upgrades = 0;
    auto upgraded = game->Get<SignalWarehouseCapacityUpgrade>()->AddListener([&] { ++upgrades; });
    std::vector<AddItemSettings> flights;
    auto flown = game->Get<AddRewardItemSignal>()->AddListener(
        [&](const AddItemSettings& settings) { flights.push_back(settings); });
    ASSERT_TRUE(PressUpgrade());
    game->RunFrames(10);

    const auto sent = game->RequestsTo("PUT", "/v1/user/building/104");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent[0], "action"), "upgrade");
    EXPECT_EQ(sent[0].status, 200);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), 2);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(2)), 0);
    EXPECT_EQ(upgrades, 1);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].Target(), FlyDestinationType::Experience);
    EXPECT_EQ(flights[0].AmountText, "5");
    EXPECT_NE(flights[0].Prefab, nullptr);
    // The panel shows the stock that is left.
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, std::string>>{{1, "2"}}));
}

// Short of products, the button shows their hard price and buys the missing amounts once the
// player agrees: one purchase a product on the server, the cards complete, the check mark back;
// without the hard currency the not-enough-money popup shows and nothing is bought.
TEST_F(WarehouseUpgradeGameTest, MissingProductsAreBoughtForHardCurrencyFirst) {
    resources->InitProducts(ProductMap{{1, 1}}, 150);
    const int hard = resources->HardCurrency();
    ASSERT_GE(hard, 4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Required(), (std::vector<std::pair<int, std::string>>{{1, "1/3"}, {2, "0/1"}}));
    // Two wheat at 1 and one flour at 2.
    EXPECT_EQ(Upgrade()->MissingProductsCost(), 4);
    EXPECT_EQ(ui::ShownText(UpgradePart(WarehouseUpgrade::kButtonPrice)), "4");
    EXPECT_FALSE(UpgradePart(WarehouseUpgrade::kButtonCheckMark).ActiveSelf());

    ASSERT_TRUE(PressUpgrade());
    const auto popup = [this] { return game->Find<PurchaseByPremiumPopupView>(); };
    ASSERT_TRUE(game->RunUntil([&] { return popup() != nullptr; }, 120));
    game->RunFrames(30);
    ASSERT_TRUE(game->Press(popup()->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    game->RunFrames(30);

    EXPECT_EQ(resources->HardCurrency(), hard - 4);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), 3);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(2)), 1);
    const auto wheat = game->RequestsTo("PUT", "/v1/purchase/product/1");
    const auto flour = game->RequestsTo("PUT", "/v1/purchase/product/2");
    ASSERT_EQ(wheat.size(), 1u);
    ASSERT_EQ(flour.size(), 1u);
    EXPECT_EQ(Parameter(wheat[0], "amount"), "2");
    EXPECT_EQ(Parameter(flour[0], "amount"), "1");
    EXPECT_TRUE(game->RequestsTo("PUT", "/v1/user/building/104").empty()) << "buying does not upgrade";
    EXPECT_EQ(Required(), (std::vector<std::pair<int, std::string>>{{1, "3/3"}, {2, "1/1"}}));
    EXPECT_TRUE(UpgradePart(WarehouseUpgrade::kButtonCheckMark).ActiveSelf());
    // The stock list follows the purchase.
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, std::string>>{{1, "3"}, {2, "1"}}));
    Close();

    // No hard currency left for the missing products.
    resources->RemoveHardCurrency(resources->HardCurrency());
    resources->InitProducts(ProductMap{}, 150);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PressUpgrade());
    ASSERT_TRUE(game->RunUntil([&] { return game->Find<NotEnoughMoneyPopupView>() != nullptr; }, 120));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), 0);
}

// At the last level (no price for a next one) the part is hidden.
TEST_F(WarehouseUpgradeGameTest, AtTheLastLevelThePartIsHidden) {
    ASSERT_NE(Warehouse(), nullptr);
    Warehouse()->Level(2);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(UpgradePart(WarehouseUpgrade::kPanel).ActiveSelf());
    EXPECT_FALSE(Upgrade()->UpgradeWarehousePrice().has_value());
}

}  // namespace warehouse_panel_game_tests
}  // namespace fd::test
