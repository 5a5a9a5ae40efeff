/*
 * Checks what the request queue does once a handler has judged an answer. The queue has one
 * request in process at a time: a taken answer lets the next one out, while a refusal reports one
 * error and keeps the slot busy. The same rule is followed through three ways in: a handler given
 * to the queue, an answer served from the local record, and the facade's own readers. Each test
 * starts its log capture after the setup, just before the answer under test is handled.
 */
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>

#include "ServerTestDoubles.h"
#include "analytics/notifications/LocalNotificationData.h"
#include "platform/engine/Log.h"
#include "server/LocalReuqestDataKeeper.h"
#include "vocabulary/MaintenanceData.h"

namespace fd::test {
namespace answer_handling_tests {

bool Logged(const engine::ScopedLogCapture& log, const std::string& line) {
    for (const std::string& message : log.Messages()) {
        if (message.find(line) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// What a success handler does with its answer, and what the queue must make of it.
struct OutcomeCase {
    const char* name;
    RequestCompleteDelegate handler;
    // Empty when the answer is taken.
    std::string failure;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of OutcomeCase; otherwise a failing row would be printed as raw bytes.
void PrintTo(const OutcomeCase& row, std::ostream* out) {
    *out << row.name;
}

class HandlerOutcomeTest : public ServerFixture, public ::testing::WithParamInterface<OutcomeCase> {};

// A taken answer frees the slot for the next request; a refused one (returned, or thrown by a
// faulty handler) fails its request once with the reason and keeps it in process, so the next
// request waits for the owner's decision.
TEST_P(HandlerOutcomeTest, TakenFreesTheSlotRefusedFailsAndKeepsTheRequest) {
    const OutcomeCase& row = GetParam();
    queue.SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/a?device_id=secret-id", row.handler,
        [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
    // Queued while the first request still holds the slot, so it can reach the transport only if
    // the answer is taken.
    QueueGet("/v1/next");
    engine::ScopedLogCapture log;
    transport.AnswerLast(200, "answer");

    if (row.failure.empty()) {
        EXPECT_TRUE(errors.empty());
        ASSERT_EQ(transport.calls.size(), 2u) << "the next request did not follow a taken answer";
        EXPECT_EQ(transport.Last().url, "https://game.example/v1/next");
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->ErrorMessage(), row.failure);
    // The status stays 200, because the transfer worked and only the handling failed; the code
    // alone does not tell an error handler what went wrong.
    EXPECT_EQ(errors[0]->HttpErrorCode(), 200);
    EXPECT_TRUE(queue.IsRequestInProcess());
    EXPECT_EQ(transport.calls.size(), 1u) << "a request went out over a refused one";
    EXPECT_TRUE(Logged(log, "[Server] Answer handling failed for /v1/a"));
    EXPECT_TRUE(Logged(log, ": " + row.failure));
    // The request's query carries the device id. The log names the path only, so no captured
    // message may contain that value.
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find("secret-id"), std::string::npos) << message;
    }
}

// A handler without a result counts as having taken the answer, and so does an empty one.
// EmptyFunction wraps an empty std::function, which would throw std::bad_function_call if it were
// called, so the delegate has to treat it as empty.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerOutcomeTest,
    ::testing::Values(
        OutcomeCase{"ReturnsOk", [](const std::string&) { return AnswerResult::Ok(); }, ""},
        OutcomeCase{"ReturnsNothing", [](const std::string&) {}, ""},
        OutcomeCase{"Empty", RequestCompleteDelegate(), ""},
        OutcomeCase{"EmptyFunction", std::function<void(const std::string&)>(), ""},
        OutcomeCase{"ReturnsAFailure",
                    [](const std::string&) { return AnswerResult::Failed("the answer names no city"); },
                    "the answer names no city"},
        OutcomeCase{"ThrowsByFault",
                    [](const std::string&) -> AnswerResult { throw std::runtime_error("fault in handler"); },
                    "fault in handler"},
        OutcomeCase{"ThrowsAParseErrorQuotingTheAnswer",
                    [](const std::string& answer) -> AnswerResult {
                        // The body sent by the test is no JSON from its first character, so parse
                        // throws and the return is not reached. The library's message quotes what
                        // it read; the expected reason gives only the byte position, which keeps
                        // the answer's text out of the error.
                        const nlohmann::json parsed = nlohmann::json::parse(answer);
                        return parsed.is_null() ? AnswerResult::Failed("null") : AnswerResult::Ok();
                    },
                    "answer is not valid JSON at byte 1"}),
    [](const auto& row) { return std::string(row.param.name); });

class CachedAnswerTest : public ServerFixture {};

TEST_F(CachedAnswerTest, ACachedAnswerTheHandlerRefusesFailsAsSentAndKeepsTheRequest) {
    const auto keeper = std::make_shared<LocalReuqestDataKeeper>();
    localData.AddData(keeper);
    // One exchange of etags: the client's are sent and the server's are applied to the keeper. It
    // runs once before the fetch and once after it, with the same tag e1 both times, so the stored
    // answer still counts as current.
    const auto exchange = [&] {
        communicator.LoadGameBalanceHashes(keeper->ClientEtags({"v1/game/building"}),
                                           [&](const auto& etags) { keeper->ApplyAnnouncedEtags(etags); });
        transport.AnswerLast(200, R"({"etags":{"v1/game/building":"e1"}})");
    };
    exchange();
    // Sent without handlers: an empty one takes the answer, so the record is filled and the slot
    // is free for the second exchange.
    queue.SendRequestHash(RequestMethod::GET, RequestParameters{}, "/v1/game/building", {}, {});
    transport.AnswerLast(200, "[buildings]");
    exchange();
    const std::size_t sent = transport.calls.size();

    std::string seen;
    engine::ScopedLogCapture log;
    queue.SendRequestHash(
        RequestMethod::GET, RequestParameters{}, "/v1/game/building",
        [&seen](const std::string& answer) {
            seen = answer;
            return AnswerResult::Failed("stale table");
        },
        [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });

    // The handler has already run when SendRequestHash returns, as a cached record needs no answer
    // from the transport.
    EXPECT_EQ(seen, "[buildings]");
    EXPECT_EQ(transport.calls.size(), sent) << "a current record went to the network";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->ErrorMessage(), "stale table");
    EXPECT_TRUE(queue.IsRequestInProcess());
    EXPECT_TRUE(Logged(log, "[Server] Cached answer handling failed for /v1/game/building: stale table"));
}

// The facade's readers that read an answer at once refuse one they cannot read: the caller's
// callback is not called, and the request fails with the reason and stays in process.
struct RefusalCase {
    const char* name;
    std::function<void(FacadeUnderTest&, bool& called)> call;
    const char* path;
    const char* answer;
    // Null where the reason is the JSON library's own text.
    const char* reason;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class FacadeRefusalTest : public ServerFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FacadeRefusalTest, FailsTheRequestWithoutCallingBack) {
    const RefusalCase& row = GetParam();
    bool called = false;
    row.call(communicator, called);
    engine::ScopedLogCapture log;
    transport.AnswerLast(200, row.answer);

    EXPECT_FALSE(called);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->URL(), row.path);
    // Without a fixed reason only a non-empty text is asked for. The log check below then uses the
    // error's own message, so the row does not depend on the library's wording.
    if (row.reason != nullptr) {
        EXPECT_EQ(errors[0]->ErrorMessage(), row.reason);
    } else {
        EXPECT_FALSE(errors[0]->ErrorMessage().empty());
    }
    EXPECT_TRUE(queue.IsRequestInProcess());
    EXPECT_TRUE(Logged(log, std::string("[Server] Answer handling failed for ") + row.path + ": " +
                                errors[0]->ErrorMessage()));
}

// The answers fail at different depths: the HTML text is no JSON at all, "[1]" is valid JSON of
// the wrong kind, and the object with "other" lacks the etags. "12abc" starts with digits, so a
// reader that stopped at the first letter would take it for 12.
INSTANTIATE_TEST_SUITE_P(
    Readers, FacadeRefusalTest,
    ::testing::Values(
        RefusalCase{"ServerTime",
                    [](FacadeUnderTest& c, bool& called) {
                        c.GetServerTime([&called](std::int64_t) { called = true; });
                    },
                    "/v1/user/0", "12abc", "ServerCommunicator.GetServerTime: Cannot parse server time"},
        RefusalCase{
            "LoginThatIsNoObject",
            [](FacadeUnderTest& c, bool& called) { c.Authorize([&called](const auto&) { called = true; }); },
            "/v1/auth/login", "[1]", "login answer is no JSON object"},
        RefusalCase{"EtagsMissing",
                    [](FacadeUnderTest& c, bool& called) {
                        c.LoadGameBalanceHashes({}, [&called](const auto&) { called = true; });
                    },
                    "/v1/game/cache", R"({"other":1})", nullptr},
        RefusalCase{"MaintenanceNoticeNotJson",
                    [](FacadeUnderTest& c, bool& called) {
                        c.GetMaintenanceData([&called](const MaintenanceData&) { called = true; });
                    },
                    "/v1/notification/reward", "<html>", "answer is not valid JSON at byte 1"},
        RefusalCase{"NotificationPlanOfTheWrongShape",
                    [](FacadeUnderTest& c, bool& called) {
                        c.GetLocalNotificationsConfig(
                            [&called](const std::vector<LocalNotificationData>&) { called = true; });
                    },
                    "/v1/notification", R"({"type":3})", nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace answer_handling_tests
}  // namespace fd::test
