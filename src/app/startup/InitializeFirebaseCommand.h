#pragma once

#include <functional>
#include <string>

#include "core/types/AGameCommand.h"

namespace fd {

namespace analytics {
class IFirebaseAnalytics;
}
namespace ioc {
class Injector;
}
namespace vendor {
class IAnalyticsConsent;
class ICrashReporter;
class IFirebaseApp;
class IPushMessaging;
struct PushMessage;
}  // namespace vendor
class IGamePrefs;

// Initialises the Firebase services (crash reporting, push messaging, the analytics instance id)
// that the first scene waits for, keeps the push-messaging token, and sets the analytics consents
// from the player's answer. The static parts serve the first scene, which runs before any
// context; the command form runs the same initialisation inside a chain. Main thread only: the
// vendor services hand their results to the main thread.
class InitializeFirebaseCommand final : public AGameCommand {
public:
    static constexpr const char* kNotInitialized = "Not Initialized";
    // The latest push-messaging registration token (global preference key).
    static constexpr const char* kMessagingTokenKey = "firebase_msg";

    struct Services {
        vendor::IFirebaseApp* app = nullptr;
        vendor::ICrashReporter* crashReporter = nullptr;
        vendor::IPushMessaging* messaging = nullptr;
        vendor::IAnalyticsConsent* analytics = nullptr;
        // Optional: where the "loading" steps go (with the store that holds the player's consent).
        analytics::IFirebaseAnalytics* loadingEvents = nullptr;
        const IGamePrefs* prefs = nullptr;
    };

    // Checks the dependencies; when they are available sets up crash reporting and the messaging
    // handlers and fetches the analytics instance id. `done` runs once everything has finished,
    // also when Firebase is unavailable (start-up goes on without it), with the instance id, or
    // kNotInitialized when none arrived; the caller keeps it (the process's environment). The
    // services must outlive the initialisation.
    static void InitializeFirebase(const Services& services,
                                   std::function<void(const std::string& analyticId)> done);
    // The agreement popup's confirm step: grants the analytics consents and enables collection
    // only when the player accepted data collection ("CollectingDataFlagKey" is 1); otherwise
    // denies them and disables collection.
    static void AcceptConsent(vendor::IAnalyticsConsent& analytics);
    // Stores the token under "firebase_msg" and saves the store; the token is never logged.
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const vendor::PushMessage& message);
    // The text logged for a message: "notificationOpened: [key: value, ...]".
    static std::string DescribeMessage(const vendor::PushMessage& message);

    void Inject(ioc::Injector& in);
    void Execute() override;

    vendor::IFirebaseApp* jFirebaseApp = nullptr;
    vendor::ICrashReporter* jCrashReporter = nullptr;
    vendor::IPushMessaging* jPushMessaging = nullptr;
    vendor::IAnalyticsConsent* jAnalyticsConsent = nullptr;
    analytics::IFirebaseAnalytics* jFirebaseAnalytics = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
};

}  // namespace fd
