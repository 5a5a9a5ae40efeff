#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "localserver/LocalServer.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "vocabulary/Price.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace not_enough_resources_game_tests {

using fd::testing::WholeGame;
using View = NotEnoughResourcesPopupView;

// The sample player has 5 wheat (1) and 1 flour (2) in stock, no bread; flour costs 2 hard
// currency a unit, bread (3) 4.
constexpr int kFlour = 2;
constexpr int kBread = 3;
constexpr std::string_view kPurchasePath = "/v1/purchase/product";

Price ProductsPrice(std::vector<std::pair<int, int>> products) {
    Price price;
    price.PriceType = PriceType::Resources;
    price.ProductsPrice = std::move(products);
    return price;
}

class NotEnoughResourcesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
    }

    IPlayerResources& Wallet() const { return *game->Get<IPlayerResources>(); }
    int Held(int product) const { return Wallet().GetProductCount(Id<Product>(product)); }

    // Asks the wallet whether the price can be paid, as a panel does, and waits until the popup it
    // opens has shown and takes presses.
    View* OpenFor(const Price& price) {
        EXPECT_FALSE(
            Wallet().IsEnoughForBuy(&price, true, [this](PopupResult result) { results.push_back(result); }));
        if (!game->RunUntil([this] { return game->Find<View>() != nullptr; })) {
            return nullptr;
        }
        game->RunFrames(60);
        return game->Find<View>();
    }

    std::unique_ptr<WholeGame> game;
    std::vector<PopupResult> results;
};

// The popup lists the missing flour and bread; its buy button, pressed through the event system,
// buys them with one POST "/v1/purchase/product" of the player's city, and the stock and the hard
// currency change once, locally and on the local server. No popup template is missing.
TEST_F(NotEnoughResourcesGameTest, TheBuyButtonBuysTheMissingProductsWithOnePurchase) {
    const int hardBefore = Wallet().HardCurrency();
    View* popup = OpenFor(ProductsPrice({{kFlour, 3}, {kBread, 1}}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MissingProducts(), (std::vector<std::pair<int, int>>{{kFlour, 2}, {kBread, 1}}));
    const int cost = 2 * 2 + 4 * 1;
    EXPECT_EQ(popup->Cost(), cost);

    ASSERT_TRUE(game->Press(popup->GetGameObject(), View::kBuyButton));
    // Until the server has answered it.
    ASSERT_TRUE(game->RunUntil([this] {
        for (const localserver::RecordedRequest& request : game->Requests()) {
            if (request.path == kPurchasePath && request.status != 0) {
                return true;
            }
        }
        return false;
    }));
    game->Press(popup->GetGameObject(), View::kBuyButton);
    game->RunFrames(60);

    EXPECT_EQ(game->RequestCount(kPurchasePath), 1U);
    for (const localserver::RecordedRequest& request : game->Requests()) {
        if (request.path == kPurchasePath) {
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.status, 200);
            EXPECT_EQ(nlohmann::json::parse(fd::testing::Parameter(request, "products")),
                      (nlohmann::json{{"2", 2}, {"3", 1}}));
        }
    }
    EXPECT_EQ(Held(kFlour), 3);
    EXPECT_EQ(Held(kBread), 1);
    EXPECT_EQ(Wallet().HardCurrency(), hardBefore - cost);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    const nlohmann::json stored = nlohmann::json::parse(game->Server().StoredProfile());
    EXPECT_EQ(stored["premium_coins"], hardBefore - cost);
    EXPECT_EQ(stored["user_products"]["2"], 3);
    EXPECT_EQ(stored["user_products"]["3"], 1);
    EXPECT_FALSE(game->Logged("No popup template"));
}

// With too little hard currency the buy sends nothing and opens the hard-currency popup instead;
// the stock and the wallet stay as they were.
TEST_F(NotEnoughResourcesGameTest, TooLittleHardCurrencyOpensTheHardCurrencyPopupInstead) {
    const int hardBefore = Wallet().HardCurrency();
    // One more bread than the hard currency pays for (4 a unit).
    View* popup = OpenFor(ProductsPrice({{kBread, hardBefore / 4 + 1}}));
    ASSERT_NE(popup, nullptr);
    ASSERT_GT(popup->Cost(), hardBefore);

    ASSERT_TRUE(game->Press(popup->GetGameObject(), View::kBuyButton));
    ASSERT_TRUE(game->RunUntil([this] { return game->Find<NotEnoughHardPopupView>() != nullptr; }));
    game->RunFrames(60);

    EXPECT_FALSE(game->Received(kPurchasePath));
    EXPECT_EQ(Held(kBread), 0);
    EXPECT_EQ(Wallet().HardCurrency(), hardBefore);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Hide});
    EXPECT_FALSE(game->Logged("No popup template"));
}

}  // namespace not_enough_resources_game_tests
}  // namespace fd::test
