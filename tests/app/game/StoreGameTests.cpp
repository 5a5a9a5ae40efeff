#include <any>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/root/PlatformServices.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/store/IWorkersShopPanelView.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/clock/EngineClockEnvironment.h"
#include "core/clock/IClockEnvironment.h"
#include "core/localization/LocalizationUtils.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/localdata/PendingPurchase.h"
#include "localserver/AnswerHelpers.h"
#include "platform/analytics/AnalyticsValue.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/vendor/StandInAppStore.h"
#include "player/IPlayerResources.h"
#include "store/IBankView.h"
#include "store/IEnergyShopPanelView.h"
#include "store/StoreSignals.h"
#include "store/panels/BankView.h"
#include "store/panels/ShopPanelMediators.h"
#include "store/panels/ShopPanelViews.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/IIapService.h"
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
    options.rebind = [](FarrowdaleGameContext& context) {
        // The player accepted data collection: the events reach the analytics back ends.
        context.BuildSettings->EnableLiveAnalytics(true);
    };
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
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.LogCount("Register product farrowdale.gems.100 as Consumable") >= 2; }, 600))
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
    for (const char* product :
         {"farrowdale.offer.starter", "farrowdale.offer.coins", "farrowdale.queltpass", "farrowdale.gems.100",
          "farrowdale.gems.500", "farrowdale.energy.large", "farrowdale.worker"}) {
        EXPECT_EQ(game.LogCount(std::string("Register product ") + product + " as Consumable"), 2U)
            << product;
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
    ASSERT_TRUE(
        game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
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
    EXPECT_EQ(StoredHard(game), game.Get<IPlayerResources>()->HardCurrency())
        << "the server's profile has it";
    EXPECT_EQ(game.Server().CreditedOrders().size(), 1U);
    EXPECT_TRUE(game.Platform().AppStore().OpenTransactions().empty());
    EXPECT_EQ(game.Get<ILocalDataManager>()->GetData<PendingPurchase>(), nullptr);
    ASSERT_EQ(celebrations.size(), 1U);
    EXPECT_EQ(celebrations[0].AnimationTime, 2.0F);
    EXPECT_EQ(celebrations[0].PanelType, 2);
}

// What a restart must end in: one credited order, no open transaction, no purchase left in the file,
// and the wallet as the server keeps it, the purchase in it once.
struct Settled {
    std::size_t creditedOrders = 0;
    std::size_t openTransactions = 0;
    bool pendingInFile = false;
    int hard = 0;
    int storedHard = 0;
    int coins = 0;
    int storedCoins = 0;
};

Settled SettledOf(WholeGame& game) {
    const Json stored = Json::parse(game.Server().StoredProfile());
    const std::shared_ptr<IPlayerResources> resources = game.Get<IPlayerResources>();
    return {game.Server().CreditedOrders().size(),
            game.Platform().AppStore().OpenTransactions().size(),
            game.Get<ILocalDataManager>()->GetData<PendingPurchase>() != nullptr,
            resources->HardCurrency(),
            stored.value("premium_coins", -1),
            resources->SoftCurrency(),
            stored.value("quelt_coins", -1)};
}

// Runs until the server keeps what the client shows (the start's own awards are credited on the
// way), so that what a purchase adds reads against it.
::testing::AssertionResult Settle(WholeGame& game) {
    return game.RunUntil(
        [&] {
            const Settled now = SettledOf(game);
            return now.hard == now.storedHard && now.coins == now.storedCoins;
        },
        600);
}

struct RestartCase {
    const char* name;
    const char* storeId;
    int hardBrought;
    int coinsBrought;
    // The first run: what the server is told before the purchase, and what happens to the game
    // after the purchase was sent, before it is killed.
    void (*beforeBuy)(WholeGame& game);
    void (*beforeKill)(WholeGame& game);
    // The second start: the server before it starts.
    void (*beforeRestart)(WholeGame& game);
};

void FailConfirmation(WholeGame& game) {
    game.Server().FailNext(502, R"({"message": "unreachable"})", "/v1/purchase/offer/buy/");
}

void ForgetPendingInFile(WholeGame& game) {
    const std::shared_ptr<ILocalDataManager> local = game.Get<ILocalDataManager>();
    if (const std::shared_ptr<PendingPurchase> pending = local->GetData<PendingPurchase>()) {
        local->Remove(*pending);
        local->SaveData();
    }
}

// The refusal reaches analytics once, with the server's reason and the order id's digest only.
void ExpectTheRefusalReported(WholeGame& game) {
    const auto failed = game.FirebaseEvents("in_app_purchase_fail");
    ASSERT_EQ(failed.size(), 1U) << game.LogText();
    std::map<std::string, std::string> parameters;
    for (const auto& parameter : failed[0].parameters) {
        parameters[parameter.name] = analytics::ValueText(parameter.value);
    }
    EXPECT_EQ(parameters["purchase_status"], "the card was declined");
    EXPECT_EQ(parameters["purchase_ID"].size(), 32U) << "an MD5 digest: " << parameters["purchase_ID"];
}

void RetireStarterOffer(WholeGame& game) {
    Json special = Json::parse(std::string(R"({"offers": []})"));
    game.Server().SetSpecialOffers(special.dump());
}

const RestartCase kRestartCases[] = {
    {"KilledBeforeTheServerConfirmed", kPackStoreId, kPackGems, 0, &FailConfirmation, nullptr, nullptr},
    {"KilledBeforeTheServerConfirmedWithoutTheFile", kPackStoreId, kPackGems, 0, &FailConfirmation,
     &ForgetPendingInFile, nullptr},
    {"KilledAfterTheAnswer", kPackStoreId, kPackGems, 0, nullptr, nullptr, nullptr},
    {"RefusedThenConfirmedAtTheNextStart", kPackStoreId, kPackGems, 0,
     [](WholeGame& game) { game.Server().RefuseNextPurchase("the card was declined"); },
     &ExpectTheRefusalReported, nullptr},
    {"OfferExpiredBeforeTheNextStart", "farrowdale.offer.starter", 50, 1000, &FailConfirmation, nullptr,
     &RetireStarterOffer},
};

class StoreRestartGameTest : public ::testing::TestWithParam<RestartCase> {
protected:
    WholeGame::Options FirstStart() const {
        WholeGame::Options options = Whole();
        options.dataFolder = device.Path() / "persistent";
        options.server.stateDir = (device.Path() / "localserver").string();
        return options;
    }

    fd::testing::TempFolder device;
};

TEST_P(StoreRestartGameTest, EndsInOneGrantOfOneCreditedOrder) {
    const RestartCase& row = GetParam();
    const WholeGame::Options first = FirstStart();
    Settled before;
    {
        WholeGame game(first);
        ASSERT_TRUE(game.StartUntilReady());
        ASSERT_TRUE(
            game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
        ASSERT_TRUE(Settle(game)) << game.LogText();
        before = SettledOf(game);
        if (row.beforeBuy != nullptr) {
            row.beforeBuy(game);
        }
        PremiumCurrencyPurchaseProvider packs;
        OffersPurchaseProvider offers;
        packs.Initialize(*game.Get<BankContext>());
        offers.Initialize(*game.Get<BankContext>());
        if (const std::shared_ptr<InAppShopProduct> pack = Pack(game, row.storeId)) {
            packs.BuyProductClicked(pack);
        } else {
            std::shared_ptr<InAppShopOffer> offer;
            for (const auto& listed : *game.Get<IIapService>()->InAppShopOffers()) {
                if (listed->StoreId == row.storeId) {
                    offer = listed;
                }
            }
            ASSERT_NE(offer, nullptr) << row.storeId;
            offers.BuyProductClicked(offer);
        }
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return !game.RequestsTo("POST", "/v1/purchase/offer/buy/").empty() ||
                       game.Logged("Send purchasing confirm request");
            },
            600));
        ASSERT_TRUE(game.RunUntil(
            [&] { return !game.Requests().empty() && game.Requests().back().status != 0; }, 600));
        game.RunFrames(30);
        if (row.beforeKill != nullptr) {
            row.beforeKill(game);
        }
    }
    WholeGame again(WholeGame::AgainOnTheSameDevice(first));
    if (row.beforeRestart != nullptr) {
        row.beforeRestart(again);
    }
    ASSERT_TRUE(again.StartUntilReady());
    ASSERT_TRUE(again.RunUntil(
        [&] {
            const Settled now = SettledOf(again);
            return now.openTransactions == 0 && !now.pendingInFile && now.creditedOrders == 1;
        },
        900))
        << again.LogText();
    ASSERT_TRUE(Settle(again)) << again.LogText();
    const Settled after = SettledOf(again);
    EXPECT_EQ(after.creditedOrders, 1U);
    EXPECT_EQ(after.openTransactions, 0U);
    EXPECT_FALSE(after.pendingInFile);
    EXPECT_EQ(after.storedHard, before.storedHard + row.hardBrought);
    EXPECT_EQ(after.hard, after.storedHard);
    EXPECT_EQ(after.storedCoins, before.storedCoins + row.coinsBrought);
    EXPECT_EQ(after.coins, after.storedCoins);
}

INSTANTIATE_TEST_SUITE_P(Restarts, StoreRestartGameTest, ::testing::ValuesIn(kRestartCases),
                         [](const ::testing::TestParamInfo<RestartCase>& row) {
                             return std::string(row.param.name);
                         });

// A confirmation the server credited but whose answer was lost: the reload the error popup offers
// starts the game again with the server's profile, confirms the order again, and grants nothing twice.
TEST(StoreGameTest, AReloadAfterALostAnswerGrantsTheCreditedOrderOnce) {
    WholeGame game(Whole());
    ASSERT_TRUE(game.StartUntilReady());
    ASSERT_TRUE(
        game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
    ASSERT_TRUE(Settle(game));
    const Settled before = SettledOf(game);
    game.Server().DropNextPurchaseAnswer();
    {
        PremiumCurrencyPurchaseProvider provider;
        provider.Initialize(*game.Get<BankContext>());
        provider.BuyProductClicked(Pack(game, kPackStoreId));
        ASSERT_TRUE(game.RunUntil([&] { return game.Server().CreditedOrders().size() == 1; }, 600));
        game.RunFrames(30);
        EXPECT_TRUE(provider.IsLocked()) << "no answer came, so the purchase has not ended";
    }
    ASSERT_TRUE(game.Reload());
    ASSERT_TRUE(game.RunUntil(
        [&] { return SettledOf(game).openTransactions == 0 && !SettledOf(game).pendingInFile; }, 900))
        << game.LogText();
    ASSERT_TRUE(Settle(game)) << game.LogText();
    const Settled after = SettledOf(game);
    EXPECT_EQ(after.creditedOrders, 1U);
    EXPECT_EQ(after.storedHard, before.storedHard + kPackGems);
    EXPECT_EQ(after.hard, after.storedHard);
    EXPECT_EQ(game.RequestsTo("POST", "/v1/purchase/offer/buy/" + std::to_string(kPackId)).size(), 2U);
}

// The store starting again while a purchase is being confirmed (a product added, a refresh)
// reports the open purchase again: it is not confirmed a second time, and its buyer grants it once.
TEST(StoreGameTest, AStoreStartDuringAConfirmationSendsNoSecondOne) {
    WholeGame game(Whole());
    ASSERT_TRUE(game.StartUntilReady());
    ASSERT_TRUE(
        game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
    ASSERT_TRUE(Settle(game));
    const Settled before = SettledOf(game);
    game.Server().HoldNext("/v1/purchase/offer/buy/");
    PremiumCurrencyPurchaseProvider provider;
    provider.Initialize(*game.Get<BankContext>());
    provider.BuyProductClicked(Pack(game, kPackStoreId));
    ASSERT_TRUE(game.RunUntil([&] { return game.Server().HeldCount() == 1; }, 600)) << game.LogText();
    game.Get<IIapService>()->AddProduct(
        std::make_shared<StoreProductEvent>("farrowdale.event.final", StoreProductType::Consumable, 7));
    ASSERT_TRUE(
        game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 3; }, 600));
    game.RunFrames(10);
    game.Server().ReleaseHeld();
    ASSERT_TRUE(game.RunUntil([&] { return !provider.IsLocked(); }, 600)) << game.LogText();
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(game.RequestsTo("POST", "/v1/purchase/offer/buy/" + std::to_string(kPackId)).size(), 1U);
    const Settled after = SettledOf(game);
    EXPECT_EQ(after.storedHard, before.storedHard + kPackGems);
    EXPECT_EQ(after.hard, after.storedHard);
    EXPECT_EQ(after.openTransactions, 0U);
}

// The live event's product stays registered when the offers are refreshed: its payment is
// confirmed at the event's endpoint and its transaction closed.
TEST(StoreGameTest, TheEventProductIsConfirmedAfterARefresh) {
    WholeGame game(Whole());
    ASSERT_TRUE(game.StartUntilReady());
    ASSERT_TRUE(
        game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
    const std::shared_ptr<IIapService> iap = game.Get<IIapService>();
    iap->AddProduct(
        std::make_shared<StoreProductEvent>("farrowdale.event.final", StoreProductType::Consumable, 7));
    iap->UpdateOffers();
    ASSERT_TRUE(
        game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 4; }, 600));
    std::optional<bool> ended;
    signals::ScopedConnection end = game.Get<PurchaseFinishedSignal>()->AddListener(
        [&](const std::shared_ptr<IStoreProduct>& product, bool success) {
            if (product != nullptr && product->ProductStoreId() == "farrowdale.event.final") {
                ended = success;
            }
        });
    iap->BuyProductAsync("farrowdale.event.final");
    ASSERT_TRUE(game.RunUntil([&] { return ended.has_value(); }, 600)) << game.LogText();
    EXPECT_TRUE(*ended);
    EXPECT_EQ(game.RequestsTo("POST", "/v1/event/buy").size(), 1U);
    EXPECT_TRUE(game.Platform().AppStore().OpenTransactions().empty());
}

// The device clock of the game, some seconds ahead of the machine's when the test says so.
class AheadClock final : public IClockEnvironment {
public:
    double RealtimeSinceStartup() const override { return real.RealtimeSinceStartup(); }
    double UtcNowSeconds() const override { return real.UtcNowSeconds() + ahead; }
    void SetTimeScale(float scale) override { real.SetTimeScale(scale); }

    EngineClockEnvironment real{nullptr};
    double ahead = 0.0;
};

// The bank opened on its gems puts the packs first and the coins last; it lists the offers that run
// (one starting in 15 s among them, none starting in 25 s), each section as wide as its cards, and
// an offer that ends is taken out at the next second, its section one card narrower.
TEST(StoreGameTest, TheBankOpensOnItsTabAndTakesAnEndedOfferOut) {
    AheadClock clock;
    WholeGame::Options options = Whole();
    options.rebind = [&clock](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(clock);
    };
    WholeGame game(options);
    ASSERT_TRUE(game.StartUntilReady());
    ASSERT_TRUE(
        game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
    game.Get<ShowWindowSignal>()->Dispatch(typeid(IBankView), std::any(BankTabType::Hard));
    ASSERT_TRUE(game.RunUntil([&] { return game.Find<BankView>() != nullptr; }, 120));
    BankView& bank = *game.Find<BankView>();
    EXPECT_EQ(bank.Section(BankView::kPacks)->GetSiblingIndex(), 0U);
    EXPECT_EQ(bank.Section(BankView::kSoft)->GetSiblingIndex(), 2U);

    const auto cards = [&](std::string_view section) {
        std::vector<std::string> names;
        engine::GameObject* found = bank.Section(section);
        for (std::size_t index = 0; index < found->ChildCount(); ++index) {
            if (found->GetChild(index).ActiveSelf()) {
                names.push_back(found->GetChild(index).Name());
            }
        }
        return names;
    };
    const auto width = [&](std::string_view section) {
        return bank.Section(section)->GetComponent<ui::RectTransform>()->SizeDelta().x;
    };
    constexpr float kCard = BankView::kCardWidth + BankView::kSpacing;
    EXPECT_EQ(cards(BankView::kOffers),
              (std::vector<std::string>{"Offer201", "Offer202", "Offer203", "Offer205"}));
    EXPECT_EQ(cards(BankView::kPacks), (std::vector<std::string>{"Pack101", "Pack102"}));
    EXPECT_EQ(width(BankView::kOffers), 4 * kCard);
    engine::GameObject* starter = bank.Section(BankView::kOffers)->FindChild("Offer201");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(BankView::Text(*starter, "Discount"), "+50%");
    EXPECT_EQ(BankView::Text(*starter, "Price"), "2.99");
    EXPECT_EQ(BankView::Text(*bank.Section(BankView::kPacks)->FindChild("Pack102"), "Bonus"), "");

    // The week-long season pass outlives the day-long offers.
    clock.ahead = 2 * 86400.0;
    game.RunFrames(90);
    EXPECT_EQ(cards(BankView::kOffers), (std::vector<std::string>{"Offer202", "Offer205"}));
    EXPECT_EQ(width(BankView::kOffers), 2 * kCard);
}

// An offer with workers in it is granted whole but thanked by the workers' own popup, not the
// purchase's; any other offer shows the purchase's thanks.
TEST(StoreGameTest, AWorkersOfferShowsNoPurchasePopup) {
    struct Row {
        const char* rewards;
        bool thanked;
    };
    const Row rows[] = {{R"([{"type": 31, "amount": 1}, {"type": 21, "amount": 5}])", false},
                        {R"([{"type": 21, "amount": 5}])", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rewards);
        WholeGame game(Whole());
        Json offer = {{"id", 301},
                      {"name", "OFFER_WORKER"},
                      {"price", 0.99},
                      {"product_id", "farrowdale.offer.w"},
                      {"store_name", "google"},
                      {"start_in", -60},
                      {"finish_in", 3600},
                      {"priority", 1},
                      {"ui_type", 1},
                      {"rewards", Json::parse(row.rewards)}};
        game.Server().SetSpecialOffers(Json{{"offers", Json::array({offer})}}.dump());
        ASSERT_TRUE(game.StartUntilReady());
        ASSERT_TRUE(
            game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
        const int hardBefore = game.Get<IPlayerResources>()->HardCurrency();
        OffersPurchaseProvider provider;
        provider.Initialize(*game.Get<BankContext>());
        provider.BuyProductClicked(game.Get<IIapService>()->InAppShopOffers()->front());
        ASSERT_TRUE(game.RunUntil([&] { return !provider.IsLocked(); }, 600)) << game.LogText();
        EXPECT_EQ(game.Get<IPlayerResources>()->HardCurrency(), hardBefore + 5);
        EXPECT_EQ(game.Logged("No popup template for SuccessfulPurchasePopupView"), row.thanked);
    }
}

// The shops after the start's refresh: the workers shop shows the player's working extra worker's
// time with the OK button instead of the free lot's buy button; the energy shop shows its cheapest
// lot, the free one, by the free label. A free claim the server refuses grants nothing; the next,
// taken, grants the lot's energy once, and the shop closes.
TEST(StoreGameTest, TheShopsShowTheirCheapestLotAndGrantAFreeOneOnlyOnTheServersWord) {
    WholeGame game(Whole());
    ASSERT_TRUE(game.Server().SetWorkersData(
        R"([{"created_at": 1700000000, "duration": 0, "type": 0}, {"created_at": 1700000000, "duration": 3000000000, "type": 1}])"));
    const auto closed = [](auto* view) { return view == nullptr || !view->Visible(); };
    ASSERT_TRUE(game.StartUntilReady());
    ASSERT_TRUE(
        game.RunUntil([&] { return game.LogCount("Vantor IAP successfully initialized!") >= 2; }, 600));
    game.Get<ShowWindowSignal>()->Dispatch(typeid(IWorkersShopPanelView), std::any());
    ASSERT_TRUE(game.RunUntil([&] { return !closed(game.Find<WorkersShopPanelView>()); }, 120));
    WorkersShopPanelView& workers = *game.Find<WorkersShopPanelView>();
    game.RunFrames(70);  // the extra worker's timer ticks
    ASSERT_NE(workers.Offer(), nullptr);
    EXPECT_EQ(workers.Offer()->Name(), "WorkerOffer1");
    EXPECT_FALSE(workers.Button(ShopPanelView::kBuyButton)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(workers.Button(ShopPanelView::kOkButton)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(workers.Text("Timer").empty());
    EXPECT_NE(workers.GetOfferButton(1), nullptr);
    EXPECT_EQ(workers.GetOfferButton(2), nullptr) << "the store lot is dearer and not shown";
    workers.Button(ShopPanelView::kOkButton)->OnClick().Dispatch();
    ASSERT_TRUE(game.RunUntil([&] { return closed(game.Find<WorkersShopPanelView>()); }, 120));

    const auto claims = [&] { return game.RequestCount("/v1/purchase/offer/buy/11"); };
    const int energyBefore = game.Get<IPlayerResources>()->EnergyCurrency();
    game.Server().RefuseNextPurchase("no free energy today");
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "taken");
        game.Get<ShowWindowSignal>()->Dispatch(typeid(IEnergyShopPanelView), std::any());
        ASSERT_TRUE(game.RunUntil([&] { return !closed(game.Find<EnergyShopPanelView>()); }, 120));
        EnergyShopPanelView& energy = *game.Find<EnergyShopPanelView>();
        ASSERT_NE(energy.Offer(), nullptr);
        EXPECT_EQ(energy.Offer()->Name(), "EnergyOffer11");
        EXPECT_EQ(energy.Text("Price"),
                  LocalizationUtils::LocalizeUI(*game.Get<BankContext>()->jTranslations, "FREE_LABEL"));
        const std::size_t claimsBefore = claims();
        energy.Button(ShopPanelView::kBuyButton)->OnClick().Dispatch();
        energy.Button(ShopPanelView::kBuyButton)->OnClick().Dispatch();  // one claim at a time
        ASSERT_TRUE(game.RunUntil([&] { return claims() == claimsBefore + 1; }, 600));
        game.RunFrames(30);
        EXPECT_EQ(claims(), claimsBefore + 1);
        if (refused) {
            EXPECT_EQ(game.Get<IPlayerResources>()->EnergyCurrency(), energyBefore);
            EXPECT_TRUE(game.Logged("[Shop] The server refused the free lot 11; nothing is granted."));
            game.Get<HideWindowSignal>()->Dispatch(typeid(IEnergyShopPanelView));
            ASSERT_TRUE(game.RunUntil([&] { return closed(game.Find<EnergyShopPanelView>()); }, 120));
        } else {
            EXPECT_EQ(game.Get<IPlayerResources>()->EnergyCurrency(), energyBefore + 10);
            ASSERT_TRUE(game.RunUntil([&] { return closed(game.Find<EnergyShopPanelView>()); }, 120));
        }
    }
}

// The cheapest lot by its price text: equal prices keep the listed order, a price that is no
// number comes last, and an empty shop has none.
TEST(StoreShopLotsTest, TheCheapestLotIsTheLowestPriceListedFirst) {
    struct Row {
        const char* name;
        std::vector<std::string> prices;
        int cheapest;  // index, -1 for none
    };
    const Row rows[] = {
        {"lowest", {"4.99", "0", "1.99"}, 1},
        {"equal prices keep the order", {"1.99", "1.99"}, 0},
        {"no number last", {"", "abc", "10"}, 2},
        {"only no numbers: the first", {"x", ""}, 0},
        {"empty shop", {}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<ShopLot> lots;
        for (std::size_t index = 0; index < row.prices.size(); ++index) {
            lots.push_back(ShopLot{static_cast<int>(index), "", row.prices[index], "-", {}});
        }
        const ShopLot* cheapest = CheapestLot(lots);
        EXPECT_EQ(cheapest != nullptr ? cheapest->id : -1, row.cheapest);
    }
}

}  // namespace store_game_tests
}  // namespace fd::test
