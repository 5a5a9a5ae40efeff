/*
 * Runs the startup commands for the agreement, data consent, Firebase and restorable purchases
 * against test doubles, and checks what they store, log and pass on. Some tests inject and execute
 * a command directly to look at its state; others bind it in a sequence with a probe to see when
 * the next step starts. Nothing asynchronous moves by itself: a test answers the popup, calls a
 * recorded callback or drains the dispatcher. The preferences are global, so the shared fixture
 * clears them around its tests.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StartupTestDoubles.h"
#include "analytics/AnalyticsConsent.h"
#include "app/startup/CheckRestorePurchacesCommand.h"
#include "app/startup/DataCollectionCommand.h"
#include "app/startup/InitializeFirebaseCommand.h"
#include "app/startup/ShowAgreementPopupCommand.h"
#include "contracts/app/startup/SignalGameInitialized.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/signals/Signal.h"
#include "platform/vendor/StandInVendorServices.h"
#include "ui/popups/RestorePurchaseList.h"
#include "ui/popups/StartupPopupSettings.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace consent_and_messaging_tests {

// Matches a part of a captured message, so a test need not know what surrounds the text. It
// returns false when nothing was captured, which is why it also serves to check that a text is
// absent.
bool HasLine(const engine::ScopedLogCapture& log, const std::string& part) {
    for (const std::string& line : log.Messages()) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class StartupPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        // The channels are opened before a command runs; a check that some text was not logged
        // would mean little with logging switched off.
        Logging::ActiveChannels(LoggingChannel::All);
    }
    void TearDown() override {
        Logging::ActiveChannels(LoggingChannel::None);
        engine::PlayerPrefs::DeleteAll();
    }
    // As a member, the capture begins before SetUp and lasts until after TearDown, so it covers
    // the whole test body.
    engine::ScopedLogCapture log;
};

// --- Agreement ---

class ShowAgreementPopupCommandTest : public StartupPrefsTest {
protected:
    // Injection has to come before Execute, which uses the injected services. The binder is gone
    // when this returns, while the popups and the signal live on in the fixture. The command is
    // handed back so that a test can answer the popup later and watch the command's state change.
    std::shared_ptr<ShowAgreementPopupCommand> Run() {
        auto command = std::make_shared<ShowAgreementPopupCommand>();
        ioc::InjectionBinder binder;
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<SignalGameInitialized>().ToValue(initialized);
        binder.InjectInto(*command);
        command->Execute();
        return command;
    }

    AnsweringPopupManager popups;
    SignalGameInitialized initialized;
};

TEST_F(ShowAgreementPopupCommandTest, FirstStartHoldsTheChainUntilThePlayerAccepts) {
    std::vector<std::string> order;
    // The listener looks at the popup list at the moment of the dispatch, so the recorded text
    // tells which of the two came first.
    const auto connection = initialized.AddListener([&] {
        order.push_back(popups.shown.empty() ? "initialized before popup" : "initialized after popup");
    });
    const auto command = Run();
    // Comparing with a list of one entry also proves that the signal was dispatched exactly once.
    EXPECT_EQ(order, std::vector<std::string>{"initialized before popup"});
    ASSERT_NE(popups.Last<AgreementPopupSettings>(), nullptr);
    EXPECT_TRUE(command->IsRetained());

    popups.Answer(0, PopupResult::Cancel);
    popups.Answer(0, PopupResult::Hide);
    EXPECT_FALSE(command->IsFinished()) << "only Ok lets the chain go on";
    // The flag must stay absent after Cancel and Hide: a stored 1 would let the next start pass
    // without asking.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ShowAgreementPopupCommand::UserAgreementFlagKey));

    popups.Answer(0, PopupResult::Ok);
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ShowAgreementPopupCommand::UserAgreementFlagKey), 1);
}

TEST_F(ShowAgreementPopupCommandTest, AnAcceptedAgreementPassesAtOnce) {
    // With the flag already at 1 the command neither shows a popup nor dispatches the signal, and
    // it is not retained, so a chain would go straight on.
    engine::PlayerPrefs::SetInt(ShowAgreementPopupCommand::UserAgreementFlagKey, 1);
    int dispatched = 0;
    const auto connection = initialized.AddListener([&dispatched] { ++dispatched; });
    const auto command = Run();
    EXPECT_FALSE(command->IsRetained());
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_EQ(dispatched, 0);
}

// A signal type of its own gives the test chains a separate binding key. The agreement chain and
// the data collection chain both use it, each with its own binder.
class AgreementChainSignal : public signals::Signal<> {};

// Stands for the steps after the agreement.
class NextStepProbe final : public ioc::Command {
public:
    // The chain is given the probe as a type, so the tests hold no instance to ask. The count is
    // static for that reason and outlives a test, so a test that reads it sets it to 0 first.
    static int& Runs() {
        static int runs = 0;
        return runs;
    }
    void Execute() override { ++Runs(); }
};

TEST_F(ShowAgreementPopupCommandTest, InAChainTheNextStepStartsOnlyAfterOk) {
    NextStepProbe::Runs() = 0;
    ioc::InjectionBinder binder;
    binder.Bind<IPopupManager>().ToValue(popups);
    binder.Bind<SignalGameInitialized>().ToValue(initialized);
    ioc::CommandBinder commands(binder);
    // InSequence makes the probe wait until the agreement command is released. Without it the
    // checks for 0 runs before Ok would not hold.
    commands.Bind<AgreementChainSignal>()
        .To<ShowAgreementPopupCommand>()
        .To<NextStepProbe>()
        .InSequence()
        .Once();
    binder.GetInstance<AgreementChainSignal>()->Dispatch();

    ASSERT_EQ(popups.shown.size(), 1u);
    // The popup is open and the command retained, so the probe has not run; Cancel below leaves it
    // that way.
    EXPECT_EQ(NextStepProbe::Runs(), 0);
    popups.Answer(0, PopupResult::Cancel);
    EXPECT_EQ(NextStepProbe::Runs(), 0);
    popups.Answer(0, PopupResult::Ok);
    EXPECT_EQ(NextStepProbe::Runs(), 1);
    // No running command is left once the probe has run, so the sequence has been wound up and
    // nothing is still retained.
    EXPECT_EQ(commands.RunningCommandCount(), 0u);
    popups.Answer(0, PopupResult::Ok);
    EXPECT_EQ(NextStepProbe::Runs(), 1) << "a second Ok must not release twice";
}

// --- Data collection ---

struct CollectionCase {
    const char* name;
    // An empty optional leaves the key out of the preferences altogether, which is a different
    // case from a stored 0.
    std::optional<int> flag;
    bool starts;
};

// The shared fixture derives from the plain test class, so the parameter support is mixed in
// through WithParamInterface.
class DataCollectionCommandTest : public StartupPrefsTest,
                                  public ::testing::WithParamInterface<CollectionCase> {};

TEST_P(DataCollectionCommandTest, StartsOnlyWithExplicitConsent) {
    if (GetParam().flag) {
        engine::PlayerPrefs::SetInt(DataCollectionCommand::CollectingDataFlagKey, *GetParam().flag);
    }
    vendor::RecordingDataCollection collection;
    auto command = std::make_shared<DataCollectionCommand>();
    ioc::InjectionBinder binder;
    binder.Bind<vendor::IDataCollection>().ToValue(collection);
    binder.InjectInto(*command);
    command->Execute();

    // The command finishes whatever the flag says; a refusal skips the collection but does not
    // hold up the chain.
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(collection.StartCount(), GetParam().starts ? 1 : 0);
    EXPECT_TRUE(HasLine(log, std::string("UserConsent state = ") + (GetParam().starts ? "True" : "False")));
    // Compares two booleans, so the row fails both when the start line is missing after consent
    // and when it appears without consent.
    EXPECT_EQ(HasLine(log, "Analytics service - start data collection"), GetParam().starts);
}

// Here the command finishes before Execute has returned, unlike the agreement command, which waits
// for an answer. The sequence must then advance once, not twice and not never. The consent flag
// plays no part in what is checked.
TEST(DataCollectionChainTest, ReleasingInsideExecuteLetsTheNextStepRunOnce) {
    NextStepProbe::Runs() = 0;
    vendor::RecordingDataCollection collection;
    ioc::InjectionBinder binder;
    binder.Bind<vendor::IDataCollection>().ToValue(collection);
    ioc::CommandBinder commands(binder);
    commands.Bind<AgreementChainSignal>().To<DataCollectionCommand>().To<NextStepProbe>().InSequence().Once();
    binder.GetInstance<AgreementChainSignal>()->Dispatch();
    EXPECT_EQ(NextStepProbe::Runs(), 1);
    EXPECT_EQ(commands.RunningCommandCount(), 0u);
}

// Consent means exactly 1. The row with 2 guards against a test for any non-zero value, which
// would start the collection there.
INSTANTIATE_TEST_SUITE_P(Flags, DataCollectionCommandTest,
                         ::testing::Values(CollectionCase{"Absent", std::nullopt, false},
                                           CollectionCase{"Declined", 0, false},
                                           CollectionCase{"Accepted", 1, true},
                                           CollectionCase{"OtherValue", 2, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Consent of the agreement's confirm button ---

struct ConsentCase {
    const char* name;
    std::optional<int> flag;
    vendor::ConsentStatus expected;
};

class AcceptConsentTest : public StartupPrefsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AcceptConsentTest, GrantsOnlyWhatThePlayerAccepted) {
    if (GetParam().flag) {
        // The key is spelled out instead of taken from a constant, so the Accepted row fails if
        // AcceptConsent starts reading another name.
        engine::PlayerPrefs::SetInt("CollectingDataFlagKey", *GetParam().flag);
    }
    rx::MainThreadDispatcher dispatcher;
    vendor::StandInAnalyticsConsent consent(dispatcher);
    InitializeFirebaseCommand::AcceptConsent(consent);
    // The four consent types share one answer. The type's number is added to the message so that a
    // failure shows which one differs.
    for (const auto type : {vendor::ConsentType::AdStorage, vendor::ConsentType::AnalyticsStorage,
                            vendor::ConsentType::AdUserData, vendor::ConsentType::AdPersonalization}) {
        EXPECT_EQ(consent.Consent(type), GetParam().expected) << static_cast<int>(type);
    }
    // The collection switch must agree with the consent: on for Granted, off for Denied, and also
    // off when no answer was stored.
    EXPECT_EQ(consent.CollectionEnabled(), GetParam().expected == vendor::ConsentStatus::Granted);
}

INSTANTIATE_TEST_SUITE_P(Answers, AcceptConsentTest,
                         ::testing::Values(ConsentCase{"Accepted", 1, vendor::ConsentStatus::Granted},
                                           ConsentCase{"Declined", 0, vendor::ConsentStatus::Denied},
                                           ConsentCase{"NoAnswer", std::nullopt,
                                                       vendor::ConsentStatus::Denied}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Firebase initialisation and messaging ---

class InitializeFirebaseTest : public StartupPrefsTest {
protected:
    // The pointers are matched to the struct's fields by position, so their order matters. The
    // last two are null: tests that use this helper run the initialisation without those services,
    // while the test for unavailable Firebase binds its services in a binder.
    InitializeFirebaseCommand::Services Services() {
        return {&app, &crash, &messaging, &consent, nullptr, nullptr};
    }

    // Must stay the first of these members: the doubles below take it in their initialisers, and
    // members are constructed in order of declaration.
    rx::MainThreadDispatcher dispatcher;
    vendor::StandInFirebaseApp app{dispatcher};
    vendor::RecordingCrashReporter crash;
    vendor::StandInPushMessaging messaging{dispatcher};
    vendor::StandInAnalyticsConsent consent{dispatcher};
};

TEST_F(InitializeFirebaseTest, AvailableFirebaseSetsUpReportingMessagingAndTheInstanceId) {
    consent.SetInstanceId("instance-9");
    bool done = false;
    std::string analyticId;
    // The callback writes to locals by reference, so it has to run before the test function ends.
    InitializeFirebaseCommand::InitializeFirebase(Services(), [&](const std::string& id) {
        done = true;
        analyticId = id;
    });
    // The initialisation moves on as the dispatcher is drained and may need several rounds. The
    // limit of 10 turns a callback that never comes into a failure instead of an endless loop.
    for (int drain = 0; drain < 10 && !done; ++drain) {
        dispatcher.Drain();
    }
    ASSERT_TRUE(done) << "the initialisation did not finish within 10 drains";
    EXPECT_EQ(crash.UncaughtExceptionsFatal(), true);
    EXPECT_TRUE(messaging.HasHandlers());
    EXPECT_EQ(analyticId, "instance-9");
    EXPECT_TRUE(HasLine(log, "Firebase initialized "));
}

TEST_F(InitializeFirebaseTest, UnavailableFirebaseIsReportedAndStartUpGoesOn) {
    // Set before the command executes, so that the dependency check meets the unavailable status.
    app.SetStatus(vendor::DependencyStatus::UnavailableUpdating);
    engine::PlayerPrefs::SetInt(AnalyticsConsent::kCollectingDataFlagKey, 1);
    analytics::RecordingFirebaseAnalytics firebase;
    GamePrefs prefs;
    auto command = std::make_shared<InitializeFirebaseCommand>();
    ioc::InjectionBinder binder;
    binder.Bind<vendor::IFirebaseApp>().ToValue(app);
    binder.Bind<vendor::ICrashReporter>().ToValue(crash);
    binder.Bind<vendor::IPushMessaging>().ToValue(messaging);
    binder.Bind<vendor::IAnalyticsConsent>().ToValue(consent);
    binder.Bind<analytics::IFirebaseAnalytics>().ToValue(firebase);
    binder.Bind<IGamePrefs>().ToValue(prefs);
    binder.InjectInto(*command);
    command->Execute();
    // The command holds the chain until the answer arrives through the dispatcher, and here one
    // drain is enough to release it.
    EXPECT_TRUE(command->IsRetained());
    dispatcher.Drain();

    std::vector<std::string> steps;
    for (const analytics::FirebaseEvent& event : firebase.Events()) {
        // These assertions stop the test before front() is called on an empty list, which would be
        // undefined behaviour.
        ASSERT_EQ(event.name, "loading");
        ASSERT_FALSE(event.parameters.empty());
        steps.push_back(std::get<std::string>(event.parameters.front().value));
    }
    // The first parameter of a "loading" event carries the step, so this compares both the steps
    // and their order.
    EXPECT_EQ(steps, (std::vector<std::string>{"start_init_firebase", "error_init_firebase"}));

    EXPECT_TRUE(command->IsFinished());
    // Neither the message handlers nor the crash setting may be touched on this path; nullopt
    // means the setting was never made, as opposed to being made with false.
    EXPECT_FALSE(messaging.HasHandlers());
    EXPECT_EQ(crash.UncaughtExceptionsFatal(), std::nullopt);
    EXPECT_TRUE(HasLine(log, "Could not resolve all Firebase dependencies: UnavailableUpdating"));
}

TEST_F(InitializeFirebaseTest, ATokenFromTheMessagingThreadIsStoredOnTheMainThreadAndNeverLogged) {
    bool done = false;
    InitializeFirebaseCommand::InitializeFirebase(Services(), [&done](const std::string&) { done = true; });
    for (int drain = 0; drain < 10 && !done; ++drain) {
        dispatcher.Drain();
    }
    // The token is delivered after the initialisation has finished, since that is what installs
    // the message handlers.
    ASSERT_TRUE(done);

    // Joining the thread first makes the next check reliable: the delivery is over, yet the key
    // must be absent until the main thread drains the dispatcher.
    std::thread messagingThread([this] { messaging.DeliverToken("secret-token-123"); });
    messagingThread.join();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(InitializeFirebaseCommand::kMessagingTokenKey))
        << "the store was written from the messaging thread";
    dispatcher.Drain();
    EXPECT_EQ(engine::PlayerPrefs::GetString(InitializeFirebaseCommand::kMessagingTokenKey),
              "secret-token-123");
    EXPECT_FALSE(HasLine(log, "secret-token-123"));
}

TEST_F(InitializeFirebaseTest, AMessageIsLoggedWithItsDataAndSender) {
    vendor::PushMessage message{"sender-1", {{"a", "1"}, {"b", "2"}}};
    // Each pair is written as "key: value, ", so the last one also leaves a comma and a space
    // before the bracket: "a: 1, " and "b: 2, " give "[a: 1, b: 2, ]".
    EXPECT_EQ(InitializeFirebaseCommand::DescribeMessage(message), "notificationOpened: [a: 1, b: 2, ]");
    InitializeFirebaseCommand::OnMessageReceived(message);
    EXPECT_TRUE(HasLine(log, "notificationOpened: [a: 1, b: 2, ]"));
    EXPECT_TRUE(HasLine(log, "Received a new message from: sender-1"));
}

// --- Restorable purchases ---

TEST(CheckRestorePurchacesCommandTest, AsksWithoutClaimingAndKeepsTheListOnAnEmptyAnswer) {
    StartupCommunicator communicator;
    RestorePurchaseList list;
    auto command = std::make_shared<CheckRestorePurchacesCommand>();
    ioc::InjectionBinder binder;
    ServerFacadeKeys::Bind(binder).ToValue(communicator);
    binder.Bind<RestorePurchaseList>().ToValue(list);
    binder.InjectInto(*command);
    command->Execute();
    EXPECT_FALSE(command->IsRetained()) << "the chain does not wait for the answer";
    ASSERT_EQ(communicator.restores.size(), 1u);
    // One request was sent, with its claim argument false, so the purchases are asked for and not
    // claimed.
    EXPECT_EQ(communicator.restoreClaims, std::vector<bool>{false});

    // Dropping the test's reference before the answer arrives checks that the callback does not
    // depend on this pointer being held elsewhere.
    command.reset();  // the answer comes after the command has gone
    auto reward = std::make_shared<WorthData>();
    communicator.restores[0]({{reward}});
    ASSERT_EQ(list.Purchases().size(), 1u);
    // An empty answer must not wipe the list: the one purchase from the first answer is still
    // there.
    communicator.restores[0]({});
    EXPECT_EQ(list.Purchases().size(), 1u);
}

}  // namespace consent_and_messaging_tests
}  // namespace fd::test
