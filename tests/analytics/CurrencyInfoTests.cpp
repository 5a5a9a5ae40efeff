/*
 * Checks which analytics events the currency records send, and in what order. A table row builds a
 * record through a factory, the record sends itself into a facade that keeps what it receives, and
 * the kept events are compared one by one with the row. Separate checks cover the titles of
 * records built without one.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/CurrencyInfo.h"
#include "analytics/CustomEventData.h"
#include "analytics/ServerResponseAnalytic.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"

#include <gtest/gtest.h>

namespace fd {
namespace currency_info_tests {

using analytics::ParameterMap;
using analytics::Value;

// Keeps the records sent through the full route.
class RecordingFacade final : public fd::testing::QueltAnalyticsStub {
public:
    using QueltAnalyticsStub::SendEvent;
    // Both lists grow in the same call, so index i in one belongs to index i in the other. The
    // record is stored by value and stays readable after the sender's own object is gone.
    void SendEvent(CustomEventData& eventData, AnalyticsType analyticsType) override {
        sent.push_back(eventData);
        types.push_back(analyticsType);
    }

    std::vector<CustomEventData> sent;
    std::vector<AnalyticsType> types;
};

class Award final : public test::FakeAwardAction {
public:
    // Fills the fields inherited from the fake, which lets a table row state kind and amount in
    // one expression.
    Award(AwardActionTypes awardType, int awardCount) {
        type = awardType;
        count = awardCount;
    }
};

// Sets the two amounts and leaves the price's other fields as constructed.
Price MakePrice(int soft, int hard) {
    Price price;
    price.SoftPrice = soft;
    price.HardPrice = hard;
    return price;
}

// Builds the full parameter map, so an extra or missing key fails the comparison as well as a
// wrong value. The numbers are wrapped as 32-bit integers to match the type that is sent.
ParameterMap Expected(int amount, int level, const std::string& action, const std::string& title) {
    return ParameterMap{{"currencyAmount", Value(std::int32_t{amount})},
                        {"userLevel", Value(std::int32_t{level})},
                        {"actionType", Value(action)},
                        {"actionTitle", Value(title)}};
}

// Carries no title, because the test takes that from the record itself.
struct SentEvent {
    std::string name;
    int amount;
    std::string action;
};

struct CurrencyCase {
    const char* name;
    // A factory instead of a finished record, so the record is built inside the running test.
    std::function<std::shared_ptr<CurrencyInfo>()> make;
    std::vector<SentEvent> expected;
};

class CurrencyInfoTest : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyInfoTest, SendsItsEventsInOrder) {
    RecordingFacade facade;
    const auto record = GetParam().make();
    record->SendEvent(facade, 12, AnalyticsType::Vantor);

    // Must stop the test on a mismatch, since the loop uses the same index on the expected list.
    ASSERT_EQ(facade.sent.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < facade.sent.size(); ++i) {
        const SentEvent& expected = GetParam().expected[i];
        EXPECT_EQ(facade.sent[i].EventName, expected.name) << i;
        ASSERT_TRUE(facade.sent[i].Params.has_value());
        // The 12 is the level given to SendEvent above.
        EXPECT_EQ(*facade.sent[i].Params, Expected(expected.amount, 12, expected.action, record->Title)) << i;
        EXPECT_EQ(facade.types[i], AnalyticsType::Vantor);
    }
}

// A record's own currency goes last: SoftInfo with 50 soft and 10 hard sends hardIncomes 10, then
// softIncomes 50, while HardInfo with 20 soft and 5 hard sends softConsumes 20 first. A zero side
// sends nothing, so MakePrice(0, 5) gives one event.
INSTANTIATE_TEST_SUITE_P(
    Records, CurrencyInfoTest,
    ::testing::Values(
        CurrencyCase{
            "SoftIncomeWithHardSendsHardFirst",
            [] { return std::make_shared<SoftInfo>(CurrencyIncomesActions::Quest, MakePrice(50, 10), "q"); },
            {{"hardIncomes", 10, "Quest"}, {"softIncomes", 50, "Quest"}}},
        CurrencyCase{
            "HardConsumptionAlone",
            [] { return std::make_shared<HardInfo>(CurrencyConsumeActions::SpeedUp, MakePrice(0, 5)); },
            {{"hardConsumes", 5, "SpeedUp"}}},
        CurrencyCase{
            "HardConsumptionWithSoftSendsSoftFirst",
            [] { return std::make_shared<HardInfo>(CurrencyConsumeActions::Build, MakePrice(20, 5), "t"); },
            {{"softConsumes", 20, "Build"}, {"hardConsumes", 5, "Build"}}},
        CurrencyCase{
            "IncomeActionNoneIsAConsumption",
            [] { return std::make_shared<SoftInfo>(CurrencyIncomesActions::None, MakePrice(7, 0), "t"); },
            {{"softConsumes", 7, "None"}}},
        CurrencyCase{"Gems",
                     [] { return std::make_shared<GemsInfo>(CurrencyIncomesActions::Achievements, 3); },
                     {{"gemsIncomes", 3, "Achievements"}}},
        CurrencyCase{"SoftAward",
                     [] {
                         return CurrencyInfo::GetInfoFromAwardType(Award(AwardActionTypes::SoftCurrency, 40),
                                                                   CurrencyIncomesActions::LvlUp);
                     },
                     {{"softIncomes", 40, "LvlUp"}}},
        CurrencyCase{"PremiumAward",
                     [] {
                         return CurrencyInfo::GetInfoFromAwardType(
                             Award(AwardActionTypes::PremiumCurrency, 2), CurrencyIncomesActions::DailyBonus,
                             "day 3");
                     },
                     {{"hardIncomes", 2, "DailyBonus"}}},
        CurrencyCase{"GemsAward",
                     [] {
                         return CurrencyInfo::GetInfoFromAwardType(Award(AwardActionTypes::QueltGems, 9),
                                                                   CurrencyIncomesActions::Quest);
                     },
                     {{"gemsIncomes", 9, "Quest"}}},
        CurrencyCase{"ExperienceAwardSendsNothing",
                     [] {
                         // An award that is no currency still has to yield a record, because the
                         // test calls SendEvent on the result; that record sends nothing.
                         return CurrencyInfo::GetInfoFromAwardType(Award(AwardActionTypes::Experience, 100),
                                                                   CurrencyIncomesActions::Quest);
                     },
                     {}}),
    [](const ::testing::TestParamInfo<CurrencyCase>& row) { return std::string(row.param.name); });

TEST(CurrencyInfoTitleTest, ShortFormsAreTitledWithTheActionsName) {
    EXPECT_EQ(SoftInfo(CurrencyConsumeActions::RefreshMarketplace, MakePrice(1, 0)).Title,
              "RefreshMarketplace");
    EXPECT_EQ(CurrencyInfo::GetInfoFromAwardType(Award(AwardActionTypes::SoftCurrency, 1),
                                                 CurrencyIncomesActions::Achievements)
                  ->Title,
              "Achievements");
    // A value without a name is written as its number, so it still gives a readable text.
    EXPECT_EQ(ToString(static_cast<CurrencyIncomesActions>(42)), "42");
}

}  // namespace currency_info_tests
}  // namespace fd
