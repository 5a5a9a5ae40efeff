/*
 * Checks the wallet's rules through a table: a row gives starting balances, one operation, and the
 * exact result, balances, signal lines and log lines that must follow. One parameterised test body
 * runs the rows, so a new rule usually needs a row and no new code. The body sets the balances,
 * starts the log capture, runs the operation, then compares what the signal recorder and the
 * capture hold. A separate fixture test covers stocking while a product is withdrawn, for which
 * the rows have no field.
 */
#include "player/WalletTestFixture.h"

#include <gtest/gtest.h>

namespace fd::player_resources_tests {

using namespace wallet_test_fixture;

struct WalletCase {
    const char* name;
    Balances start;
    std::function<std::optional<bool>(IPlayerResources&)> operation;
    // Holds nullopt for operations that return nothing, which keeps them apart from a refusal,
    // where it is false.
    std::optional<bool> result;
    Balances expected;
    std::vector<std::string> signals;
    std::vector<std::string> log;
};

// Joins two expected lists in order. The first is taken by value and extended, so a shared list
// passed as the second, such as kWarehouseSignals, stays unchanged for other rows.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// State lines carry new balances and Currency lines signed changes: 10 less 4 gives SoftState(6)
// and Currency(-4,Soft). A refusal leaves the balances alone, but whether it logs or signals
// differs by operation, so the rows spell it out.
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
         // Only 1 of the 5 fits below the largest int, so the balance stops at 2147483647 and the
         // Currency line reports the 1 really added, not the 5 asked for.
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
         // Asks for 3 bricks with 1 held. This path refuses without a log line, while
         // RemoveBrickCurrency(3) from the same balance logs an error.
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
         // Spending a worker lowers both counts, from 3 and 1 to 2 and 0. The first two signal
         // lines carry these new counts; the later ones with -1 carry the change.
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
         // A building counts as paid although nothing is taken, so a result of true does not prove
         // that a balance changed.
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
         // The soft part alone could be paid from the 5 held, but the hard part of -1 refuses the
         // whole price before anything is taken, so no soft is lost and no signal is sent.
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
         // Product id 568 stands for soft currency: the 4 come from the soft balance, 10 to 6, and
         // no Products line appears. The warehouse signals still follow the soft ones.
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
         // Asked before the removal, so the returned value is the test of id 571 against the 3
         // workers. The removal that follows logs an error, leaves the workers alone and still
         // sends the warehouse signals.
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
         // The Products line is sent while the emptied entry is still there, as [7:0]; the log
         // line is written after it is dropped and shows only [9:1]. Listeners therefore have to
         // expect a count of 0.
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
         // Entry 9 comes first and is covered (1 wanted, 5 held), entry 7 is not (5 wanted, 1
         // held). Product 9 must keep its 5, so the whole map has to be checked before the first
         // entry is taken.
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
         // Adding 0 creates a lasting entry [9:0] and signals it, whereas an entry brought to 0 by
         // a removal is dropped.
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
         // Entry 7 is new and goes behind 9, entry 9 grows from 1 to 2 in place, and 568 goes to
         // the soft balance instead of the stock. The log has a line for each entry and one for
         // the batch, but Products is sent once, after the last.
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
         // Unlike a refused removal, a refused addition sends no warehouse signals.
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
         // The signals run soft, hard, products, key, whatever order the flags are written in. The
         // key part of 3 ends in the keys balance and is announced as GoldState(3).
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
         // Sets the wallet up again with 5 gems, the third argument, before removing 2. The row
         // expects Gems(3) alone, so the set-up itself must not record a signal line.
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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalletCase. Failures then show the row's name instead of the raw bytes of the struct.
void PrintTo(const WalletCase& row, std::ostream* out) {
    *out << row.name;
}

class WalletCases : public WalletTest, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletCases, BalancesSignalsAndLog) {
    const WalletCase& c = GetParam();
    // Has to come before the capture, so that anything logged while the balances are set stays out
    // of the comparison with the row's log.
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
                             // Becomes the last part of the test's name, so row names must be
                             // unique and should keep to letters and digits.
                             return std::string(row.param.name);
                         });

// The products of a building swapped out of the game are not stocked, one at a time or in a batch;
// the others of the batch are.
TEST_F(WalletTest, ProductsOfSwappedOutBuildingsAreNotStocked) {
    context.buildings.withdrawn = {7};
    Init(Stock({{9, 1}}));
    wallet->AddProduct(7, 3, true);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(wallet->PlayerProducts(), (Map{{9, 1}}));
    EXPECT_TRUE(signals->lines.empty()) << "nothing changed, nothing announced";
    wallet->AddProducts({{7, 2}, {9, 1}, {4, 5}});
    EXPECT_EQ(wallet->PlayerProducts(), (Map{{9, 2}, {4, 5}}));
}

}  // namespace fd::player_resources_tests
