/*
 * Feeds errors and answers to a NetworkErrorHandlerCommand and checks which popup, resend, reload
 * or analytics report comes out. The fixture assigns its doubles straight to the handler's fields,
 * so no binder takes part, and most tests call OnErrorReceived and OnResponseReceived directly.
 * Time moves when a test ticks the manual frame hooks, which lets the delay of a silent resend be
 * counted in frames. Popups are recorded together with their close callbacks, so a test presses a
 * button or closes a popup by calling the stored function. The last test goes through Execute
 * instead and reaches the handler by the queue's signal and the communicator.
 */
#include <memory>
#include <string>
#include <vector>

#include "analytics/CustomEventData.h"
#include "analytics/ServerResponseAnalytic.h"
#include "analytics/UserProfileEventData.h"
#include "app/StartupTestDoubles.h"
#include "app/loader/NetworkErrorHandlerCommand.h"
#include "app/loader/SignalOnRequestError.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "platform/engine/FrameTime.h"
#include "server/ErrorData.h"
#include "support/QueltAnalyticsStub.h"
#include "ui/popups/BasePopupSettings.h"
#include "ui/popups/GameOverPopupSettings.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/RequestData.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace network_error_handler_tests {

// Both vectors grow by one in the same call, so an index names the same report in each. The error
// object is dropped, so the tests can judge a report by its source and message alone.
class RecordingErrorAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void SendRequestError(const std::string& source, const std::shared_ptr<IErrorData>&,
                          const std::string& msg) override {
        sources.push_back(source);
        messages.push_back(msg);
    }
    std::vector<std::string> sources;
    std::vector<std::string> messages;
};

// Reports that no popup is active however many have been shown, so an earlier popup can't hold
// back a later one in these tests.
class ShownPopups final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    // Neither shows nor closes anything: shown[i] and onClosed[i] belong to the same call, and the
    // callback waits until a test runs it. It may be empty, so a test checks it before calling.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        shown.push_back(std::move(settings));
        onClosed.push_back(std::move(onResult));
    }
    template <typename T>
    T* Last() const {
        // Gives null both when nothing was shown and when the latest popup is of another type. The
        // pointer is borrowed from the shared pointer in shown, so it stays good while later
        // popups are added.
        return shown.empty() ? nullptr : dynamic_cast<T*>(shown.back().get());
    }
    std::vector<std::shared_ptr<PopupSettings>> shown;
    std::vector<ResultCallback> onClosed;
};

class NetworkErrorHandlerTest : public ::testing::Test {
protected:
    // The handler gets raw addresses of fixture members, and this must happen before the first
    // call on it, since no injection step fills these fields.
    void SetUp() override {
        handler->jServerRequest = &queue;
        handler->jServerCommunicator = &communicator;
        handler->jSignalReloadApplication = &reload;
        handler->jSignalOnRequestError = &requestError;
        handler->jQueltAnalytics = &analytics;
        handler->jPopupManager = &popups;
        handler->jNetworkSettings = &network;
        handler->jLocalizationHolder = &localization;  // holding no language: the keys stand
        handler->jFrameHooks = &frames;
        // The limit is in seconds while Answer takes milliseconds: an answer of 900 counts as 0.9
        // against this 0.6, and one of 600 meets it exactly.
        network._poorConnectionAverageMaxLatency = 0.6f;
        signalled = requestError.AddListener([this](const std::shared_ptr<IErrorData>&) { ++errorSignals; });
    }

    // Leaves the error's Request unset, so tests built on this helper count resends. The test that
    // checks which request goes out again builds its errors by hand and sets it.
    static std::shared_ptr<IErrorData> Error(int code, RequestMethod method = RequestMethod::GET,
                                             std::string response = "") {
        RequestData request;
        request.URL = "/v1/user";
        request.Method = method;
        request.RawAnswer = std::move(response);
        return std::make_shared<ErrorData>(code, "failed", request);
    }
    // An answer with status 200; a test that needs another status changes it afterwards. With
    // ignore set, the answer takes no part in the poor-connection check, however slow it is.
    static std::shared_ptr<RequestData> Answer(float milliseconds, bool ignore = false) {
        auto request = std::make_shared<RequestData>();
        request->URL = "/v1/a";
        request->StatusCode = 200;
        request->Duration = milliseconds;
        request->IgnoreCheckingPoorConnection = ignore;
        return request;
    }
    // Ticks frames of 0.1 s until the queue has resent `count` requests in all, at most 1000.
    void TickUntilResent(int count) {
        // The count is the running total since the fixture was made, not a number of further
        // resends. Hitting the cap, 1000 frames or about 100 s of game time, ends the loop without
        // a failure, so the caller has to check the total itself.
        for (int frame = 0; frame < 1000 && queue.resends < count; ++frame) {
            frames.Tick(0.1f);
        }
    }
    // Falls back to a marker text when the last popup is missing or of another type, so a
    // comparison fails with a readable message instead of reading through a null pointer.
    std::string LastTitle() const {
        const auto* settings = popups.Last<NetworkErrorPopupSettings>();
        return settings ? settings->Title : "<no network error popup>";
    }
    std::string LastMessage() const {
        const auto* settings = popups.Last<NetworkErrorPopupSettings>();
        return settings ? settings->Message : "<no network error popup>";
    }

    FakeServerRequest queue;
    StartupCommunicator communicator;
    SignalReloadApplication reload;
    SignalOnRequestError requestError;
    RecordingErrorAnalytics analytics;
    ShownPopups popups;
    NetworkSettings network;
    LocalizationHolder localization;
    engine::ManualFrameHooks frames;
    // Declared after the doubles it points to, so the fixture lets go of it before they are
    // destroyed. It is shared so that a test can drop it while callbacks or listeners are still
    // around.
    std::shared_ptr<NetworkErrorHandlerCommand> handler = std::make_shared<NetworkErrorHandlerCommand>();
    signals::ScopedConnection signalled;
    // Counts dispatches of requestError. It separates failures that are announced from those
    // resent silently, which leave it unchanged.
    int errorSignals = 0;
};

// One row is one failure and the reaction expected of it. Rows with the same code show what else
// decides: 401 depends on loggedIn, and 403 on the response text.
struct ReactionCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the rows and
    // hold letters and digits.
    const char* name;
    int code;
    RequestMethod method;
    const char* response;
    // True gives the communicator a token before the error arrives, which turns a 401 from a plain
    // server error into a second login.
    bool loggedIn;
    const char* title;    // of the network error popup; null for another popup
    const char* message;  // its message term
};

class ReactionTest : public NetworkErrorHandlerTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, EachStatusGetsItsPopup) {
    if (GetParam().loggedIn) {
        communicator.token = "tok";
    }
    // Each row runs on a fresh fixture with this as its first error, so no earlier resend or
    // answer influences the reaction.
    handler->OnErrorReceived(Error(GetParam().code, GetParam().method, GetParam().response));
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(errorSignals, 1);
    EXPECT_EQ(analytics.sources, (std::vector<std::string>{"Network Error"}));
    // For these rows it is enough that the popup is not the network error one;
    // OwnPopupsForSecondLoginAndGameOver checks the exact types.
    if (GetParam().title == nullptr) {
        EXPECT_EQ(popups.Last<NetworkErrorPopupSettings>(), nullptr);
        // Must leave here: comparing a std::string with a null character pointer, as the checks
        // below would, is undefined behaviour.
        return;
    }
    EXPECT_EQ(LastTitle(), GetParam().title);
    EXPECT_EQ(LastMessage(), GetParam().message);
}

// Before the text system is ready a title key shows as itself.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReactionTest,
    ::testing::Values(
        ReactionCase{"PostWith302", 302, RequestMethod::POST, "", false,
                     "NOCONNECTIONPOPUP_LABEL_NO_CONNECTION",
                     "Localization/NOCONNECTIONPOPUP_MSG_NO_CONNECTION"},
        ReactionCase{"NoAnswer", 0, RequestMethod::GET, "", false, "NOCONNECTIONPOPUP_LABEL_NO_CONNECTION",
                     "Localization/NOCONNECTIONPOPUP_MSG_NO_CONNECTION"},
        ReactionCase{"TimedOut", -1001, RequestMethod::GET, "", false, "POORCONNECTION_LABEL_ERROR",
                     "Localization/POORCONNECTION_MSG_RESTART_GAME"},
        ReactionCase{"SecondLogin", 401, RequestMethod::GET, "", true, nullptr, nullptr},
        ReactionCase{"UnauthorisedBeforeLogin", 401, RequestMethod::GET, "", false,
                     "ERRORRESTARTPOPUP_LABEL_ERROR 401", "Localization/SERVERERROR_TEXT_POPUP"},
        ReactionCase{"TokenInvalidWinsOverBan", 403, RequestMethod::GET,
                     "Token invalid. You have been blocked on the server", false,
                     "ERRORRESTARTPOPUP_LABEL_ERROR 403", "Localization/SERVERERROR_TEXT_POPUP"},
        // The popup has no texts of its own and shows its generic message.
        ReactionCase{"OtherForbidden", 403, RequestMethod::GET, "nope", false, "", ""},
        ReactionCase{"Billing", 613, RequestMethod::POST, "", false, "BILLINGERRORPOPUP_LABEL_BILLING_ERROR",
                     "Localization/BILLINGERRORPOPUP_MSG_BILLING_ERROR"},
        ReactionCase{"GameOver", 701, RequestMethod::GET, "", false, nullptr, nullptr},
        ReactionCase{"ServerError", 500, RequestMethod::GET, "", false, "ERRORRESTARTPOPUP_LABEL_ERROR 500",
                     "Localization/SERVERERROR_TEXT_POPUP"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NetworkErrorHandlerTest, OwnPopupsForSecondLoginAndGameOver) {
    int reloads = 0;
    auto connection = reload.AddListener([&reloads] { ++reloads; });
    // Without the token the 401 would bring up the network error popup, and the cast to the
    // dual-connection settings would give null.
    communicator.token = "tok";
    handler->OnErrorReceived(Error(401));
    handler->OnErrorReceived(Error(701));
    ASSERT_EQ(popups.shown.size(), 2u);
    EXPECT_NE(dynamic_cast<DualConnectionPopupSettings*>(popups.shown[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<GameOverPopupSettings*>(popups.shown[1].get()), nullptr);

    // The failed request holds the queue, so closing the dual-connection popup reloads the game.
    ASSERT_TRUE(popups.onClosed[0]) << "the dual-connection popup closes without reloading";
    popups.onClosed[0]();
    EXPECT_EQ(reloads, 1);
    // The stored callback outlives the handler. The reload signal and its listener still exist, so
    // a reload from the second call would be counted; the total staying at 1 shows that the
    // callback does nothing once the handler is gone.
    handler.reset();
    popups.onClosed[0]();
    EXPECT_EQ(reloads, 1) << "a handler gone with its context reloaded nothing";
}

TEST_F(NetworkErrorHandlerTest, PopupButtonsResendOrReload) {
    int reloads = 0;
    auto connection = reload.AddListener([&reloads] { ++reloads; });
    handler->OnErrorReceived(Error(500));
    auto* settings = popups.Last<NetworkErrorPopupSettings>();
    ASSERT_NE(settings, nullptr);
    // Resends in the same call, with no frame ticked, unlike the silent resend, which waits for
    // its delay.
    settings->ResendAction();
    EXPECT_EQ(queue.resends, 1);
    settings->ReloadAction();
    EXPECT_EQ(reloads, 1);
}

TEST_F(NetworkErrorHandlerTest, FailedGetWith302IsResentSilentlyABoundedNumberOfTimesWithGrowingDelays) {
    std::vector<int> framesBeforeResend;
    int frame = 0;
    // Uses up the whole allowance, one failure and one resend per round. No answer is reported in
    // between, as a good one would start the count again.
    for (int attempt = 0; attempt < NetworkErrorHandlerCommand::kMaxSilentResends; ++attempt) {
        handler->OnErrorReceived(Error(302));
        const int before = queue.resends;
        int waited = 0;
        // Waits for this round's resend by comparing with the total taken just before. The frames
        // waited, at 0.1 s each, are the measured delay.
        while (queue.resends == before && waited < 1000) {
            frames.Tick(0.1f);
            ++waited;
            ++frame;
        }
        ASSERT_LT(waited, 1000) << "resend " << attempt << " never happened";
        framesBeforeResend.push_back(waited);
    }
    EXPECT_TRUE(popups.shown.empty());
    // A silent resend is silent towards listeners too: neither the popup nor the error signal
    // appears while the allowance lasts.
    EXPECT_EQ(errorSignals, 0);
    // Reads the first three delays, so kMaxSilentResends has to be at least 3 for these indexes to
    // exist.
    EXPECT_LT(framesBeforeResend[0], framesBeforeResend[1]);
    EXPECT_LT(framesBeforeResend[1], framesBeforeResend[2]);

    // One failure more than the allowance: now the popup and the error signal come, the same
    // reaction a POST with 302 gets at once.
    handler->OnErrorReceived(Error(302));
    EXPECT_EQ(LastTitle(), "NOCONNECTIONPOPUP_LABEL_NO_CONNECTION") << "resends must stop and show the popup";
    EXPECT_EQ(errorSignals, 1);

    // An answer that came resets the count.
    handler->OnResponseReceived(Answer(10.0f));
    // The popup count stays at the one shown before the reset, which proves that this 302 was
    // taken silently again.
    handler->OnErrorReceived(Error(302));
    EXPECT_EQ(popups.shown.size(), 1u);
}

// Each resend names the request whose failure it answers: by the time it runs, another request
// (a login) may hold the queue, and that one must not go out again.
TEST_F(NetworkErrorHandlerTest, SilentAndPopupResendsSendTheFailedRequestItself) {
    auto failedGet = std::make_shared<RequestData>();
    failedGet->URL = "/v1/auth/web-urls";
    failedGet->Method = RequestMethod::GET;
    auto redirected = std::make_shared<ErrorData>(302, "HTTP 302", *failedGet);
    // Ties the error to the shared request object. The checks on queue.resent compare shared
    // pointers, so an equal copy of the request would not pass.
    redirected->Request(failedGet);
    handler->OnErrorReceived(redirected);
    EXPECT_TRUE(queue.resent.empty()) << "the silent resend waits its delay";
    TickUntilResent(1);
    ASSERT_EQ(queue.resent.size(), 1u);
    EXPECT_EQ(queue.resent[0], failedGet);

    auto failedPost = std::make_shared<RequestData>();
    failedPost->URL = "/v1/user/building/buy";
    failedPost->Method = RequestMethod::POST;
    auto refused = std::make_shared<ErrorData>(500, "HTTP 500", *failedPost);
    refused->Request(failedPost);
    handler->OnErrorReceived(refused);
    auto* settings = popups.Last<NetworkErrorPopupSettings>();
    ASSERT_NE(settings, nullptr);
    // The popup button takes the same care as the silent path: the POST goes out, although the GET
    // was the last request resent.
    settings->ResendAction();
    ASSERT_EQ(queue.resent.size(), 2u);
    EXPECT_EQ(queue.resent[1], failedPost);
}

// Answered with 302 again and again, the silent resends still end: a redirect is no answer that
// starts a new run of them.
TEST_F(NetworkErrorHandlerTest, RedirectAnswersDoNotRestartTheSilentResends) {
    // Runs one round more than the allowance. With a limit of 3, rounds 0 to 2 each reach their
    // resend, while round 3 asks for a fourth, ticks all 1000 frames in vain and leaves the total
    // at 3.
    for (int attempt = 0; attempt <= NetworkErrorHandlerCommand::kMaxSilentResends; ++attempt) {
        // The short duration and the small number of answers keep the poor-connection check out of
        // this test; the status is then changed to 302.
        auto answer = Answer(10.0f);
        answer->StatusCode = 302;
        handler->OnResponseReceived(answer);
        handler->OnErrorReceived(Error(302));
        TickUntilResent(attempt + 1);
    }
    EXPECT_EQ(queue.resends, NetworkErrorHandlerCommand::kMaxSilentResends);
    EXPECT_EQ(LastTitle(), "NOCONNECTIONPOPUP_LABEL_NO_CONNECTION");
}

TEST_F(NetworkErrorHandlerTest, TenSlowAnswersDeclareAPoorConnection) {
    for (int i = 1; i <= 9; ++i) {
        handler->OnResponseReceived(Answer(900.0f));
    }
    EXPECT_TRUE(popups.shown.empty()) << "nine answers are not enough";
    // Slow but exempt: were it kept, it would be the tenth answer and the popup would come one
    // call too early.
    handler->OnResponseReceived(Answer(900.0f, true));
    EXPECT_EQ(handler->KeptAnswers(), 9u) << "an answer exempt from the check is not kept";
    handler->OnResponseReceived(Answer(900.0f));
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(LastTitle(), "POORCONNECTION_LABEL_ERROR");
    // With no resend action set, this popup offers no way to send again; the queue is cleared as
    // well, once.
    EXPECT_EQ(popups.Last<NetworkErrorPopupSettings>()->ResendAction, nullptr);
    EXPECT_EQ(queue.clearedQueues, 1);
    EXPECT_EQ(analytics.sources, (std::vector<std::string>{"Poor Connection Error"}));
    // The report gives the average in seconds, so 900 ms reads as 0.9 beside the limit of 0.6.
    EXPECT_EQ(analytics.messages[0], "averageRequestDuration 0.9 >= PoorConnectionAverageMaxLatency 0.6");
}

TEST_F(NetworkErrorHandlerTest, MedianIsTheUpperMiddleOfTheLastTenAndEqualCountsAsPoor) {
    for (int i = 1; i <= 15; ++i) {
        // Answers 1 to 5 take 5000 ms, and 6 to 15 take 100, 200 and so on up to 1000. Ten are
        // kept, so the slow five have dropped out by the end and 100 to 1000 remain.
        handler->OnResponseReceived(Answer(static_cast<float>(i <= 5 ? 5000 : (i - 5) * 100)));
    }
    EXPECT_EQ(handler->KeptAnswers(), 10u);
    // Of the ten kept, the middle two are 500 and 600; the upper one gives 0.6 s. The lower would
    // give 0.5 and their mean 0.55, both under the limit, so this value also decides the next
    // check.
    EXPECT_FLOAT_EQ(handler->GetAverageRequestsDuration(), 0.6f);
    EXPECT_TRUE(handler->IsPoorConnection());
}

TEST_F(NetworkErrorHandlerTest, ExecuteListensToTheQueueAndTheFacade) {
    handler->Execute();
    handler.reset();  // the listeners keep it
    for (int i = 0; i < 10; ++i) {
        // Goes through the queue's own signal. The test holds no reference to the handler any
        // more, so the popup shows both that Execute connected it and that it is still alive.
        queue.received.Dispatch(Answer(900.0f));
    }
    EXPECT_EQ(popups.shown.size(), 1u);
    communicator.OnRequestError(Error(500));
    EXPECT_EQ(popups.shown.size(), 2u);
}

}  // namespace network_error_handler_tests
}  // namespace fd::test
