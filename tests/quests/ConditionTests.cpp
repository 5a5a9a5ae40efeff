/*
 * Checks how records become conditions and what the base condition promises to its owner. Records
 * go through the same converter and bindings as in the game's code: a kind without a class turns
 * into an UnknownCondition with a logged warning, while an unusable type stops the conversion with
 * an error. The contract tests mostly use type 70, which has no class, so they exercise the shared
 * base behaviour: levels, the achieved flag and its signal, saved state, cloning and disposal. Log
 * checks switch all channels on and start the capture right before the step whose output they
 * count.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Logging.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConditionKinds.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ModelFactory.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/QuestsBindings.h"
#include "quests/conditions/Condition.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace condition_tests {

// Turns all logging channels on for the length of a scope, so an expected warning is not filtered
// out by whatever channels were active before.
struct AllChannels {
    // Initialised before the constructor body changes the channels, so it holds the earlier
    // setting for the destructor to put back.
    LoggingChannel saved = Logging::ActiveChannels();
    AllChannels() { Logging::SetChannels(LoggingChannel::All); }
    ~AllChannels() { Logging::SetChannels(saved); }
    // A copy would restore the saved channels a second time, at the end of its own life, so
    // copying is ruled out.
    AllChannels(const AllChannels&) = delete;
    AllChannels& operator=(const AllChannels&) = delete;
};

// The converter appends the kind to this text: its name if the kind is in the table, otherwise the
// bare number. The comparison is exact, so a change of wording in the converter has to be repeated
// here.
constexpr const char* kUnknownWarning =
    "Неизвестный кондишн! Возможно в SerializationConverters::ConditionConverter не хватает кейса для "
    "типа кондишна ";

// The quests group in a bare context; conditions read from records as the converter reads them
// on a worker.
class ConditionContext {
public:
    ConditionContext() { QuestsBinds(context); }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    // Returns what the converter kept, which can be shorter than the input because null entries
    // are skipped. Conversion errors pass through to the caller.
    std::vector<std::shared_ptr<ICondition>> Read(const nlohmann::json& records) {
        ModelFactory factory(Binder());
        ConversionContext conversion(&factory, true);
        std::vector<std::shared_ptr<ICondition>> conditions;
        ConditionConverter::ReadList(records, conditions, conversion);
        return conditions;
    }
    // Gives null when the converter yields nothing for the record, so callers can assert on the
    // result instead of reading past the end of an empty list.
    std::shared_ptr<ICondition> ReadOne(const nlohmann::json& record) {
        auto conditions = Read(nlohmann::json::array({record}));
        return conditions.empty() ? nullptr : conditions.front();
    }

    // The parameters are a list of pairs, not a map, so a test can give the same key twice. No
    // "status" member is written; tests that need one add it themselves.
    static nlohmann::json Record(int type, std::vector<std::pair<std::string, std::string>> params = {},
                                 int id = 1) {
        nlohmann::json list = nlohmann::json::array();
        for (auto& [key, value] : params) {
            list.push_back({{"attribute_name", key}, {"value", value}});
        }
        return {{"condition_id", id}, {"condition_type", type}, {"params", list}};
    }

    ioc::Context context;
};

// Counts the dispatches of a condition's achieved signal.
struct AchievedCount {
    // The listener refers to both this object and the condition, so neither may go away while the
    // connection lasts. Tests declare the counter after the condition, which ends the connection
    // first.
    explicit AchievedCount(ICondition& condition)
        : connection(condition.SignalOnAchieved().AddListener([this, &condition](ICondition* sender) {
              ++count;
              // Once a dispatch names another sender this stays false, whatever follows. It is
              // also true when nothing was dispatched, so it says something only together with the
              // count.
              fromItself = fromItself && sender == &condition;
          })) {}
    int count = 0;
    bool fromItself = true;
    signals::ScopedConnection connection;
};

// The one line logged, as a warning, ends with `text` (the log puts its channel before it).
void ExpectOneWarningEndingWith(const engine::ScopedLogCapture& log, const std::string& text) {
    // The assertion leaves the helper when the count is wrong, so the first entry is not read from
    // an empty log. It also makes an extra line a failure.
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string& message = log.Entries()[0].message;
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    // The length is compared first because the subtraction is unsigned: a message shorter than the
    // text would wrap to a huge position and compare would throw.
    EXPECT_TRUE(message.size() >= text.size() &&
                message.compare(message.size() - text.size(), text.size(), text) == 0)
        << message;
}

// Reaches members the tests call on the base class, such as GetParameterValue and UpdateViewLevel.
// A wrong type throws, which fails the test instead of dereferencing null. The reference is valid
// as long as the caller keeps the shared pointer.
Condition& AsCondition(const std::shared_ptr<ICondition>& condition) {
    auto* base = dynamic_cast<Condition*>(condition.get());
    if (base == nullptr) {
        throw std::logic_error("not a Condition");
    }
    return *base;
}

// ---- Conversion ------------------------------------------------------------------------------

struct UnknownCase {
    int type;
    const char* namedInWarning;
};

class UnknownKindTest : public ::testing::TestWithParam<UnknownCase> {};

// A value without a class in this game -- a named kind without a case, one whose interface has no
// class (104, 105, 107), or a number that names no kind -- becomes an UnknownCondition filled from
// its record, with the warning naming the kind.
TEST_P(UnknownKindTest, BecomesAnUnknownConditionWithTheWarning) {
    const UnknownCase& row = GetParam();
    ConditionContext context;
    // Channels and capture are set up before the record is read, because the warning is logged
    // during the conversion.
    const AllChannels channels;
    engine::ScopedLogCapture log;
    const auto condition = context.ReadOne(ConditionContext::Record(row.type, {{"value_1", "2"}}, 7));
    ASSERT_NE(condition, nullptr);
    EXPECT_NE(dynamic_cast<UnknownCondition*>(condition.get()), nullptr);
    // The condition keeps the raw number of its record, even one that names no kind, such as -2 or
    // 138.
    EXPECT_EQ(static_cast<int>(condition->ConditionType()), row.type);
    EXPECT_EQ(condition->ConditionId(), 7);
    EXPECT_EQ(AsCondition(condition).GetParameterValue("value_1"), "2");
    ExpectOneWarningEndingWith(log, std::string(kUnknownWarning) + row.namedInWarning);
}

// Kinds in the table are named in the warning, as 70 is by ClickOnBuilding, while 47, -2 and 138
// have no name and appear as digits.
INSTANTIATE_TEST_SUITE_P(Kinds, UnknownKindTest,
                         ::testing::Values(UnknownCase{70, "ClickOnBuilding"},
                                           UnknownCase{12, "GlobalUpgradeEquipmentToTheNextClass"},
                                           UnknownCase{104, "CertainQuestAchieved"},
                                           UnknownCase{105, "AnyQuestAchieved"},
                                           UnknownCase{107, "GeneratorReachCapacity"}, UnknownCase{47, "47"},
                                           UnknownCase{-2, "-2"}, UnknownCase{138, "138"}));

// A catalogue with a record of kind 104 keeps every other record, in order.
TEST(ConditionConverterTest, AnUnboundKindLeavesTheOtherRecordsIntact) {
    ConditionContext context;
    // Four entries go in and three conditions come out: the null is dropped without a placeholder,
    // so the record with id 2 moves up to index 1.
    const nlohmann::json records =
        nlohmann::json::array({ConditionContext::Record(70, {}, 1), nullptr,
                               ConditionContext::Record(104, {}, 2), ConditionContext::Record(12, {}, 3)});
    const auto conditions = context.Read(records);
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(conditions[0]->ConditionId(), 1);
    EXPECT_EQ(conditions[1]->ConditionId(), 2);
    EXPECT_EQ(conditions[2]->ConditionId(), 3);
}

struct FailureCase {
    const char* name;
    nlohmann::json record;
    std::string message;
};

class ConditionConverterFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A record without a usable "condition_type" fails the conversion, quoting the record.
TEST_P(ConditionConverterFailureTest, FailsNamingTheRecord) {
    const FailureCase& row = GetParam();
    ConditionContext context;
    try {
        // A readable record stands before the faulty one, showing that a single bad entry makes
        // the whole list fail.
        context.Read(nlohmann::json::array({ConditionContext::Record(70), row.record}));
        // Reached when nothing was thrown; without it a conversion that accepts the record would
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const JsonSerializationError& error) {
        EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
    }
}

// A missing type and a null type give the same message, with the record quoted as compact JSON.
// Neither the text "55" nor the fraction 5.5 is converted to a number. 5000000000 is an integer
// but does not fit into 32 bits, so it has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Records, ConditionConverterFailureTest,
    ::testing::Values(
        FailureCase{"Absent", {{"condition_id", 5}}, R"(Condition type is absent in {"condition_id":5})"},
        FailureCase{
            "Null", {{"condition_type", nullptr}}, R"(Condition type is absent in {"condition_type":null})"},
        FailureCase{"Text", {{"condition_type", "55"}}, "condition_type is not an integer"},
        FailureCase{"Fraction", {{"condition_type", 5.5}}, "condition_type is not an integer"},
        FailureCase{"OutOfRange", {{"condition_type", 5000000000LL}}, "condition_type is out of range"}),
    [](const auto& row) { return std::string(row.param.name); });

// Without the game context a record cannot be read.
TEST(ConditionConverterTest, NeedsTheGameContext) {
    // A default-made ConversionContext has no factory to create conditions with, and that alone is
    // enough for the error.
    std::vector<std::shared_ptr<ICondition>> conditions;
    EXPECT_THROW(ConversionContext plain;
                 ConditionConverter::ReadList(nlohmann::json::array({ConditionContext::Record(70)}),
                                              conditions, plain),
                 JsonSerializationError);
}

// Every kind of the table is found by its value and its name; every kind with a class is made
// through the quests group as a condition of that kind.
TEST(ConditionKindsTest, EveryKindIsFoundAndMadeThroughTheBindings) {
    ConditionContext context;
    for (const ConditionKind& kind : ConditionKinds()) {
        const ConditionKind* found = FindConditionKind(kind.value);
        // Compares addresses, not values, so the loop has to bind by reference. Two rows sharing
        // one value would fail here, since a lookup by value cannot return both.
        ASSERT_EQ(found, &kind) << kind.name;
        EXPECT_EQ(ConditionTypeName(static_cast<ConditionTypes>(kind.value)), kind.name);
        // The record has no parameters, so a condition of any kind in the table must be readable
        // without them.
        const auto condition = context.ReadOne(ConditionContext::Record(kind.value));
        ASSERT_NE(condition, nullptr) << kind.name;
        EXPECT_EQ(static_cast<int>(condition->ConditionType()), kind.value);
        // A row without a make function must give an UnknownCondition, and a row with one must
        // not; both directions are checked by comparing the two truths.
        EXPECT_EQ(dynamic_cast<UnknownCondition*>(condition.get()) == nullptr, kind.make != nullptr)
            << kind.name;
    }
}

// ---- Contract --------------------------------------------------------------------------------

struct ViewLevelCase {
    int level, expectedLevel, expectedViewLevel;
};

TEST(ConditionContractTest, UpdateViewLevel) {
    // A negative level becomes its absolute value and shows view level 1, so -3 gives level 3 and
    // view level 1. From zero up, the view level equals the level, as with 4 and 4.
    const ViewLevelCase table[] = {{-3, 3, 1}, {0, 0, 0}, {4, 4, 4}, {-1, 1, 1}};
    ConditionContext context;
    for (const auto& row : table) {
        const auto condition = context.ReadOne(ConditionContext::Record(70));
        condition->Level(row.level);
        AsCondition(condition).UpdateViewLevel();
        EXPECT_EQ(condition->Level(), row.expectedLevel) << row.level;
        EXPECT_EQ(condition->ViewLevel(), row.expectedViewLevel) << row.level;
    }
}

// Every assignment of true dispatches, with the condition itself; false dispatches nothing.
TEST(ConditionContractTest, EveryTrueDispatchesAgain) {
    ConditionContext context;
    const auto condition = context.ReadOne(ConditionContext::Record(70));
    AchievedCount heard(*condition);
    // The flag is not compared with its old value, so an owner has to expect repeated dispatches
    // for a condition that is already achieved.
    condition->IsAchived(true);
    condition->IsAchived(true);
    EXPECT_EQ(heard.count, 2);
    condition->IsAchived(false);
    EXPECT_EQ(heard.count, 2);
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_TRUE(heard.fromItself);
}

struct StatusCase {
    const char* name;
    nlohmann::json status;
    bool achieved;
};

class SavedStatusTest : public ::testing::TestWithParam<StatusCase> {};

// The saved "status" restores the flag without a dispatch: 4 achieves, 3 or none does not.
TEST_P(SavedStatusTest, RestoresWithoutADispatch) {
    const StatusCase& row = GetParam();
    ConditionContext context;
    nlohmann::json record = ConditionContext::Record(70);
    // A discarded JSON value marks the row that has no "status" member at all. The Null row is
    // different: there the member exists and holds null.
    if (!row.status.is_discarded()) {
        record["status"] = row.status;
    }
    const auto condition = context.ReadOne(record);
    AchievedCount heard(*condition);
    // Reading the record does not set the flag; this call applies the saved status to it.
    condition->InitServerStatesData();
    EXPECT_EQ(condition->IsAchived(), row.achieved);
    EXPECT_EQ(heard.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SavedStatusTest,
    ::testing::Values(StatusCase{"Achieved", 4, true}, StatusCase{"NotAchieved", 3, false},
                      StatusCase{"Missing", nlohmann::json(nlohmann::json::value_t::discarded), false},
                      StatusCase{"Null", nullptr, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ConditionContractTest, AchievedStateIsSetWithoutADispatch) {
    ConditionContext context;
    const auto condition = context.ReadOne(ConditionContext::Record(70));
    AchievedCount heard(*condition);
    // Unlike the assignment of true, this sets both the flag and the state while the listener
    // hears nothing.
    condition->InitAchievedStateData();
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(AsCondition(condition).ConditionState(), Condition::ConditionStates::Achieved);
    EXPECT_EQ(heard.count, 0);
}

// The record's members all land on the condition.
TEST(ConditionContractTest, IsFilledFromItsRecord) {
    ConditionContext context;
    nlohmann::json record = ConditionContext::Record(70, {{"value_1", "a"}, {"value_1", "b"}}, 9);
    record["status"] = 4;
    // The negative level is stored as it stands; UpdateViewLevel is what turns it positive.
    record["level"] = -2;
    record["building_type"] = 1;
    const auto condition = context.ReadOne(record);
    EXPECT_EQ(condition->ConditionId(), 9);
    EXPECT_EQ(condition->Level(), -2);
    EXPECT_EQ(condition->BuildingType(), MapObjectintTypes::DwellingHouse);
    EXPECT_EQ(AsCondition(condition).ConditionState(), Condition::ConditionStates::Achieved);
    EXPECT_FALSE(condition->IsAchived());  // until its owner restores the saved state
    // Two pairs of one key: the first wins; no such key: the empty text.
    EXPECT_EQ(AsCondition(condition).GetParameterValue("value_1"), "a");
    EXPECT_EQ(AsCondition(condition).GetParameterValue("value_2"), "");
    // Keys are compared with their case, so "Value_1" does not find "value_1".
    EXPECT_EQ(AsCondition(condition).GetParameterValue("Value_1"), "");
}

// A clone is a new condition of the same kind that carries the achieved flag (dispatched on the
// clone) and the sector.
TEST(ConditionContractTest, CloneCopiesTheFlagAndTheSector) {
    ConditionContext context;
    const auto condition = context.ReadOne(ConditionContext::Record(70));
    condition->SectorsType(BusinessSectorsTypes::Town);
    condition->IsAchived(true);
    const auto clone = condition->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), condition.get());
    EXPECT_NE(dynamic_cast<UnknownCondition*>(clone.get()), nullptr);
    EXPECT_TRUE(clone->IsAchived());
    EXPECT_EQ(clone->SectorsType(), BusinessSectorsTypes::Town);

    // The target starts as kind 12 and reports kind 70 afterwards, so InitFromPrototype replaces
    // the kind along with the sector.
    const auto target = context.ReadOne(ConditionContext::Record(12));
    target->InitFromPrototype(*condition);
    EXPECT_EQ(target->ConditionType(), condition->ConditionType());
    EXPECT_EQ(target->SectorsType(), BusinessSectorsTypes::Town);
}

// The unknown condition never achieves; starting it logs what it is; disposing it twice is harmless.
TEST(ConditionContractTest, TheUnknownConditionNeverAchieves) {
    ConditionContext context;
    // Read before the capture begins, because the conversion logs a warning of its own for this
    // kind. The one line expected below then belongs to StartEvaluateCondition, and the two Init
    // calls must log nothing.
    const auto condition = context.ReadOne(ConditionContext::Record(70, {}, 3));
    const AllChannels channels;
    engine::ScopedLogCapture log;
    AchievedCount heard(*condition);
    condition->InitServerBalanceData();
    condition->InitLocalStateData();
    condition->StartEvaluateCondition();
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_EQ(heard.count, 0);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.Id, 0);
    EXPECT_EQ(requirement.NeededCount, 0);
    EXPECT_EQ(requirement.CurrentCount, 0);
    ExpectOneWarningEndingWith(log,
                               "UnknownCondition.StartEvaluateCondition ConditionId: 3, "
                               "ConditionType:ClickOnBuilding, ConditionState: NotAchieved");
    condition->Dispose();
    condition->Dispose();
}

}  // namespace condition_tests
}  // namespace fd::test
