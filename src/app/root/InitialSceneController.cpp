/*
 * Starts the game in a fixed order: report the first loading step, set up Firebase, then switch to
 * the game scene. The last step runs in a completion callback, so the callback carries what it
 * needs itself and does not touch the controller.
 */
#include "app/root/InitialSceneController.h"

#include <memory>

#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/LoadingAnalytics.h"
#include "app/root/PlatformServices.h"
#include "app/startup/InitializeFirebaseCommand.h"
#include "data/prefs/GamePrefs.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/Engine.h"
#include "platform/vendor/StandInVendorServices.h"
#include "server/DeviceClientEnvironment.h"

namespace fd {
namespace {

// Without an engine nothing is loaded and the current scene stays.
void LoadGameScene(engine::Engine* engine) {
    if (engine != nullptr) {
        engine->Scenes().LoadScene(InitialSceneController::kGameSceneIndex);
    }
}

}  // namespace

void InitialSceneController::Start() {
    engine::Engine* engine = GetEngine();
    if (m_platform == nullptr) {
        LoadGameScene(engine);
        return;
    }
    // The first scene has no context: the preferences are read straight from the store.
    auto prefs = std::make_shared<GamePrefs>();
    // Built here by hand, over the same analytics service that is passed to the initialisation
    // below as loadingEvents.
    FirebaseAnalyticsProvider firebase(m_platform->FirebaseAnalytics());
    LoadingAnalytics::ReportStep(firebase, *prefs, kStartStep);

    InitializeFirebaseCommand::Services services;
    services.app = &m_platform->FirebaseApp();
    services.crashReporter = &m_platform->CrashReporter();
    services.messaging = &m_platform->PushMessaging();
    services.analytics = &m_platform->AnalyticsConsent();
    services.loadingEvents = &m_platform->FirebaseAnalytics();
    // A raw pointer: the copy of the shared pointer captured by the callback below keeps the
    // object alive after Start returns.
    services.prefs = prefs.get();
    PlatformServices* platform = m_platform;
    // The platform services and the engine outlive the scene; the preferences object lives until
    // `done` ran.
    InitializeFirebaseCommand::InitializeFirebase(services,
                                                  [platform, prefs, engine](const std::string& analyticId) {
                                                      // The id is set before the game scene loads, so the
                                                      // environment already has it when that scene starts.
                                                      platform->Environment().FirebaseAnalyticId(analyticId);
                                                      LoadGameScene(engine);
                                                  });
}

}  // namespace fd
