/*
 * Checks a debug view that keeps three logs of server requests, one for each signal it listens to:
 * queued, sent and answered. The fixture connects the view to its own signals; the tests dispatch
 * request data and read the logged items.
 */
#include <stdexcept>

#include "server/DebugServerRequestQueue.h"

#include <gtest/gtest.h>

namespace fd {
namespace debug_server_request_queue_tests {

class DebugServerRequestQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The signals are set before PostConstruct, so that the view has them when it is
        // initialised.
        view.jSignalOnAddRequestToQueue = &added;
        view.jSignalOnSendRequestToServer = &sent;
        view.jSignalOnReciveAnswerFromServer = &answered;
        view.PostConstruct();
    }

    // Declared before the view and so destroyed after it, which keeps the view's pointers to the
    // signals valid for its whole life.
    SignalOnAddRequestToQueue added;
    SignalOnSendRequestToServer sent;
    SignalOnReciveAnswerFromServer answered;
    DebugServerRequestQueue view;
};

TEST_F(DebugServerRequestQueueTest, EachSignalFillsItsOwnLogWithASnapshot) {
    auto request = std::make_shared<RequestData>();
    request->Method = RequestMethod::POST;
    request->URL = "/v1/user/building";
    // Supplies the tail of the path; the logged name joins URL, tail and verb into
    // "/v1/user/building/5 POST".
    request->UrlAdditionalParams = [] { return std::string("/5"); };
    request->Parameters = RequestParameters{{"id", "5"}, {"purchase_token", "secret-value"}};
    added.Dispatch(request);
    // Changes the same object that was already dispatched: the queued item must keep status code 0
    // while the answered one shows 200.
    request->StatusCode = 200;
    request->ServerAnswer = "{\"access_token\":\"secret-value\"}";
    answered.Dispatch(request);

    ASSERT_EQ(view.ClientQueueLog.size(), 1u);
    EXPECT_TRUE(view.ServerQueueLog.empty());
    ASSERT_EQ(view.ServerAnswersLog.size(), 1u);
    const QueueItem& queued = view.ClientQueueLog[0];
    EXPECT_EQ(queued.Name(), "/v1/user/building/5 POST");
    EXPECT_EQ(queued.Response.StatusCode, 0);
    ASSERT_TRUE(queued.Parameters.has_value());
    EXPECT_EQ(queued.Parameters->at(0).Value, "5");
    // The token's value may not appear in a logged parameter, nor in the answer's text below,
    // while the plain id stays readable.
    EXPECT_EQ(queued.Parameters->at(1).Value.find("secret"), std::string::npos);
    // Groups that the request never set are empty optionals, not empty lists.
    EXPECT_FALSE(queued.LazeParameters.has_value());
    EXPECT_FALSE(queued.Headers.has_value());
    EXPECT_EQ(view.ServerAnswersLog[0].Response.StatusCode, 200);
    EXPECT_EQ(view.ServerAnswersLog[0].Response.Message.find("secret"), std::string::npos);
}

// The exception's text stands in for the value, "gone" as "<gone>", so one failing parameter
// neither stops the dispatch nor costs the log the other value.
TEST_F(DebugServerRequestQueueTest, LazyValuesAreComputedAndAThrowingOneIsShownNotPropagated) {
    auto request = std::make_shared<RequestData>();
    request->LazyParametrs = LazyRequestParameters{
        {"a", LazyParameter<std::string>([] { return std::string("7"); })},
        {"b", LazyParameter<std::string>([]() -> std::string { throw std::runtime_error("gone"); })}};
    request->Headers = RequestHeaders{{"city-id", "2"}};
    sent.Dispatch(request);
    ASSERT_EQ(view.ServerQueueLog.size(), 1u);
    const QueueItem& item = view.ServerQueueLog[0];
    ASSERT_TRUE(item.LazeParameters.has_value());
    EXPECT_EQ(item.LazeParameters->at(0).Value, "7");
    EXPECT_EQ(item.LazeParameters->at(1).Value, "<gone>");
    ASSERT_TRUE(item.Headers.has_value());
    EXPECT_EQ(item.Headers->at(0).Key, "city-id");
}

}  // namespace debug_server_request_queue_tests
}  // namespace fd
