/*
 * Builds award objects from JSON records and lets a test observe what executing them grants. The
 * constructor installs the award bindings, BindEconomy adds the shared fakes and signals, and
 * Record, Read and ReadOne turn plain values into awards through the real converter. The fakes are
 * held by shared pointer here and handed to the binder, so a test can inspect them after an award
 * has run. Services outside the economy group are bound by the test through Binder().
 */
#pragma once

// The award bindings in a bare context, with recording fakes of the services awards grant
// through, and award objects read from records through the award converter.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "data/serialization/AwardActionsConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/AwardBindings.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"

namespace fd::test {

class RecordingWallet final : public FakePlayerResources {
public:
    struct ProductGrant {
        int product = 0, amount = 0;
        bool notified = false;
    };
    std::vector<ProductGrant> productGrants;
    // Holds the flag of the latest energy grant only. It is also false before any grant, so false
    // alone does not show that energy was added.
    bool overfill = false;

    // Records the grant without calling the base class, so a test checks products through
    // productGrants, in call order.
    void AddProduct(Id<Product> productId, int amount, bool withNotification) override {
        productGrants.push_back({productId.Value(), amount, withNotification});
    }
    void AddEnergyCurrency(int n, std::function<void()> callback, bool allowOverfill) override {
        overfill = allowOverfill;
        // Forwards after recording, so the base fake still handles the amount and receives the
        // callback, which is moved and must not be used here afterwards.
        FakePlayerResources::AddEnergyCurrency(n, std::move(callback), allowOverfill);
    }
};

class RecordingAnalytics final : public testing::QueltAnalyticsStub {
public:
    struct Increase {
        CurencyType type;
        int amount;
        AwardSourcePlace source;
    };
    std::vector<Increase> increases;
    std::vector<std::pair<AwardSourcePlace, int>> experience;

    void OnPlayerCurrenciesIncrease(CurencyType type, int amount, AwardSourcePlace source) override {
        increases.push_back({type, amount, source});
    }
    void OnExperienceUpdate(AwardSourcePlace source, int value) override {
        experience.emplace_back(source, value);
    }
};

// A context with the award bindings only; a test binds the services it grants through.
class AwardTestContext {
public:
    // The body runs after all members are initialised, so the context is complete when the
    // bindings are added.
    AwardTestContext() { AwardBinds(context); }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    // The wallet, experience, analytics, energy and booster fakes and the award signals.
    void BindEconomy() {
        Binder().Bind<IPlayerResources>().ToValue(wallet);
        Binder().Bind<IPlayerExperience>().ToValue(experience);
        Binder().Bind<IQueltAnalytics>().ToValue(analytics);
        Binder().Bind<IEnergyService>().ToValue(energy);
        Binder().Bind<IGeneratorBoosterService>().ToValue(boosters);
        // Signals are singletons so that a test and an award asking the same binder get one shared
        // instance.
        Binder().Bind<SignalSoftCurrencyUpdate>().ToSingleton();
        Binder().Bind<SignalHardCurrencyUpdate>().ToSingleton();
        Binder().Bind<SignalGoldCurrencyUpdate>().ToSingleton();
        Binder().Bind<SignalBrickCurrencyUpdate>().ToSingleton();
        Binder().Bind<SignalEnergyCurrencyUpdate>().ToSingleton();
        Binder().Bind<SignalEnergyCapacityUpdate>().ToSingleton();
        Binder().Bind<SignalOnQueltGemsDropped>().ToSingleton();
    }

    // The awards of `records` as the converter reads them (on this thread, as on a worker).
    std::vector<std::shared_ptr<IAwardAction>> Read(const nlohmann::json& records) {
        // Declared before the conversion, which takes its address, and so destroyed after it.
        ModelFactory factory(Binder());
        ConversionContext conversion(&factory, true);
        std::vector<std::shared_ptr<IAwardAction>> awards;
        AwardActionsConverter::ReadList(records, awards, conversion);
        return awards;
    }
    std::shared_ptr<IAwardAction> ReadOne(const nlohmann::json& record) {
        // The converter reads a list, so the single record is wrapped in an array; an empty result
        // becomes null.
        auto awards = Read(nlohmann::json::array({record}));
        return awards.empty() ? nullptr : awards.front();
    }

    // Values are passed as strings, numbers included: Record(10, {{"value_1", "12"}}) gives id 1,
    // action_type 10 and one params entry with attribute_name "value_1" and value "12".
    static nlohmann::json Record(int type, std::vector<std::pair<std::string, std::string>> params,
                                 int id = 1) {
        // Starting from an explicit array keeps params an empty list, not null, when there are no
        // parameters.
        nlohmann::json list = nlohmann::json::array();
        for (auto& [key, value] : params) {
            list.push_back({{"attribute_name", key}, {"value", value}});
        }
        return {{"id", id}, {"action_type", type}, {"params", list}};
    }

    ioc::Context context;
    std::shared_ptr<RecordingWallet> wallet = std::make_shared<RecordingWallet>();
    std::shared_ptr<FakePlayerExperience> experience = std::make_shared<FakePlayerExperience>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeEnergyService> energy = std::make_shared<FakeEnergyService>();
    std::shared_ptr<FakeGeneratorBoosterService> boosters = std::make_shared<FakeGeneratorBoosterService>();
};

}  // namespace fd::test
