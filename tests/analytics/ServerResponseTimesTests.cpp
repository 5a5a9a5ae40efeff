#include "analytics/QueltAnalytics.h"
#include "analytics/ServerResponseAnalytic.h"
#include "server/ServerTestDoubles.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace server_response_times_tests {

// The facade fed by the real request queue: each answer's measured time reaches the statistics.
class ServerResponseTimesTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        facade.jServerRequest = &queue;
        facade.PostConstruct();
    }

    // One request answered `milliseconds` after it was sent.
    void AnswerAfter(double milliseconds) {
        QueueGet("/v1/game/ping");
        environment.monotonic += milliseconds;
        transport.AnswerLast(200, "{}");
    }

    QueltAnalytics facade;
};

TEST_F(ServerResponseTimesTest, AnswersOfTheQueueFeedTheStatisticsInMilliseconds) {
    for (double milliseconds : {120.0, 80.0, 100.0}) {
        AnswerAfter(milliseconds);
    }
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FLOAT_EQ(facade.GetServerResponseTime().Response_time_median, 100.0f);
}

TEST_F(ServerResponseTimesTest, FailedAnswersCountToo) {
    QueueGet("/v1/game/ping");
    environment.monotonic += 300.0;
    transport.AnswerLast(500, "{\"error\": 1}");
    EXPECT_FLOAT_EQ(facade.GetServerResponseTime().Response_time_median, 300.0f);
}

}  // namespace server_response_times_tests
}  // namespace fd::test
