/*
 * Sends requests through Routes to a CityServicesAnswers loaded with the sample data, covering
 * status effects, gifts, taxes and running production. Time is the member now, which the
 * registered clock reads at each call, so a test moves time by assigning to it. Payments are
 * checked in the profile text, which the answers update in place.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "localserver/CityServicesAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/Routes.h"
#include "localserver/WireRules.h"

#include <gtest/gtest.h>

namespace fd::localserver {
namespace {

using Json = nlohmann::json;

// The answers over the sample data, on a clock the test moves, with one production run of the
// building 501 ending at 1100 and one ended.
class CityServicesAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(answers.Load(LocalServer::DefaultDataDir(), error)) << error;
        answers.Register(routes, profile,
                         {[this] { return now; },
                          [] {
                              // Both runs belong to building 501 and differ in their id and their
                              // end, 1100 and 900. With the clock at 1000 the first still has 100
                              // to go and the second is over.
                              return std::vector<CityServicesAnswers::RunningSlot>{{501, 7001, 1, 1100},
                                                                                   {501, 7002, 2, 900}};
                          }});
    }
    // Sends the fixture's parameters and headers, which stay empty in these tests; nullopt means
    // that no route took the request.
    std::optional<RouteAnswer> Ask(const std::string& method, const std::string& path) {
        return routes.Answer(RouteRequest{method, path, parameters, headers});
    }
    // The checks here do not stop the test, so an unanswered request returns a null Json and
    // unreadable text a discarded one instead of throwing.
    Json AskJson(const std::string& method, const std::string& path) {
        const std::optional<RouteAnswer> answer = Ask(method, path);
        EXPECT_TRUE(answer.has_value()) << path;
        EXPECT_EQ(answer ? answer->status : 0, 200) << path;
        return answer ? Json::parse(answer->text, nullptr, false) : Json();
    }

    std::int64_t now = 1000;
    std::string profile = R"({"quelt_coins": 500})";
    Parameters parameters;
    Headers headers;
    Routes routes;
    CityServicesAnswers answers;
};

TEST_F(CityServicesAnswersTest, TheActiveEffectsEndFromTheFirstAskAndLeaveTheListThen) {
    EXPECT_EQ(AskJson("GET", "/v1/game/status-effect").size(), 4u);
    const Json first = AskJson("GET", "/v1/user/status-effects");
    ASSERT_EQ(first.size(), 2u);
    // The ends count from the clock at the first ask: 1000 + 1000 gives 2000, and 1000 + 900 gives
    // 1900.
    EXPECT_EQ(first[0].value("finish_at", 0), 2000);
    EXPECT_EQ(first[1].value("finish_at", 0), 1900);
    // Exactly the end of the second effect, which shows that an effect is already gone at its
    // finish time. The first, with id 1, remains.
    now = 1900;
    const Json later = AskJson("GET", "/v1/user/status-effects");
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].value("id", 0), 1);
}

TEST_F(CityServicesAnswersTest, AGiftIsClaimedOnceAndPaysItsCoins) {
    EXPECT_EQ(AskJson("GET", "/v1/user/gift").size(), 9u);
    AskJson("PUT", "/v1/user/gift/2");
    // Gift 2 pays 40 coins onto the starting 500. The second claim below finds no such gift,
    // answers 404 and leaves the 540 alone.
    EXPECT_EQ(Json::parse(profile).value("quelt_coins", 0), 540);
    const Json left = AskJson("GET", "/v1/user/gift");
    ASSERT_EQ(left.size(), 8u);
    const std::optional<RouteAnswer> again = Ask("PUT", "/v1/user/gift/2");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->status, 404);
    EXPECT_EQ(Json::parse(profile).value("quelt_coins", 0), 540);
    EXPECT_EQ(Ask("PUT", "/v1/user/gift/x")->status, 400);
}

TEST_F(CityServicesAnswersTest, TaxesAccrueUpToTheCityHallTimeAndACollectionStartsAgain) {
    EXPECT_EQ(AskJson("GET", "/v1/user/taxes").value("current", 0), 10);
    // Four seconds add 2 coins, from 10 to 12, so taxes grow by one coin every two seconds, and
    // the city hall time falls from 3600 to 3596.
    now = 1004;
    Json record = AskJson("GET", "/v1/user/taxes");
    EXPECT_EQ(record.value("current", 0), 12);
    EXPECT_DOUBLE_EQ(record.value("left_cityhall_time", 0.0), 3596.0);
    // 4000 seconds after the start, past the 3600 of city hall time: just 3600 / 2 = 1800 coins
    // are added to the initial 10.
    now = 1000 + 4000;
    record = AskJson("GET", "/v1/user/taxes");
    EXPECT_EQ(record.value("current", 0), 10 + 1800) << "no more than the city hall time";
    EXPECT_DOUBLE_EQ(record.value("left_cityhall_time", -1.0), 0.0);

    // The collection pays the whole 1810 into the profile, sets the current amount to 0 and opens
    // a new period of 7200.
    const Json collected = AskJson("PUT", "/v1/user/taxes/1");
    EXPECT_EQ(collected.value("coins", 0), 1810);
    EXPECT_EQ(collected["city_taxes"].value("current", -1), 0);
    EXPECT_DOUBLE_EQ(collected["city_taxes"].value("left_cityhall_time", 0.0), 7200.0);
    EXPECT_EQ(Json::parse(profile).value("quelt_coins", 0), 500 + 1810);
    // Growth restarts from zero at the collection, so ten seconds give 5 coins without the initial
    // 10.
    now += 10;
    EXPECT_EQ(AskJson("GET", "/v1/user/taxes").value("current", 0), 5);
}

TEST_F(CityServicesAnswersTest, TheRunningProductionListsTheRunsStillGoing) {
    const Json running = AskJson("GET", "/v1/user/status-effects/production");
    // One entry per building with its runs nested inside; run 7002 ended at 900 and is left out.
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].value("map_building_id", 0), 501);
    ASSERT_EQ(running[0]["production"].size(), 1u);
    EXPECT_EQ(running[0]["production"][0].value("id", 0), 7001);
    EXPECT_EQ(running[0]["production"][0].value("time_left", 0), 100);
}

}  // namespace
}  // namespace fd::localserver
