/*
 * Tests the wallet's queries, affordability checks, shortage popups, energy grants, warehouse room
 * and rewards. The shared fixture supplies the wallet, a context of fakes that record popups,
 * hints and analytics, and a list of the sent signals as lines of text. A test sets the balances
 * with InitPlayerResources, makes its calls and reads the outcome from the wallet and those
 * records. Popups are answered by hand, by setting the result on the recorded popup and running
 * its recorded callback.
 */
#include "player/WalletTestFixture.h"

#include <gtest/gtest.h>

namespace fd::player_resources_queries_tests {

using namespace wallet_test_fixture;

TEST_F(WalletTest, ReadsCountsIdsAndIndexes) {
    Init(Stock({{7, 3}, {9, 5}}, 40));
    // The arguments are told apart by position alone: soft is first, hard second, keys fourth,
    // bricks fifth, energy sixth and workers seventh, followed by the stock and the worker
    // records.
    wallet->InitPlayerResources(40, 0, 0, 0, 0, 0, 6, {{7, 3}, {9, 5}}, {});
    // Units and kinds are counted apart: 3 + 5 = 8 units of 2 kinds, and GetCountResources reports
    // the kinds.
    EXPECT_EQ(wallet->ProductsCount(), 8);
    EXPECT_EQ(wallet->GetProductsTypesCount(), 2);
    EXPECT_EQ(wallet->GetCountResources(WorthType::Products), 2);
    EXPECT_EQ(wallet->GetProductCount(WorthData(WorthType::Products, 9, 1)), 5);
    EXPECT_EQ(wallet->GetProductByIndex(1), std::make_pair(9, 5));
    // An index past the end or below zero gives the pair -1, -1 instead of failing.
    EXPECT_EQ(wallet->GetProductByIndex(2), std::make_pair(-1, -1));
    EXPECT_EQ(wallet->GetProductByIndex(-1), std::make_pair(-1, -1));
    // GetProductCount also takes currency ids: 568 reads the soft balance and 571 the workers,
    // while an unknown id such as 123 gives 0.
    EXPECT_EQ(wallet->GetProductCount(568), 40);
    EXPECT_EQ(wallet->GetProductCount(571), 6);
    EXPECT_EQ(wallet->GetProductCount(123), 0);
    EXPECT_FALSE(wallet->IsProduct(571));
    EXPECT_TRUE(wallet->IsProduct(7));
    // A combination of currencies has no single id, so the result is 0.
    EXPECT_EQ(wallet->GetCurrencyIdByPriceType(PriceType::Soft | PriceType::Hard), 0);
    EXPECT_EQ(wallet->GetCurrencyIdByPriceType(PriceType::Brick), 572);
    EXPECT_EQ(
        wallet->GetCurrencyIdByPrice(MakePrice(PriceType::Resources, 0, 0, 0, 0, 0, Map{{9, 1}, {7, 1}})), 9);
    EXPECT_EQ(wallet->GetCurrencyPriceTypeByProductID(571), PriceType::None);
    EXPECT_EQ(wallet->GetCurrencyTypeByProductID(569), CurencyType::Bucks);
    EXPECT_EQ(wallet->GetProductId(WorthData(WorthType::Experience, 0, 1)), std::nullopt);
    EXPECT_EQ(wallet->GetProductId(WorthData(WorthType::Workers, 0, 1)), 571);
}

TEST_F(WalletTest, AffordabilityOfWorthsAndPrices) {
    wallet->InitPlayerResources(10, 2, 0, 1, 0, 0, 3, {{7, 2}}, {});
    // One of the three workers stays available, so a worth of one worker passes and a worth of two
    // does not.
    wallet->RemoveAvailableWorkers(2);
    const WorthData building(WorthType::Building, 1, 99);
    const WorthData experience(WorthType::Experience, 0, 99);
    const WorthData oneWorker(WorthType::Workers, 0, 1);
    const WorthData twoWorkers(WorthType::Workers, 0, 2);
    EXPECT_TRUE(wallet->IsEnoughForBuy(&building, true, {}));
    EXPECT_TRUE(wallet->IsEnoughForBuy(&experience, true, {}));
    EXPECT_TRUE(wallet->IsEnoughForBuy(&oneWorker, false, {}));
    EXPECT_FALSE(wallet->IsEnoughForBuy(&twoWorkers, false, {}));
    // The cast picks the overload for prices, since a bare nullptr would fit the worth pointer as
    // well. A null price counts as affordable.
    EXPECT_TRUE(wallet->IsEnoughForBuy(static_cast<const Price*>(nullptr), true, {}));
    const Price softAndHard = MakePrice(PriceType::Soft | PriceType::Hard, 10, 3, 0, 0, 0);
    EXPECT_FALSE(wallet->IsEnoughForBuy(&softAndHard, false, {}));
    // Soft is met exactly with 10 of 10, but 3 hard against 2 fails, so this check covers hard as
    // well as soft.
    EXPECT_FALSE(wallet->IsEnoughForBuyOnlyGold(softAndHard));
    const Price keysIgnoredByOnlyGold = MakePrice(PriceType::Soft | PriceType::Key, 10, 0, 5, 0, 0);
    EXPECT_TRUE(wallet->IsEnoughForBuyOnlyGold(keysIgnoredByOnlyGold));
    EXPECT_FALSE(wallet->IsEnoughForBuy(&keysIgnoredByOnlyGold, false, {}));
    // The failing checks passed false, which holds popups back, and the calls with true all
    // succeeded.
    EXPECT_TRUE(context.popups.shown.empty());
}

struct PopupCase {
    const char* name;
    Price price;
    std::string_view kind;
    // None and 0 stay in place for rows that expect the resources popup, which names no single
    // missing part.
    WorthType missingType = WorthType::None;
    int missing = 0;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of PopupCase; without it a failing row would be printed as raw bytes.
void PrintTo(const PopupCase& row, std::ostream* out) {
    *out << row.name;
}

class ShortagePopup : public WalletTest, public ::testing::WithParamInterface<PopupCase> {};

// Balances: soft 10, hard 2, keys 1, energy 0, bricks 3, product 7: 2.
TEST_P(ShortagePopup, NamesTheFirstShortPartWithItsDeficit) {
    const PopupCase& c = GetParam();
    wallet->InitPlayerResources(10, 2, 0, 1, 3, 0, 0, {{7, 2}}, {});
    std::vector<PopupResult> heard;
    EXPECT_FALSE(
        wallet->IsEnoughForBuy(&c.price, true, [&](PopupResult result) { heard.push_back(result); }));
    ASSERT_EQ(context.popups.shown.size(), 1u);
    EXPECT_EQ(context.popups.shown[0]->PopupKind(), c.kind);
    // The class of the popup decides which checks apply: a money popup names one type and its
    // deficit, a resources popup carries the whole price.
    if (const auto* money = dynamic_cast<const NotEnoughMoneyPopupSettings*>(context.popups.shown[0].get())) {
        EXPECT_EQ(money->Missing.Type, c.missingType);
        EXPECT_EQ(money->Missing.Amount, c.missing);
        // GetDeficit has to agree with the popup, so both must pick the same part of a mixed
        // price.
        EXPECT_EQ(wallet->GetDeficit(c.price), c.missing);
    } else {
        const auto& resources =
            dynamic_cast<const NotEnoughResourcesPopupSettings&>(*context.popups.shown[0]);
        EXPECT_EQ(resources.Price.ToString(), c.price.ToString());
    }
    // The result is set before the callback runs, because the callback passes on what the popup
    // holds at that moment.
    context.popups.shown[0]->Result = PopupResult::Ok;
    context.popups.results[0]();
    EXPECT_EQ(heard, std::vector<PopupResult>{PopupResult::Ok});
}

// After the type, MakePrice takes soft, hard, keys, bricks, energy and products. A deficit is the
// price less the balance, such as 25 - 10 = 15 soft in the first row. The function at the end
// makes the row name part of the test name, so names must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Prices, ShortagePopup,
    ::testing::Values(
        PopupCase{"SoftAlone", MakePrice(PriceType::Soft, 25, 0, 0, 0, 0),
                  NotEnoughMoneyPopupSettings::kPopupKind, WorthType::Soft, 15},
        // Soft is covered, so the hard part is the one the player lacks.
        PopupCase{"SoftCoveredHardShort", MakePrice(PriceType::Soft | PriceType::Hard, 5, 9, 0, 0, 0),
                  NotEnoughMoneyPopupSettings::kHardPopupKind, WorthType::Hard, 7},
        // Both short: the first in the order soft, hard, keys, energy, bricks.
        PopupCase{"SoftAndBricksShort", MakePrice(PriceType::Soft | PriceType::Brick, 12, 0, 0, 8, 0),
                  NotEnoughMoneyPopupSettings::kPopupKind, WorthType::Soft, 2},
        PopupCase{"KeysBeforeEnergy", MakePrice(PriceType::Key | PriceType::Energy, 0, 0, 4, 0, 6),
                  NotEnoughMoneyPopupSettings::kKeysPopupKind, WorthType::Key, 3},
        PopupCase{"EnergyBeforeBricks", MakePrice(PriceType::Energy | PriceType::Brick, 0, 0, 0, 5, 6),
                  NotEnoughMoneyPopupSettings::kEnergyPopupKind, WorthType::Energy, 6},
        PopupCase{"BricksAlone", MakePrice(PriceType::Brick, 0, 0, 0, 5, 0),
                  NotEnoughMoneyPopupSettings::kBricksPopupKind, WorthType::Bricks, 2},
        // A price with products always opens the resources popup, also when only soft is short.
        PopupCase{"SoftShortProductsCovered",
                  MakePrice(PriceType::Soft | PriceType::Resources, 50, 0, 0, 0, 0, Map{{7, 1}}),
                  NotEnoughResourcesPopupSettings::kPopupKind},
        PopupCase{"ProductsShort", MakePrice(PriceType::Resources, 0, 0, 0, 0, 0, Map{{7, 5}}),
                  NotEnoughResourcesPopupSettings::kPopupKind}),
    [](const ::testing::TestParamInfo<PopupCase>& row) { return std::string(row.param.name); });

TEST_F(WalletTest, WorthShortageShowsItsDeficitOrTheResourcesPopup) {
    wallet->InitPlayerResources(0, 2, 0, 0, 0, 0, 2, {{7, 2}}, {});
    const WorthData hard(WorthType::Hard, 0, 9);
    const WorthData product(WorthType::Products, 7, 5);
    EXPECT_FALSE(wallet->IsEnoughForBuy(&hard, true, {}));
    EXPECT_FALSE(wallet->IsEnoughForBuy(&product, true, {}));
    ASSERT_EQ(context.popups.shown.size(), 2u);
    const auto& money = dynamic_cast<const NotEnoughMoneyPopupSettings&>(*context.popups.shown[0]);
    EXPECT_EQ(money.PopupKind(), NotEnoughMoneyPopupSettings::kHardPopupKind);
    EXPECT_EQ(money.Missing.Amount, 7);
    // The popup reports 9 - 2 = 7, while the worth passed by the caller must keep its 9.
    EXPECT_EQ(hard.Amount, 9);
    const auto& resources = dynamic_cast<const NotEnoughResourcesPopupSettings&>(*context.popups.shown[1]);
    // A single product becomes a price with that one entry, which carries the 5 asked for and not
    // the 3 missing.
    EXPECT_EQ(*resources.Price.ProductsPrice, (Map{{7, 5}}));
    // A covered amount has no deficit.
    EXPECT_EQ(wallet->GetDeficit(WorthData(WorthType::Hard, 0, 1)), 0);
    engine::ScopedLogCapture capture;
    EXPECT_EQ(wallet->GetDeficit(product), 0);
    EXPECT_EQ(test::WalletLog(capture), std::vector<std::string>{"I:GetDeficit is not for products"});
}

// With no configuration refresh pending, the routine runs to its end at once (the energy service's
// next period starts in the same frame).
TEST_F(WalletTest, EnergyWithoutOverfillStopsAtCapacityAndSignalsTheAskedAmount) {
    // 18 + 5 would give 23, but without overfill the balance stops at 20. The currency signal
    // still reports the 5 asked for and not the 2 added.
    context.energy.capacity = 20;
    wallet->InitPlayerResources(0, 0, 0, 0, 0, 18, 0, {}, {});
    int callbacks = 0;
    wallet->AddEnergyCurrency(
        5, [&] { ++callbacks; }, false);
    EXPECT_EQ(wallet->EnergyCurrency(), 20);
    EXPECT_EQ(signals->lines, (std::vector<std::string>{"EnergyState(20)", "Currency(5,Energy)"}));
    EXPECT_EQ(callbacks, 1);

    // Already full: no change, no signal, the callback at once.
    signals->lines.clear();
    wallet->AddEnergyCurrency(
        5, [&] { ++callbacks; }, false);
    EXPECT_EQ(wallet->EnergyCurrency(), 20);
    EXPECT_EQ(callbacks, 2);
    context.frames.Tick(1.0f / 60);
    EXPECT_TRUE(signals->lines.empty());
}

// The balance and its state signal change at once, to 18 + 30 = 48, above the capacity of 20
// because overfill is allowed. The currency signal and the callback wait for the refresh to end
// and come with the next frame.
TEST_F(WalletTest, EnergyWaitsForTheConfigurationRefresh) {
    context.energy.capacity = 20;
    context.energy.configIsUpdating = true;
    wallet->InitPlayerResources(0, 0, 0, 0, 0, 18, 0, {}, {});
    bool done = false;
    wallet->AddEnergyCurrency(
        30, [&] { done = true; }, true);
    EXPECT_EQ(wallet->EnergyCurrency(), 48);
    for (int frame = 0; frame < 5; ++frame) {
        context.frames.Tick(1.0f / 60);
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(signals->lines, std::vector<std::string>{"EnergyState(48)"});
    context.energy.configIsUpdating = false;
    context.frames.Tick(1.0f / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(signals->lines, (std::vector<std::string>{"EnergyState(48)", "Currency(30,Energy)"}));
}

// A caller that waits for the callback can go on even though the amount is refused; the balance
// stays at 4 and an error is logged.
TEST_F(WalletTest, NegativeEnergyIsRefusedAndTheCallbackStillRuns) {
    wallet->InitPlayerResources(0, 0, 0, 0, 0, 4, 0, {}, {});
    engine::ScopedLogCapture capture;
    bool done = false;
    wallet->AddEnergyCurrency(
        -3, [&] { done = true; }, true);
    EXPECT_TRUE(done);
    EXPECT_EQ(wallet->EnergyCurrency(), 4);
    EXPECT_TRUE(signals->lines.empty());
    EXPECT_EQ(test::WalletLog(capture), std::vector<std::string>{"E:energy count is less zero!"});
}

TEST_F(WalletTest, WarehouseRoomFollowsTheTutorials) {
    struct Row {
        int count;
        bool tutorialCompleted;
        bool hintActive;
        bool expected;
    };
    // The stock is 40 + 8 = 48 of 50. Two more fit exactly and five would make 53, yet an
    // unfinished tutorial or an active hint lets the five in.
    const Row rows[] = {{2, true, false, true},
                        {5, true, false, false},
                        {5, true, true, true},
                        {5, false, false, true},
                        {kMax, true, false, false}};
    wallet->InitPlayerResources(0, 0, 0, 0, 0, 0, 0, {{7, 40}, {9, 8}}, {});
    // The empty optional keeps the stock set by the call before and changes the capacity alone.
    wallet->InitProducts(std::nullopt, 50);
    EXPECT_EQ(wallet->WarehouseCapacity(), 50);
    EXPECT_FALSE(wallet->IsWarehouseFull());
    for (const Row& row : rows) {
        context.tutorials.completed = row.tutorialCompleted;
        context.tutorials.hintActive = row.hintActive;
        EXPECT_EQ(wallet->IsCanPlaceToWarehouse(row.count), row.expected)
            << row.count << " " << row.tutorialCompleted << " " << row.hintActive;
    }
}

TEST_F(WalletTest, MissingWorkerShowsTheHintOrTheShop) {
    wallet->InitPlayerResources(0, 0, 0, 0, 0, 0, 1, {}, {});
    EXPECT_TRUE(wallet->IsEnoughForBuyWorkers({1, 2, 3}));
    wallet->RemoveAvailableWorkers(1);
    std::vector<std::type_index> opened;
    signals::ScopedConnection shop = context.GetInjectionBinder().Get<ShowWindowSignal>().AddListener(
        [&](std::type_index view, const std::any&) { opened.push_back(view); });
    // With no worker free and none on offer, a hint appears at the position passed in, whose
    // second coordinate is the 2 checked below, and the shop stays closed.
    EXPECT_FALSE(wallet->IsEnoughForBuyWorkers({1, 2, 3}));
    ASSERT_EQ(context.canvas.hints.size(), 1u);
    EXPECT_EQ(context.canvas.hints[0].type, TypeHintText::Worker);
    EXPECT_EQ(context.canvas.hints[0].position.Y, 2.0f);
    EXPECT_TRUE(opened.empty());
    // One offer leads to the shop instead of a second hint. Its value can be null here, since the
    // choice depends on an entry being there.
    context.workers.offers.emplace(1, nullptr);
    EXPECT_FALSE(wallet->IsEnoughForBuyWorkers({1, 2, 3}));
    EXPECT_EQ(context.canvas.hints.size(), 1u);
    EXPECT_EQ(opened, std::vector<std::type_index>{typeid(IWorkersShopPanelView)});
}

TEST_F(WalletTest, RewardListGrantsEachKindAndReportsCurrencies) {
    wallet->InitPlayerResources(0, 0, 0, 0, 0, 0, 0, {}, {});
    // Soft coins, product, worker and energy reach the wallet. The building changes none of the
    // balances checked here, and the negative hard amount is not applied, so hard stays at 0.
    const std::vector<WorthData> rewards = {
        WorthData(WorthType::Soft, 0, 5),    WorthData(WorthType::Products, 7, 2),
        WorthData(WorthType::Workers, 0, 1), WorthData(WorthType::Building, 3, 1),
        WorthData(WorthType::Energy, 0, 4),  WorthData(WorthType::Hard, 0, -2)};
    wallet->AddCurrencyOrProduct(rewards, AwardSourcePlace{});
    EXPECT_EQ(wallet->SoftCurrency(), 5);
    EXPECT_EQ(wallet->HardCurrency(), 0);
    EXPECT_EQ(wallet->MaxWorkers(), 1);
    EXPECT_EQ(wallet->AvailableWorkers(), 1);
    EXPECT_EQ(wallet->EnergyCurrency(), 4);
    EXPECT_EQ(wallet->PlayerProducts(), (Map{{7, 2}}));
    // Six rewards give three entries: the product, the building and the negative hard amount are
    // not reported as increases.
    ASSERT_EQ(context.analytics.increases.size(), 3u);
    EXPECT_EQ(context.analytics.increases[0].type, CurencyType::Coins);
    EXPECT_EQ(context.analytics.increases[1].type, CurencyType::Workers);
    EXPECT_EQ(context.analytics.increases[2].type, CurencyType::Energy);
    EXPECT_EQ(context.analytics.increases[2].amount, 4);
}

TEST_F(WalletTest, InitSetsEverythingWithoutASignal) {
    wallet->InitPlayerResources(1, 2, 3, 4, 5, 6, 7, {{7, 1}}, {WorkerData{10, 20, 1}});
    // The stock given here replaces the one from the call before. Passed together with a stock,
    // the new capacity sends no signal.
    wallet->InitProducts(Map{{9, 2}}, 30);
    EXPECT_TRUE(signals->lines.empty());
    // The number of workers comes from the seventh argument and not from the list of worker
    // records, which holds one.
    EXPECT_EQ(wallet->AvailableWorkers(), 7);
    EXPECT_EQ(wallet->PlayerProducts(), (Map{{9, 2}}));
    EXPECT_EQ(wallet->DataWorkers().size(), 1u);
    // Without a stock the call changes the capacity, keeps the products and this time sends the
    // warehouse signal.
    wallet->InitProducts(std::nullopt, 40);
    EXPECT_EQ(signals->lines, std::vector<std::string>{"Warehouse"});
    EXPECT_EQ(wallet->PlayerProducts(), (Map{{9, 2}}));
}

}  // namespace fd::player_resources_queries_tests
