#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "localserver/EventAnswers.h"
#include "localserver/LocalServer.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace event_answers_tests {

using Json = nlohmann::json;

constexpr std::int64_t kNow = 1'800'000'000;

class EventAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(event.Load(LocalServer::DefaultDataDir(), error)) << error;
        event.Register(routes, [] { return kNow; });
    }

    RouteAnswer Ask(const std::string& path) {
        const Headers headers;
        const Parameters parameters;
        const auto answer = routes.Answer({"GET", path, parameters, headers});
        EXPECT_TRUE(answer.has_value()) << path;
        return answer.value_or(RouteAnswer{0, ""});
    }
    Json Event() { return Json::parse(Ask("/v1/event").text); }

    Routes routes;
    EventAnswers event;
};

TEST_F(EventAnswersTest, WithoutTheOptionThereIsNoEventAndNothingToClaim) {
    EXPECT_EQ(Ask("/v1/event").text, "[]");
    for (const char* path : {"/v1/event/status", "/v1/event/reward/claim/102",
                             "/v1/event/reward/claim-stage/3", "/v1/event/finalise"}) {
        EXPECT_EQ(Ask(path).status, 404) << path;
    }
}

TEST_F(EventAnswersTest, TheSampleEventRunsOnItsThirdDayCountedFromTheServersClock) {
    event.Enable();
    const Json data = Event();
    EXPECT_EQ(data["start_date"], kNow - 2 * 86400);
    EXPECT_EQ(data["finish_date"], kNow + 5 * 86400);
    EXPECT_GT(data["date_after_end"].get<std::int64_t>(), kNow + 5 * 86400);
    EXPECT_EQ(data["current_day"], 3);
    ASSERT_EQ(data["daily_reward"].size(), 7u);
    ASSERT_EQ(data["building_stage"].size(), 7u);
    EXPECT_TRUE(data["daily_reward"][0]["common"]["is_collected"].get<bool>());
    EXPECT_FALSE(data["daily_reward"][1]["common"]["is_collected"].get<bool>());
    for (int stage = 0; stage < 7; ++stage) {
        EXPECT_EQ(data["building_stage"][stage]["is_completed"].get<bool>(), stage < 3) << stage;
        EXPECT_EQ(data["building_stage"][stage]["is_claimed"].get<bool>(), stage < 2) << stage;
    }
    const Json status = Json::parse(Ask("/v1/event/status").text);
    EXPECT_EQ(status["day"], 7);
    EXPECT_FALSE(status["product_id"].get<std::string>().empty());
}

TEST_F(EventAnswersTest, ClaimsMarkTheRecordOnceAndAStageAnswersItsRewards) {
    event.Enable();
    const int reward = Event()["daily_reward"][1]["common"]["reward_id"];
    EXPECT_EQ(Ask("/v1/event/reward/claim/" + std::to_string(reward)).status, 200);
    EXPECT_TRUE(Event()["daily_reward"][1]["common"]["is_collected"].get<bool>());
    EXPECT_FALSE(Event()["daily_reward"][1]["premium"]["is_collected"].get<bool>());
    EXPECT_EQ(Ask("/v1/event/reward/claim/" + std::to_string(reward)).status, 409);

    const RouteAnswer stage = Ask("/v1/event/reward/claim-stage/3");
    ASSERT_EQ(stage.status, 200);
    const Json granted = Json::parse(stage.text);
    EXPECT_FALSE(granted["reward"].empty());
    EXPECT_TRUE(granted.contains("loot_box_type"));
    EXPECT_TRUE(Event()["building_stage"][2]["is_claimed"].get<bool>());

    // Already claimed, not completed, out of range, no number.
    for (const char* path :
         {"/v1/event/reward/claim-stage/3", "/v1/event/reward/claim-stage/4",
          "/v1/event/reward/claim-stage/0", "/v1/event/reward/claim-stage/8", "/v1/event/reward/claim/999"}) {
        EXPECT_EQ(Ask(path).status, 409) << path;
    }
    EXPECT_EQ(Ask("/v1/event/reward/claim-stage/x").status, 404);

    EXPECT_EQ(Ask("/v1/event/finalise").status, 200);
    EXPECT_EQ(event.Finalised(), 1);
}

}  // namespace event_answers_tests
}  // namespace fd::localserver::test
