#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/store/IWorkersShopPanelView.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "player/PlayerResources.h"
#include "player/WalletFixture.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd {
namespace player_resources_tests {

using test::WalletContext;
using Map = IPlayerResources::ProductMap;

struct Balances {
    int soft = 0, hard = 0, keys = 0, bricks = 0, energy = 0, maxWorkers = 0, availableWorkers = 0, gems = 0;
    Map products;
};

Balances Read(const IPlayerResources& wallet) {
    Balances now;
    now.soft = wallet.SoftCurrency();
    now.hard = wallet.HardCurrency();
    now.keys = wallet.KeyCurrency();
    now.bricks = wallet.BrickCurrency();
    now.energy = wallet.EnergyCurrency();
    now.maxWorkers = wallet.MaxWorkers();
    now.availableWorkers = wallet.AvailableWorkers();
    now.gems = wallet.QueltGems();
    now.products = wallet.PlayerProducts();
    return now;
}

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::Debug);
        context.Start();
        wallet = &context.GetInjectionBinder().Get<IPlayerResources>();
        signals = std::make_unique<test::SignalLog>(context.GetInjectionBinder());
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }
    void Init(const Balances& start) {
        wallet->InitPlayerResources(start.soft, start.hard, start.gems, start.keys, start.bricks,
                                    start.energy, start.maxWorkers, start.products, {});
        if (start.availableWorkers < start.maxWorkers) {
            wallet->RemoveAvailableWorkers(start.maxWorkers - start.availableWorkers);
        }
        signals->lines.clear();
    }

    WalletContext context;
    IPlayerResources* wallet = nullptr;
    std::unique_ptr<test::SignalLog> signals;
};

Price MakePrice(PriceType type, int soft, int hard, int keys, int bricks, int energy,
                std::optional<Map> products = {}) {
    Price price;
    price.PriceType = type;
    price.SoftPrice = soft;
    price.HardPrice = hard;
    price.KeysPrice = keys;
    price.BrickPrice = bricks;
    price.EnergyPrice = energy;
    price.ProductsPrice = std::move(products);
    return price;
}

struct WalletCase {
    const char* name;
    Balances start;
    std::function<std::optional<bool>(IPlayerResources&)> operation;
    std::optional<bool> result;
    Balances expected;
    std::vector<std::string> signals;
    std::vector<std::string> log;
};

constexpr int kMax = std::numeric_limits<int>::max();

Balances Soft(int soft) {
    Balances b;
    b.soft = soft;
    return b;
}
Balances Hard(int hard) {
    Balances b;
    b.hard = hard;
    return b;
}
Balances Bricks(int bricks) {
    Balances b;
    b.bricks = bricks;
    return b;
}
Balances Stock(Map products, int soft = 0) {
    Balances b;
    b.products = std::move(products);
    b.soft = soft;
    return b;
}
Balances Workers(int max, int available) {
    Balances b;
    b.maxWorkers = max;
    b.availableWorkers = available;
    return b;
}

const std::vector<std::string> kWarehouseSignals = {"Warehouse", "LockedHighlight", "Debris"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

const WalletCase kWalletCases[] = {
    {"RemoveSoftApplies",
     Soft(10),
     [](IPlayerResources& w) { return w.RemoveSoftCurrency(4); },
     true,
     Soft(6),
     {"SoftState(6)", "Currency(-4,Soft)", "SoftUpdate"},
     {}},
    {"RemoveSoftNegativeIsRefused",
     Soft(10),
     [](IPlayerResources& w) { return w.RemoveSoftCurrency(-5); },
     false,
     Soft(10),
     {},
     {"E:soft count is less zero!"}},
    {"RemoveSoftShortIsRefused",
     Soft(3),
     [](IPlayerResources& w) { return w.RemoveSoftCurrency(5); },
     false,
     Soft(3),
     {},
     {"E:user doesn't have enough soft"}},
    {"AddSoftNegativeIsRefused",
     Soft(3),
     [](IPlayerResources& w) {
         w.AddSoftCurrency(-2);
         return std::nullopt;
     },
     std::nullopt,
     Soft(3),
     {},
     {"E:soft count is less zero!"}},
    {"AddHardNegativeIsRefused",
     Hard(3),
     [](IPlayerResources& w) {
         w.AddHardCurrency(-2);
         return std::nullopt;
     },
     std::nullopt,
     Hard(3),
     {},
     {"E:hard count is less zero!"}},
    {"AddGoldNegativeIsRefused",
     {},
     [](IPlayerResources& w) {
         w.AddGoldCurrency(-2);
         return std::nullopt;
     },
     std::nullopt,
     {},
     {},
     {"E:gold count is less zero!"}},
    {"AddBricksNegativeIsRefused",
     Bricks(1),
     [](IPlayerResources& w) {
         w.AddBrickCurrency(-2);
         return std::nullopt;
     },
     std::nullopt,
     Bricks(1),
     {},
     {"E:lantern count is less than zero!"}},
    {"AddSoftStopsAtTheLargestInt",
     Soft(kMax - 1),
     [](IPlayerResources& w) {
         w.AddSoftCurrency(5);
         return std::nullopt;
     },
     std::nullopt,
     Soft(kMax),
     {"SoftState(2147483647)", "Currency(1,Soft)"},
     {"E:Balance: adding 5 soft to 2147483646 passes the largest amount; set to 2147483647"}},
    {"LoweringHardReportsTheConsumedAmountFirst",
     Hard(10),
     [](IPlayerResources& w) { return w.RemoveHardCurrency(6); },
     true,
     Hard(4),
     {"HardConsumed(6)", "HardState(4)", "HardUpdate", "Currency(-6,Hard)"},
     {}},
    {"RaisingHardReportsOnlyTheState",
     Hard(10),
     [](IPlayerResources& w) {
         w.AddHardCurrency(3);
         return std::nullopt;
     },
     std::nullopt,
     Hard(13),
     {"HardState(13)", "Currency(3,Hard)"},
     {}},
    {"RemoveHardShortIsLogged",
     Hard(2),
     [](IPlayerResources& w) { return w.RemoveHardCurrency(3); },
     false,
     Hard(2),
     {},
     {"E:user doesn't have enough hard"}},
    {"RemoveHardNegativeIsLogged",
     Hard(2),
     [](IPlayerResources& w) { return w.RemoveHardCurrency(-3); },
     false,
     Hard(2),
     {},
     {"E:hard count is less zero!"}},
    {"RemoveEnergyShortIsLogged",
     {},
     [](IPlayerResources& w) { return w.RemoveEnergyCurrency(1); },
     false,
     {},
     {},
     {"E:user doesn't have enough energy"}},
    {"RemoveEnergyNegativeIsLogged",
     {},
     [](IPlayerResources& w) { return w.RemoveEnergyCurrency(-1); },
     false,
     {},
     {},
     {"E:energy count is less zero!"}},
    {"RemoveKeyNegativeIsRefused",
     {},
     [](IPlayerResources& w) { return w.RemoveKeyCurrency(-1); },
     false,
     {},
     {},
     {"E:gold count is less than zero!"}},
    {"RemoveBricksShortIsRefused",
     Bricks(1),
     [](IPlayerResources& w) { return w.RemoveBrickCurrency(3); },
     false,
     Bricks(1),
     {},
     {"E:user doesn't have enough bricks"}},
    {"RemoveBricksApplies",
     Bricks(4),
     [](IPlayerResources& w) { return w.RemoveBrickCurrency(3); },
     true,
     Bricks(1),
     {"BricksState(1)", "Currency(-3,Brick)", "BrickUpdate"},
     {}},
    {"SpendingShortBricksIsRefused",
     Bricks(1),
     [](IPlayerResources& w) {
         const WorthData worth(WorthType::Bricks, 0, 3);
         return w.RemoveCurrencyOrProduct(&worth);
     },
     false,
     Bricks(1),
     {},
     {}},
    {"SpendingAWorkerTakesAFreeOne",
     Workers(3, 1),
     [](IPlayerResources& w) {
         const WorthData worth(WorthType::Workers, 0, 1);
         return w.RemoveCurrencyOrProduct(&worth);
     },
     true,
     Workers(2, 0),
     {"MaxWorkers(2)", "AvailableWorkers(0)", "AvailableWorkers(-1)", "WorksUpdate", "MaxWorkers(-1)",
      "WorksUpdate"},
     {}},
    {"SpendingABuildingChangesNothing",
     Soft(5),
     [](IPlayerResources& w) {
         const WorthData worth(WorthType::Building, 12, 1);
         return w.RemoveCurrencyOrProduct(&worth);
     },
     true,
     Soft(5),
     {},
     {}},
    {"SpendingNoPriceIsRefused",
     Soft(5),
     [](IPlayerResources& w) { return w.RemoveCurrencyOrProduct(static_cast<const Price*>(nullptr)); },
     false,
     Soft(5),
     {},
     {}},
    {"APriceWithANegativePartIsRefusedWhole",
     Soft(5),
     [](IPlayerResources& w) {
         const Price price = MakePrice(PriceType::Soft | PriceType::Hard, 2, -1, 0, 0, 0);
         return w.RemoveCurrencyOrProduct(&price);
     },
     false,
     Soft(5),
     {},
     {"E:Balance: a price with a negative amount is not paid: PriceType: Soft, Hard Soft: 2 Hard: -1 Key: "
      "0"}},
    {"ASoftIdInAProductsPriceIsPaidFromSoft",
     Soft(10),
     [](IPlayerResources& w) {
         const Price price = MakePrice(PriceType::Resources, 0, 0, 0, 0, 0, Map{{568, 4}});
         return w.RemoveCurrencyOrProduct(&price);
     },
     true,
     Soft(6),
     Then({"SoftState(6)", "Currency(-4,Soft)", "SoftUpdate"}, kWarehouseSignals),
     {}},
    {"TheWorkerIdCanOnlyBeTestedNotRemoved",
     Workers(3, 3),
     [](IPlayerResources& w) {
         const Map products{{571, 1}};
         const bool enough = w.IsEnoughProducts(&products);
         w.RemoveProducts(&products);
         return enough;
     },
     true,
     Workers(3, 3),
     kWarehouseSignals,
     {"E:Balance: Player doesn't have enough currency <b>[WorkerID:1]</b>"}},
    {"RemovingAWholeEntrySignalsItAtZeroThenDropsIt",
     Stock({{7, 3}, {9, 1}}),
     [](IPlayerResources& w) {
         w.RemoveProduct(7, 3);
         return std::nullopt;
     },
     std::nullopt,
     Stock({{9, 1}}),
     Then({"Products([7:0][9:1])"}, kWarehouseSignals),
     {"I:Warehouse: RemoveProduct: <b>[7:3]</b> CurrentProducts: <b>[9:1]</b>"}},
    {"RemovingPartKeepsTheEntry",
     Stock({{7, 3}}),
     [](IPlayerResources& w) {
         w.RemoveProduct(7, 1);
         return std::nullopt;
     },
     std::nullopt,
     Stock({{7, 2}}),
     Then({"Products([7:2])"}, kWarehouseSignals),
     {"I:Warehouse: RemoveProduct: <b>[7:1]</b> CurrentProducts: <b>[7:2]</b>"}},
    {"RemovingMoreThanHeldChangesNothing",
     Stock({{7, 1}}),
     [](IPlayerResources& w) {
         w.RemoveProduct(7, 3);
         return std::nullopt;
     },
     std::nullopt,
     Stock({{7, 1}}),
     kWarehouseSignals,
     {"E:Warehouse: Player doesn't have enough products <b>[7:3]</b>"}},
    {"RemovingAShortMapRemovesNothing",
     Stock({{7, 1}, {9, 5}}),
     [](IPlayerResources& w) {
         const Map products{{9, 1}, {7, 5}};
         w.RemoveProducts(&products);
         return std::nullopt;
     },
     std::nullopt,
     Stock({{7, 1}, {9, 5}}),
     kWarehouseSignals,
     {"E:Warehouse: Player doesn't have enough products [[9:1][7:5]]"}},
    {"RemovingANegativeAmountIsRefused",
     Stock({{7, 1}}),
     [](IPlayerResources& w) {
         w.RemoveProduct(7, -4);
         return std::nullopt;
     },
     std::nullopt,
     Stock({{7, 1}}),
     kWarehouseSignals,
     {"E:Warehouse: product count is less zero! <b>[7:-4]</b>"}},
    {"AddingZeroOfANewProductMakesItsEntry",
     Stock({{7, 1}}),
     [](IPlayerResources& w) {
         w.AddProduct(9, 0, true);
         return std::nullopt;
     },
     std::nullopt,
     Stock({{7, 1}, {9, 0}}),
     {"Products([7:1][9:0])", "LockedHighlight", "Debris"},
     {"I:Warehouse: AddProduct: <b>[9:0]</b> CurrentProducts: <b>[7:1][9:0]</b>"}},
    {"AddingKeepsTheOrderOfArrival",
     Stock({{9, 1}}),
     [](IPlayerResources& w) {
         w.AddProducts({{7, 2}, {9, 1}, {568, 3}});
         return std::nullopt;
     },
     std::nullopt,
     Stock({{9, 2}, {7, 2}}, 3),
     {"SoftState(3)", "Currency(3,Soft)", "Products([9:2][7:2])", "LockedHighlight", "Debris"},
     {"I:Warehouse: AddProduct: <b>[7:2]</b> CurrentProducts: <b>[9:1][7:2]</b>",
      "I:Warehouse: AddProduct: <b>[9:1]</b> CurrentProducts: <b>[9:2][7:2]</b>",
      "I:Warehouse: AddProduct: <b>[568:3]</b> CurrentProducts: <b>[9:2][7:2]</b>",
      "I:Warehouse: AddProducts: <b>[[7:2][9:1][568:3]]</b> CurrentProducts: <b>[9:2][7:2]</b>"}},
    {"AddingANegativeProductIsRefused",
     Stock({{7, 1}}),
     [](IPlayerResources& w) {
         w.AddProduct(7, -1, false);
         return std::nullopt;
     },
     std::nullopt,
     Stock({{7, 1}}),
     {},
     {"E:Warehouse: product count is less zero! <b>[7:-1]</b>"}},
    {"AddingAPriceGoesPartByPart",
     {},
     [](IPlayerResources& w) {
         w.AddCurrencyOrProduct(
             MakePrice(PriceType::Key | PriceType::Resources | PriceType::Hard | PriceType::Soft, 2, 1, 3, 0,
                       0, Map{{7, 1}}));
         return std::nullopt;
     },
     std::nullopt,
     [] {
         Balances b = Stock({{7, 1}}, 2);
         b.hard = 1;
         b.keys = 3;
         return b;
     }(),
     {"SoftState(2)", "Currency(2,Soft)", "SoftUpdate", "HardState(1)", "Currency(1,Hard)", "HardUpdate",
      "Products([7:1])", "LockedHighlight", "Debris", "Warehouse", "GoldState(3)", "Currency(3,Key)",
      "GoldUpdate"},
     {"I:Warehouse: AddProduct: <b>[7:1]</b> CurrentProducts: <b>[7:1]</b>",
      "I:Warehouse: AddProducts: <b>[[7:1]]</b> CurrentProducts: <b>[7:1]</b>"}},
    {"NegativeWorkersAreRefused",
     Workers(2, 2),
     [](IPlayerResources& w) {
         w.DecreaseMaxWorkers(-1);
         w.AddAvailableWorkers(-1);
         return std::nullopt;
     },
     std::nullopt,
     Workers(2, 2),
     {},
     {"E:workers count is less zero!", "E:workers count is less zero!"}},
    {"GemsRemovalSignalsTheNewBalance",
     {},
     [](IPlayerResources& w) {
         w.InitPlayerResources(0, 0, 5, 0, 0, 0, 0, {}, {});
         return w.RemoveQueltGems(2);
     },
     true,
     [] {
         Balances b;
         b.gems = 3;
         return b;
     }(),
     {"Gems(3)"},
     {}},
};

void PrintTo(const WalletCase& row, std::ostream* out) {
    *out << row.name;
}

class WalletCases : public WalletTest, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletCases, BalancesSignalsAndLog) {
    const WalletCase& c = GetParam();
    Init(c.start);
    engine::ScopedLogCapture capture;
    const std::optional<bool> result = c.operation(*wallet);
    EXPECT_EQ(result, c.result);
    const Balances now = Read(*wallet);
    EXPECT_EQ(now.soft, c.expected.soft);
    EXPECT_EQ(now.hard, c.expected.hard);
    EXPECT_EQ(now.keys, c.expected.keys);
    EXPECT_EQ(now.bricks, c.expected.bricks);
    EXPECT_EQ(now.energy, c.expected.energy);
    EXPECT_EQ(now.maxWorkers, c.expected.maxWorkers);
    EXPECT_EQ(now.availableWorkers, c.expected.availableWorkers);
    EXPECT_EQ(now.gems, c.expected.gems);
    EXPECT_EQ(now.products, c.expected.products);
    EXPECT_EQ(signals->lines, c.signals);
    EXPECT_EQ(test::WalletLog(capture), c.log);
}

INSTANTIATE_TEST_SUITE_P(Rules, WalletCases, ::testing::ValuesIn(kWalletCases),
                         [](const ::testing::TestParamInfo<WalletCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(WalletTest, ReadsCountsIdsAndIndexes) {
    Init(Stock({{7, 3}, {9, 5}}, 40));
    wallet->InitPlayerResources(40, 0, 0, 0, 0, 0, 6, {{7, 3}, {9, 5}}, {});
    EXPECT_EQ(wallet->ProductsCount(), 8);
    EXPECT_EQ(wallet->GetProductsTypesCount(), 2);
    EXPECT_EQ(wallet->GetCountResources(WorthType::Products), 2);
    EXPECT_EQ(wallet->GetProductCount(WorthData(WorthType::Products, 9, 1)), 5);
    EXPECT_EQ(wallet->GetProductByIndex(1), std::make_pair(9, 5));
    EXPECT_EQ(wallet->GetProductByIndex(2), std::make_pair(-1, -1));
    EXPECT_EQ(wallet->GetProductByIndex(-1), std::make_pair(-1, -1));
    EXPECT_EQ(wallet->GetProductCount(568), 40);
    EXPECT_EQ(wallet->GetProductCount(571), 6);
    EXPECT_EQ(wallet->GetProductCount(123), 0);
    EXPECT_FALSE(wallet->IsProduct(571));
    EXPECT_TRUE(wallet->IsProduct(7));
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
    wallet->RemoveAvailableWorkers(2);
    const WorthData building(WorthType::Building, 1, 99);
    const WorthData experience(WorthType::Experience, 0, 99);
    const WorthData oneWorker(WorthType::Workers, 0, 1);
    const WorthData twoWorkers(WorthType::Workers, 0, 2);
    EXPECT_TRUE(wallet->IsEnoughForBuy(&building, true, {}));
    EXPECT_TRUE(wallet->IsEnoughForBuy(&experience, true, {}));
    EXPECT_TRUE(wallet->IsEnoughForBuy(&oneWorker, false, {}));
    EXPECT_FALSE(wallet->IsEnoughForBuy(&twoWorkers, false, {}));
    EXPECT_TRUE(wallet->IsEnoughForBuy(static_cast<const Price*>(nullptr), true, {}));
    const Price softAndHard = MakePrice(PriceType::Soft | PriceType::Hard, 10, 3, 0, 0, 0);
    EXPECT_FALSE(wallet->IsEnoughForBuy(&softAndHard, false, {}));
    EXPECT_FALSE(wallet->IsEnoughForBuyOnlyGold(softAndHard));
    const Price keysIgnoredByOnlyGold = MakePrice(PriceType::Soft | PriceType::Key, 10, 0, 5, 0, 0);
    EXPECT_TRUE(wallet->IsEnoughForBuyOnlyGold(keysIgnoredByOnlyGold));
    EXPECT_FALSE(wallet->IsEnoughForBuy(&keysIgnoredByOnlyGold, false, {}));
    EXPECT_TRUE(context.popups.shown.empty());
}

struct PopupCase {
    const char* name;
    Price price;
    std::string_view kind;
    WorthType missingType = WorthType::None;
    int missing = 0;
};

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
    if (const auto* money = dynamic_cast<const NotEnoughMoneyPopupSettings*>(context.popups.shown[0].get())) {
        EXPECT_EQ(money->Missing.Type, c.missingType);
        EXPECT_EQ(money->Missing.Amount, c.missing);
        EXPECT_EQ(wallet->GetDeficit(c.price), c.missing);
    } else {
        const auto& resources =
            dynamic_cast<const NotEnoughResourcesPopupSettings&>(*context.popups.shown[0]);
        EXPECT_EQ(resources.Price.ToString(), c.price.ToString());
    }
    context.popups.shown[0]->Result = PopupResult::Ok;
    context.popups.results[0]();
    EXPECT_EQ(heard, std::vector<PopupResult>{PopupResult::Ok});
}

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
    EXPECT_EQ(hard.Amount, 9);
    const auto& resources = dynamic_cast<const NotEnoughResourcesPopupSettings&>(*context.popups.shown[1]);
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
    const Row rows[] = {{2, true, false, true},
                        {5, true, false, false},
                        {5, true, true, true},
                        {5, false, false, true},
                        {kMax, true, false, false}};
    wallet->InitPlayerResources(0, 0, 0, 0, 0, 0, 0, {{7, 40}, {9, 8}}, {});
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
    EXPECT_FALSE(wallet->IsEnoughForBuyWorkers({1, 2, 3}));
    ASSERT_EQ(context.canvas.hints.size(), 1u);
    EXPECT_EQ(context.canvas.hints[0].type, TypeHintText::Worker);
    EXPECT_EQ(context.canvas.hints[0].position.Y, 2.0f);
    EXPECT_TRUE(opened.empty());
    context.workers.offers.emplace(1, nullptr);
    EXPECT_FALSE(wallet->IsEnoughForBuyWorkers({1, 2, 3}));
    EXPECT_EQ(context.canvas.hints.size(), 1u);
    EXPECT_EQ(opened, std::vector<std::type_index>{typeid(IWorkersShopPanelView)});
}

TEST_F(WalletTest, RewardListGrantsEachKindAndReportsCurrencies) {
    wallet->InitPlayerResources(0, 0, 0, 0, 0, 0, 0, {}, {});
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
    ASSERT_EQ(context.analytics.increases.size(), 3u);
    EXPECT_EQ(context.analytics.increases[0].type, CurencyType::Coins);
    EXPECT_EQ(context.analytics.increases[1].type, CurencyType::Workers);
    EXPECT_EQ(context.analytics.increases[2].type, CurencyType::Energy);
    EXPECT_EQ(context.analytics.increases[2].amount, 4);
}

TEST_F(WalletTest, InitSetsEverythingWithoutASignal) {
    wallet->InitPlayerResources(1, 2, 3, 4, 5, 6, 7, {{7, 1}}, {WorkerData{10, 20, 1}});
    wallet->InitProducts(Map{{9, 2}}, 30);
    EXPECT_TRUE(signals->lines.empty());
    EXPECT_EQ(wallet->AvailableWorkers(), 7);
    EXPECT_EQ(wallet->PlayerProducts(), (Map{{9, 2}}));
    EXPECT_EQ(wallet->DataWorkers().size(), 1u);
    wallet->InitProducts(std::nullopt, 40);
    EXPECT_EQ(signals->lines, std::vector<std::string>{"Warehouse"});
    EXPECT_EQ(wallet->PlayerProducts(), (Map{{9, 2}}));
}

}  // namespace player_resources_tests
}  // namespace fd
