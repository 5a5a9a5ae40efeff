#include <any>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "trade/bazaar/BazaarService.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/panels/souk/SoukPanelView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "ui/popups/WarehousePopUpView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace souk_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;
// The trading shop of the sample global map, and a finger's drag of the camera from the Town's
// view over to it (the global map lies west of the sectors, off the start's screen), begun on open
// ground in the bottom-left corner, clear of the buildings' pictures.
constexpr int kTradingShop = 12;
constexpr const char* kPanToTheGlobalMap = "1 drag 200 120 600 720 hold 0";

// The sample data's text of `name` (a file of the local server's data folder).
std::string SampleFile(const std::string& name) {
    std::ifstream file(localserver::LocalServer::DefaultDataDir() + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The whole game against the local server's "souk.json": one offered top slot (5 wheat for 2
// keys) of three configured (unlocks 0, 10, 20), bottom slots 1 (2 wheat and a bread for 30
// coins) and 2 (3 flour for a key) of three configured (unlocks 0, 15, 25), loot boxes 1 and 0
// (both with their chances),
// shuffles for 5; the trading shop stands on the global map. The player has 500 coins, 10 hard
// currency and 2 keys. The souk panel is opened as the trading shop's view opens it.
class SoukGameTest : public ::testing::Test {
public:
    void SetUp() override { Start(nullptr); }

    void Start(const std::function<void(localserver::LocalServer&)>& prepare) {
        game.reset();
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Purchases | LoggingChannel::Ui;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
            // The player accepted data collection: the events reach the analytics back ends.
            context.BuildSettings->EnableLiveAnalytics(true);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        if (prepare) {
            prepare(game->Server());
        }
        ASSERT_TRUE(game->StartUntilReady());
        service = game->Get<BazaarService>();
        ASSERT_NE(service, nullptr);
        game->RunFrames(5);
    }

    IPlayerResources& Wallet() const { return *game->Get<IPlayerResources>(); }
    SoukPanelView* Panel() const {
        auto* view =
            dynamic_cast<SoukPanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(ISoukPanelView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }
    // Opens the panel and waits for its offers.
    ::testing::AssertionResult Open() {
        game->Get<ShowWindowSignal>()->Dispatch(std::type_index(typeid(ISoukPanelView)), std::any{});
        if (Panel() == nullptr) {
            return ::testing::AssertionFailure() << "no panel";
        }
        if (!game->RunUntil([&] { return !Panel()->OverlayActive(); }, 600)) {
            return ::testing::AssertionFailure() << "the overlay stays";
        }
        game->RunFrames(30);
        return ::testing::AssertionSuccess();
    }
    static std::string Shown(engine::Component& row, std::string_view path) {
        engine::GameObject* object = ui::FindDescendant(row.GetGameObject(), path);
        return object != nullptr && object->ActiveInHierarchy() ? ui::ShownText(*object)
                                                                : std::string("(hidden)");
    }
    ::testing::AssertionResult WaitForRequests(const char* method, const std::string& path,
                                               std::size_t count) {
        return game->RunUntil([&] { return game->RequestsTo(method, path).size() >= count; }, 3000);
    }
    // Waits for the last request and the panel's redraw.
    ::testing::AssertionResult Settle() {
        if (!game->RunUntil([&] { return Panel() == nullptr || !Panel()->OverlayActive(); }, 3000)) {
            return ::testing::AssertionFailure() << "the overlay stays";
        }
        game->RunFrames(10);
        return ::testing::AssertionSuccess();
    }
    template <typename Popup>
    Popup* Shows() {
        game->RunUntil([&] { return game->Find<Popup>() != nullptr; }, 300);
        // The popup's show effect plays out first.
        game->RunFrames(60);
        return game->Find<Popup>();
    }

    std::unique_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<BazaarService> service;
};

// The start loads the bazaar in the services' first pass, before the marketplace, since the global
// map holds a trading shop open from level 0.
TEST_F(SoukGameTest, TheStartLoadsTheOffersBeforeTheMarketplace) {
    ASSERT_EQ(game->RequestsTo("GET", "/v1/user/souk").size(), 1u);
    const std::vector<localserver::RecordedRequest> requests = game->Requests();
    std::size_t souk = requests.size();
    std::size_t marketplace = requests.size();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].path == "/v1/user/souk" && souk == requests.size()) {
            souk = i;
        }
        if (requests[i].path == "/v1/game/marketplace" && marketplace == requests.size()) {
            marketplace = i;
        }
    }
    EXPECT_LT(souk, marketplace);
    ASSERT_NE(service->SoukData(), nullptr);
    EXPECT_EQ(service->TopTradeline()->SlotOffers.size(), 1u);
    EXPECT_EQ(service->OffersEndTime(), kServerTime + 3600);
    EXPECT_EQ(service->SoukUnlockLevel(), 0);

    // Each level-up from the unlock level on fetches the offers again.
    game->Get<UserLevelUpSignal>()->Dispatch();
    game->Get<UserLevelUpSignal>()->Dispatch();
    EXPECT_TRUE(WaitForRequests("GET", "/v1/user/souk", 3));
}

// Once the camera is dragged over to the global map, a finger's tap on its trading shop (map id 12)
// opens the souk panel, which fetches and draws the offers, and turns road construction off; the
// panel's buy works from there.
TEST_F(SoukGameTest, AFingerTapOnTheTradingShopOpensTheSoukPanel) {
    std::vector<bool> roads;
    const signals::ScopedConnection road = game->Get<RoadConstructSetActiveSignal>()->AddListener(
        [&roads](bool active) { roads.push_back(active); });
    ASSERT_TRUE(fd::testing::RunScriptedInput(*game, kPanToTheGlobalMap));
    EXPECT_EQ(Panel(), nullptr) << "the drag taps nothing";
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kTradingShop));
    ASSERT_NE(Panel(), nullptr) << game->LogText();
    EXPECT_EQ(roads, std::vector<bool>{false});
    ASSERT_TRUE(WaitForRequests("GET", "/v1/user/souk", 2));
    ASSERT_TRUE(Settle());
    const int coins = Wallet().SoftCurrency();
    SoukBottomTradeItemView* first = Panel()->BottomTradeItems().at(0);
    ASSERT_TRUE(game->Press(first->GetGameObject(), SoukBottomTradeItemView::kBuyProductButton));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/user/souk/buy-bottom-slot/1").size(), 1u);
    EXPECT_EQ(Wallet().SoftCurrency(), coins - 30);
}

// While the panel is shown its own balance view stands in for the HUD's (the flying rewards land
// on it); once it closes the HUD's is current again.
TEST_F(SoukGameTest, ThePanelsOwnBalanceViewStandsInForTheHudsWhileItIsShown) {
    const std::shared_ptr<BalancePanelModel> balance = game->Get<BalancePanelModel>();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->TempBalancePanel.Value(), nullptr);
    ASSERT_TRUE(Open()) << game->LogText();
    BalancePanelView* own = Panel()->BalancePanel();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->Element(BalancePanelView::kKeyCurrency), nullptr);
    EXPECT_EQ(balance->TempBalancePanel.Value(), own);
    // It follows the panel's model while shown: its coins are the HUD's.
    EXPECT_TRUE(own->IsSubscribed());
    EXPECT_EQ(own->SoftCurrencyText()->Text(),
              TextCounterEffect::Format(balance->SoftCurrency.Value(), false));
    const engine::ObjectRef<BalancePanelView> kept(own);
    ASSERT_TRUE(game->Press(Panel()->GetGameObject(), SoukPanelView::kCloseButton));
    ASSERT_TRUE(game->RunUntil([&] { return Panel() == nullptr; }, 300));
    EXPECT_EQ(balance->TempBalancePanel.Value(), nullptr);
    ASSERT_NE(kept.Get(), nullptr);
    EXPECT_FALSE(kept->IsSubscribed()) << "closed, it no longer follows the model";
}

// The panel opens under its overlay and fetches; its rows show the offers and the configuration:
// the second top row the unlock price 10, a later locked row only the tooltip, the third bottom row
// its unlock price 25, and boxes 0 and 1 their chances.
TEST_F(SoukGameTest, ThePanelOpensUnderItsOverlayFetchesAndDrawsTheRows) {
    game->Get<ShowWindowSignal>()->Dispatch(std::type_index(typeid(ISoukPanelView)), std::any{});
    ASSERT_NE(Panel(), nullptr);
    // The overlay covers the panel until it is drawn from the offers the start loaded.
    EXPECT_TRUE(game->Logged("SetOverlayActive True"));
    ASSERT_TRUE(WaitForRequests("GET", "/v1/user/souk", 2));
    ASSERT_TRUE(Settle());

    const std::vector<SoukTopTradeItemView*> top = Panel()->TopTradeItems();
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(Shown(*top[0], SoukTopTradeItemView::kPriceText), "2");
    EXPECT_EQ(Shown(*top[0], "Default/TradeProduct/ItemCount"), "5");
    EXPECT_EQ(Shown(*top[1], SoukTopTradeItemView::kPriceNewSlotText), "10");
    EXPECT_EQ(Shown(*top[1], SoukTopTradeItemView::kDefaultItemView), "(hidden)");
    EXPECT_EQ(Shown(*top[2], SoukTopTradeItemView::kPriceNewSlotText), "20");

    const std::vector<SoukBottomTradeItemView*> bottom = Panel()->BottomTradeItems();
    ASSERT_EQ(bottom.size(), 3u);
    EXPECT_EQ(Shown(*bottom[0], SoukBottomTradeItemView::kProductPriceText), "30");
    EXPECT_EQ(Shown(*bottom[0], "Unlocked/Multi/Item0/Count"), "2");
    EXPECT_EQ(Shown(*bottom[0], "Unlocked/Multi/Item1/Count"), "1");
    EXPECT_EQ(Shown(*bottom[0], "Unlocked/Multi/Item2"), "(hidden)");
    EXPECT_EQ(Shown(*bottom[1], SoukBottomTradeItemView::kProductCountText), "3");
    EXPECT_TRUE(bottom[2]->GetGameObject().ActiveSelf()) << "the third position is configured";
    EXPECT_EQ(Shown(*bottom[2], SoukBottomTradeItemView::kUnlockPriceText), "25");

    // A later locked slot only says which to open first.
    const int hard = Wallet().HardCurrency();
    ASSERT_TRUE(game->Press(top[2]->GetGameObject(), SoukTopTradeItemView::kBuyNewSlot));
    game->RunFrames(30);
    EXPECT_EQ(Panel()->PanelTooltipText(), "UICommon/UNLOCK_PREVIOUS_SLOT");
    EXPECT_EQ(game->Find<PurchaseByPremiumPopupView>(), nullptr);
    EXPECT_EQ(Wallet().HardCurrency(), hard);
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/souk/unlock-top-slot/3").empty());

    // The boxes in type order, each with its chances.
    const std::vector<BazaarChestView*> chests = Panel()->BazaarChestViews();
    ASSERT_EQ(chests.size(), 2u);
    ASSERT_TRUE(chests[0]->LootBoxOffer.has_value());
    EXPECT_EQ(chests[0]->LootBoxOffer->Id, 0);
    EXPECT_EQ(Shown(*chests[0], BazaarChestView::kPriceText), "1");
    struct Chances {
        std::string rare, common, money, id;
        bool operator==(const Chances&) const = default;
    };
    const auto chancesOf = [&](BazaarChestView& chest) {
        EXPECT_TRUE(game->Press(chest.GetGameObject(), BazaarChestView::kInfoButton));
        game->RunFrames(5);
        BazaarTooltipView* tooltip = chest.Tooltip();
        if (tooltip == nullptr || !tooltip->Shown()) {
            return Chances{};
        }
        return Chances{Shown(*tooltip, BazaarTooltipView::kRareChance),
                       Shown(*tooltip, BazaarTooltipView::kCommonChance),
                       Shown(*tooltip, BazaarTooltipView::kMoneyChance),
                       Shown(*tooltip, BazaarTooltipView::kId)};
    };
    EXPECT_TRUE(chancesOf(*chests[0]) == (Chances{"10%", "80%", "10%", "1"}));
    EXPECT_TRUE(chancesOf(*chests[1]) == (Chances{"30%", "50%", "20%", "2"}));
    EXPECT_FALSE(game->Logged("has no configuration"));
    EXPECT_FALSE(game->Logged("No bazaar config on game config"));
}

// A configuration without the third bottom position or the chances of box 1: the row is left out
// and the box keeps its texts, each named in the log at every redraw.
TEST_F(SoukGameTest, APositionOrChestWithoutConfigurationIsLeftOutAndNamed) {
    Start([](localserver::LocalServer& server) {
        nlohmann::json config = nlohmann::json::parse(SampleFile("config.json"));
        config["souk"]["bottom_tradeline"].erase(2);
        config["souk"]["loot_boxes"].erase(1);
        server.SetBalance("/v1/game/config", config.dump());
    });
    ASSERT_TRUE(Open()) << game->LogText();
    EXPECT_FALSE(Panel()->BottomTradeItems().at(2)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(game->Logged("[Souk] The bottom line position 2 has no configuration"));
    EXPECT_TRUE(game->Logged("No bazaar config on game config for slot or chest 1"));
}

// A top purchase takes the two keys and adds the wheat at once, and sends one request; a second
// press meanwhile charges nothing; the purchase's signal comes with the answer.
TEST_F(SoukGameTest, ATopPurchaseChargesAndGrantsAtOnceAndSendsOnce) {
    ASSERT_TRUE(Open()) << game->LogText();
    int bought = 0;
    const signals::ScopedConnection counting =
        game->Get<BazaarBuyProductSignal>()->AddListener([&](const SoukTopSlot&) { ++bought; });
    const int wheat = Wallet().GetProductCount(Id<Product>(1));
    SoukTopTradeItemView* row = Panel()->TopTradeItems().at(0);
    ASSERT_TRUE(game->Press(row->GetGameObject(), SoukTopTradeItemView::kPurchaseButton));
    EXPECT_EQ(Wallet().KeyCurrency(), 0);
    EXPECT_EQ(Wallet().GetProductCount(Id<Product>(1)), wheat + 5);
    EXPECT_TRUE(Panel()->OverlayActive());
    EXPECT_FALSE(service->BuyTopSlotProduct(*row->SlotOffer, row, nullptr)) << "a second purchase meanwhile";
    game->Press(row->GetGameObject(), SoukTopTradeItemView::kPurchaseButton);
    EXPECT_EQ(Wallet().KeyCurrency(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/user/souk/buy-top-slot/1").size(), 1u);
    EXPECT_EQ(Wallet().GetProductCount(Id<Product>(1)), wheat + 5);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(game->FirebaseEvents("buy_souk_slot").size(), 1u) << "the purchase is reported once";
    EXPECT_NE(Shown(*row, SoukTopTradeItemView::kBoughtText), "(hidden)") << "sold out in the answer";
    EXPECT_FALSE(service->IsBuying());
}

// A bottom offer is paid at once and its goods come with the answer; with a full warehouse the
// popup shows and nothing is sent.
TEST_F(SoukGameTest, ABottomPurchaseGrantsAtTheAnswerAndAFullWarehouseSendsNothing) {
    ASSERT_TRUE(Open()) << game->LogText();
    const int coins = Wallet().SoftCurrency();
    const int wheat = Wallet().GetProductCount(Id<Product>(1));
    const int bread = Wallet().GetProductCount(Id<Product>(3));
    SoukBottomTradeItemView* first = Panel()->BottomTradeItems().at(0);
    ASSERT_TRUE(game->Press(first->GetGameObject(), SoukBottomTradeItemView::kBuyProductButton));
    EXPECT_EQ(Wallet().SoftCurrency(), coins - 30);
    EXPECT_EQ(Wallet().GetProductCount(Id<Product>(1)), wheat) << "not before the answer";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/user/souk/buy-bottom-slot/1").size(), 1u);
    EXPECT_EQ(Wallet().GetProductCount(Id<Product>(1)), wheat + 2);
    EXPECT_EQ(Wallet().GetProductCount(Id<Product>(3)), bread + 1);
    EXPECT_NE(Shown(*first, SoukBottomTradeItemView::kSoldOutPanel), "(hidden)");

    Wallet().AddProduct(Id<Product>(2), Wallet().WarehouseCapacity(), false);
    const int keys = Wallet().KeyCurrency();
    SoukBottomTradeItemView* second = Panel()->BottomTradeItems().at(1);
    ASSERT_TRUE(game->Press(second->GetGameObject(), SoukBottomTradeItemView::kBuyProductButton));
    EXPECT_NE(Shows<WarehousePopUpView>(), nullptr);
    EXPECT_EQ(Wallet().KeyCurrency(), keys);
    game->RunFrames(30);
    EXPECT_TRUE(game->RequestsTo("PUT", "/v1/user/souk/buy-bottom-slot/2").empty());
}

// A loot box is paid and granted at once and sent once.
TEST_F(SoukGameTest, ABoxIsPaidAndGrantedAtOnceAndSentOnce) {
    ASSERT_TRUE(Open()) << game->LogText();
    const int wheat = Wallet().GetProductCount(Id<Product>(1));
    const int coins = Wallet().SoftCurrency();
    BazaarChestView* box = Panel()->BazaarChestViews().at(0);
    ASSERT_TRUE(game->Press(box->GetGameObject(), BazaarChestView::kPurchaseButton));
    EXPECT_EQ(Wallet().KeyCurrency(), 1);
    EXPECT_EQ(Wallet().GetProductCount(Id<Product>(1)), wheat + 2);
    EXPECT_EQ(Wallet().SoftCurrency(), coins + 3);
    EXPECT_EQ(Shown(*box, BazaarChestView::kPurchaseButton), "(hidden)") << "accepted: marked bought";
    ASSERT_TRUE(WaitForRequests("PUT", "/v1/user/souk/buy-lootbox/0", 1));
    ASSERT_TRUE(game->RunUntil([this] { return !service->IsBuying(); }, 3000));
    game->RunFrames(30);
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/user/souk/buy-lootbox/0").size(), 1u);
    EXPECT_EQ(Wallet().KeyCurrency(), 1);
}

// The shuffle is paid at its shown price and sent once; with 4 hard currency it shows the
// shortfall of 1 and sends nothing.
TEST_F(SoukGameTest, TheShuffleIsPaidAtItsShownPriceAndAShortOneShowsTheShortfall) {
    ASSERT_TRUE(Open()) << game->LogText();
    const int hard = Wallet().HardCurrency();
    ASSERT_TRUE(game->Press(Panel()->GetGameObject(), SoukPanelView::kShuffleButton));
    EXPECT_EQ(Wallet().HardCurrency(), hard - 5) << "the shown price, at once";
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/souk/shuffle", 1));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->Server().SoukShuffles(), 1);
    EXPECT_EQ(Wallet().HardCurrency(), hard - 5);

    ASSERT_TRUE(Wallet().RemoveHardCurrency(Wallet().HardCurrency() - 4));
    ASSERT_TRUE(game->Press(Panel()->GetGameObject(), SoukPanelView::kShuffleButton));
    NotEnoughHardPopupView* shortage = Shows<NotEnoughHardPopupView>();
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(ui::ShownText(
                  *ui::FindDescendant(shortage->GetGameObject(), NotEnoughMoneyPopupView::kResourceAmount)),
              "1");
    EXPECT_EQ(Wallet().HardCurrency(), 4);
    game->RunFrames(30);
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/souk/shuffle").size(), 1u);
    EXPECT_FALSE(Panel()->OverlayActive());
}

// A top and a bottom slot unlock through the premium question, each sent once, the price paid
// once; the new slots are drawn at the answers.
TEST_F(SoukGameTest, UnlocksAskFirstAndSendOnce) {
    Start([](localserver::LocalServer& server) {
        nlohmann::json config = nlohmann::json::parse(SampleFile("config.json"));
        config["souk"]["top_tradeline"][1]["unlock_price"] = 4;
        config["souk"]["bottom_tradeline"][1]["unlock_price"] = 5;
        server.SetBalance("/v1/game/config", config.dump());
        nlohmann::json souk = nlohmann::json::parse(SampleFile("souk.json"));
        souk["bottom_tradeline"].erase(1);
        server.SetSouk(souk.dump());
    });
    ASSERT_TRUE(Open()) << game->LogText();
    const int hard = Wallet().HardCurrency();

    ASSERT_TRUE(
        game->Press(Panel()->TopTradeItems().at(1)->GetGameObject(), SoukTopTradeItemView::kBuyNewSlot));
    PurchaseByPremiumPopupView* question = Shows<PurchaseByPremiumPopupView>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->CurrentPrice(), 4);
    ASSERT_TRUE(game->Press(question->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/souk/unlock-top-slot/2", 1));
    ASSERT_TRUE(game->RunUntil([this] { return service->TopTradeline()->SlotOffers.size() == 2u; }, 3000));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Wallet().HardCurrency(), hard - 4);
    EXPECT_EQ(Shown(*Panel()->TopTradeItems().at(1), SoukTopTradeItemView::kNewLotView), "(hidden)");

    game->RunUntil([this] { return game->Find<PurchaseByPremiumPopupView>() == nullptr; }, 300);
    SoukBottomTradeItemView* locked = Panel()->BottomTradeItems().at(1);
    EXPECT_EQ(Shown(*locked, SoukBottomTradeItemView::kUnlockPriceText), "5");
    ASSERT_TRUE(game->Press(locked->GetGameObject(), SoukBottomTradeItemView::kUnlockButton));
    question = Shows<PurchaseByPremiumPopupView>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(game->Press(question->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/souk/unlock-bottom-slot/2", 1));
    ASSERT_TRUE(Settle());
    game->RunFrames(30);
    EXPECT_EQ(Wallet().HardCurrency(), hard - 9);
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/souk/unlock-top-slot/2").size(), 1u);
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/souk/unlock-bottom-slot/2").size(), 1u);
    EXPECT_EQ(service->BottomTradeline()->size(), 2u);
}

// When the offers end while the panel is open, the countdown shows "00:00" under the overlay and
// the offers are fetched again.
TEST_F(SoukGameTest, TheOffersEndShowsZeroAndFetchesAgain) {
    ASSERT_TRUE(Open()) << game->LogText();
    const std::size_t fetched = game->RequestsTo("GET", "/v1/user/souk").size();
    bool zero = false;
    for (int second = 0; second < 3605 && game->RequestsTo("GET", "/v1/user/souk").size() == fetched;
         ++second) {
        game->Server().SetServerTime(kServerTime +
                                     static_cast<std::int64_t>(game->Engine().Time().unscaledTime) + 1);
        game->Tick(1.0f);
        zero = zero || (Panel()->OverlayActive() &&
                        ui::ShownText(*ui::FindDescendant(Panel()->GetGameObject(),
                                                          SoukPanelView::kTimerText)) == "00:00");
    }
    EXPECT_TRUE(zero);
    ASSERT_EQ(game->RequestsTo("GET", "/v1/user/souk").size(), fetched + 1);
    ASSERT_TRUE(Settle());
    EXPECT_GT(service->OffersEndTime(), kServerTime + 3600);
}

}  // namespace souk_game_tests
}  // namespace fd::test
