#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/rx/MainThreadDispatcher.h"
#include "platform/vendor/StandInVendorServices.h"

#include <gtest/gtest.h>

namespace fd::vendor {
namespace stand_in_vendor_services_tests {

class StandInVendorServicesTest : public ::testing::Test {
protected:
    // Outlives the services under test, which are locals of the test bodies and are gone before
    // the fixture's members.
    rx::MainThreadDispatcher dispatcher;
};

TEST_F(StandInVendorServicesTest, DependencyCheckCompletesAtTheNextDrainWithTheStatusItWasTold) {
    StandInFirebaseApp app(dispatcher);
    std::vector<DependencyStatus> results;
    app.CheckAndFixDependencies([&results](DependencyStatus status) { results.push_back(status); });
    // Changed between the two requests and before any drain. The first still answers Available, so
    // the status is taken when the check is requested and not when it is delivered.
    app.SetStatus(DependencyStatus::UnavailableMissingPermission);
    app.CheckAndFixDependencies([&results](DependencyStatus status) { results.push_back(status); });
    EXPECT_TRUE(results.empty()) << "completed inside the call";

    dispatcher.Drain();
    EXPECT_EQ(results, (std::vector<DependencyStatus>{DependencyStatus::Available,
                                                      DependencyStatus::UnavailableMissingPermission}));
    EXPECT_EQ(app.CheckCount(), 2);
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableMissingPermission),
              "UnavailableMissingPermission");
}

TEST_F(StandInVendorServicesTest, ConsentKeepsTheLastStateOfEachSwitchAndFailingAnswersNoInstanceId) {
    StandInAnalyticsConsent consent(dispatcher);
    EXPECT_EQ(consent.Consent(ConsentType::AdStorage), std::nullopt);
    consent.SetConsent({{ConsentType::AdStorage, ConsentStatus::Granted},
                        {ConsentType::AdUserData, ConsentStatus::Granted}});
    // Names one switch only. AdStorage goes from Granted to Denied while AdUserData, absent here,
    // keeps its Granted, so a call merges into the stored states instead of replacing them.
    consent.SetConsent({{ConsentType::AdStorage, ConsentStatus::Denied}});
    EXPECT_EQ(consent.Consent(ConsentType::AdStorage), ConsentStatus::Denied);
    EXPECT_EQ(consent.Consent(ConsentType::AdUserData), ConsentStatus::Granted);
    EXPECT_EQ(consent.ConsentCalls(), 2);

    std::vector<std::string> ids;
    consent.SetInstanceId("id-7");
    consent.GetAnalyticsInstanceId([&ids](const std::string& id) { ids.push_back(id); });
    // The first request is already queued, and it still delivers id-7 although the drain comes
    // after the switch to failing.
    consent.SetFailing(true);
    consent.GetAnalyticsInstanceId([&ids](const std::string& id) { ids.push_back(id); });
    dispatcher.Drain();
    EXPECT_EQ(ids, (std::vector<std::string>{"id-7", ""}));
}

TEST_F(StandInVendorServicesTest, TokenFromAnotherThreadReachesTheHandlerOnlyWhenTheMainThreadDrains) {
    StandInPushMessaging messaging(dispatcher);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> tokens;
    std::vector<bool> onMainThread;
    messaging.SetHandlers(
        [&](const std::string& token) {
            // Needs no lock: the handler runs inside Drain, on the thread that also reads these
            // vectors.
            tokens.push_back(token);
            onMainThread.push_back(std::this_thread::get_id() == mainThread);
        },
        {});
    std::thread producer([&messaging] { messaging.DeliverToken("token-1"); });
    // Joining first means the token has surely been handed over, so the empty list below shows
    // that it is waiting in the dispatcher and not that the thread has yet to run.
    producer.join();
    EXPECT_TRUE(tokens.empty());

    dispatcher.Drain();
    EXPECT_EQ(tokens, std::vector<std::string>{"token-1"});
    EXPECT_EQ(onMainThread, std::vector<bool>{true});
}

TEST_F(StandInVendorServicesTest, FailingMessagingDeliversNoTokenAndAGoneServiceDropsQueuedOnes) {
    std::vector<std::string> tokens;
    {
        // The inner scope ends the service's life before the drain, while the dispatcher and
        // `tokens` live on.
        StandInPushMessaging messaging(dispatcher);
        messaging.SetHandlers([&tokens](const std::string& token) { tokens.push_back(token); }, {});
        messaging.SetFailing(true);
        messaging.DeliverToken("dropped");
        messaging.SetFailing(false);
        // Accepted, since failing is off again, but its service is gone by the time of the drain.
        // The queued delivery must notice that and not call into a destroyed object.
        messaging.DeliverToken("queued-then-gone");
    }
    dispatcher.Drain();
    EXPECT_TRUE(tokens.empty());
}

TEST_F(StandInVendorServicesTest, MessagesKeepTheirSenderAndData) {
    StandInPushMessaging messaging(dispatcher);
    std::vector<PushMessage> messages;
    // The token handler is left empty; a test sets just the handler it needs.
    messaging.SetHandlers({}, [&messages](const PushMessage& message) { messages.push_back(message); });
    messaging.DeliverMessage({"sender", {{"a", "1"}}});
    dispatcher.Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "sender");
    EXPECT_EQ(messages[0].data.at("a"), "1");
}

TEST_F(StandInVendorServicesTest, SignInAnswersTheResultItWasToldWithoutAnIdOnFailure) {
    StandInPlayGamesPlatform platform(dispatcher);
    std::vector<std::pair<SignInStatus, std::string>> results;
    // Shared by both requests, so the order of `results` is the order in which the answers were
    // delivered.
    const auto record = [&results](SignInStatus status, const std::string& id) {
        results.emplace_back(status, id);
    };
    platform.Authenticate(record);
    // Comes after the first request, which keeps the default success, and gives an id that a
    // cancelled sign-in must not pass on.
    platform.SetResult(SignInStatus::Canceled, "ignored");
    platform.Authenticate(record);
    EXPECT_TRUE(results.empty());
    dispatcher.Drain();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], std::make_pair(SignInStatus::Success, std::string("stand-in-player")));
    EXPECT_EQ(results[1], std::make_pair(SignInStatus::Canceled, std::string()));
    // Counts attempts, so the cancelled one is included.
    EXPECT_EQ(platform.SignInCount(), 2);
}

TEST_F(StandInVendorServicesTest, RecordersDropWhatTheyAreGivenWhileFailing) {
    RecordingCrashReporter crash;
    crash.SetUserId("42");
    crash.SetCustomKey("id", "42");
    crash.SetFailing(true);
    crash.SetUserId("lost");
    crash.SetCustomKey("lost", "x");
    EXPECT_EQ(crash.UserIds(), std::vector<std::string>{"42"});
    // Exactly one key is left: the one set while failing was dropped and did not disturb the
    // earlier one.
    ASSERT_EQ(crash.CustomKeys().size(), 1u);

    RecordingDataCollection collection;
    collection.StartDataCollection();
    collection.SetFailing(true);
    collection.StartDataCollection();
    // Two starts were asked for, but the one made while failing is not counted.
    EXPECT_EQ(collection.StartCount(), 1);
}

}  // namespace stand_in_vendor_services_tests
}  // namespace fd::vendor
