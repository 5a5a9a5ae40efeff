/*
 * Checks the two daily bonus calls, loading the calendar and collecting a day, against a recording
 * transport. Both run their callback even when the answer holds nothing to use, with a JSON null
 * or an empty optional. The received values are gathered in vectors, so the tests also see how
 * often a callback ran.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/ServerTestDoubles.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace daily_bonus_endpoint_tests {

class DailyBonusEndpointTest : public ServerFixture {};

TEST_F(DailyBonusEndpointTest, TheCalendarIsHandedOnAsItsDaysMemberAndAnEmptyAnswerAsNull) {
    std::vector<QuestJson> received;
    communicator.LoadDailyBonusBalanceData(
        [&received](QuestJson json) { received.push_back(std::move(json)); });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/game/daily-bonus");
    // The answer is a bare list; the callback gets it wrapped in an object under "days", hence the
    // lookup ["days"][0]["day"] below.
    transport.AnswerLast(200, R"([{"day": 1, "award-actions": []}])");
    DeliverConversions();
    ASSERT_EQ(received.size(), 1u);
    ASSERT_NE(received[0], nullptr);
    EXPECT_EQ((*received[0])["days"][0]["day"], 1);

    communicator.LoadDailyBonusBalanceData(
        [&received](QuestJson json) { received.push_back(std::move(json)); });
    transport.AnswerLast(200, "");
    DeliverConversions();
    ASSERT_EQ(received.size(), 2u);
    // An empty body gives a pointer to a JSON null and not a null pointer, so a receiver has to
    // ask is_null().
    EXPECT_TRUE(received[1]->is_null());
}

TEST_F(DailyBonusEndpointTest, ACollectionIsAPutOfItsDayAndAnAnswerWithoutAListHandsOnNone) {
    std::vector<AwardActionList> received;
    communicator.CollectDailyBonus(
        3, [&received](AwardActionList awards) { received.push_back(std::move(awards)); });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "PUT");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/quest/daily-bonus/3");
    // The day travels twice, as the end of the path and as a field of the body.
    EXPECT_NE(transport.Last().body.find("day=3"), std::string::npos) << transport.Last().body;
    // An answer that is no list hands on none (the collection logs it and gives its button back);
    // the awards of a list are read in the whole-game test.
    transport.AnswerLast(200, "null");
    DeliverConversions();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].has_value());
}

}  // namespace daily_bonus_endpoint_tests
}  // namespace fd::test
