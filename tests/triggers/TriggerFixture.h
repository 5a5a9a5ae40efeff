#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/ITriggersService.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/GameContext.h"
#include "triggers/ConditionTrigger.h"

#include <gtest/gtest.h>

namespace fd::test {

// A context of the whole game's registrations (testing::StartGameContext) with its triggers
// service; the test makes triggers through it and counts what ConditionTriggeredSignal reports.
// Kinds' tests dispatch the real signals of the context (Instance<Signal>()) or call its real
// services, and read Fired(trigger).
class TriggerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testing::StartGameContext(context, std::move(values));
        m_fired = Instance<ConditionTriggeredSignal>().AddListener(
            [this](const std::shared_ptr<IConditionTrigger>& trigger) { firings.push_back(trigger.get()); });
    }

    template <typename T>
    T& Instance() {
        return context.GetInjectionBinder().Get<T>();
    }

    ITriggersService& Triggers() { return Instance<ITriggersService>(); }

    // The record of a condition of kind `type` with the parameters "value_1", "value_2", ... in
    // order (an empty text leaves a parameter out).
    static ConditionData Condition(int type, std::initializer_list<std::string> values = {}, int id = 1) {
        ConditionData data;
        data.ConditionId = id;
        data.ConditionType = static_cast<ConditionTypes>(type);
        int index = 1;
        for (const std::string& value : values) {
            if (!value.empty()) {
                data.ServerParams.push_back({"value_" + std::to_string(index), value});
            }
            ++index;
        }
        return data;
    }

    // A trigger of the service for the record, filed under `source`, not yet active.
    std::shared_ptr<IConditionTrigger> Make(ConditionData data,
                                            ConditionSource source = ConditionSource::Tutorial) {
        return Triggers().CreateConditionTrigger(data, source);
    }

    // Make, then Activate.
    std::shared_ptr<IConditionTrigger> Activated(ConditionData data,
                                                 ConditionSource source = ConditionSource::Tutorial) {
        std::shared_ptr<IConditionTrigger> trigger = Make(std::move(data), source);
        if (trigger != nullptr) {
            trigger->Activate();
        }
        return trigger;
    }

    // How many times `trigger` has fired since the fixture started.
    int Fired(const std::shared_ptr<IConditionTrigger>& trigger) const {
        int count = 0;
        for (const IConditionTrigger* fired : firings) {
            count += fired == trigger.get();
        }
        return count;
    }

    engine::Engine engine;
    FarrowdaleGameContext context;
    // What StartGameContext is given (a test may change it before SetUp).
    testing::GameContextValues values;
    std::vector<const IConditionTrigger*> firings;

private:
    signals::ScopedConnection m_fired;
};

}  // namespace fd::test
