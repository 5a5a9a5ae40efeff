/*
 * Takes quest awards from their JSON records to the services they grant through, and checks what
 * reached the doubles held by AwardTestContext. An award here passes through a fixed order:
 * ReadOne builds it from a record, InitServerData turns its text parameters into values, and
 * Execute grants them, with PreviousAwardCount set before the grant where a row has an earlier
 * amount. A table of cases runs that path kind by kind; the smaller tests look at signals,
 * parameter parsing, base behaviour, a missing service and the mapping to reward types. No two
 * tests share a context, but the active logging channels are global state.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/quests/awards/IAwardActionKinds.h"
#include "core/logging/Logging.h"
#include "data/serialization/JsonSerializationError.h"
#include "platform/engine/Log.h"
#include "player/BoosterData.h"
#include "quests/AwardTestContext.h"
#include "quests/ChainRewardsState.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestContainers.h"
#include "quests/awards/AwardAction.h"
#include "quests/awards/AwardKinds.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace award_action_tests {

// Every log channel on for the length of a test.
struct AllChannels {
    // Initialised before the constructor body runs, so it holds the channels as they were before
    // all were switched on.
    LoggingChannel saved = Logging::ActiveChannels();
    AllChannels() { Logging::SetChannels(LoggingChannel::All); }
    // Runs also when a failed ASSERT leaves the test early, so the wider channels do not leak into
    // later tests.
    ~AllChannels() { Logging::SetChannels(saved); }
    // A copy would restore the channels at its own end, while the first object is still in use.
    AllChannels(const AllChannels&) = delete;
    AllChannels& operator=(const AllChannels&) = delete;
};

// Counts the dispatches of a signal of the context.
template <typename S, typename... Args>
struct HeardAward {
    // The listener holds this object's address, so the object must stay where it was built. Args
    // has to match what the signal carries, as with the int of the gems signal. The connection is
    // declared after count and so is destroyed first.
    explicit HeardAward(S& signal) : connection(signal.AddListener([this](Args...) { ++count; })) {}
    int count = 0;
    signals::ScopedConnection connection;
};

// One row of the table: a record to read, the earlier amount to hand over, and what must come of
// it.
struct ExecuteCase {
    const char* name;
    int type;
    std::vector<std::pair<std::string, std::string>> params;
    // Given to PreviousAwardCount; awardCount then shows whether the kind adds it. Soft currency
    // with 100 and 30 counts 130, while keys with 2 and 4 stay at 2.
    int previous;
    int awardCount;
    // What the grant must have done, checked on the context after Execute(QuestsAwards).
    std::function<void(AwardTestContext&)> check;
};

// Holds no state of its own; the test body builds a fresh context for each row.
class AwardExecuteTest : public ::testing::TestWithParam<ExecuteCase> {};

// Every kind read from its record grants through its service, with its analytics and its HUD
// signal, and counts its previous award only where the kind does.
TEST_P(AwardExecuteTest, GrantsWhatItsRecordSays) {
    const ExecuteCase& row = GetParam();
    AwardTestContext context;
    context.BindEconomy();
    // Kept in a local because a row's check sees only the context. That is why the points of type
    // 16 are checked at the end of the body and its own check is empty.
    auto weekly = std::make_shared<WeeklyQuestsData>();
    context.Binder().Bind<IWeeklyQuestsData>().ToValue(weekly);
    // The only booster record has id 4 and amount 1. The row for id 4 adds to it, and the row for
    // id 9 finds no match and must leave it alone.
    context.boosters->boosters.push_back(std::make_shared<BoosterData>());
    context.boosters->boosters.back()->BoosterId = 4;
    context.boosters->boosters.back()->Amount = 1;

    const auto award = context.ReadOne(AwardTestContext::Record(row.type, row.params));
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(static_cast<int>(award->AwardType()), row.type);
    award->InitServerData();
    award->PreviousAwardCount(row.previous);
    // Checked before Execute, so it covers the count the award reports and not the effect of the
    // grant.
    EXPECT_EQ(award->AwardCount(), row.awardCount);
    award->Execute(AwardSourcePlace::QuestsAwards);
    row.check(context);
    if (row.type == 16) {
        EXPECT_EQ(weekly->ChainRewardsState().CurrentPoints, 12);
    }
}

using Ctx = AwardTestContext;

// The size check means one grant is reported exactly once. ASSERT_EQ returns from this helper
// only, so a caller carries on after a failure here. The source must be the one the test passes to
// Execute.
void ExpectIncrease(Ctx& c, CurencyType type, int amount) {
    ASSERT_EQ(c.analytics->increases.size(), 1u);
    EXPECT_EQ(c.analytics->increases[0].type, type);
    EXPECT_EQ(c.analytics->increases[0].amount, amount);
    EXPECT_EQ(c.analytics->increases[0].source, AwardSourcePlace::QuestsAwards);
}

// The last argument names each test after its row, so row names must be unique and made only of
// characters that gtest allows in a test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AwardExecuteTest,
    ::testing::Values(
        ExecuteCase{
            "LevelUp", 1, {{"value_1", "2"}}, 0, 2, [](Ctx& c) { EXPECT_EQ(c.experience->level, 2); }},
        ExecuteCase{"SoftWithPrevious",
                    2,
                    {{"value_1", "100"}},
                    30,
                    130,
                    [](Ctx& c) {
                        // The 100 of the record and the earlier 30 reach the wallet and the
                        // analytics as a single 130, not as two grants.
                        EXPECT_EQ(c.wallet->soft, 130);
                        ExpectIncrease(c, CurencyType::Coins, 130);
                    }},
        ExecuteCase{"PremiumWithPrevious",
                    3,
                    {{"value_1", "5"}},
                    2,
                    7,
                    [](Ctx& c) {
                        EXPECT_EQ(c.wallet->hard, 7);
                        ExpectIncrease(c, CurencyType::Bucks, 7);
                    }},
        ExecuteCase{"ExperienceLeavesPreviousAside",
                    4,
                    {{"value_1", "50"}},
                    30,
                    50,
                    [](Ctx& c) {
                        // The earlier 30 is left out, so 50 is granted. Experience is reported in
                        // a list of its own, and the currency increases stay empty.
                        EXPECT_EQ(c.experience->experience, 50);
                        ASSERT_EQ(c.analytics->experience.size(), 1u);
                        EXPECT_EQ(c.analytics->experience[0].second, 50);
                        EXPECT_TRUE(c.analytics->increases.empty());
                    }},
        ExecuteCase{"Product",
                    5,
                    {{"value_1", "7"}, {"value_2", "3"}},
                    0,
                    3,
                    [](Ctx& c) {
                        // Products go to the wallet as one notified grant of id and amount, with
                        // no currency increase reported.
                        ASSERT_EQ(c.wallet->productGrants.size(), 1u);
                        EXPECT_EQ(c.wallet->productGrants[0].product, 7);
                        EXPECT_EQ(c.wallet->productGrants[0].amount, 3);
                        EXPECT_TRUE(c.wallet->productGrants[0].notified);
                        EXPECT_TRUE(c.analytics->increases.empty());
                    }},
        ExecuteCase{"ProductWithPrevious",
                    5,
                    {{"value_1", "7"}, {"value_2", "3"}},
                    4,
                    7,
                    [](Ctx& c) {
                        ASSERT_EQ(c.wallet->productGrants.size(), 1u);
                        // This 7 is the 3 of value_2 plus the earlier 4; it only happens to equal
                        // the product id.
                        EXPECT_EQ(c.wallet->productGrants[0].amount, 7);
                    }},
        ExecuteCase{"ProductAmountLenient",
                    6,
                    {{"value_1", "7"}, {"value_2", "many"}},
                    0,
                    0,
                    [](Ctx& c) {
                        // Type 6 reads an amount that is no number as 0 and does not throw, and
                        // the grant is still sent with that 0.
                        ASSERT_EQ(c.wallet->productGrants.size(), 1u);
                        EXPECT_EQ(c.wallet->productGrants[0].amount, 0);
                    }},
        ExecuteCase{"GemsDropWithoutTheWallet",
                    7,
                    {{"value_1", "5"}},
                    0,
                    5,
                    [](Ctx& c) { EXPECT_EQ(c.wallet->gems, 0); }},
        ExecuteCase{"Keys",
                    9,
                    {{"value_1", "2"}},
                    4,
                    2,
                    [](Ctx& c) {
                        // The earlier 4 is left out of both the wallet and the analytics.
                        EXPECT_EQ(c.wallet->keys, 2);
                        ExpectIncrease(c, CurencyType::Key, 2);
                    }},
        ExecuteCase{"Bricks",
                    11,
                    {{"value_1", "3"}},
                    0,
                    3,
                    [](Ctx& c) {
                        EXPECT_EQ(c.wallet->bricks, 3);
                        ExpectIncrease(c, CurencyType::Bricks, 3);
                    }},
        ExecuteCase{"Booster",
                    12,
                    {{"value_1", "4"}, {"value_2", "2"}, {"value_3", "art"}},
                    0,
                    2,
                    [](Ctx& c) {
                        // The stored 1 plus the granted 2 makes 3. The text in value_3 plays no
                        // part in the amount.
                        EXPECT_EQ(c.boosters->boosters[0]->Amount, 3);
                        EXPECT_TRUE(c.analytics->increases.empty());
                    }},
        ExecuteCase{"BoosterWithoutRecord",
                    12,
                    {{"value_1", "9"}, {"value_2", "2"}},
                    0,
                    2,
                    [](Ctx& c) { EXPECT_EQ(c.boosters->boosters[0]->Amount, 1); }},
        ExecuteCase{"UnlockBuildingLevelGrantsNothing",
                    13,
                    {{"value_1", "x"}},
                    0,
                    1,
                    [](Ctx& c) {
                        // The parameter is no number, yet InitServerData accepts it and the count
                        // is 1.
                        EXPECT_TRUE(c.analytics->increases.empty());
                        EXPECT_EQ(c.wallet->soft, 0);
                    }},
        ExecuteCase{"EnergyOverfills",
                    14,
                    {{"value_1", "10"}},
                    5,
                    15,
                    [](Ctx& c) {
                        // The 10 of the record and the earlier 5 arrive together, with the
                        // overfill flag set on the wallet call.
                        EXPECT_EQ(c.wallet->energy, 15);
                        EXPECT_TRUE(c.wallet->overfill);
                        ExpectIncrease(c, CurencyType::Energy, 15);
                    }},
        ExecuteCase{"Workers",
                    15,
                    {{"value_1", "1"}},
                    3,
                    1,
                    [](Ctx& c) {
                        // The earlier 3 is not added, so the maximum number of workers is 1 and
                        // not 4.
                        EXPECT_EQ(c.wallet->maxWorkers, 1);
                        ExpectIncrease(c, CurencyType::Workers, 1);
                    }},
        ExecuteCase{"WeeklyPoints", 16, {{"value_1", "12"}}, 0, 12, [](Ctx&) {}},
        ExecuteCase{"BonusCapacityWithPrevious",
                    18,
                    {{"value_1", "5"}},
                    3,
                    8,
                    [](Ctx& c) { EXPECT_EQ(c.energy->bonusCapacity, 8); }}),
    [](const ::testing::TestParamInfo<ExecuteCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The HUD refresh signal of each currency is dispatched once per grant.
TEST(AwardSignalsTest, CurrencyAwardsRefreshTheirCounter) {
    AwardTestContext context;
    context.BindEconomy();
    // The listeners have to be connected before the awards run, or their dispatches would be
    // missed.
    HeardAward<SignalSoftCurrencyUpdate> soft(context.Binder().Get<SignalSoftCurrencyUpdate>());
    HeardAward<SignalEnergyCapacityUpdate> capacity(context.Binder().Get<SignalEnergyCapacityUpdate>());
    HeardAward<SignalOnQueltGemsDropped, int> gems(context.Binder().Get<SignalOnQueltGemsDropped>());
    // Each kind runs once, so a signal also sent by one of the other kinds would show up as a
    // count of 2.
    for (const int type : {2, 18, 7}) {
        const auto award = context.ReadOne(AwardTestContext::Record(type, {{"value_1", "4"}}));
        award->InitServerData();
        award->Execute(AwardSourcePlace::QuestsAwards);
    }
    // A gems award of 0 still executes but must not dispatch; the count stays at the 1 left by the
    // award of 4 above.
    const auto noGems = context.ReadOne(AwardTestContext::Record(7, {{"value_1", "0"}}));
    noGems->InitServerData();
    noGems->Execute(AwardSourcePlace::QuestsAwards);
    EXPECT_EQ(soft.count, 1);
    EXPECT_EQ(capacity.count, 1);
    EXPECT_EQ(gems.count, 1) << "no gems, no drop";
}

// A strict parameter that is missing or no decimal integer fails InitServerData; a second run
// reads the same values again.
TEST(AwardParametersTest, StrictParametersMustBeWholeNumbers) {
    AwardTestContext context;
    // Each record breaks one rule. For example, 3000000000 is a whole number but is above
    // 2147483647, the largest 32-bit signed value, and the product row has a valid amount but no
    // value_1 for its id.
    const struct {
        const char* name;
        nlohmann::json record;
    } failing[] = {
        {"no params", nlohmann::json{{"id", 1}, {"action_type", 2}}},
        {"a word", AwardTestContext::Record(2, {{"value_1", "ten"}})},
        {"a fraction", AwardTestContext::Record(9, {{"value_1", "1.5"}})},
        {"beyond 32 bits", AwardTestContext::Record(3, {{"value_1", "3000000000"}})},
        {"wrong key", AwardTestContext::Record(11, {{"value_2", "3"}})},
        {"product without id", AwardTestContext::Record(5, {{"value_2", "3"}})},
    };
    // Reading the record must succeed even with bad parameters; the error comes only from
    // InitServerData.
    for (const auto& row : failing) {
        const auto award = context.ReadOne(row.record);
        ASSERT_NE(award, nullptr) << row.name;
        EXPECT_THROW(award->InitServerData(), JsonSerializationError) << row.name;
    }
    // The spaces around 250 are accepted, and the second value_1 pair, with 9, is ignored.
    const auto soft = context.ReadOne(AwardTestContext::Record(2, {{"value_1", " 250 "}, {"value_1", "9"}}));
    soft->InitServerData();
    // The second run has to set the value again and not add to it, which would give 500.
    soft->InitServerData();
    EXPECT_EQ(soft->AwardCount(), 250) << "the first pair of the name counts";
}

// The base of every kind, and the display pair of the gold bar award that its InitServerData keeps.
TEST(AwardActionTest, BaseBehaviourAndDisplayPairs) {
    AwardTestContext context;
    // Asking the binder for the bare interface gives the base award, which has no record behind
    // it.
    const auto base = context.Binder().GetInstance<IAwardAction>();
    EXPECT_EQ(base->AwardCount(), 0);
    // Starts as false, so the check below passes only if the callback has already run, with true,
    // by the time CanExecute returns.
    bool can = false;
    base->CanExecute([&](bool value) { can = value; });
    EXPECT_TRUE(can);
    AwardActionDescription description;
    // The base has no description text to give and throws, while the soft award below fills in the
    // same description object.
    EXPECT_THROW(base->GetAwardDescriptionText(description), std::logic_error);

    const auto keys = context.ReadOne(AwardTestContext::Record(9, {{"value_1", "6"}}));
    EXPECT_FALSE(keys->GetAwardProduct().has_value()) << "empty until InitServerData";
    keys->InitServerData();
    // The pair carries the amount as text, as it is meant for display.
    EXPECT_EQ(keys->GetAwardProduct(), std::make_pair(AwardActionTypes::GoldBars, std::string("6")));

    // The {0} is replaced by the award's count, so 40 gives "+40 coins".
    description.Description("+{0} coins");
    const auto soft = context.ReadOne(AwardTestContext::Record(2, {{"value_1", "40"}}));
    soft->InitServerData();
    EXPECT_EQ(soft->GetAwardDescriptionText(description), "+40 coins");
}

// A kind whose service the game lacks logs and grants nothing; experience without level data
// grants nothing quietly.
TEST(AwardActionTest, AMissingServiceGrantsNothing) {
    // BindEconomy is not called here, which leaves the awards without the services they grant
    // through.
    AwardTestContext context;
    // Comes before the award runs, so no switched-off channel can swallow the expected message.
    const AllChannels channels;
    engine::ScopedLogCapture log;
    const auto soft = context.ReadOne(AwardTestContext::Record(2, {{"value_1", "40"}}));
    soft->InitServerData();
    soft->Execute(AwardSourcePlace::QuestsAwards);
    const auto experience = context.ReadOne(AwardTestContext::Record(4, {{"value_1", "40"}}));
    experience->InitServerData();
    experience->Execute(AwardSourcePlace::QuestsAwards);
    // One entry for two awards: the soft award logged the missing service and the experience award
    // stayed silent.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("no IPlayerResources"), std::string::npos)
        << log.Entries()[0].message;
}

TEST(AwardActionExtensionTest, ToRewardType) {
    // A kind can grant something and still have no reward type: 12, 14, 16 and 18 grant in the
    // cases above but map to None here. Type 6 grants products just as type 5 does, yet only 5
    // maps to Products.
    const std::pair<int, WorthType> table[] = {
        {1, WorthType::None},
        {2, WorthType::Soft},
        {3, WorthType::Hard},
        {4, WorthType::Experience},
        {5, WorthType::Products},
        {6, WorthType::None},
        {7, WorthType::None},
        {8, WorthType::None},
        {9, WorthType::Key},
        {10, WorthType::Building},
        {11, WorthType::Bricks},
        {12, WorthType::None},
        {13, WorthType::UnlcokBuildingLevel},
        {14, WorthType::None},
        {15, WorthType::Workers},
        {16, WorthType::None},
        {18, WorthType::None},
        {0, WorthType::None},
        {17, WorthType::None},
    };
    for (const auto& [type, worth] : table) {
        // The number is printed on failure, since the loop would not otherwise show which row was
        // wrong.
        EXPECT_EQ(AwardActionExtension::ToRewardType(static_cast<AwardActionTypes>(type)), worth) << type;
    }
}

}  // namespace award_action_tests
}  // namespace fd::test
