/*
 * Fills the binder that resource conditions are read against and makes the steps that drive them.
 * Read turns a few parameters into a condition, while each step function returns a closure that is
 * handed its context later, so one step can run against several contexts. A step that changes the
 * wallet or the energy service does so before it dispatches, so a listener that queries them finds
 * the new state.
 */
#include "quests/ResourceKindContext.h"

#include <nlohmann/json.hpp>

#include "citylife/CityLifeSignalsBindings.h"
#include "citylife/ObtainProductSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "player/IEnergyService.h"
#include "quests/QuestsBindings.h"

namespace fd::test::resource_kind_context {

ResourceContext::ResourceContext() {
    QuestsBinds(context);
    CityLifeSignalsBinds(context);
    // The binder gets the same shared objects the members hold, so steps and tests change bound
    // state by writing to the members.
    Binder().Bind<IPlayerResources>().ToValue(wallet);
    Binder().Bind<IEnergyService>().ToValue(energy);
    Binder().Bind<localization::TranslationTable>().ToValue(texts);
    // Singletons, because Signal must return the very object a condition subscribed to; a fresh
    // instance would have no listeners.
    Binder().Bind<SignalOnSoftCurrencyStateChanged>().ToSingleton();
    Binder().Bind<SignalOnEnergyCurrencyStateChanged>().ToSingleton();
    Binder().Bind<SignalOnAvailableWorkersCurrencyStateChanged>().ToSingleton();
    Binder().Bind<SignalOnCurrencyStateChanged>().ToSingleton();
    Binder().Bind<SignalOnProductsStateChanged>().ToSingleton();
    Binder().Bind<SignalWarehouseProductsAmountChanged>().ToSingleton();
    Binder().Bind<SignalEnergyCurrencyUpdate>().ToSingleton();
    Binder().Bind<SignalEnergyCapacityUpdate>().ToSingleton();
    // Leaves room for steps that take workers away: Workers(-9) ends at 1.
    wallet->availableWorkers = 10;
}

std::shared_ptr<ICondition> ResourceContext::Read(int type, const Params& params, int status) {
    // Made an array explicitly so that empty params serialize as an empty list, not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : params) {
        list.push_back({{"attribute_name", key}, {"value", value}});
    }
    const nlohmann::json record = {
        {"condition_id", 1}, {"condition_type", type}, {"status", status}, {"params", list}};
    ModelFactory factory(Binder());
    ConversionContext conversion(&factory, true);
    std::vector<std::shared_ptr<ICondition>> conditions;
    ConditionConverter::ReadList(nlohmann::json::array({record}), conditions, conversion);
    // If the converter produced nothing, at throws and the test fails here.
    return conditions.at(0);
}

// Dispatches the new total, not the difference.
Step Coins(int balance) {
    return [balance](ResourceContext& c) {
        c.wallet->soft = balance;
        c.Signal<SignalOnSoftCurrencyStateChanged>().Dispatch(balance);
    };
}

// Only announces a signed amount, negative for spending; the wallet's balances stay as they were.
Step Change(int amount, PriceType type) {
    return [amount, type](ResourceContext& c) {
        c.Signal<SignalOnCurrencyStateChanged>().Dispatch(amount, type);
    };
}

// Replaces the whole warehouse, so a product left out of the map counts as zero afterwards.
Step Stock(std::map<int, int> warehouse) {
    return [warehouse = std::move(warehouse)](ResourceContext& c) {
        c.wallet->warehouse = warehouse;
        c.Signal<SignalOnProductsStateChanged>().Dispatch({warehouse.begin(), warehouse.end()});
        c.Signal<SignalWarehouseProductsAmountChanged>().Dispatch();
    };
}

Step Energy(int balance) {
    return [balance](ResourceContext& c) {
        // Taken before the balance is overwritten, or it would always be 0; going from 20 to 1
        // gives -19.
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

Step Workers(int change) {
    return [change](ResourceContext& c) {
        c.wallet->availableWorkers += change;
        // Both numbers go through one signal: with 10 workers, Workers(-9) sends 1 and then -9.
        c.Signal<SignalOnAvailableWorkersCurrencyStateChanged>().Dispatch(c.wallet->availableWorkers);
        c.Signal<SignalOnAvailableWorkersCurrencyStateChanged>().Dispatch(change);
    };
}

Step Rewards(std::vector<WorthData> rewards, ProductSourceEnum source) {
    return [rewards = std::move(rewards), source](ResourceContext& c) {
        c.Signal<SignalObtainProductFromSpecificSource>().Dispatch(rewards, source);
    };
}

WorthData Item(WorthType type, int id, int amount) {
    return {type, id, amount};
}

}  // namespace fd::test::resource_kind_context
