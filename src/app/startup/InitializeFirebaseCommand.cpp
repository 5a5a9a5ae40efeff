/*
 * Brings up Firebase in two asynchronous stages: a dependency check, then the request for the
 * analytics instance id. The static InitializeFirebase does the work and reports the outcome
 * through a callback, while the command form merely stays retained until that callback runs. Crash
 * reporting and the messaging handlers are set up between the stages, so neither is touched when
 * the dependencies are unavailable. A received token goes to the global preferences.
 */
#include "app/startup/InitializeFirebaseCommand.h"

#include <map>
#include <utility>
#include <vector>

#include "analytics/AnalyticsConsent.h"
#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/LoadingAnalytics.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/vendor/IAnalyticsConsent.h"
#include "platform/vendor/ICrashReporter.h"
#include "platform/vendor/IFirebaseApp.h"
#include "platform/vendor/IPushMessaging.h"

namespace fd {

namespace {

void ReportStep(const InitializeFirebaseCommand::Services& services, const std::string& step,
                std::vector<analytics::FirebaseParameter> parameters = {}) {
    // Both the event target and the preferences are needed to report a step; if either is null the
    // step is skipped and the initialisation goes on.
    if (services.loadingEvents == nullptr || services.prefs == nullptr) {
        return;
    }
    FirebaseAnalyticsProvider firebase(*services.loadingEvents);
    LoadingAnalytics::ReportStep(firebase, *services.prefs, step, std::move(parameters));
}

}  // namespace

void InitializeFirebaseCommand::InitializeFirebase(const Services& services,
                                                   std::function<void(const std::string& analyticId)> done) {
    ReportStep(services, "start_init_firebase");
    services.app->CheckAndFixDependencies(
        [services, done = std::move(done)](vendor::DependencyStatus status) {
            if (status != vendor::DependencyStatus::Available) {
                const std::string name(vendor::DependencyStatusName(status));
                ReportStep(services, "error_init_firebase", {{"dependencies", name}});
                engine::Log::Error("Could not resolve all Firebase dependencies: " + name);
                if (done) {
                    // Unavailable dependencies still call done, because a caller that waits for
                    // it, such as Execute, would otherwise never go on.
                    done(kNotInitialized);
                }
                return;
            }
            services.crashReporter->ReportUncaughtExceptionsAsFatal(true);
            // The handlers are static functions, so they can still be called after the command
            // that registered them has gone.
            services.messaging->SetHandlers(&InitializeFirebaseCommand::OnTokenReceived,
                                            &InitializeFirebaseCommand::OnMessageReceived);
            services.analytics->GetAnalyticsInstanceId([services, done](const std::string& instanceId) {
                ReportStep(services, "finish_init_firebase");
                engine::Log::Info("Firebase initialized ");
                if (done) {
                    // An empty id is replaced by the kNotInitialized text, so the callback gets
                    // the same value as after a failed dependency check.
                    done(instanceId.empty() ? std::string(kNotInitialized) : instanceId);
                }
            });
        });
}

void InitializeFirebaseCommand::AcceptConsent(vendor::IAnalyticsConsent& analytics) {
    AnalyticsConsent::ApplyTo(analytics);
}

void InitializeFirebaseCommand::OnTokenReceived(const std::string& token) {
    engine::Log::Info("Received Registration Token.");
    engine::PlayerPrefs::SetString(kMessagingTokenKey, token);
    // Saved at once, so that the token does not depend on a later save by other code.
    engine::PlayerPrefs::Save();
}

std::string InitializeFirebaseCommand::DescribeMessage(const vendor::PushMessage& message) {
    std::string text = "notificationOpened: [";
    // Each pair adds its own separator, the last one too: a=1 and b=2 give "notificationOpened:
    // [a: 1, b: 2, ]", and no data gives "notificationOpened: []".
    for (const auto& [key, value] : message.data) {
        text += key + ": " + value + ", ";
    }
    return text + "]";
}

void InitializeFirebaseCommand::OnMessageReceived(const vendor::PushMessage& message) {
    FD_LOG(LoggingChannel::Analytics, DescribeMessage(message));
    engine::Log::Info("Received a new message from: " + message.from);
}

void InitializeFirebaseCommand::Inject(ioc::Injector& in) {
    in(jFirebaseApp)(jCrashReporter)(jPushMessaging)(jAnalyticsConsent)(jFirebaseAnalytics)(jGamePrefs);
}

void InitializeFirebaseCommand::Execute() {
    AGameCommand::Execute();
    Retain();
    Services services{jFirebaseApp,      jCrashReporter,     jPushMessaging,
                      jAnalyticsConsent, jFirebaseAnalytics, jGamePrefs};
    // The id is ignored because the command needs just the end of the initialisation; it releases
    // on success and on failure alike.
    InitializeFirebase(services, WhileRunning([this](const std::string& /*analyticId*/) { Release(); }));
}

}  // namespace fd
