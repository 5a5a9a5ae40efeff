#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/root/PlatformServices.h"
#include "contracts/store/StoreProducts.h"
#include "data/localdata/ILocalDataManager.h"
#include "localserver/AnswerHelpers.h"
#include "platform/vendor/StandInAppStore.h"
#include "player/IPlayerResources.h"
#include "store/StoreSignals.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/IIapService.h"
#include "data/localdata/PendingPurchase.h"
#include "store/purchases/PurchaseProviders.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace store_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

constexpr const char* kPackStoreId = "farrowdale.gems.100";
constexpr int kPackId = 101;
constexpr int kPackGems = 120;

WholeGame::Options Whole() {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.channels = options.channels | LoggingChannel::Purchases;
    return options;
}

std::shared_ptr<InAppShopProduct> Pack(const WholeGame& game, const std::string& storeId) {
    const auto* packs = game.Get<IIapService>()->InAppShopProducts();
    if (packs == nullptr) {
        return nullptr;
    }
    for (const auto& pack : *packs) {
        if (pack->StoreId == storeId) {
            return pack;
        }
    }
    return nullptr;
}

int StoredHard(WholeGame& game) {
    return Json::parse(game.Server().StoredProfile()).value("premium_coins", -1);
}

// The start loads the packs, then the special offers, registers every product once, and the HUD's
// readiness refreshes the offers and both shops (three requests) and registers them again once.
TEST(StoreGameTest, TheStartRegistersEveryProductAndTheHudRefreshesThemOnce) {
    WholeGame game(Whole());
    ASSERT_TRUE(game.StartUntilReady());
    ASSERT_TRUE(game.RunUntil([&] { return game.LogCount("Register product farrowdale.gems.100 as Consumable") >= 2; },
                              600))
        << game.LogText();
    game.RunFrames(30);

    std::vector<std::string> catalogue;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/purchase/offer/common" || request.path == "/v1/purchase/offer/special") {
            catalogue.push_back(request.method + " " + request.path);
        }
    }
    ASSERT_GE(catalogue.size(), 2U);
    EXPECT_EQ(catalogue[0], "GET /v1/purchase/offer/common");
    EXPECT_EQ(catalogue[1], "GET /v1/purchase/offer/special");
    EXPECT_EQ(game.RequestsTo("GET", "/v1/purchase/offer/special").size(), 2U) << "the start's and the HUD's";
    EXPECT_EQ(game.RequestsTo("GET", "/v1/purchase/offer/common").size(), 1U);

    // Offers, packs of this platform's store, energy and worker lots sold for money.
    for (const char* product : {"farrowdale.offer.starter", "farrowdale.offer.coins", "farrowdale.queltpass",
                                "farrowdale.gems.100", "farrowdale.gems.500", "farrowdale.energy.large",
                                "farrowdale.worker"}) {
        EXPECT_EQ(game.LogCount(std::string("Register product ") + product + " as Consumable"), 2U) << product;
    }
    EXPECT_EQ(game.LogCount("Register product farrowdale.gems.100.ios as Consumable"), 0U)
        << "the other store's pack is not this platform's";
    EXPECT_EQ(game.LogCount("Vantor IAP successfully initialized!"), 2U) << game.LogText();
    EXPECT_FALSE(game.Get<IIapService>()->OffersUpdating());
}

// A pack bought from its provider: the store pays, the server confirms the order and credits it,
// the transaction closes, the file keeps no pending purchase, and the wallet gains reward and bonus
// with the purchase's celebration.
TEST(StoreGameTest, ABoughtPackIsConfirmedCreditedAndGrantedOnce) {
    WholeGame game(Whole());
    ASSERT_TRUE(game.StartUntilReady());
    const std::shared_ptr<InAppShopProduct> pack = Pack(game, kPackStoreId);
    ASSERT_NE(pack, nullptr) << game.LogText();
    ASSERT_TRUE(game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
    const int hardBefore = game.Get<IPlayerResources>()->HardCurrency();
    std::vector<FxPopupData> celebrations;
    signals::ScopedConnection fx = game.Get<SignalShowFxPopup>()->AddListener(
        [&](const FxPopupData& data) { celebrations.push_back(data); });

    PremiumCurrencyPurchaseProvider provider;
    provider.Initialize(*game.Get<BankContext>());
    provider.BuyProductClicked(pack);
    ASSERT_TRUE(game.RunUntil([&] { return !provider.IsLocked(); }, 600)) << game.LogText();

    const auto confirmations = game.RequestsTo("POST", "/v1/purchase/offer/buy/" + std::to_string(kPackId));
    ASSERT_EQ(confirmations.size(), 1U) << game.LogText();
    std::vector<std::string> keys;
    for (const auto& [key, value] : confirmations[0].parameters) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"token", "orderId", "debug"}));
    EXPECT_EQ(localserver::Param(confirmations[0].parameters, "debug"), "0");
    EXPECT_EQ(game.Get<IPlayerResources>()->HardCurrency(), hardBefore + kPackGems);
    EXPECT_EQ(StoredHard(game), game.Get<IPlayerResources>()->HardCurrency()) << "the server's profile has it";
    EXPECT_EQ(game.Server().CreditedOrders().size(), 1U);
    EXPECT_TRUE(game.Platform().AppStore().OpenTransactions().empty());
    EXPECT_EQ(game.Get<ILocalDataManager>()->GetData<PendingPurchase>(), nullptr);
    ASSERT_EQ(celebrations.size(), 1U);
    EXPECT_EQ(celebrations[0].AnimationTime, 2.0F);
    EXPECT_EQ(celebrations[0].PanelType, 2);
}

}  // namespace store_game_tests
}  // namespace fd::test
