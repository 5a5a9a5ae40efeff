/*
 * Checks when the triggers about currencies, products, taxes and shortage popups fire, using a
 * fake wallet whose balances the tests set directly. GameCurrencyFixture binds that wallet and
 * then runs any rebinding a derived fixture has stored, so derived classes must store theirs
 * before calling its SetUp. Most kinds are covered by kCurrencyCases, whose steps change the
 * wallet, dispatch signals and compare the running total of firings. Holding a balance and
 * announcing it are separate acts here, which lets a step change one without the other. Shortage
 * popups have their own tests, and a last fixture works with the game's own taxes service.
 */
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "citylife/ObtainProductSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/player/PlayerRecords.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/logging/LoggingChannel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "player/IPlayerResources.h"
#include "server/ServerEndpointStubs.h"
#include "support/LogCounts.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "support/StubTimerManager.h"
#include "triggers/TriggerFixture.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "vocabulary/Id.h"
#include "vocabulary/Price.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/ProductSourceEnum.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd::test {
namespace currency_triggers_tests {

// Two plain products that are no currency ids, so the wallet looks them up in its stock. The
// second serves as the one a trigger must ignore.
constexpr int kProduct = 7;
constexpr int kOtherProduct = 8;
// Must match the id that CurrencyWallet answers with the soft balance; the energy id below is tied
// to it in the same way.
constexpr int kSoftId = 568;
constexpr int kEnergyId = 570;

using Stock = std::vector<std::pair<int, int>>;

// The city hall's taxes as the tests collect them.
class CollectedTaxes final : public ICityTaxesService {
public:
    signals::Signal<int>& TaxesCollected() override { return collected; }
    signals::Signal<int> collected;
};

// The wallet as the kinds read it: balances by currency id, the stock, and the currency kinds of
// product ids (the game's own wallet needs the map and the UI, which these tests do without).
class CurrencyWallet final : public FakePlayerResources {
public:
    using FakePlayerResources::GetProductCount;

    // Adds up units and not entries: a stock of {7, 3} and {8, 2} gives 5. Currency balances are
    // not part of it.
    int ProductsCount() const override {
        int total = 0;
        for (const auto& [id, amount] : products) {
            total += amount;
        }
        return total;
    }
    int GetProductCount(Id<Product> productId) const override {
        // Currency ids are answered from the balances and never reach the stock, so an entry of
        // the stock under id 570 would not change what is returned for energy.
        switch (productId.Value()) {
            case 532: return keys;
            case 568: return soft;
            case 569: return hard;
            case 570: return energy;
            case 571: return maxWorkers;
            case 572: return bricks;
            default: break;
        }
        for (const auto& [id, amount] : products) {
            if (id == productId.Value()) {
                return amount;
            }
        }
        // A product missing from the stock and one listed with 0 look the same here. Triggers that
        // treat the two differently must take that from the report itself.
        return 0;
    }
    // Workers have a currency type here but no price type in the next method, where id 571 falls
    // through to None. Keep that difference in mind when adding an id to one of the two switches.
    CurencyType GetCurrencyTypeByProductID(int productId) const override {
        switch (productId) {
            case 532: return CurencyType::Key;
            case 568: return CurencyType::Coins;
            case 569: return CurencyType::Bucks;
            case 570: return CurencyType::Energy;
            case 571: return CurencyType::Workers;
            case 572: return CurencyType::Bricks;
            default: return CurencyType::Unknown;
        }
    }
    PriceType GetCurrencyPriceTypeByProductID(int productId) const override {
        switch (productId) {
            case 532: return PriceType::Key;
            case 568: return PriceType::Soft;
            case 569: return PriceType::Hard;
            case 570: return PriceType::Energy;
            case 572: return PriceType::Brick;
            default: return PriceType::None;
        }
    }
};

// The context of the game's registrations with the wallet above.
class GameCurrencyFixture : public TriggerFixture {
protected:
    void SetUp() override {
        // Takes out the function a derived fixture stored and wraps it, so both bindings happen in
        // one call. A derived class that assigned values.rebind after this point would throw the
        // wallet's binding away.
        std::function<void(FarrowdaleGameContext&)> rebind = std::move(values.rebind);
        values.rebind = [this, rebind](FarrowdaleGameContext& started) {
            started.GetInjectionBinder().Bind<IPlayerResources>().ToValue(
                std::static_pointer_cast<IPlayerResources>(wallet));
            // Empty when no derived class stored a function; calling an empty std::function would
            // throw. Running it after the wallet is bound lets it add to that binding.
            if (rebind) {
                rebind(started);
            }
        };
        // Must follow the assignment above, because the base works with values as they are at this
        // call.
        TriggerFixture::SetUp();
    }

    std::shared_ptr<CurrencyWallet> wallet = std::make_shared<CurrencyWallet>();
};

class CurrencyTriggersTest : public GameCurrencyFixture {
protected:
    void SetUp() override {
        // Stored before the base SetUp, which wraps it together with the wallet's binding.
        values.rebind = [this](FarrowdaleGameContext& started) {
            started.GetInjectionBinder().Bind<ICityTaxesService>().ToValue(taxes);
        };
        GameCurrencyFixture::SetUp();
    }

public:
    // What the table's steps drive.
    using TriggerFixture::Instance;

    // Gives the wallet through its interface, so the helpers below read and set it the way the
    // game's code would.
    IPlayerResources& Wallet() { return *wallet; }

    // The soft and hard balances change by `amount` and are reported as the wallet reports them.
    void AddSoft(int amount) {
        // The balance changes before anything is dispatched, so a listener that reads the wallet
        // agrees with the signal. The row for 500 coins starts at 100: +399 gives 499 and stays
        // silent, +1 gives 500 and fires, +700 fires again, and -1000 leaves 200 and does not.
        wallet->soft += amount;
        Instance<SignalOnSoftCurrencyStateChanged>().Dispatch(wallet->soft);
        // The second signal carries the signed change instead of the balance, so one call serves
        // both the kinds that watch balances and those that sum spending.
        Change(amount, PriceType::Soft);
    }
    void AddHard(int amount) {
        wallet->hard += amount;
        Instance<SignalOnHardCurrencyStateChanged>().Dispatch(wallet->hard);
        Change(amount, PriceType::Hard);
    }

    // The wallet as given, without a signal: soft, hard, keys and bricks, energy and the stock.
    void Hold(int soft, int hard, int keys, int bricks, int energy, Stock stock = {}) {
        // Replaces the whole wallet, so an argument left out empties the stock. Listeners hear
        // nothing, which is what sets up a state before a trigger exists or behind its back.
        Wallet().InitPlayerResources(soft, hard, 0, keys, bricks, energy, 0, std::move(stock), {});
    }

    // The warehouse becomes `stock` and reports it, as the wallet does after a change.
    void Report(Stock stock) {
        // The current balances are passed back in so that only the stock changes. The stock is
        // copied here because the dispatch below still needs it.
        Hold(Wallet().SoftCurrency(), Wallet().HardCurrency(), Wallet().KeyCurrency(),
             Wallet().BrickCurrency(), Wallet().EnergyCurrency(), stock);
        Instance<SignalOnProductsStateChanged>().Dispatch(stock);
    }

    // Announces a change without touching the wallet, for the kinds that add up changes.
    void Change(int change, PriceType type) {
        Instance<SignalOnCurrencyStateChanged>().Dispatch(change, type);
    }

    void Obtain(std::vector<WorthData> rewards, ProductSourceEnum source) {
        Instance<SignalObtainProductFromSpecificSource>().Dispatch(rewards, source);
    }

    // Kept as a member so that a step can dispatch a collection straight through the double that
    // the context holds.
    std::shared_ptr<CollectedTaxes> taxes = std::make_shared<CollectedTaxes>();
};

// One step after activation and the trigger's firings counted after it.
struct CurrencyStep {
    // The trigger is passed too, so that a step can ask for its completion or restart it instead
    // of only sending signals.
    std::function<void(CurrencyTriggersTest&, IConditionTrigger&)> act;
    // A running total since the trigger was made, not the firings of this step alone.
    int fired;
};

struct CurrencyCase {
    const char* name;
    // The condition's number; the parameters below become "value_1", "value_2" and so on in their
    // order.
    int type;
    std::vector<std::string> params;
    // The wallet before the trigger is made (it starts empty).
    std::function<void(CurrencyTriggersTest&)> before;
    // Compared before the first step, so kinds that are satisfied at once are told apart from
    // those that wait for a signal.
    int firedAtActivation;
    std::vector<CurrencyStep> steps;
};

using Test = CurrencyTriggersTest;
using Trigger = IConditionTrigger;

const CurrencyCase kCurrencyCases[] = {
    {"HaveResources of a product never held, amount 0, fires at once; later only reports that list it",
     68,
     {"7", "0"},
     nullptr,
     1,
     {{[](Test& t, Trigger&) {
           // The wallet holds none of product 7 and the amount is 0, so the condition holds, yet
           // the total stays at 1 because the report does not list the product.
           t.Report({{kOtherProduct, 4}});
       },
       1},
      {[](Test& t, Trigger&) {
           // Now product 7 is listed, and that report brings the second firing.
           t.Report({{kOtherProduct, 4}, {kProduct, 1}});
       },
       2}}},
    {"HaveResources of soft currency 500 fires at balances of 500 and more",
     68,
     {"568", "500"},
     [](Test& t) { t.Hold(100, 0, 0, 0, 0); },
     0,
     {{[](Test& t, Trigger&) { t.AddSoft(399); }, 0},
      {[](Test& t, Trigger&) { t.AddSoft(1); }, 1},
      {[](Test& t, Trigger&) { t.AddSoft(700); }, 2},
      {[](Test& t, Trigger&) { t.AddSoft(-1000); }, 2}}},
    {"HaveResources of keys and of bricks follows their balances",
     68,
     {"532", "3"},
     [](Test& t) { t.Hold(0, 0, 5, 0, 0); },
     1,
     {{[](Test& t, Trigger&) { t.Instance<SignalOnGoldCurrencyStateChanged>().Dispatch(2); }, 1},
      {[](Test& t, Trigger&) { t.Instance<SignalOnBricksCurrencyStateChanged>().Dispatch(9); }, 1},
      {[](Test& t, Trigger&) { t.Instance<SignalOnGoldCurrencyStateChanged>().Dispatch(3); }, 2}}},
    // Energy and workers are not watched: kept so on purpose.
    {"HaveResources of energy never fires, even for amount 0",
     68,
     {"570", "0"},
     [](Test& t) { t.Hold(0, 0, 0, 0, 50); },
     0,
     {{[](Test& t, Trigger&) { t.Instance<SignalOnEnergyCurrencyStateChanged>().Dispatch(60); }, 0},
      {[](Test& t, Trigger&) {
           // Not even a stock report that lists the energy id reaches the trigger.
           t.Report({{kEnergyId, 60}});
       },
       0},
      {[](Test&, Trigger& trigger) { EXPECT_FALSE(trigger.IsCompleted()); }, 0}}},
    {"HaveResources of workers never fires",
     68,
     {"571"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) { t.Instance<SignalOnMaxWorkersCurrencyStateChanged>().Dispatch(5); }, 0},
      {[](Test&, Trigger& trigger) { EXPECT_FALSE(trigger.IsCompleted()); }, 0}}},
    {"NotHaveResources of an unlisted product fires at once, not at reports that do not list it",
     69,
     {"7", "1"},
     nullptr,
     1,
     {{[](Test& t, Trigger&) {
           // The wallet still has less than 1 of product 7, but a report that leaves the product
           // out is no cause to fire.
           t.Report({{kOtherProduct, 1}});
       },
       1},
      {[](Test& t, Trigger&) {
           // Listed with 3, which is not below the amount of 1.
           t.Report({{kProduct, 3}});
       },
       1},
      {[](Test& t, Trigger&) {
           // The product is listed with 0, below the amount, so this one fires. An entry with 0
           // and a missing entry are different events for this kind.
           t.Report({{kProduct, 0}});
       },
       2}}},
    {"NotHaveResources of hard currency fires at balances below the amount",
     69,
     {"569", "10"},
     [](Test& t) { t.Hold(0, 20, 0, 0, 0); },
     0,
     {{[](Test& t, Trigger&) { t.AddHard(-10); }, 0}, {[](Test& t, Trigger&) { t.AddHard(-1); }, 1}}},
    {"HaveAnyProductWarehouse counts every unit in the warehouse",
     124,
     {"5"},
     [](Test& t) {
         // Three units of the required 5; the first step announces a change while the count is
         // unchanged and so does not fire.
         t.Hold(0, 0, 0, 0, 0, {{kProduct, 3}});
     },
     0,
     {{[](Test& t, Trigger&) { t.Instance<SignalWarehouseProductsAmountChanged>().Dispatch(); }, 0},
      {[](Test& t, Trigger&) {
           // Hold is silent, so the signal follows it. The units are summed over both products: 3
           // + 2 reaches 5.
           t.Hold(0, 0, 0, 0, 0, {{kProduct, 3}, {kOtherProduct, 2}});
           t.Instance<SignalWarehouseProductsAmountChanged>().Dispatch();
       },
       1},
      {[](Test&, Trigger& trigger) { EXPECT_TRUE(trigger.IsCompleted()); }, 1}}},
    {"ObtainProduct of soft 100 made at 1,000: 900 moves the baseline, 1,050 fires, and every later "
     "balance fires again",
     78,
     {"568", "100"},
     [](Test& t) { t.Hold(1000, 0, 0, 0, 0); },
     0,
     {{[](Test& t, Trigger&) { t.AddSoft(-100); }, 0},
      {[](Test& t, Trigger&) { t.AddSoft(150); }, 1},
      {[](Test& t, Trigger&) { t.AddSoft(-10); }, 2}}},
    {"ObtainProduct of a product counts rises of the stock since the record was set",
     78,
     {"7", "4"},
     [](Test& t) {
         // The 2 units held when the trigger is made are the baseline and count for nothing.
         t.Hold(0, 0, 0, 0, 0, {{kProduct, 2}});
     },
     0,
     {{[](Test& t, Trigger&) {
           // From 2 to 5 is a rise of 3, one short of the amount of 4.
           t.Report({{kProduct, 5}});
       },
       0},
      {[](Test& t, Trigger&) {
           t.Report({{kOtherProduct, 9}});
       },
       0},
      {[](Test& t, Trigger&) {
           // The last listed stock was 5, so 6 adds 1 to the earlier 3 and completes the 4.
           t.Report({{kProduct, 6}});
       },
       1}}},
    {"ObtainProduct of energy fires only at activation for an amount below 1",
     78,
     {"570", "0"},
     nullptr,
     1,
     {{[](Test& t, Trigger&) { t.Instance<SignalOnEnergyCurrencyStateChanged>().Dispatch(10); }, 1}}},
    {"ProductProduced of 3: two units, a new activation takes the baseline afresh, one more unit fires",
     4,
     {"7", "3"},
     [](Test& t) {
         // The baseline is 1 unit, and the amount is 3.
         t.Hold(0, 0, 0, 0, 0, {{kProduct, 1}});
     },
     0,
     {{[](Test& t, Trigger&) {
           // From 1 to 3 makes two units produced.
           t.Report({{kProduct, 3}});
       },
       0},
      {[](Test& t, Trigger& trigger) {
           // The stock jumps to 10 while the trigger is inactive. Activation takes 10 as the new
           // baseline, so the jump is not counted, while the two units from before are kept.
           trigger.Deactivate();
           t.Hold(0, 0, 0, 0, 0, {{kProduct, 10}});
           trigger.Activate();
       },
       0},
      {[](Test& t, Trigger&) {
           // From 10 to 11 is the third unit. Measured from the old baseline of 3, the silent jump
           // would have been counted as well.
           t.Report({{kProduct, 11}});
       },
       1}}},
    {"ProductProduced of 0 does nothing at activation and fires at the first report",
     4,
     {"569", "0"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) { t.Instance<SignalOnHardCurrencyStateChanged>().Dispatch(0); }, 1}}},
    {"ProductProduced of workers never fires", 4, {"571", "0"}, nullptr, 0, {}},
    {"SpendProduct sees the last unit go: the report lists the product with 0",
     89,
     {"7", "2"},
     [](Test& t) {
         // Two units are held and two have to be spent, so the trigger completes only when the
         // stock reaches zero.
         t.Hold(0, 0, 0, 0, 0, {{kProduct, 2}});
     },
     0,
     {{[](Test& t, Trigger&) {
           // One unit gone, one still to go.
           t.Report({{kProduct, 1}});
       },
       0},
      {[](Test& t, Trigger&) {
           // This stock has no entry for product 7, yet nothing fires: a missing entry is not read
           // as a drop to 0, which would have made the second unit.
           t.Report({{kOtherProduct, 1}});
       },
       0},
      {[](Test& t, Trigger&) {
           // The entry with 0 is what tells the trigger about the last unit; 2 are now spent.
           t.Report({{kProduct, 0}});
       },
       1}}},
    {"ObtainSpecificCurrency needs the server code 10 for keys and sums positive key changes",
     61,
     {"10", "5"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) { t.Change(3, PriceType::Key); }, 0},
      {[](Test& t, Trigger&) { t.Change(-2, PriceType::Key); }, 0},
      {[](Test& t, Trigger&) { t.Change(4, PriceType::Soft); }, 0},
      {[](Test&, Trigger& trigger) { EXPECT_FALSE(trigger.IsCompleted()); }, 0},
      {[](Test& t, Trigger&) { t.Change(2, PriceType::Key); }, 1},
      {[](Test&, Trigger& trigger) { EXPECT_TRUE(trigger.IsCompleted()); }, 1}}},
    {"ObtainSpecificCurrency with 16 recognises no price type",
     61,
     {"16", "5"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) { t.Change(9, PriceType::Key); }, 0}}},
    {"SpendSpecificCurrency with 16 sums key spending",
     60,
     {"16", "5"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) { t.Change(-3, PriceType::Key); }, 0},
      {[](Test& t, Trigger&) { t.Change(4, PriceType::Key); }, 0},
      {[](Test& t, Trigger&) { t.Change(-3, PriceType::Hard); }, 0},
      {[](Test& t, Trigger&) { t.Change(-2, PriceType::Key); }, 1}}},
    {"SpendSpecificCurrency through the wallet's soft spending",
     60,
     {"1", "30"},
     [](Test& t) { t.Hold(100, 0, 0, 0, 0); },
     0,
     {{[](Test& t, Trigger&) { t.AddSoft(-20); }, 0},
      {[](Test& t, Trigger&) { t.AddSoft(50); }, 0},
      {[](Test& t, Trigger&) { t.AddSoft(-10); }, 1}}},
    {"CollectTaxes sums the collected coins",
     34,
     {"100"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) { t.taxes->collected.Dispatch(60); }, 0},
      {[](Test& t, Trigger&) { t.taxes->collected.Dispatch(40); }, 1},
      {[](Test& t, Trigger&) { t.taxes->collected.Dispatch(1); }, 2}}},
    {"ObtainProductBySource of a product: only its product rewards from that source count",
     79,
     {"7", "1", "5"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) {
           // Of five rewards only the first fits, giving 3 of 5. The others differ in worth type
           // or in product id, and their larger amounts would complete the sum if they were let
           // in.
           t.Obtain({{WorthType::Products, kProduct, 3},
                     {WorthType::Experience, 0, 100},
                     {WorthType::Building, 12, 1},
                     {WorthType::SeedBooster, 1, 4},
                     {WorthType::Products, kOtherProduct, 9}},
                    ProductSourceEnum::Order);
       },
       0},
      {[](Test& t, Trigger&) {
           // Five units would be enough alone, but they come from another source.
           t.Obtain({{WorthType::Products, kProduct, 5}}, ProductSourceEnum::Debris);
       },
       0},
      {[](Test& t, Trigger&) {
           // The rewards are taken one at a time: 3 + 3 = 6 fires, and 6 + 3 = 9 fires again, so
           // one signal brings two firings.
           t.Obtain({{WorthType::Products, kProduct, 3}, {WorthType::Products, kProduct, 3}},
                    ProductSourceEnum::Order);
       },
       2}}},
    {"ObtainProductBySource of soft currency counts soft rewards and product rewards of its id",
     79,
     {"568", "1", "10"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) {
           // The 6 coins and the 4 units under the soft currency's product id add up to 10, and
           // the hard reward is left out. It fires once, since 6 alone is below the amount.
           t.Obtain({{WorthType::Soft, 0, 6}, {WorthType::Hard, 0, 50}, {WorthType::Products, kSoftId, 4}},
                    ProductSourceEnum::Order);
       },
       1}}},
    {"CoinsGained of 50 ignores a first balance of 0 and repeats of the last balance",
     6,
     {"50"},
     nullptr,
     0,
     {{[](Test& t, Trigger&) { t.Instance<SignalOnSoftCurrencyStateChanged>().Dispatch(0); }, 0},
      {[](Test& t, Trigger&) { t.Instance<SignalOnSoftCurrencyStateChanged>().Dispatch(40); }, 0},
      {[](Test& t, Trigger&) { t.Instance<SignalOnSoftCurrencyStateChanged>().Dispatch(60); }, 1},
      {[](Test& t, Trigger&) { t.Instance<SignalOnSoftCurrencyStateChanged>().Dispatch(60); }, 1},
      {[](Test& t, Trigger&) { t.Instance<SignalOnHardCurrencyStateChanged>().Dispatch(90); }, 1},
      {[](Test& t, Trigger&) { t.Instance<SignalOnSoftCurrencyStateChanged>().Dispatch(70); }, 2}}},
    {"PremiumCoinsGained fires at the next hard balance at least the amount, whatever is held",
     7,
     {"10"},
     [](Test& t) { t.Hold(0, 500, 0, 0, 0); },
     0,
     {{[](Test& t, Trigger&) { t.AddHard(1); }, 1}}},
    {"A missing amount is 0: a sum kind fires at activation", 60, {"1"}, nullptr, 1, {}},
    {"An amount outside 32 bits is 0 as well", 7, {"4294967296"}, nullptr, 1, {}},
};

TEST_F(CurrencyTriggersTest, EachKindFiresAsItsTableSays) {
    // All rows share one fixture and one context, so each must leave nothing behind for the next.
    for (const CurrencyCase& kind : kCurrencyCases) {
        SCOPED_TRACE(kind.name);
        if (kind.before) {
            // Comes before Make because some kinds take their baseline when the record is set, not
            // at activation.
            kind.before(*this);
        }
        ConditionData record = Condition(kind.type);
        for (std::size_t index = 0; index < kind.params.size(); ++index) {
            record.ServerParams.push_back({"value_" + std::to_string(index + 1), kind.params[index]});
        }
        const std::shared_ptr<IConditionTrigger> trigger = Make(record);
        // A failure here leaves the whole test, so the rows after it do not run.
        ASSERT_NE(trigger, nullptr);
        trigger->Activate();
        EXPECT_EQ(Fired(trigger), kind.firedAtActivation);
        int step = 0;
        for (const CurrencyStep& next : kind.steps) {
            // Steps are numbered from 1 in a failure message, next to the row's name from the
            // outer trace.
            SCOPED_TRACE("step " + std::to_string(++step));
            next.act(*this, *trigger);
            EXPECT_EQ(Fired(trigger), next.fired);
        }
        // Stops the trigger from reacting to the signals of later rows.
        trigger->Deactivate();
        // Empties the balances and the stock, which is what lets a row without a before step
        // assume an empty wallet.
        Hold(0, 0, 0, 0, 0);
    }
}

TEST_F(CurrencyTriggersTest, AnInactiveTriggerHearsNothingAndKeepsItsProgress) {
    Hold(1000, 0, 0, 0, 0);
    const std::shared_ptr<IConditionTrigger> obtain = Activated(Condition(78, {"568", "100"}));
    // From 1000 to 1060 gives 60 of the 100.
    AddSoft(60);
    obtain->Deactivate();
    // The wallet moves on to 1560 unheard. Were it counted, the trigger would be complete.
    AddSoft(500);
    EXPECT_EQ(Fired(obtain), 0);
    // The baseline stayed at the last balance heard: the next rise of 40 completes the 100.
    obtain->Activate();
    // The balance is dispatched directly instead of through AddSoft, since the wallet already
    // holds 1560. Measured from 1060, the last balance heard, 1100 is the missing 40; measured
    // from 1560 it would be a fall.
    Instance<SignalOnSoftCurrencyStateChanged>().Dispatch(1100);
    EXPECT_EQ(Fired(obtain), 1);
}

// The popups the shortage kind may hear of, opened by kind as the popup manager opens them.
class ShortagePopups {
public:
    ShortagePopups() {
        // The kind is the name a listener sees when the popup opens, and the price type separates
        // the three money popups that share it.
        moneySoft.SetKind("NotEnoughMoneyPopupView");
        moneySoft.CurrentPriceType = PriceType::Soft;
        moneyWorkers.SetKind("NotEnoughMoneyPopupView");
        moneyWorkers.CurrentPriceType = WorthData::kWorkersPriceType;
        moneyKeys.SetKind("NotEnoughMoneyPopupView");
        moneyKeys.CurrentPriceType = PriceType::Key;
        hard.SetKind("NotEnoughHardPopupView");
        hard.CurrentPriceType = PriceType::Hard;
        // The resources popup takes the price type of the price it is shown with.
        resources.SetKind("NotEnoughResourcesPopupView");
        // The price type is not assigned as it is for the money popups but results from
        // Initialize. The test asserts the outcome before it relies on it.
        resources.Initialize(std::shared_ptr<PopupSettings>(
            std::make_shared<NotEnoughResourcesPopupSettings>(WorthData(WorthType::Products, kProduct, 2))));
        resourcesAndSoft.SetKind("NotEnoughResourcesPopupView");
        Price both;
        both.SoftPrice = 5;
        both.ProductsPrice = Price::ProductAmounts{{kProduct, 2}};
        // Two flags are combined, so the value is not equal to Resources alone. Code 3 expects no
        // firing for this popup.
        both.PriceType = PriceType::Resources | PriceType::Soft;
        resourcesAndSoft.Initialize(
            std::shared_ptr<PopupSettings>(std::make_shared<NotEnoughResourcesPopupSettings>(both)));
        confirm.SetKind("ConfirmPopupView");
    }

    NotEnoughMoneyPopupView moneySoft;
    NotEnoughMoneyPopupView moneyWorkers;
    NotEnoughMoneyPopupView moneyKeys;
    NotEnoughHardPopupView hard;
    // Must be declared before the reference below, which is initialised from it; members are
    // initialised in declaration order.
    engine::GameObject resourcesObject{"NotEnoughResourcesPopup"};
    NotEnoughResourcesPopupView& resources = resourcesObject.AddComponent<NotEnoughResourcesPopupView>();
    engine::GameObject resourcesAndSoftObject{"NotEnoughResourcesAndSoftPopup"};
    NotEnoughResourcesPopupView& resourcesAndSoft =
        resourcesAndSoftObject.AddComponent<NotEnoughResourcesPopupView>();
    PopupView confirm;
};

// The list holds running totals, one for each popup in the order of the array that the test opens.
struct ShortageCase {
    const char* code;
    // Firings after each of: soft money, workers money, keys money, hard, resources, resources with
    // soft, a confirm popup.
    std::vector<int> fired;
};

TEST_F(CurrencyTriggersTest, NotEnoughMoneyOrResourceWaitsForItsPopupAndPriceType) {
    // A total that grows marks the popup that counted. Code 0 takes the money popups of all three
    // price types, 1 only the soft one and 10 only the keys. Code 3 takes the plain resources
    // popup, while an unreadable or empty code behaves like 0.
    const ShortageCase cases[] = {
        {"0", {1, 2, 3, 3, 3, 3, 3}},
        {"1", {1, 1, 1, 1, 1, 1, 1}},
        {"10", {0, 0, 1, 1, 1, 1, 1}},
        // The hard shortage has a view of its own, derived from the money popup: it does not count.
        {"2", {0, 0, 0, 0, 0, 0, 0}},
        {"3", {0, 0, 0, 0, 1, 1, 1}},
        {"no number", {1, 2, 3, 3, 3, 3, 3}},
        {"", {1, 2, 3, 3, 3, 3, 3}},
    };
    ShortagePopups popups;
    // Guards the row for code 3: if the popup did not end up with this type, its totals would be
    // wrong for a reason unrelated to the trigger.
    ASSERT_EQ(popups.resources.ItemPriceType, PriceType::Resources);
    // The order has to match the totals in ShortageCase, as both are read with the same index.
    BasePopupView* const opened[] = {&popups.moneySoft, &popups.moneyWorkers, &popups.moneyKeys,
                                     &popups.hard,      &popups.resources,    &popups.resourcesAndSoft,
                                     &popups.confirm};
    for (const ShortageCase& shortage : cases) {
        SCOPED_TRACE(std::string("code '") + shortage.code + "'");
        const std::shared_ptr<IConditionTrigger> trigger = Activated(Condition(64, {shortage.code}));
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(Fired(trigger), 0);
        for (std::size_t index = 0; index < shortage.fired.size(); ++index) {
            Instance<PopupOpenedSignal>().Dispatch(opened[index]);
            EXPECT_EQ(Fired(trigger), shortage.fired[index]) << "popup " << index;
        }
        // The next code opens the same popups again, so the previous trigger must stop listening
        // first.
        trigger->Deactivate();
    }
}

// Every channel logs for the test's length.
class AllLogChannels {
public:
    // m_before has its value by now, because member initialisers run before the constructor's
    // body; the destructor can therefore restore the earlier channels.
    AllLogChannels() { Logging::ActiveChannels(LoggingChannel::All); }
    ~AllLogChannels() { Logging::ActiveChannels(m_before); }
    // A copy would restore the channels a second time, at the end of its own life, so copying is
    // ruled out.
    AllLogChannels(const AllLogChannels&) = delete;
    AllLogChannels& operator=(const AllLogChannels&) = delete;

private:
    LoggingChannel m_before = Logging::ActiveChannels();
};

TEST_F(CurrencyTriggersTest, NotEnoughMoneyOrResourceLogsACodeItCannotRead) {
    // Switched on before the trigger is made, since the message is expected while the record is
    // read.
    const AllLogChannels channels;
    engine::ScopedLogCapture log;
    // The unreadable code is logged but does not prevent the trigger from being made, unlike a
    // number that is unknown.
    EXPECT_NE(Make(Condition(64, {"soft"})), nullptr);
    EXPECT_EQ(CountLogged(log, "Can not parse value soft"), 1);
}

TEST_F(CurrencyTriggersTest, NotEnoughMoneyOrResourceWithAnUnknownCodeGivesNoTriggerAndFilesNothing) {
    const AllLogChannels channels;
    for (const char* code : {"4", "-1", "11"}) {
        SCOPED_TRACE(code);
        // A new capture for each code, so that the expected single message belongs to this code
        // alone.
        engine::ScopedLogCapture log;
        EXPECT_EQ(Make(Condition(64, {code}), ConditionSource::Clouds), nullptr);
        EXPECT_EQ(CountLogged(log, std::string("Price Type can not be ") + code), 1);
        // The conditions in this test are made for this source only, so a missing list shows that
        // the refused one was not kept.
        EXPECT_EQ(Triggers().GetConditionsList(ConditionSource::Clouds), nullptr);
    }
}

// A popup manager that shows the kinds it is given as active.
class ActivePopups final : public IPopupManager {
public:
    // An exact comparison with one name, so at most one kind is active at a time. An empty name
    // stands for no popup.
    bool IsPopupActive(std::string_view kind) const override { return kind == active; }
    bool HasNoActivePopup() const override { return active.empty(); }
    void Show(std::shared_ptr<PopupSettings> /*settings*/, ResultCallback /*onResult*/) override {}

    std::string active;
};

class ActiveShortageTest : public CurrencyTriggersTest {
protected:
    void SetUp() override {
        // A raw pointer to a member of this fixture, set before the base SetUp starts using
        // values.
        values.popupManager = &popups;
        CurrencyTriggersTest::SetUp();
    }

    ActivePopups popups;
};

TEST_F(ActiveShortageTest, AShortagePopupAlreadyShownFiresAtActivationWhateverItsPriceType) {
    popups.active = "NotEnoughMoneyPopupView";
    // Code 2 fires for none of the popups when they are opened, yet here it fires: the manager is
    // asked only whether a kind is active and can give no price type.
    EXPECT_EQ(Fired(Activated(Condition(64, {"2"}))), 1);
    // Code 3 belongs to the resources popup, so an active money popup does not satisfy it; the
    // lines below show the reverse.
    EXPECT_EQ(Fired(Activated(Condition(64, {"3"}))), 0);
    popups.active = "NotEnoughResourcesPopupView";
    EXPECT_EQ(Fired(Activated(Condition(64, {"3"}))), 1);
    EXPECT_EQ(Fired(Activated(Condition(64, {"0"}))), 0);
}

// The server's collection of the city hall's taxes, answered at once with 5 coins.
class CollectingTaxes final : public CityServicesEndpointsStub<> {
public:
    // The callback runs inside the call, so a test can check the result directly after Collect
    // without advancing any frames.
    void CollectTaxes(std::function<void(int, CityTaxes)> callback) override { callback(5, CityTaxes{}); }
};

// The game's own registrations, without doubles but what talks to the server (the city services
// family, the clock's sync, the analytics), which this context has none of: each kind's services
// are bound there.
class AssembledGameCurrencyTest : public GameCurrencyFixture {
protected:
    void SetUp() override {
        // Replaces only what would need a server or the clock's sync. ICityTaxesService is left
        // alone, so the game's own service is the one under test.
        values.rebind = [this](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            binder.Bind<ICityServicesEndpoints>().ToValue(
                std::static_pointer_cast<ICityServicesEndpoints>(server));
            binder.Bind<ITimerManager>().ToValue(std::static_pointer_cast<ITimerManager>(clock));
            binder.Bind<IQueltAnalytics>().ToValue(std::static_pointer_cast<IQueltAnalytics>(analytics));
        };
        GameCurrencyFixture::SetUp();
    }
    // Held by the fixture because the stored function reaches these doubles through this when the
    // context starts.
    std::shared_ptr<CollectingTaxes> server = std::make_shared<CollectingTaxes>();
    std::shared_ptr<StubTimerManager> clock = std::make_shared<StubTimerManager>();
    std::shared_ptr<fd::testing::QueltAnalyticsStub> analytics =
        std::make_shared<fd::testing::QueltAnalyticsStub>();
};

TEST_F(AssembledGameCurrencyTest, EveryKindIsMadeAndTheTaxesKindHearsTheGamesTaxesService) {
    // The records have no parameters, so this also shows that each kind can be made when its texts
    // are missing.
    for (const int type : {4, 6, 7, 34, 60, 61, 64, 68, 69, 78, 79, 89, 124}) {
        EXPECT_NE(Make(Condition(type)), nullptr) << type;
    }
    const std::shared_ptr<IConditionTrigger> taxes = Activated(Condition(34, {"1"}));
    ASSERT_NE(taxes, nullptr);
    EXPECT_EQ(Fired(taxes), 0);
    // Read before collecting, so the check below measures only the change made by this collection.
    const int soft = wallet->soft;
    // The service asks the stubbed server, which answers 5 at once. That passes the amount of 1
    // and fires the trigger, and the same 5 coins reach the wallet.
    Instance<ICityTaxesService>().Collect();
    EXPECT_EQ(Fired(taxes), 1) << "the collection the taxes service confirmed";
    EXPECT_EQ(wallet->soft, soft + 5);
    // Without a parameter the amount is 0, which a sum kind meets at activation, before any taxes
    // are collected.
    EXPECT_EQ(Fired(Activated(Condition(34))), 1);
}

}  // namespace currency_triggers_tests
}  // namespace fd::test
