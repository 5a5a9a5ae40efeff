/*
 * Claims daily bonuses through Routes against a calendar of two days and a clock that stands
 * still, then reads the profile text to see the coins, the last day taken and the time of
 * collection.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "localserver/DailyBonusAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace daily_bonus_answers_tests {

using Json = nlohmann::json;

class DailyBonusAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        answers.Register(
            routes, profile,
            [] {
                // Day 1 carries its coin amount as the string "100"; day 2 has an action without
                // parameters.
                return R"([{"day": 1, "award-actions": [{"id": 901, "action_type": 2, "params": [{"attribute_name": "value_1", "value": "100"}]}]},
                           {"day": 2, "award-actions": [{"id": 902, "action_type": 5, "params": []}]}])";
            },
            [] { return std::int64_t{1'800'000'000}; });
    }
    // Takes the path's day and the parameter separately so that a test can make them disagree. An
    // unrouted request becomes status 0, which matches no expected status.
    RouteAnswer Put(const std::string& day, const std::string& dayParameter) {
        const Headers headers;
        const Parameters parameters{{"day", dayParameter}};
        return routes.Answer({"PUT", "/v1/quest/daily-bonus/" + day, parameters, headers})
            .value_or(RouteAnswer{0, ""});
    }

    std::string profile = R"({"quelt_coins": 10, "daily_bonus_day": 0, "daily_bonus_collected_at": 0})";
    Routes routes;
    DailyBonusAnswers answers;
};

TEST_F(DailyBonusAnswersTest, TheNextDayIsAnsweredCreditedAndMarkedAndOthersAreRefused) {
    // The stored day is 0, so day 1 is next. These refusals come first and must leave the profile
    // alone, or the sums below would fail.
    EXPECT_EQ(Put("2", "2").status, 409) << "not the next day";
    EXPECT_EQ(Put("1", "2").status, 409) << "the parameter is not the path's day";
    EXPECT_EQ(Put("x", "x").status, 400);

    const RouteAnswer first = Put("1", "1");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(Json::parse(first.text)[0]["id"], 901);
    const Json stored = Json::parse(profile);
    // The 10 coins at the start plus 100.
    EXPECT_EQ(stored["quelt_coins"], 110);
    EXPECT_EQ(stored["daily_bonus_day"], 1);
    EXPECT_EQ(stored["daily_bonus_collected_at"], 1'800'000'000);

    EXPECT_EQ(Put("2", "2").status, 200);
    EXPECT_EQ(Put("3", "3").status, 409) << "the calendar has no day 3";
}

}  // namespace daily_bonus_answers_tests
}  // namespace fd::localserver::test
