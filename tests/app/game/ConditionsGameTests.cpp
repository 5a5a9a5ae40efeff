#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConditionKinds.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/Condition.h"
#include "quests/conditions/HaveResourcesCondition.h"
#include "quests/conditions/UserLevelAchivedCondition.h"
#include "support/GameConditions.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace conditions_game_tests {

using fd::testing::ConditionList;
using fd::testing::WholeGame;

nlohmann::json Record(int id, int type) {
    return {{"condition_id", id},
            {"condition_type", type},
            {"status", 3},
            {"params", nlohmann::json::array({{{"attribute_name", "value_1"}, {"value", "2"}}})}};
}

// The game's serializer reads conditions on a worker through the game's context: a kind without a
// class (70), one whose interface has no class (104) and a number that names no kind each become
// an unknown condition, warned about on the main thread, and the rest of the answer is kept; back on
// the main thread the conditions start, clone through the context and dispose.
TEST(ConditionsGameTest, ConditionsAreReadOnAWorkerThroughTheGamesContext) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const nlohmann::json answer = {
        {"conditions", nlohmann::json::array({Record(1, 70), nullptr, Record(2, 104), Record(3, 200)})}};
    std::optional<ConditionList> read;
    game.Get<IStringSerializer>()->DeserializeAsync<ConditionList>(
        answer.dump(), [&](ConditionList value) { read.emplace(std::move(value)); });
    ASSERT_TRUE(game.RunUntil([&] { return read.has_value(); }));

    ASSERT_EQ(read->conditions.size(), 3u);
    EXPECT_TRUE(game.Logged("типа кондишна ClickOnBuilding"));
    EXPECT_TRUE(game.Logged("типа кондишна CertainQuestAchieved"));
    EXPECT_TRUE(game.Logged("типа кондишна 200"));
    for (const auto& condition : read->conditions) {
        ASSERT_NE(dynamic_cast<UnknownCondition*>(condition.get()), nullptr);
        condition->InitServerStatesData();
        condition->StartEvaluateCondition();
        EXPECT_FALSE(condition->IsAchived());
        const auto clone = condition->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(dynamic_cast<UnknownCondition*>(clone.get()), nullptr);
        condition->Dispose();
    }
    EXPECT_TRUE(game.Logged(
        "UnknownCondition.StartEvaluateCondition ConditionId: 2, ConditionType:CertainQuestAchieved, "
        "ConditionState: NotAchieved"));
}

// The kinds with a class are made on the worker as their bound classes, with nothing started.
TEST(ConditionsGameTest, KindsWithAClassAreMadeAsTheirBoundClasses) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const nlohmann::json answer = {{"conditions", nlohmann::json::array({Record(1, 1), Record(2, 68)})}};
    std::optional<ConditionList> read;
    game.Get<IStringSerializer>()->DeserializeAsync<ConditionList>(
        answer.dump(), [&](ConditionList value) { read.emplace(std::move(value)); });
    ASSERT_TRUE(game.RunUntil([&] { return read.has_value(); }));

    ASSERT_EQ(read->conditions.size(), 2u);
    EXPECT_NE(dynamic_cast<UserLevelAchivedCondition*>(read->conditions[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<HaveResourcesCondition*>(read->conditions[1].get()), nullptr);
    for (const auto& condition : read->conditions) {
        condition->InitServerBalanceData();
        EXPECT_FALSE(condition->IsAchived());
        const auto clone = condition->Clone();
        ASSERT_NE(clone, nullptr);
        const ICondition& made = *clone;
        const ICondition& original = *condition;
        EXPECT_EQ(typeid(made), typeid(original));
    }
}

// A record without its kind fails the whole answer through the serializer's failure path.
TEST(ConditionsGameTest, ARecordWithoutItsKindFailsTheAnswer) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const nlohmann::json answer = {
        {"conditions", nlohmann::json::array({Record(1, 70), {{"condition_id", 4}}})}};
    bool succeeded = false;
    std::optional<std::string> failure;
    game.Get<IStringSerializer>()->DeserializeAsync<ConditionList>(
        answer.dump(), [&](ConditionList) { succeeded = true; },
        [&](const DeserializationFailure& error) { failure = error.reason; });
    ASSERT_TRUE(game.RunUntil([&] { return failure.has_value() || succeeded; }));
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(R"(Condition type is absent in {"condition_id":4})"), std::string::npos)
        << *failure;
}

// Every value of the kinds table is read through the game's converter on its worker: a value with
// a class becomes the class the game's context binds to its interface, each class serving one
// interface only; the values without one (104, 105 and 107 have an interface but no class) stay
// unknown conditions.
TEST(ConditionsGameTest, EveryKindOfTheTableIsMadeThroughTheGamesContext) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    nlohmann::json records = nlohmann::json::array();
    for (const ConditionKind& kind : ConditionKinds()) {
        records.push_back(Record(static_cast<int>(records.size()) + 1, kind.value));
    }
    const auto read = fd::testing::ReadConditions(game, records);
    ASSERT_EQ(read.size(), ConditionKinds().size());

    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
    std::map<std::type_index, std::string_view> interfaceOfClass;
    std::size_t index = 0;
    for (const ConditionKind& kind : ConditionKinds()) {
        SCOPED_TRACE(kind.name);
        const ICondition& made = *read[index++];
        EXPECT_EQ(static_cast<int>(made.ConditionType()), kind.value);
        const bool unknown = dynamic_cast<const UnknownCondition*>(&made) != nullptr;
        if (kind.make == nullptr) {
            EXPECT_TRUE(unknown);
            continue;
        }
        EXPECT_FALSE(unknown);
        const auto bound = kind.make(binder);
        ASSERT_NE(bound, nullptr);
        const ICondition& fromTheContext = *bound;
        EXPECT_EQ(typeid(made), typeid(fromTheContext));
        const auto [entry, first] =
            interfaceOfClass.emplace(std::type_index(typeid(made)), kind.interfaceName);
        EXPECT_TRUE(first || entry->second == kind.interfaceName)
            << "one class serves " << entry->second << " and " << kind.interfaceName;
    }
    for (const int value : {104, 105, 107}) {
        SCOPED_TRACE(value);
        const ConditionKind* kind = FindConditionKind(value);
        ASSERT_NE(kind, nullptr);
        EXPECT_NE(kind->interfaceName, nullptr);
        const auto position = static_cast<std::size_t>(kind - ConditionKinds().data());
        EXPECT_NE(dynamic_cast<const UnknownCondition*>(read[position].get()), nullptr);
    }
}

}  // namespace conditions_game_tests
}  // namespace fd::test
