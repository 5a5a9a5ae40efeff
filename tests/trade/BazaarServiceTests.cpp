#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/server/ITradeEndpoints.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "core/logging/Logging.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "server/ServerEndpointStubs.h"
#include "server/ServerRequestStub.h"
#include "support/GameConfigStub.h"
#include "support/GameContext.h"
#include "support/GameManagerStub.h"
#include "support/PlayerFakes.h"
#include "support/QuietPopupManager.h"
#include "trade/bazaar/BazaarService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace bazaar_service_tests {

// A souk request the service sent, with what answers it.
struct SoukCall {
    std::string operation;
    int id = 0;
    ITradeEndpoints::SoukCallback answer;
    std::function<void()> fail;
};

class RecordingSoukEndpoints final : public TradeEndpointsStub<> {
public:
    void LoadSouk(SoukCallback callback, std::function<void()> onError) override {
        calls.push_back({"LoadSouk", 0, std::move(callback), std::move(onError)});
    }
    void ShuffleSouk(SoukCallback callback, std::function<void()> onError) override {
        calls.push_back({"ShuffleSouk", 0, std::move(callback), std::move(onError)});
    }
    void UnlockTopSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) override {
        calls.push_back({"UnlockTopSoukSlot", slotId, std::move(callback), std::move(onError)});
    }
    void BuyTopSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) override {
        calls.push_back({"BuyTopSoukSlot", slotId, std::move(callback), std::move(onError)});
    }
    void UnlockBottomSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) override {
        calls.push_back({"UnlockBottomSoukSlot", slotId, std::move(callback), std::move(onError)});
    }
    void BuyBottomSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) override {
        calls.push_back({"BuyBottomSoukSlot", slotId, std::move(callback), std::move(onError)});
    }
    void BuySoukLootbox(int boxType, SoukCallback callback, std::function<void()> onError) override {
        calls.push_back({"BuySoukLootbox", boxType, std::move(callback), std::move(onError)});
    }

    std::vector<SoukCall> calls;
};

// A wallet that refuses what it cannot pay and keeps the stock.
class Wallet final : public StockPlayerResources {
public:
    using StockPlayerResources::IsEnoughForBuy;
    using StockPlayerResources::RemoveCurrencyOrProduct;
    static bool Take(int& balance, int amount) {
        if (amount < 0 || balance < amount) {
            return false;
        }
        balance -= amount;
        return true;
    }
    bool RemoveHardCurrency(int amount) override { return Take(hard, amount); }
    bool RemoveSoftCurrency(int amount) override { return Take(soft, amount); }
    bool RemoveKeyCurrency(int amount) override { return Take(keys, amount); }
    bool IsEnoughForBuy(const Price* price, bool, PopupCallback) override {
        return price != nullptr && soft >= price->SoftPrice && hard >= price->HardPrice &&
               keys >= price->KeysPrice;
    }
    bool RemoveCurrencyOrProduct(const Price* price) override {
        if (!IsEnoughForBuy(price, false, nullptr)) {
            return false;
        }
        soft -= price->SoftPrice;
        hard -= price->HardPrice;
        keys -= price->KeysPrice;
        return true;
    }
    void AddProduct(Id<Product> productId, int amount, bool) override { stock[productId.Value()] += amount; }
};

// Offers as the server answers them: top slot 1 (5 wheat for 2 keys); bottom slot 1 (2 wheat for 30
// coins) and slot 2 in a currency the game does not know; loot box 0 (1 key: 2 wheat); shuffle 5.
std::shared_ptr<SoukData> Offers(int shufflePrice = 5) {
    auto data = std::make_shared<SoukData>();
    data->TopTradeItems.SlotOffers.push_back(SoukTopSlot{1, 1, 5, 2, false, false});
    data->HasBottomTradeline = true;
    data->BottomTradeItems.push_back(SoukBottomOffer{1, 0, 30, {{1, 2}}, false});
    data->BottomTradeItems.push_back(SoukBottomOffer{2, 7, 3, {{2, 1}}, false});
    BazaarLootBox box;
    box.Id = 0;
    box.BoxPrice = 1;
    box.BoxReward.Products.push_back(SoukTopSlot{0, 1, 2, 0, false, false});
    data->LootBoxes.push_back(box);
    data->ExpireTime = 1700003600;
    data->ShufflePrice = shufflePrice;
    return data;
}

// The game's context with the souk's requests recorded, a configuration of two top slots (the
// second unlocks for 10) and two bottom slots (the second for 15), and a wallet the test fills.
class BazaarServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        m_saved = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        config->souk.TopTradeline = {{1, 0}, {2, 10}};
        config->souk.BottomTradeline = {{1, 0}, {2, 15}};
        testing::GameContextValues values;
        values.engine = &engine;
        values.platform = &platform;
        values.cityMapSettings = std::make_shared<CityMapSettings>();
        values.rebind = [this](FarrowdaleGameContext& started) {
            // Nothing here reaches the server but the souk's requests.
            started.GetInjectionBinder().Bind<IServerRequest>().ToValue(
                std::make_shared<ServerRequestStub>());
            started.GetInjectionBinder().Bind<ITradeEndpoints>().ToValue(endpoints);
            started.GetInjectionBinder().Bind<IGameManager>().ToValue(
                std::make_shared<testing::GameManagerStub>());
            started.GetInjectionBinder().Bind<IPlayerProfile>().ToValue(profile);
            started.GetInjectionBinder().Bind<IPlayerResources>().ToValue(wallet);
            started.GetInjectionBinder().Bind<IGameConfigData>().ToValue(config);
            started.GetInjectionBinder().Bind<IPopupManager>().ToValue(popups);
        };
        testing::StartGameContext(context, std::move(values));
        service = context.GetInjectionBinder().GetInstance<BazaarService>();
        resources = wallet;
        SetWallet(100, 20, 5);
        // The offers arrive.
        service->FetchBazaar();
        Answer(Offers());
        endpoints->calls.clear();
    }
    void TearDown() override { Logging::ActiveChannels(m_saved); }

    void SetWallet(int soft, int hard, int keys) {
        wallet->soft = soft;
        wallet->hard = hard;
        wallet->keys = keys;
    }
    // Answers the last request.
    void Answer(std::shared_ptr<SoukData> data) {
        ASSERT_FALSE(endpoints->calls.empty());
        SoukCall call = endpoints->calls.back();
        call.answer(std::move(data));
    }
    std::function<void(bool)> Record(std::vector<bool>& results) {
        return [&results](bool ok) { results.push_back(ok); };
    }

    engine::Engine engine;
    PlatformServices platform{engine};
    std::shared_ptr<RecordingSoukEndpoints> endpoints = std::make_shared<RecordingSoukEndpoints>();
    std::shared_ptr<GameConfigStub> config = std::make_shared<GameConfigStub>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<FakePlayerProfile> profile = std::make_shared<FakePlayerProfile>();
    std::shared_ptr<testing::QuietPopupManager> popups = std::make_shared<testing::QuietPopupManager>();
    FarrowdaleGameContext context;
    std::shared_ptr<BazaarService> service;
    std::shared_ptr<IPlayerResources> resources;

private:
    LoggingChannel m_saved = LoggingChannel::None;
};

// The top line, its unlocks and the loot boxes go one at a time: while a purchase waits, the others
// are refused and charge nothing; its answer, or its failure, frees the line.
TEST_F(BazaarServiceTest, TheTopLineAndTheBoxesGoOneAtATimeUntilTheAnswerOrTheFailure) {
    int bought = 0;
    const signals::ScopedConnection counting =
        context.GetInjectionBinder().GetInstance<BazaarBuyProductSignal>()->AddListener(
            [&](const SoukTopSlot&) { ++bought; });
    std::vector<bool> results;
    const SoukTopSlot slot = service->TopTradeline()->SlotOffers.at(0);
    ASSERT_TRUE(service->BuyTopSlotProduct(slot, nullptr, Record(results)));
    EXPECT_EQ(resources->KeyCurrency(), 3) << "charged before the request";
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), 5) << "granted at once";
    ASSERT_EQ(endpoints->calls.size(), 1u);
    EXPECT_EQ(endpoints->calls[0].operation, "BuyTopSoukSlot");
    EXPECT_EQ(endpoints->calls[0].id, 1);

    EXPECT_FALSE(service->BuyTopSlotProduct(slot, nullptr, Record(results)));
    EXPECT_FALSE(service->UnlockTopSlot(2, Record(results)));
    EXPECT_FALSE(service->BuyChests(service->LootBoxes()->at(0), nullptr, Record(results)));
    EXPECT_EQ(resources->KeyCurrency(), 3);
    EXPECT_EQ(resources->HardCurrency(), 20);
    EXPECT_EQ(endpoints->calls.size(), 1u);

    endpoints->calls[0].fail();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(service->IsBuying()) << "a failed request frees the line";
    EXPECT_EQ(bought, 0);

    ASSERT_TRUE(service->BuyTopSlotProduct(slot, nullptr, Record(results)));
    Answer(Offers());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(service->IsBuying());
}

// An answer to a top purchase without a bottom line is not applied: the offers stay, the callback
// hears false and the line is free again.
TEST_F(BazaarServiceTest, ATopAnswerWithoutABottomLineIsNotApplied) {
    const std::shared_ptr<SoukData> before = service->SoukData();
    std::vector<bool> results;
    ASSERT_TRUE(service->BuyTopSlotProduct(before->TopTradeItems.SlotOffers.at(0), nullptr, Record(results)));
    auto partial = Offers();
    partial->HasBottomTradeline = false;
    partial->BottomTradeItems.clear();
    Answer(partial);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(service->SoukData(), before);
    EXPECT_FALSE(service->IsBuying());
}

struct RefusalCase {
    const char* name;
    int soft;
    int hard;
    int keys;
    std::function<bool(BazaarService&, std::vector<bool>&)> act;  // true when the operation started
    const char* logged;
};

class BazaarRefusalTest : public BazaarServiceTest, public ::testing::WithParamInterface<RefusalCase> {};

// What the player cannot pay, or what has no price, is logged naming the slot and neither charged,
// sent nor granted; the callbacks hear false.
TEST_P(BazaarRefusalTest, ChargesNothingSendsNothingAndNamesTheSlot) {
    const RefusalCase& row = GetParam();
    SetWallet(row.soft, row.hard, row.keys);
    const int wheat = resources->GetProductCount(Id<Product>(1));
    engine::ScopedLogCapture log;
    std::vector<bool> results;
    EXPECT_FALSE(row.act(*service, results));
    EXPECT_TRUE(endpoints->calls.empty());
    EXPECT_EQ(resources->SoftCurrency(), row.soft);
    EXPECT_EQ(resources->HardCurrency(), row.hard);
    EXPECT_EQ(resources->KeyCurrency(), row.keys);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), wheat);
    EXPECT_FALSE(service->IsBuying());
    for (bool result : results) {
        EXPECT_FALSE(result);
    }
    bool found = false;
    for (const std::string& line : log.PlainMessages()) {
        found = found || line.find(row.logged) != std::string::npos;
    }
    EXPECT_TRUE(found) << row.logged;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BazaarRefusalTest,
    ::testing::Values(RefusalCase{"TopWithoutKeys", 100, 20, 1,
                                  [](BazaarService& s, std::vector<bool>& r) {
                                      return s.BuyTopSlotProduct(s.TopTradeline()->SlotOffers.at(0), nullptr,
                                                                 [&r](bool ok) { r.push_back(ok); });
                                  },
                                  "top slot 1"},
                      RefusalCase{"TopUnlockWithoutHardCurrency", 100, 9, 5,
                                  [](BazaarService& s, std::vector<bool>& r) {
                                      return s.UnlockTopSlot(2, [&r](bool ok) { r.push_back(ok); });
                                  },
                                  "top slot 2"},
                      RefusalCase{"TopUnlockWithoutConfiguration", 100, 20, 5,
                                  [](BazaarService& s, std::vector<bool>& r) {
                                      return s.UnlockTopSlot(3, [&r](bool ok) { r.push_back(ok); });
                                  },
                                  "top slot 3 has no unlock price"},
                      RefusalCase{"BoxWithoutKeys", 100, 20, 0,
                                  [](BazaarService& s, std::vector<bool>& r) {
                                      return s.BuyChests(s.LootBoxes()->at(0), nullptr,
                                                         [&r](bool ok) { r.push_back(ok); });
                                  },
                                  "loot box 0"},
                      RefusalCase{"BottomWithoutCoins", 29, 20, 5,
                                  [](BazaarService& s, std::vector<bool>& r) {
                                      s.BuyBottomProduct(1, [&r](bool ok) { r.push_back(ok); });
                                      return !r.empty() && r.back();
                                  },
                                  "slot 1 is not paid"},
                      RefusalCase{"BottomOfAnUnknownCurrency", 100, 20, 5,
                                  [](BazaarService& s, std::vector<bool>& r) {
                                      s.BuyBottomProduct(2, [&r](bool ok) { r.push_back(ok); });
                                      return !r.empty() && r.back();
                                  },
                                  "slot 2 has no price"},
                      RefusalCase{"BottomUnlockWithoutHardCurrency", 100, 0, 5,
                                  [](BazaarService& s, std::vector<bool>& r) {
                                      s.UnlockBottomSlot(2, [&r](bool ok) { r.push_back(ok); });
                                      return !r.empty() && r.back();
                                  },
                                  "bottom slot 2"}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

// The shuffle is checked and charged at the price the player saw, not at the one of its answer.
TEST_F(BazaarServiceTest, TheShuffleIsCheckedAndChargedAtTheShownPrice) {
    std::vector<bool> results;
    SetWallet(100, 4, 5);
    service->ShuffleSouk(Record(results));
    EXPECT_TRUE(endpoints->calls.empty());
    ASSERT_EQ(popups->shown.size(), 1u);
    const auto* shortage = dynamic_cast<NotEnoughMoneyPopupSettings*>(popups->shown[0].get());
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->Missing.Type, WorthType::Hard);
    EXPECT_EQ(shortage->Missing.Amount, 1);
    EXPECT_EQ(results, std::vector<bool>{false});

    int created = 0;
    const signals::ScopedConnection counting = service->BazaarCreated().AddListener([&] { ++created; });
    SetWallet(100, 9, 5);
    service->ShuffleSouk(Record(results));
    EXPECT_EQ(resources->HardCurrency(), 4) << "charged before the request";
    ASSERT_EQ(endpoints->calls.size(), 1u);
    Answer(Offers(8));
    EXPECT_EQ(resources->HardCurrency(), 4) << "the answer's price is not charged";
    EXPECT_EQ(service->SoukData()->ShufflePrice, 8);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(created, 1);
}

// A loot box grants its goods before the request and shows them; a box without coins or hard
// currency shows its products only.
TEST_F(BazaarServiceTest, ALootBoxGrantsBeforeTheRequestAndShowsItsProductsOnly) {
    int boxes = 0;
    const signals::ScopedConnection counting =
        context.GetInjectionBinder().GetInstance<BazaarBuyLootBoxSignal>()->AddListener(
            [&](const BazaarLootBox&) { ++boxes; });
    std::vector<bool> results;
    ASSERT_TRUE(service->BuyChests(service->LootBoxes()->at(0), nullptr, Record(results)));
    EXPECT_EQ(resources->KeyCurrency(), 4);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), 2);
    EXPECT_EQ(boxes, 1);
    ASSERT_EQ(popups->shown.size(), 1u);
    const auto* shown = dynamic_cast<RewardBoxPopupSettings*>(popups->shown[0].get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Awards.size(), 1u);
    EXPECT_EQ(shown->GiftBoxType, 0);
    ASSERT_EQ(endpoints->calls.size(), 1u);
    EXPECT_EQ(endpoints->calls[0].operation, "BuySoukLootbox");
    Answer(Offers());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(service->IsBuying());
}

// A bottom offer is charged at once, marked sold out, and its goods come with the answer.
TEST_F(BazaarServiceTest, ABottomOfferIsChargedAtOnceAndGrantedAtTheAnswer) {
    std::vector<bool> results;
    service->BuyBottomProduct(1, Record(results));
    EXPECT_EQ(resources->SoftCurrency(), 70);
    EXPECT_TRUE(service->BottomTradeline()->at(0).SoldOut);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), 0);
    ASSERT_EQ(endpoints->calls.size(), 1u);
    Answer(Offers());
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), 2);
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace bazaar_service_tests
}  // namespace fd::test
