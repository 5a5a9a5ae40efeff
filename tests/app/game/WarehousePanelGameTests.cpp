#include <algorithm>
#include <any>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "localserver/LocalServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "trade/ProductCountCard.h"
#include "ui/panels/warehouse/WarehouseView.h"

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
        ASSERT_TRUE(game->StartUntil([this] { return game->Logged(WholeGame::kGameReadyLine); }))
            << game->LogText();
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

}  // namespace warehouse_panel_game_tests
}  // namespace fd::test
