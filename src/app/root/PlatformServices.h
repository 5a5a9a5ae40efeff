#pragma once

#include <cstddef>
#include <memory>

namespace fd {

namespace engine {
class Engine;
}
namespace ioc {
class InjectionBinder;
}
namespace rx {
class MainThreadDispatcher;
}
namespace tasks {
class WorkerPool;
}
namespace http {
class BeastHttpClient;
}
namespace tween {
class Tweener;
}
namespace ui {
class EventSystem;
}
class UIStandaloneInputModule;
namespace input {
class PointerInput;
}
namespace assets {
class TemplateRegistry;
}
namespace addressables {
class Addressables;
}
namespace bundles {
class AssetBundleSystem;
}
namespace localization {
class TranslationTable;
}
namespace analytics {
class RecordingFirebaseAnalytics;
class RecordingVantorAnalyticsService;
}  // namespace analytics
namespace vendor {
class RecordingCrashReporter;
class RecordingDataCollection;
class RecordingOnlineServices;
class RecordingUrlOpener;
class StandInAnalyticsConsent;
class StandInAdService;
class StandInAppStore;
class StandInFirebaseApp;
class StandInAppsFlyer;
class StandInLocalNotifications;
class StandInSocialPlatform;
class StandInPlayGamesPlatform;
class StandInPushMessaging;
}  // namespace vendor

class DeviceClientEnvironment;
class EngineClockEnvironment;
class HttpServerTransport;

// The services of the platform, which live as long as the process and are shared by every game
// context: the main-thread dispatcher (drained once per frame), the worker threads, the HTTP client
// and the server transport over it, the device environment and the clocks, and this machine's stand-ins of
// the vendor services (Firebase, crash reporting, push messaging, Play Games sign-in, local notifications,
// the social platform, the engine vendor's online services and analytics back ends, the browser that opens
// web addresses), the tweener and the UI event system, both driven by the engine's frames, and the
// translation table. Made once by the executable after the engine; a reload keeps them, so work still in
// flight for an old context finds its objects alive (its answers are dropped by the objects that asked for
// them). Made, it logs one line per stand-in of a vendor service, saying what stands in for it.
class PlatformServices final {
public:
    explicit PlatformServices(engine::Engine& engine, std::size_t workerThreads = 2);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    rx::MainThreadDispatcher& Dispatcher() { return *m_dispatcher; }
    tasks::WorkerPool& Workers() { return *m_workers; }
    http::BeastHttpClient& Http() { return *m_http; }
    HttpServerTransport& Transport() { return *m_transport; }
    DeviceClientEnvironment& Environment() { return *m_environment; }
    EngineClockEnvironment& Clock() { return *m_clock; }
    vendor::StandInFirebaseApp& FirebaseApp() { return *m_firebaseApp; }
    vendor::RecordingCrashReporter& CrashReporter() { return *m_crashReporter; }
    vendor::StandInAnalyticsConsent& AnalyticsConsent() { return *m_consent; }
    vendor::StandInPushMessaging& PushMessaging() { return *m_push; }
    vendor::StandInPlayGamesPlatform& PlayGames() { return *m_playGames; }
    vendor::StandInLocalNotifications& LocalNotifications() { return *m_localNotifications; }
    vendor::StandInSocialPlatform& SocialPlatform() { return *m_socialPlatform; }
    vendor::StandInAppsFlyer& AppsFlyer() { return *m_appsFlyer; }
    vendor::RecordingDataCollection& DataCollection() { return *m_dataCollection; }
    vendor::RecordingOnlineServices& OnlineServices() { return *m_onlineServices; }
    vendor::RecordingUrlOpener& UrlOpener() { return *m_urlOpener; }
    // The app store; its open transactions are kept beside the preferences.
    vendor::StandInAppStore& AppStore() { return *m_appStore; }
    // The engine vendor's rewarded-video network.
    vendor::StandInAdService& AdService() { return *m_adService; }
    analytics::RecordingFirebaseAnalytics& FirebaseAnalytics() { return *m_firebaseAnalytics; }
    analytics::RecordingVantorAnalyticsService& VantorAnalytics() { return *m_vantorAnalytics; }
    tween::Tweener& Tweener() { return *m_tweener; }
    // The UI event system: it hears the touches of Pointer() in each frame's input phase, before
    // the game scene's input layer checker, through its input module (finger 0 and the mouse), and
    // answers the pointer state's test of finger 0 or the mouse over the UI, so a touch the UI
    // takes is the UI's alone and a second finger is the game's.
    ui::EventSystem& Events() { return *m_events; }
    UIStandaloneInputModule& InputModule() { return *m_inputModule; }
    // The pointer state that the UI event system and the touch and mouse controllers read; fed
    // before each frame's input phase.
    input::PointerInput& Pointer() { return *m_pointer; }
    assets::TemplateRegistry& Templates() { return *m_templates; }
    addressables::Addressables& Content() { return *m_content; }
    bundles::AssetBundleSystem& Bundles() { return *m_bundles; }
    // The translation table every context of the process reads its texts from.
    localization::TranslationTable& Translations() { return *m_translations; }

    // Binds each service as a value under the interface the game asks for.
    void BindTo(ioc::InjectionBinder& binder);

private:
    // Declared first: destroyed last, after every service that posts to it.
    std::unique_ptr<rx::MainThreadDispatcher> m_dispatcher;
    std::unique_ptr<tasks::WorkerPool> m_workers;
    std::unique_ptr<http::BeastHttpClient> m_http;
    std::unique_ptr<HttpServerTransport> m_transport;
    std::unique_ptr<DeviceClientEnvironment> m_environment;
    std::unique_ptr<EngineClockEnvironment> m_clock;
    std::unique_ptr<vendor::StandInFirebaseApp> m_firebaseApp;
    std::unique_ptr<vendor::RecordingCrashReporter> m_crashReporter;
    std::unique_ptr<vendor::StandInAnalyticsConsent> m_consent;
    std::unique_ptr<vendor::StandInPushMessaging> m_push;
    std::unique_ptr<vendor::StandInPlayGamesPlatform> m_playGames;
    std::unique_ptr<vendor::StandInLocalNotifications> m_localNotifications;
    std::unique_ptr<vendor::StandInSocialPlatform> m_socialPlatform;
    std::unique_ptr<vendor::StandInAppsFlyer> m_appsFlyer;
    std::unique_ptr<vendor::RecordingDataCollection> m_dataCollection;
    std::unique_ptr<vendor::RecordingOnlineServices> m_onlineServices;
    std::unique_ptr<vendor::RecordingUrlOpener> m_urlOpener;
    std::unique_ptr<vendor::StandInAppStore> m_appStore;
    std::unique_ptr<vendor::StandInAdService> m_adService;
    std::unique_ptr<analytics::RecordingFirebaseAnalytics> m_firebaseAnalytics;
    std::unique_ptr<analytics::RecordingVantorAnalyticsService> m_vantorAnalytics;
    std::unique_ptr<tween::Tweener> m_tweener;
    // The pointer state before the event system that reads it: destroyed after it.
    std::unique_ptr<input::PointerInput> m_pointer;
    std::unique_ptr<ui::EventSystem> m_events;
    // Installed into the event system; destroyed before it.
    std::unique_ptr<UIStandaloneInputModule> m_inputModule;
    std::unique_ptr<assets::TemplateRegistry> m_templates;
    std::unique_ptr<addressables::Addressables> m_content;
    std::unique_ptr<bundles::AssetBundleSystem> m_bundles;
    std::unique_ptr<localization::TranslationTable> m_translations;
};

}  // namespace fd
