#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/RecordLog.h"
#include "platform/vendor/IAnalyticsConsent.h"
#include "platform/vendor/IAppsFlyer.h"
#include "platform/vendor/ICrashReporter.h"
#include "platform/vendor/IDataCollection.h"
#include "platform/vendor/IFirebaseApp.h"
#include "platform/vendor/ILocalNotifications.h"
#include "platform/vendor/IOnlineServices.h"
#include "platform/vendor/IPlayGamesPlatform.h"
#include "platform/vendor/IPushMessaging.h"
#include "platform/vendor/ISocialPlatform.h"
#include "platform/vendor/IUrlOpener.h"

namespace fd::rx {
class MainThreadDispatcher;
}

namespace fd::vendor {

// Stand-ins for the vendor services, which this machine does not have. Each records what it was
// given, can be told to fail, and completes through the main-thread dispatcher, so a completion
// arrives at the dispatcher's next drain and never inside the call. The dispatcher must outlive
// the stand-in; completions still queued when a stand-in goes are harmless (they hold no pointer
// to it). Main thread only unless a method says otherwise. Each names itself in kStandInNotice,
// the one line the program that makes it logs at start, so that what the game logs of the service
// afterwards is not read as a real service's.

// The dependency check answers Available unless told otherwise.
class StandInFirebaseApp final : public IFirebaseApp {
public:
    static constexpr std::string_view kStandInNotice =
        "Firebase: local stand-in, its services report themselves available and send nothing";

    explicit StandInFirebaseApp(rx::MainThreadDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    void CheckAndFixDependencies(CheckCallback done) override;

    // The status the next checks answer.
    void SetStatus(DependencyStatus status) { m_status = status; }
    int CheckCount() const { return m_checks; }

private:
    rx::MainThreadDispatcher& m_dispatcher;
    DependencyStatus m_status = DependencyStatus::Available;
    int m_checks = 0;
};

// Records the user ids and keys in order. A failing reporter drops them.
class RecordingCrashReporter final : public ICrashReporter {
public:
    static constexpr std::string_view kStandInNotice = "Crash reporting: local stand-in, nothing is reported";

    void SetUserId(const std::string& userId) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void ReportUncaughtExceptionsAsFatal(bool fatal) override { m_fatal = fatal; }

    void SetFailing(bool failing) { m_failing = failing; }
    const std::vector<std::string>& UserIds() const { return m_userIds; }
    const std::vector<std::pair<std::string, std::string>>& CustomKeys() const { return m_keys; }
    std::optional<bool> UncaughtExceptionsFatal() const { return m_fatal; }

private:
    std::vector<std::string> m_userIds;
    std::vector<std::pair<std::string, std::string>> m_keys;
    std::optional<bool> m_fatal;
    bool m_failing = false;
};

// Keeps the last state of every consent and of the collection switch. The instance id is
// "stand-in-instance-id" unless set; a failing service answers an empty id.
class StandInAnalyticsConsent final : public IAnalyticsConsent {
public:
    static constexpr std::string_view kStandInNotice =
        "Analytics consent: local stand-in, the consents are kept on this machine only";

    explicit StandInAnalyticsConsent(rx::MainThreadDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    void SetConsent(const std::map<ConsentType, ConsentStatus>& consents) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_collection = enabled; }
    void GetAnalyticsInstanceId(InstanceIdCallback done) override;

    void SetInstanceId(std::string id) { m_instanceId = std::move(id); }
    void SetFailing(bool failing) { m_failing = failing; }
    // The consent's last state; none when it was never set.
    std::optional<ConsentStatus> Consent(ConsentType type) const;
    std::optional<bool> CollectionEnabled() const { return m_collection; }
    int ConsentCalls() const { return m_consentCalls; }

private:
    rx::MainThreadDispatcher& m_dispatcher;
    std::map<ConsentType, ConsentStatus> m_consents;
    std::optional<bool> m_collection;
    std::string m_instanceId = "stand-in-instance-id";
    bool m_failing = false;
    int m_consentCalls = 0;
};

// Tokens and messages are produced by the test, from any thread, and reach the handlers on the
// main thread at the dispatcher's next drain.
class StandInPushMessaging final : public IPushMessaging {
public:
    static constexpr std::string_view kStandInNotice =
        "Push messaging: local stand-in, no token and no message arrives";

    explicit StandInPushMessaging(rx::MainThreadDispatcher& dispatcher);

    void SetHandlers(TokenHandler onToken, MessageHandler onMessage) override;

    // Any thread. Dropped while the service is failing.
    void DeliverToken(std::string token);
    // Any thread.
    void DeliverMessage(PushMessage message);
    // Any thread: a failing service delivers no tokens (registration failed).
    void SetFailing(bool failing);
    bool HasHandlers() const;

private:
    struct Handlers;
    rx::MainThreadDispatcher& m_dispatcher;
    std::shared_ptr<Handlers> m_handlers;
};

// Sign-in succeeds with "stand-in-player" unless told otherwise.
class StandInPlayGamesPlatform final : public IPlayGamesPlatform {
public:
    static constexpr std::string_view kStandInNotice =
        "Sign-in: local stand-in, signed in as the device's player";

    explicit StandInPlayGamesPlatform(rx::MainThreadDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    void Authenticate(SignInCallback done) override;

    void SetResult(SignInStatus status, std::string userId);
    int SignInCount() const { return m_signIns; }

private:
    rx::MainThreadDispatcher& m_dispatcher;
    SignInStatus m_status = SignInStatus::Success;
    std::string m_userId = "stand-in-player";
    int m_signIns = 0;
};

// Opens nothing: records each address it was asked to open, in order.
class RecordingUrlOpener final : public IUrlOpener {
public:
    static constexpr std::string_view kStandInNotice =
        "Browser: local stand-in, web addresses are not opened";

    void OpenUrl(const std::string& url) override { m_opened.push_back(url); }
    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

// Counts the starts of the data collection; a failing service ignores them.
class RecordingDataCollection final : public IDataCollection {
public:
    static constexpr std::string_view kStandInNotice =
        "Data collection: local stand-in, nothing is collected";

    void StartDataCollection() override {
        if (!m_failing) {
            ++m_starts;
        }
    }
    void SetFailing(bool failing) { m_failing = failing; }
    int StartCount() const { return m_starts; }

private:
    int m_starts = 0;
    bool m_failing = false;
};

// Records the environments it was started with; a failing stand-in records nothing.
class RecordingOnlineServices final : public IOnlineServices {
public:
    static constexpr std::string_view kStandInNotice =
        "Online services: local stand-in, started without the engine vendor's services";

    void Initialize(const std::string& environmentName) override {
        if (!m_failing) {
            engine::AppendRecord(m_environments, environmentName);
        }
    }
    void SetFailing(bool failing) { m_failing = failing; }
    const std::vector<std::string>& Environments() const { return m_environments; }

private:
    std::vector<std::string> m_environments;
    bool m_failing = false;
};

// Keeps what is scheduled in memory and shows nothing; ids count up from 1. The permission answer
// ("Allowed" unless told otherwise) arrives through the dispatcher. The test delivers, expires and
// opens the application with notifications.
class StandInLocalNotifications final : public ILocalNotifications {
public:
    static constexpr std::string_view kStandInNotice =
        "Local notifications: local stand-in, notifications are kept in memory and never shown";

    explicit StandInLocalNotifications(rx::MainThreadDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    bool IsInitialized() const override { return m_initialized; }
    void Initialize(const std::vector<NotificationChannel>& channels) override;
    PendingNotification Schedule(LocalNotification notification) override;
    void Cancel(int id) override;
    void CancelAll() override { m_pending.clear(); }
    void DismissAll() override { ++m_dismissals; }
    std::vector<PendingNotification> Pending() const override { return m_pending; }
    std::optional<LocalNotification> OpenedWith() const override { return m_openedWith; }
    signals::Signal<const LocalNotification&>& Delivered() override { return m_delivered; }
    signals::Signal<const LocalNotification&>& Expired() override { return m_expired; }
    signals::Signal<const std::string&>& Initialized() override { return *m_initializedSignal; }

    void SetPermission(std::string status) { m_permission = std::move(status); }
    void SetOpenedWith(std::optional<LocalNotification> notification) {
        m_openedWith = std::move(notification);
    }
    // Shows (or lets expire) the pending notification with that id: it leaves the pending list.
    void Deliver(int id);
    void Expire(int id);
    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    int Dismissals() const { return m_dismissals; }

private:
    std::optional<LocalNotification> Take(int id);

    rx::MainThreadDispatcher& m_dispatcher;
    bool m_initialized = false;
    std::vector<NotificationChannel> m_channels;
    std::vector<PendingNotification> m_pending;
    std::optional<LocalNotification> m_openedWith;
    std::string m_permission = "Allowed";
    int m_nextId = 1;
    int m_dismissals = 0;
    signals::Signal<const LocalNotification&> m_delivered;
    signals::Signal<const LocalNotification&> m_expired;
    // Shared with the queued permission answer, which must not outlive it.
    std::shared_ptr<signals::Signal<const std::string&>> m_initializedSignal =
        std::make_shared<signals::Signal<const std::string&>>();
};

// Signs in nobody unless told otherwise: the test sets the sign-in's answer, the local user it
// gives, the friends and the achievements. Completions arrive through the dispatcher; one still
// queued when the stand-in goes is dropped.
class StandInSocialPlatform final : public ISocialPlatform {
public:
    static constexpr std::string_view kStandInNotice =
        "Social platform: local stand-in, nobody is signed in unless a test says so";

    explicit StandInSocialPlatform(rx::MainThreadDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    const SocialUser& LocalUser() const override { return m_user; }
    void Authenticate(bool silent, std::function<void(bool signedIn)> done) override;
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool reported)> done) override;
    void LoadFriends(std::function<void(bool loaded)> done) override;
    void LoadAchievements(std::function<void(std::optional<std::vector<SocialAchievement>>)> done) override;

    // What the next sign-in answers and the user it signs in (its flag set on success).
    void SetSignIn(bool succeeds, SocialUser user);
    // Signs the local user out at once.
    void SignOut() { m_user.Authenticated = false; }
    void SetFriends(std::optional<std::vector<SocialUser>> friends) { m_friends = std::move(friends); }
    void SetAchievements(std::optional<std::vector<SocialAchievement>> achievements) {
        m_achievements = std::move(achievements);
    }
    int SignIns() const { return m_signIns; }
    int SilentSignIns() const { return m_silentSignIns; }
    const std::vector<std::pair<std::string, double>>& Reported() const { return m_reported; }

private:
    void Later(std::function<void()> work);

    rx::MainThreadDispatcher& m_dispatcher;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    SocialUser m_user;
    bool m_signInSucceeds = false;
    SocialUser m_signInUser;
    std::optional<std::vector<SocialUser>> m_friends;
    std::optional<std::vector<SocialAchievement>> m_achievements;
    std::vector<std::pair<std::string, double>> m_reported;
    int m_signIns = 0;
    int m_silentSignIns = 0;
};

// Records how it was set up and what it logged; the test delivers conversion data, app-open
// attributions and deep links, as the service would.
class StandInAppsFlyer final : public IAppsFlyer {
public:
    static constexpr std::string_view kStandInNotice =
        "Attribution: local stand-in, no install data arrives unless a test delivers it";

    void SetIsDebug(bool debug) override { m_debug = debug; }
    void InitSDK(const std::string& devKey, const std::string& appId,
                 IConversionDataReceiver* receiver) override;
    void RemoveConversionDataReceiver(const IConversionDataReceiver* receiver) override;
    signals::Signal<const DeepLinkEvent&>& OnDeepLinkReceived() override { return m_deepLinks; }
    void StartSDK() override { ++m_starts; }
    void AFLog(const std::string& methodName, const std::string& text) override;
    std::optional<std::map<std::string, std::string>> CallbackStringToDictionary(
        const std::string& text) override;

    // Delivered to the receiver, when there is one.
    void DeliverConversionData(const std::string& json);
    void DeliverConversionFailure(const std::string& error);
    void DeliverAppOpenAttribution(const std::string& json);
    void DeliverAppOpenAttributionFailure(const std::string& error);
    void DeliverDeepLink(const DeepLinkEvent& event) { m_deepLinks.Dispatch(event); }

    bool HasReceiver() const { return m_receiver != nullptr; }
    std::optional<bool> Debug() const { return m_debug; }
    const std::string& DevKey() const { return m_devKey; }
    const std::string& AppId() const { return m_appId; }
    int Starts() const { return m_starts; }
    const std::vector<std::pair<std::string, std::string>>& Logged() const { return m_log; }

private:
    std::optional<bool> m_debug;
    std::string m_devKey;
    std::string m_appId;
    IConversionDataReceiver* m_receiver = nullptr;
    signals::Signal<const DeepLinkEvent&> m_deepLinks;
    std::vector<std::pair<std::string, std::string>> m_log;
    int m_starts = 0;
};

}  // namespace fd::vendor
