/*
 * Checks ServerCommunicator from two sides: the value reader through a table of responses, and
 * requests through a fixture whose transport records calls and lets the test supply the answer. A
 * test makes a request, answers it with AnswerLast, then looks at what its own callback did, at
 * errors or at the queue. A request stays pending until it is answered, so the order of these
 * steps matters.
 */
#include "ServerTestDoubles.h"

namespace fd::test {
namespace server_communicator_tests {

struct ValueCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    const char* response;
    const char* key;
    // A found value is compared as text: 12 gives "12" and true gives "true". std::nullopt is
    // expected for a missing key, an array at the top, unparsable text and an empty response.
    std::optional<std::string> expected;
};

class GetResponseValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(GetResponseValueTest, ReadsOneFlatObject) {
    EXPECT_EQ(ServerCommunicator::GetResponseValue(GetParam().response, GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetResponseValueTest,
                         ::testing::Values(ValueCase{"Text", R"({"access_token":"abc"})", "access_token",
                                                     std::string("abc")},
                                           ValueCase{"Number", R"({"count":12})", "count", std::string("12")},
                                           ValueCase{"Boolean", R"({"ok":true})", "ok", std::string("true")},
                                           ValueCase{"MissingKey", R"({"a":1})", "b", std::nullopt},
                                           ValueCase{"Array", R"([{"a":1}])", "a", std::nullopt},
                                           ValueCase{"NotJson", "plain text", "a", std::nullopt},
                                           ValueCase{"Empty", "", "a", std::nullopt}),
                         [](const auto& row) { return std::string(row.param.name); });

class ServerCommunicatorTest : public ServerFixture {};

TEST_F(ServerCommunicatorTest, ServerTimeParsesTheAnswerAndFailsOnAnythingElse) {
    std::vector<std::int64_t> times;
    communicator.GetServerTime([&times](std::int64_t time) { times.push_back(time); });
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/user/0");
    transport.AnswerLast(200, "1700000123");
    communicator.GetServerTime([&times](std::int64_t time) { times.push_back(time); });
    ASSERT_TRUE(errors.empty());
    // The leading 12 must not pass as a time: the whole answer has to be a number, so times keeps
    // its single entry and errors gains one.
    transport.AnswerLast(200, "12abc");
    EXPECT_EQ(times, (std::vector<std::int64_t>{1700000123}));
    ASSERT_EQ(errors.size(), 1u) << "an unreadable time fails its request instead of vanishing";
    EXPECT_EQ(errors[0]->URL(), "/v1/user/0");
}

TEST_F(ServerCommunicatorTest, FailedRequestReachesErrorReceivedNotTheCallback) {
    bool called = false;
    communicator.GetServerTime([&called](std::int64_t) { called = true; });
    transport.AnswerLast(503, "");
    EXPECT_FALSE(called);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->URL(), "/v1/user/0");
}

TEST_F(ServerCommunicatorTest, TokenSetByLoginIsCarriedByLaterRequests) {
    communicator.AccessToken("tok123");
    communicator.GetServerTime({});
    EXPECT_EQ(transport.HeaderOf(0, "access-token"), "tok123");
}

TEST_F(ServerCommunicatorTest, ClearQueueDropsQueuedAndInFlightRequests) {
    communicator.GetServerTime({});
    communicator.GetServerTime({});
    communicator.ClearQueue();
    EXPECT_FALSE(queue.IsRequestInProcess());
    EXPECT_EQ(queue.QueuedCount(), 0u);
    // A late answer to the dropped request must not start the second one, so the transport still
    // counts one call.
    transport.AnswerLast(200, "1");
    EXPECT_EQ(transport.calls.size(), 1u);
}

TEST(ServerCommunicatorErrorTest, OnRequestErrorWithoutListenersDoesNothing) {
    ServerCommunicator communicator;
    communicator.OnRequestError(nullptr);
    EXPECT_EQ(ServerCommunicator::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace server_communicator_tests
}  // namespace fd::test
