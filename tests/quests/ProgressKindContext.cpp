/*
 * Builds the quest bindings the condition tests run in and offers the shortcuts for making
 * conditions, moving them and checking them. Record writes the JSON, Read sends it through the
 * game's converter, and Started adds the two calls a balance condition needs before it listens.
 * The fakes are bound as values, so a test and the conditions work on the same objects.
 */
#include "quests/ProgressKindContext.h"

#include <cstddef>

#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "player/RewardSignals.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsBindings.h"

namespace fd::test::progress_kind_context {

KindContext::KindContext() {
    QuestsBinds(context);
    profile->city = city;
    Binder().Bind<IPlayerProfile>().ToValue(profile);
    Binder().Bind<ICityTaxesService>().ToValue(taxes);
    // Each signal is bound as a singleton so that a test dispatches on the very instance the
    // conditions listen to.
    Binder().Bind<SignalOnSoftCurrencyStateChanged>().ToSingleton();
    Binder().Bind<SignalOnHardCurrencyStateChanged>().ToSingleton();
    Binder().Bind<OnProductProduceAndCollectSignal>().ToSingleton();
    Binder().Bind<SignalOnStartProduceGoodOnFactory>().ToSingleton();
    Binder().Bind<SignalOnClaimReward>().ToSingleton();
    Binder().Bind<IQuestsService>().ToValue(quests);
}

std::shared_ptr<ICondition> KindContext::Read(const nlohmann::json& record) {
    ModelFactory factory(Binder());
    ConversionContext conversion(&factory, true);
    std::vector<std::shared_ptr<ICondition>> conditions;
    ConditionConverter::ReadList(nlohmann::json::array({record}), conditions, conversion);
    // Throws std::out_of_range if the converter yields no condition, so a record it does not
    // accept ends the test here.
    return conditions.at(0);
}

nlohmann::json KindContext::Record(int type, const std::vector<std::string>& values, int status) {
    nlohmann::json params = nlohmann::json::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Names count from 1: the values {"7", "5"} become value_1 and value_2.
        params.push_back({{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", values[i]}});
    }
    return {{"condition_id", 1}, {"condition_type", type}, {"status", status}, {"params", params}};
}

std::shared_ptr<ICondition> KindContext::Started(int type, const std::vector<std::string>& values) {
    auto condition = Read(Record(type, values));
    // The goal has to be read before the condition starts to evaluate.
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    return condition;
}

void KindContext::Collect(int productId, int amount) {
    Binder().Get<OnProductProduceAndCollectSignal>().Dispatch(nullptr, productId, amount);
}

void ExpectRequirement(const ICondition& condition, Counts expected) {
    const Requirement requirement = condition.GetConditionRequirement();
    EXPECT_EQ(requirement.Id, expected.id);
    EXPECT_EQ(requirement.NeededCount, expected.needed);
    EXPECT_EQ(requirement.CurrentCount, expected.current);
}

void Seed(KindContext& context, const std::vector<QuestSeed>& seeds) {
    for (const QuestSeed& seed : seeds) {
        context.quests->Add(seed.id, seed.type, seed.state);
    }
}

void Complete(KindContext& context, int id, QuestType type) {
    std::shared_ptr<IQuest> quest = context.quests->GetQuestById(id);
    // The type matters just for an id the service does not know yet; a seeded quest keeps the type
    // it was seeded with.
    if (quest == nullptr) {
        quest = context.quests->Add(id, type, States::Completed);
    }
    quest->QuestState(States::Completed);
    context.Binder().Get<SignalOnQuestCompleted>().Dispatch(quest);
}

}  // namespace fd::test::progress_kind_context
