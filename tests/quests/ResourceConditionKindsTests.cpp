#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "citylife/ObtainProductSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/IEnergyService.h"
#include "quests/HeardCondition.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/ConsumeWorkerCondition.h"
#include "quests/conditions/HaveAnyProductWarehouseCondition.h"
#include "quests/conditions/HaveEnergyCondition.h"
#include "quests/conditions/HaveResourcesCondition.h"
#include "quests/conditions/ObtainProductFromSourceCondition.h"
#include "quests/conditions/ObtainSourceCondition.h"
#include "quests/conditions/ObtainSpecificCurrencyCondition.h"
#include "quests/conditions/ReachEnergyCapacityCondition.h"
#include "quests/conditions/SpendCurrencyCondition.h"
#include "quests/conditions/SpendEnergyCondition.h"
#include "quests/conditions/SpendProductCondition.h"
#include "support/PlayerFakes.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace resource_condition_kinds_tests {

using Params = std::vector<std::pair<std::string, std::string>>;

constexpr int kSoftId = 568, kHardId = 569, kEnergyId = 570, kWorkerId = 571;
constexpr int kPlanks = 12, kNails = 13;

// A wallet that maps the currency ids as the game's does and holds a warehouse of its own.
class Wallet final : public FakePlayerResources {
public:
    std::map<int, int> warehouse;

    int GetProductCount(Id<Product> id) const override {
        switch (id.Value()) {
            case 532: return keys;
            case kSoftId: return soft;
            case kHardId: return hard;
            case kEnergyId: return energy;
            case kWorkerId: return maxWorkers;
            case 572: return bricks;
            default: {
                const auto found = warehouse.find(id.Value());
                return found != warehouse.end() ? found->second : 0;
            }
        }
    }
    using FakePlayerResources::GetProductCount;
    int ProductsCount() const override {
        int units = 0;
        for (const auto& [product, count] : warehouse) {
            units += count;
        }
        return units;
    }
    CurencyType GetCurrencyTypeByProductID(int id) const override {
        switch (id) {
            case 532: return CurencyType::Key;
            case kSoftId: return CurencyType::Coins;
            case kHardId: return CurencyType::Bucks;
            case kEnergyId: return CurencyType::Energy;
            case kWorkerId: return CurencyType::Workers;
            case 572: return CurencyType::Bricks;
            default: return CurencyType::Unknown;
        }
    }
    PriceType GetCurrencyPriceTypeByProductID(int id) const override {
        switch (id) {
            case 532: return PriceType::Key;
            case kSoftId: return PriceType::Soft;
            case kHardId: return PriceType::Hard;
            case kEnergyId: return PriceType::Energy;
            case 572: return PriceType::Brick;
            default: return PriceType::None;
        }
    }
};

// The quests group with a wallet, an energy service and the wallet's signals as the player group
// binds them; conditions are read from records through the converter.
class ResourceContext {
public:
    ResourceContext() {
        QuestsBinds(context);
        Binder().Bind<IPlayerResources>().ToValue(wallet);
        Binder().Bind<IEnergyService>().ToValue(energy);
        Binder().Bind<localization::TranslationTable>().ToValue(texts);
        Binder().Bind<SignalOnSoftCurrencyStateChanged>().ToSingleton();
        Binder().Bind<SignalOnEnergyCurrencyStateChanged>().ToSingleton();
        Binder().Bind<SignalOnAvailableWorkersCurrencyStateChanged>().ToSingleton();
        Binder().Bind<SignalOnCurrencyStateChanged>().ToSingleton();
        Binder().Bind<SignalOnProductsStateChanged>().ToSingleton();
        Binder().Bind<SignalWarehouseProductsAmountChanged>().ToSingleton();
        Binder().Bind<SignalEnergyCurrencyUpdate>().ToSingleton();
        Binder().Bind<SignalEnergyCapacityUpdate>().ToSingleton();
        wallet->availableWorkers = 10;
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename S>
    S& Signal() {
        return Binder().Get<S>();
    }

    std::shared_ptr<ICondition> Read(int type, const Params& params, int status = 3) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [key, value] : params) {
            list.push_back({{"attribute_name", key}, {"value", value}});
        }
        const nlohmann::json record = {
            {"condition_id", 1}, {"condition_type", type}, {"status", status}, {"params", list}};
        ModelFactory factory(Binder());
        const ModelFactory::Scope scope(&factory, true);
        std::vector<std::shared_ptr<ICondition>> conditions;
        ConditionConverter::ReadList(nlohmann::json::array({record}), conditions);
        return conditions.at(0);
    }

    ioc::Context context;
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<FakeEnergyService> energy = std::make_shared<FakeEnergyService>();
    std::shared_ptr<localization::TranslationTable> texts =
        std::make_shared<localization::TranslationTable>();
};

using Step = std::function<void(ResourceContext&)>;

// What the wallet, the warehouse, the energy service and the map characters announce, in the
// order in which they announce it.
Step Coins(int balance) {
    return [balance](ResourceContext& c) {
        c.wallet->soft = balance;
        c.Signal<SignalOnSoftCurrencyStateChanged>().Dispatch(balance);
    };
}
Step Change(int amount, PriceType type) {
    return [amount, type](ResourceContext& c) {
        c.Signal<SignalOnCurrencyStateChanged>().Dispatch(amount, type);
    };
}
Step Stock(std::map<int, int> warehouse) {
    return [warehouse = std::move(warehouse)](ResourceContext& c) {
        c.wallet->warehouse = warehouse;
        c.Signal<SignalOnProductsStateChanged>().Dispatch({warehouse.begin(), warehouse.end()});
        c.Signal<SignalWarehouseProductsAmountChanged>().Dispatch();
    };
}
Step Energy(int balance) {
    return [balance](ResourceContext& c) {
        const int change = balance - c.wallet->energy;
        c.wallet->energy = balance;
        c.Signal<SignalOnEnergyCurrencyStateChanged>().Dispatch(balance);
        c.Signal<SignalEnergyCurrencyUpdate>().Dispatch();
        c.Signal<SignalOnCurrencyStateChanged>().Dispatch(change, PriceType::Energy);
    };
}
Step Capacity(int capacity) {
    return [capacity](ResourceContext& c) {
        c.energy->capacity = capacity;
        c.Signal<SignalEnergyCapacityUpdate>().Dispatch();
    };
}
// The new total of the available workers, then the signed change, as the wallet reports them.
Step Workers(int change) {
    return [change](ResourceContext& c) {
        c.wallet->availableWorkers += change;
        c.Signal<SignalOnAvailableWorkersCurrencyStateChanged>().Dispatch(c.wallet->availableWorkers);
        c.Signal<SignalOnAvailableWorkersCurrencyStateChanged>().Dispatch(change);
    };
}
Step Rewards(std::vector<WorthData> rewards, ProductSourceEnum source) {
    return [rewards = std::move(rewards), source](ResourceContext& c) {
        c.Signal<SignalObtainProductFromSpecificSource>().Dispatch(rewards, source);
    };
}

struct ProgressCase {
    const char* name;
    int type;
    Params balance;
    Params saved;  // the saved state of a quest in progress; none when empty
    Step before;   // the wallet as the condition finds it at its start
    std::vector<Step> steps;
    bool achieved;
    int achievedDispatches, updates;
    int id, needed, current;
};

class ResourceProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// A condition made from its balance record (and, for a quest in progress, its saved state joined
// with it) starts on the wallet and follows what the wallet and its neighbours announce.
TEST_P(ResourceProgressTest, FollowsTheWallet) {
    const ProgressCase& row = GetParam();
    ResourceContext context;
    const auto balance = context.Read(row.type, row.balance);
    ASSERT_EQ(dynamic_cast<UnknownCondition*>(balance.get()), nullptr);
    balance->InitServerBalanceData();
    std::shared_ptr<ICondition> condition = balance;
    if (!row.saved.empty()) {
        condition = context.Read(row.type, row.saved);
        condition->InitFromPrototype(*balance);
        condition->InitServerStatesData();
    }
    if (row.before) {
        row.before(context);
    }
    Heard heard(*condition, context.Binder().Get<AchievementConditionUpdateSignal>());
    condition->StartEvaluateCondition();
    for (const Step& step : row.steps) {
        step(context);
    }
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.achievedCount, row.achievedDispatches);
    EXPECT_EQ(heard.updateCount, row.updates);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, row.id);
    EXPECT_EQ(requirement.NeededCount, row.needed);
    EXPECT_EQ(requirement.CurrentCount, row.current);
}

WorthData Item(WorthType type, int id, int amount) {
    return {type, id, amount};
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResourceProgressTest,
                         ::testing::Values(
                             // Holding coins: read at the start, then at each new balance; done at the goal.
                             ProgressCase{"HaveCoinsAtStart",
                                          68,
                                          {{"value_1", "568"}, {"value_2", "500"}},
                                          {},
                                          Coins(600),
                                          {Coins(100), Coins(700)},
                                          true,
                                          1,
                                          0,
                                          kSoftId,
                                          500,
                                          600},
                             ProgressCase{"HaveCoinsGrowing",
                                          68,
                                          {{"value_1", "568"}, {"value_2", "500"}},
                                          {},
                                          Coins(100),
                                          {Coins(300), Coins(500), Coins(900)},
                                          true,
                                          1,
                                          1,
                                          kSoftId,
                                          500,
                                          500},
                             ProgressCase{"HaveCoinsBelow",
                                          68,
                                          {{"value_1", "568"}, {"value_2", "500"}},
                                          {},
                                          Coins(100),
                                          {Coins(300)},
                                          false,
                                          0,
                                          1,
                                          kSoftId,
                                          500,
                                          300},
                             // Energy and workers keep the saved count and never change after the start.
                             ProgressCase{"HaveEnergyByIdKeepsItsSavedCount",
                                          68,
                                          {{"value_1", "570"}, {"value_2", "500"}},
                                          {{"value_2", "120"}},
                                          Energy(600),
                                          {Energy(700)},
                                          false,
                                          0,
                                          0,
                                          kEnergyId,
                                          500,
                                          120},
                             ProgressCase{"HaveWorkersKeepsItsSavedCount",
                                          68,
                                          {{"value_1", "571"}, {"value_2", "50"}},
                                          {{"value_2", "30"}},
                                          [](ResourceContext& c) { c.wallet->maxWorkers = 80; },
                                          {Workers(-2)},
                                          false,
                                          0,
                                          0,
                                          kWorkerId,
                                          50,
                                          30},
                             // Spending one currency: removals of its kind add up; gains and other currencies
                             // do not.
                             ProgressCase{"SpendCoins",
                                          60,
                                          {{"value_1", "1"}, {"value_2", "40"}},
                                          {},
                                          {},
                                          {Change(-30, PriceType::Soft), Change(50, PriceType::Soft),
                                           Change(-30, PriceType::Hard)},
                                          false,
                                          0,
                                          1,
                                          1,
                                          40,
                                          30},
                             ProgressCase{"SpendCoinsToTheGoal",
                                          60,
                                          {{"value_1", "1"}, {"value_2", "40"}},
                                          {},
                                          {},
                                          {Change(-30, PriceType::Soft), Change(-15, PriceType::Soft),
                                           Change(-5, PriceType::Soft)},
                                          true,
                                          1,
                                          1,
                                          1,
                                          40,
                                          45},
                             ProgressCase{"SpendCombinedCodeNeverAdvances",
                                          60,
                                          {{"value_1", "4"}, {"value_2", "10"}},
                                          {},
                                          {},
                                          {Change(-30, PriceType::Soft), Change(-30, PriceType::Hard)},
                                          false,
                                          0,
                                          0,
                                          3,
                                          10,
                                          0},
                             ProgressCase{"SpendResumesItsSavedAmount",
                                          60,
                                          {{"value_1", "2"}, {"value_2", "40"}},
                                          {{"value_1", "2"}, {"value_2", "35"}},
                                          {},
                                          {Change(-5, PriceType::Hard)},
                                          true,
                                          1,
                                          0,
                                          2,
                                          40,
                                          40},
                             // Obtaining one currency: only additions above 0 of its kind count.
                             ProgressCase{"ObtainBucks",
                                          61,
                                          {{"value_1", "2"}, {"value_2", "50"}},
                                          {},
                                          {},
                                          {Change(0, PriceType::Hard), Change(-10, PriceType::Hard),
                                           Change(20, PriceType::Hard), Change(40, PriceType::Soft)},
                                          false,
                                          0,
                                          1,
                                          2,
                                          50,
                                          20},
                             ProgressCase{"ObtainBucksToTheGoal",
                                          61,
                                          {{"value_1", "2"}, {"value_2", "50"}},
                                          {},
                                          {},
                                          {Change(20, PriceType::Hard), Change(40, PriceType::Hard)},
                                          true,
                                          1,
                                          1,
                                          2,
                                          50,
                                          60},
                             // Obtaining a product: rises of the stock above the cached one count, falls move
                             // the cache.
                             ProgressCase{
                                 "ObtainPlanks",
                                 78,
                                 {{"value_1", "12"}, {"value_2", "6"}},
                                 {},
                                 [](ResourceContext& c) {
                                     c.wallet->warehouse = {{kPlanks, 10}};
                                 },
                                 {Stock({{kPlanks, 7}}), Stock({{kPlanks, 12}}), Stock({{kNails, 40}})},
                                 false,
                                 0,
                                 2,
                                 kPlanks,
                                 6,
                                 5},
                             ProgressCase{"ObtainPlanksToTheGoal",
                                          78,
                                          {{"value_1", "12"}, {"value_2", "6"}},
                                          {},
                                          [](ResourceContext& c) {
                                              c.wallet->warehouse = {{kPlanks, 10}};
                                          },
                                          {Stock({{kPlanks, 7}}), Stock({{kPlanks, 12}}),
                                           Stock({{kPlanks, 13}}), Stock({{kPlanks, 20}})},
                                          true,
                                          1,
                                          2,
                                          kPlanks,
                                          6,
                                          6},
                             ProgressCase{"ObtainCoins",
                                          78,
                                          {{"value_1", "568"}, {"value_2", "50"}},
                                          {},
                                          Coins(100),
                                          {Change(30, PriceType::Soft), Change(-10, PriceType::Soft),
                                           Change(9, PriceType::Hard), Change(25, PriceType::Soft)},
                                          true,
                                          1,
                                          2,
                                          kSoftId,
                                          50,
                                          55},
                             ProgressCase{"ObtainWorkersNeverAdvances",
                                          78,
                                          {{"value_1", "571"}, {"value_2", "5"}},
                                          {},
                                          {},
                                          {Workers(9), Change(9, WorthData::kWorkersPriceType),
                                           Change(9, PriceType::None)},
                                          false,
                                          0,
                                          0,
                                          kWorkerId,
                                          5,
                                          0},
                             // Obtaining from one source: the matching items of its rewards add up.
                             ProgressCase{
                                 "ObtainPlanksFromOrders",
                                 79,
                                 {{"value_1", "12"}, {"value_2", "1"}, {"value_3", "10"}},
                                 {},
                                 {},
                                 {Rewards({Item(WorthType::Experience, 0, 30),
                                           Item(WorthType::Products, kPlanks, 4)},
                                          ProductSourceEnum::Order),
                                  Rewards({Item(WorthType::Products, kPlanks, 9)}, ProductSourceEnum::Debris),
                                  Rewards({Item(WorthType::Products, kNails, 9)}, ProductSourceEnum::Order)},
                                 false,
                                 0,
                                 1,
                                 kPlanks,
                                 10,
                                 4},
                             ProgressCase{
                                 "ObtainCoinsFromOrders",
                                 79,
                                 {{"value_1", "568"}, {"value_2", "1"}, {"value_3", "50"}},
                                 {},
                                 {},
                                 {Rewards({Item(WorthType::Soft, 0, 30), Item(WorthType::Hard, 0, 90),
                                           Item(WorthType::Products, kPlanks, 90),
                                           Item(WorthType::Soft, 0, 30), Item(WorthType::Soft, 0, 10)},
                                          ProductSourceEnum::Order),
                                  Rewards({Item(WorthType::Soft, 0, 30)}, ProductSourceEnum::Order)},
                                 true,
                                 2,
                                 1,
                                 kSoftId,
                                 50,
                                 70},
                             // Spending a product: falls of its stock below the cached one count, rises move
                             // the cache.
                             ProgressCase{"SpendPlanks",
                                          89,
                                          {{"value_1", "12"}, {"value_2", "4"}},
                                          {},
                                          [](ResourceContext& c) {
                                              c.wallet->warehouse = {{kPlanks, 5}};
                                          },
                                          {Stock({{kPlanks, 2}}), Stock({{kPlanks, 9}}), Stock({{kNails, 0}}),
                                           Stock({{kPlanks, 8}})},
                                          true,
                                          1,
                                          2,
                                          kPlanks,
                                          4,
                                          4},
                             ProgressCase{"SpendPlanksRiseCountsNothing",
                                          89,
                                          {{"value_1", "12"}, {"value_2", "4"}},
                                          {},
                                          [](ResourceContext& c) {
                                              c.wallet->warehouse = {{kPlanks, 5}};
                                          },
                                          {Stock({{kPlanks, 2}}), Stock({{kPlanks, 9}})},
                                          false,
                                          0,
                                          2,
                                          kPlanks,
                                          4,
                                          3},
                             ProgressCase{"SpendCoinsAsAProductNeverAdvances",
                                          89,
                                          {{"value_1", "568"}, {"value_2", "4"}},
                                          {},
                                          Coins(100),
                                          {Coins(10), Change(-90, PriceType::Soft)},
                                          false,
                                          0,
                                          0,
                                          kSoftId,
                                          4,
                                          0},
                             // Units in the warehouse, all products together.
                             ProgressCase{"WarehouseUnitsGrowing",
                                          124,
                                          {{"value_1", "10"}},
                                          {},
                                          [](ResourceContext& c) {
                                              c.wallet->warehouse = {{kPlanks, 4}};
                                          },
                                          {Stock({{kPlanks, 4}, {kNails, 3}}),
                                           Stock({{kPlanks, 4}, {kNails, 6}}), Stock({})},
                                          true,
                                          1,
                                          1,
                                          0,
                                          10,
                                          10},
                             ProgressCase{"WarehouseUnitsBelow",
                                          124,
                                          {{"value_1", "10"}},
                                          {},
                                          [](ResourceContext& c) {
                                              c.wallet->warehouse = {{kPlanks, 4}};
                                          },
                                          {Stock({{kPlanks, 4}, {kNails, 3}})},
                                          false,
                                          0,
                                          1,
                                          0,
                                          10,
                                          7},
                             // Spending energy: drops below the cached balance count, regeneration only moves
                             // the cache.
                             ProgressCase{"SpendEnergy",
                                          110,
                                          {{"value_1", "20"}},
                                          {},
                                          Energy(20),
                                          {Energy(15), Energy(18), Energy(10)},
                                          false,
                                          0,
                                          3,
                                          0,
                                          20,
                                          13},
                             ProgressCase{"SpendEnergyToTheGoal",
                                          110,
                                          {{"value_1", "13"}},
                                          {},
                                          Energy(20),
                                          {Energy(15), Energy(18), Energy(10), Energy(0)},
                                          true,
                                          1,
                                          2,
                                          0,
                                          13,
                                          13},
                             ProgressCase{"SpendEnergyResumesItsSavedAmount",
                                          110,
                                          {{"value_1", "13"}},
                                          {{"value_1", "10"}},
                                          Energy(20),
                                          {Energy(18), Energy(17)},
                                          true,
                                          1,
                                          1,
                                          0,
                                          13,
                                          13},
                             // Holding energy: read at the start (over the saved count) and at each change;
                             // the goal shows once it is reached.
                             ProgressCase{"HaveEnergyGrowing",
                                          114,
                                          {{"value_1", "30"}},
                                          {},
                                          Energy(10),
                                          {Energy(25), Energy(45), Energy(5)},
                                          true,
                                          1,
                                          1,
                                          0,
                                          30,
                                          30},
                             ProgressCase{"HaveEnergyReadsOverTheSavedCount",
                                          114,
                                          {{"value_1", "30"}},
                                          {{"value_1", "99"}},
                                          Energy(10),
                                          {},
                                          false,
                                          0,
                                          0,
                                          0,
                                          30,
                                          10},
                             // The energy capacity, read live.
                             ProgressCase{"ReachCapacity",
                                          117,
                                          {{"value_1", "120"}},
                                          {},
                                          [](ResourceContext& c) { c.energy->capacity = 100; },
                                          {Capacity(110), Capacity(130), Capacity(90)},
                                          true,
                                          1,
                                          1,
                                          0,
                                          120,
                                          120},
                             ProgressCase{"ReachCapacityBelow",
                                          117,
                                          {{"value_1", "120"}},
                                          {},
                                          [](ResourceContext& c) { c.energy->capacity = 100; },
                                          {Capacity(110)},
                                          false,
                                          0,
                                          1,
                                          0,
                                          120,
                                          110},
                             // Workers used: drops of the available workers count; it goes on listening once
                             // achieved.
                             ProgressCase{"ConsumeWorkers",
                                          130,
                                          {{"value_1", "2"}},
                                          {},
                                          {},
                                          {Workers(5), Workers(-1), Workers(-2), Workers(-1)},
                                          true,
                                          2,
                                          0,
                                          0,
                                          2,
                                          4},
                             ProgressCase{"ConsumeWorkersSavedAtTheGoal",
                                          130,
                                          {{"value_1", "2"}},
                                          {{"value_1", "2"}},
                                          {},
                                          {Workers(-1)},
                                          true,
                                          2,
                                          0,
                                          0,
                                          2,
                                          3},
                             ProgressCase{"ConsumeWorkersBelow",
                                          130,
                                          {{"value_1", "3"}},
                                          {},
                                          {},
                                          {Workers(-1), Workers(4)},
                                          false,
                                          0,
                                          0,
                                          0,
                                          3,
                                          1}),
                         [](const auto& row) { return std::string(row.param.name); });

struct KindCase {
    const char* name;
    int type;
    Params balance;
    const std::type_info* made;  // the class bound to the kind's interface
    int goal;
    Step reach;  // what would achieve the condition once started on an empty wallet
};

const std::vector<KindCase>& Kinds() {
    static const std::vector<KindCase> kinds{
        {"HaveResources",
         68,
         {{"value_1", "568"}, {"value_2", "50"}},
         &typeid(HaveResourcesCondition),
         50,
         Coins(60)},
        {"SpendSpecificCurrency",
         60,
         {{"value_1", "1"}, {"value_2", "5"}},
         &typeid(SpendCurrencyCondition),
         5,
         Change(-9, PriceType::Soft)},
        {"ObtainSpecificCurrency",
         61,
         {{"value_1", "1"}, {"value_2", "5"}},
         &typeid(ObtainSpecificCurrencyCondition),
         5,
         Change(9, PriceType::Soft)},
        {"ObtainProduct",
         78,
         {{"value_1", "12"}, {"value_2", "5"}},
         &typeid(ObtainSourceCondition),
         5,
         Stock({{kPlanks, 9}})},
        {"ObtainProductBySource",
         79,
         {{"value_1", "12"}, {"value_2", "1"}, {"value_3", "5"}},
         &typeid(ObtainProductFromSourceCondition),
         5,
         Rewards({Item(WorthType::Products, kPlanks, 9)}, ProductSourceEnum::Order)},
        {"SpendProduct",
         89,
         {{"value_1", "12"}, {"value_2", "5"}},
         &typeid(SpendProductCondition),
         5,
         [](ResourceContext& c) {
             c.Signal<SignalOnProductsStateChanged>().Dispatch({{kPlanks, 20}});
             c.Signal<SignalOnProductsStateChanged>().Dispatch({{kPlanks, 1}});
         }},
        {"HaveAnyProductWarehouse",
         124,
         {{"value_1", "5"}},
         &typeid(HaveAnyProductWarehouseCondition),
         5,
         Stock({{kPlanks, 9}})},
        {"SpendEnergy",
         110,
         {{"value_1", "5"}},
         &typeid(SpendEnergyCondition),
         5,
         [](ResourceContext& c) {
             Energy(20)(c);
             Energy(1)(c);
         }},
        {"HaveEnergy", 114, {{"value_1", "5"}}, &typeid(HaveEnergyCondition), 5, Energy(9)},
        {"ReachEnergyCapacity",
         117,
         {{"value_1", "5"}},
         &typeid(ReachEnergyCapacityCondition),
         5,
         Capacity(9)},
        {"ConsumeWorker", 130, {{"value_1", "5"}}, &typeid(ConsumeWorkerCondition), 5, Workers(-9)},
    };
    return kinds;
}

class ResourceKindTest : public ::testing::TestWithParam<KindCase> {};

// A disposed condition hears nothing more, and disposing it again, or one never started, is
// harmless.
TEST_P(ResourceKindTest, DisposeEndsTheListening) {
    const KindCase& row = GetParam();
    ResourceContext context;
    const auto idle = context.Read(row.type, row.balance);
    idle->Dispose();
    const auto condition = context.Read(row.type, row.balance);
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    condition->Dispose();
    condition->Dispose();
    row.reach(context);
    EXPECT_FALSE(condition->IsAchived());

    // The same steps achieve a condition that still listens.
    ResourceContext other;
    const auto listening = other.Read(row.type, row.balance);
    listening->InitServerBalanceData();
    listening->StartEvaluateCondition();
    row.reach(other);
    EXPECT_TRUE(listening->IsAchived());
}

// The balance parameters travel from a balance prototype to a saved state and into a clone; a
// prototype of another kind, or unreadable parameters, leave them as they were, without an error.
TEST_P(ResourceKindTest, TheBalanceParametersAreCopied) {
    const KindCase& row = GetParam();
    ResourceContext context;
    const auto balance = context.Read(row.type, row.balance);
    balance->InitServerBalanceData();
    Params unreadable = row.balance;
    for (auto& [key, value] : unreadable) {
        value = "x" + value;
    }
    const auto state = context.Read(row.type, unreadable);
    state->InitServerBalanceData();
    EXPECT_EQ(state->GetConditionRequirement().NeededCount, 0);

    const auto otherKind = context.Read(1, {{"value_1", "9"}});
    otherKind->InitServerBalanceData();
    EXPECT_NO_THROW(state->InitFromPrototype(*otherKind));
    EXPECT_EQ(state->GetConditionRequirement().NeededCount, 0);

    state->InitFromPrototype(*balance);
    EXPECT_EQ(state->GetConditionRequirement().NeededCount, row.goal);
    EXPECT_EQ(state->GetConditionRequirement().Id, balance->GetConditionRequirement().Id);

    const auto clone = balance->Clone();
    ASSERT_NE(clone, nullptr);
    const ICondition& made = *clone;
    const ICondition& original = *balance;
    EXPECT_EQ(typeid(original), *row.made);
    EXPECT_EQ(typeid(made), typeid(original));
    EXPECT_EQ(clone->GetConditionRequirement().NeededCount, row.goal);
    EXPECT_EQ(clone->GetConditionRequirement().Id, balance->GetConditionRequirement().Id);
}

// A quest already achieved makes its conditions achieved at the goal, without a dispatch.
TEST_P(ResourceKindTest, AnAchievedStateStandsAtTheGoal) {
    const KindCase& row = GetParam();
    ResourceContext context;
    const auto balance = context.Read(row.type, row.balance);
    balance->InitServerBalanceData();
    const auto state = context.Read(row.type, {}, 4);
    Heard heard(*state, context.Binder().Get<AchievementConditionUpdateSignal>());
    state->InitFromPrototype(*balance);
    state->InitAchievedStateData();
    EXPECT_TRUE(state->IsAchived());
    EXPECT_EQ(heard.achievedCount, 0);
    EXPECT_EQ(state->GetConditionRequirement().CurrentCount, row.goal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResourceKindTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& row) { return std::string(row.param.name); });

struct DescriptionCase {
    const char* name;
    int type;
    Params balance;
    std::string text;  // the translation of the kind's description key
    std::string expected;
};

class ResourceDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

// The kind's text filled with its goal and the names of what it counts.
TEST_P(ResourceDescriptionTest, NamesTheGoal) {
    const DescriptionCase& row = GetParam();
    ResourceContext context;
    context.texts->AddLanguage("game", {"English", "en"},
                               {{"Quests/OBJECT_CONDITION_DSCR_" + std::to_string(row.type), row.text},
                                {"UICommon/PRICE_TYPE_SOFT", "coins"},
                                {"UICommon/PRICE_TYPE_HARD", "bucks"},
                                {"UICommon/PRICE_TYPE_ENERGY", "energy"},
                                {"Product/OBJECT_PRODUCT_12", "planks"},
                                {"Localization/PRODUCT_SOURCE_LABEL_1", "orders"}});
    context.texts->SetCurrentLanguage("en");
    const auto condition = context.Read(row.type, row.balance);
    condition->InitServerBalanceData();
    EXPECT_EQ(condition->Description(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ResourceDescriptionTest,
    ::testing::Values(
        DescriptionCase{
            "HaveCoins", 68, {{"value_1", "568"}, {"value_2", "500"}}, "Hold {0} {1}", "Hold 500 coins"},
        DescriptionCase{
            "HavePlanks", 68, {{"value_1", "12"}, {"value_2", "7"}}, "Hold {0} {1}", "Hold 7 planks"},
        DescriptionCase{
            "SpendBucks", 60, {{"value_1", "2"}, {"value_2", "30"}}, "Spend {0} {1}", "Spend 30 bucks"},
        DescriptionCase{
            "ObtainCoins", 61, {{"value_1", "1"}, {"value_2", "9"}}, "Earn {0} {1}", "Earn 9 coins"},
        DescriptionCase{
            "ObtainEnergy", 78, {{"value_1", "570"}, {"value_2", "8"}}, "Get {0} {1}", "Get 8 energy"},
        DescriptionCase{"FromOrders",
                        79,
                        {{"value_1", "12"}, {"value_2", "1"}, {"value_3", "4"}},
                        "Get {0} from {1}: {2}",
                        "Get 4 from orders: planks"},
        DescriptionCase{
            "SpendPlanks", 89, {{"value_1", "12"}, {"value_2", "3"}}, "Use {0} {1}", "Use 3 planks"},
        DescriptionCase{"Warehouse", 124, {{"value_1", "40"}}, "Store {0}", "Store 40"},
        DescriptionCase{"SpendEnergy", 110, {{"value_1", "13"}}, "Spend {0}", "Spend 13"},
        DescriptionCase{"HaveEnergy", 114, {{"value_1", "30"}}, "Hold {0}", "Hold 30"},
        DescriptionCase{"Capacity", 117, {{"value_1", "120"}}, "Reach {0}", "Reach 120"},
        DescriptionCase{"Workers", 130, {{"value_1", "2"}}, "Use workers", "Use workers"},
        // More placeholders than the kind fills: the text as it is.
        DescriptionCase{
            "TooManyPlaceholders", 110, {{"value_1", "13"}}, "Spend {0} of {1}", "Spend {0} of {1}"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace resource_condition_kinds_tests
}  // namespace fd::test
