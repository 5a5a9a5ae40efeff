/*
 * Builds the process-wide services, hands them to a game context's binder and takes them down in a
 * controlled order. The dispatcher is the base: the HTTP client and several vendor services are
 * constructed with it. The transport, the addressable content and the asset bundles in turn use
 * the HTTP client. The destructor therefore takes the network users apart from the top down, and
 * the order of the member declarations settles the rest.
 */
#include "app/root/PlatformServices.h"

#include <string_view>

#include "core/clock/EngineClockEnvironment.h"
#include "platform/addressables/Addressables.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/analytics/RecordingVantorAnalyticsService.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/prefs/DataFolders.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/vendor/StandInAdService.h"
#include "platform/vendor/StandInAppStore.h"
#include "platform/vendor/StandInVendorServices.h"
#include "server/DeviceClientEnvironment.h"
#include "server/HttpServerTransport.h"
#include "ui/framework/input/UIStandaloneInputModule.h"

namespace fd {

// Members are initialised in the order the header declares them, whatever order this list has, so
// a service must be declared after those it is given here. The input module, for example,
// dereferences m_events and m_pointer, and the content and bundle systems dereference m_templates.
// Moving one of these declarations up in the header would dereference a pointer that is not yet
// set. The tweener, the clock, the input objects and the content systems are also given the
// engine, which must exist before this object.
PlatformServices::PlatformServices(engine::Engine& engine, std::size_t workerThreads)
    : m_dispatcher(std::make_unique<rx::MainThreadDispatcher>(engine)),
      m_workers(std::make_unique<tasks::WorkerPool>(workerThreads)),
      m_http(std::make_unique<http::BeastHttpClient>(*m_dispatcher)),
      m_transport(std::make_unique<HttpServerTransport>(*m_http)),
      m_environment(std::make_unique<DeviceClientEnvironment>()),
      m_clock(std::make_unique<EngineClockEnvironment>(&engine)),
      m_firebaseApp(std::make_unique<vendor::StandInFirebaseApp>(*m_dispatcher)),
      m_crashReporter(std::make_unique<vendor::RecordingCrashReporter>()),
      m_consent(std::make_unique<vendor::StandInAnalyticsConsent>(*m_dispatcher)),
      m_push(std::make_unique<vendor::StandInPushMessaging>(*m_dispatcher)),
      m_playGames(std::make_unique<vendor::StandInPlayGamesPlatform>(*m_dispatcher)),
      m_localNotifications(std::make_unique<vendor::StandInLocalNotifications>(*m_dispatcher)),
      m_socialPlatform(std::make_unique<vendor::StandInSocialPlatform>(*m_dispatcher)),
      m_appsFlyer(std::make_unique<vendor::StandInAppsFlyer>()),
      m_dataCollection(std::make_unique<vendor::RecordingDataCollection>()),
      m_onlineServices(std::make_unique<vendor::RecordingOnlineServices>()),
      m_urlOpener(std::make_unique<vendor::RecordingUrlOpener>()),
      m_appStore(std::make_unique<vendor::StandInAppStore>(
          *m_dispatcher, prefs::DataFolders::PersistentDataPath() / "store-transactions.json")),
      m_adService(std::make_unique<vendor::StandInAdService>()),
      m_firebaseAnalytics(std::make_unique<analytics::RecordingFirebaseAnalytics>()),
      m_vantorAnalytics(std::make_unique<analytics::RecordingVantorAnalyticsService>()),
      m_tweener(std::make_unique<tween::Tweener>(engine)),
      m_pointer(std::make_unique<input::PointerInput>(&engine)),
      m_events(std::make_unique<ui::EventSystem>(&engine, m_pointer.get())),
      m_inputModule(std::make_unique<UIStandaloneInputModule>(*m_events, *m_pointer, &engine)),
      m_templates(std::make_unique<assets::TemplateRegistry>()),
      m_content(std::make_unique<addressables::Addressables>(addressables::AddressablesOptions{}, engine,
                                                             *m_templates, m_http.get())),
      m_bundles(std::make_unique<bundles::AssetBundleSystem>(bundles::AssetBundleSystemOptions{}, engine,
                                                             *m_templates, m_http.get())),
      m_translations(std::make_unique<localization::TranslationTable>()) {
    // What stands in for each vendor service, said once before the game logs what it hears of them.
    for (const std::string_view notice :
         {vendor::StandInPlayGamesPlatform::kStandInNotice, vendor::StandInFirebaseApp::kStandInNotice,
          analytics::RecordingFirebaseAnalytics::kStandInNotice,
          vendor::RecordingCrashReporter::kStandInNotice, vendor::StandInAnalyticsConsent::kStandInNotice,
          vendor::StandInPushMessaging::kStandInNotice, vendor::RecordingDataCollection::kStandInNotice,
          vendor::RecordingOnlineServices::kStandInNotice,
          analytics::RecordingVantorAnalyticsService::kStandInNotice,
          vendor::RecordingUrlOpener::kStandInNotice, vendor::StandInLocalNotifications::kStandInNotice,
          vendor::StandInSocialPlatform::kStandInNotice, vendor::StandInAppsFlyer::kStandInNotice,
          vendor::StandInAppStore::kStandInNotice, vendor::StandInAdService::kStandInNotice}) {
        // The list above is kept by hand: a further vendor service needs its notice there, besides
        // its member, its initialiser and its binding in BindTo.
        engine::Log::Info(notice);
    }
}

// The HTTP client first: it posts the completions still owed to the dispatcher.
PlatformServices::~PlatformServices() {
    // The bundle and content systems were given a plain pointer to the HTTP client, so they go
    // before it.
    m_bundles.reset();
    m_content.reset();
    // The transport was built over *m_http and must not outlive it.
    m_transport.reset();
    // The dispatcher still exists here, which the client needs for posting its last completions.
    m_http.reset();
    // The workers end before the members that are left. Those go after this body in reverse order
    // of declaration: the translations first, the input module before the event system, the event
    // system before the pointer state, and the dispatcher last.
    m_workers.reset();
}

// Makes no service itself: a context bound after a reload gets the same objects as the one before
// it, with the state they have gathered. Each member of this class has one binding here. Code that
// injects a service must ask for exactly the type named in Bind, so a request for
// http::BeastHttpClient is not met by the binding of http::IHttpClient.
void PlatformServices::BindTo(ioc::InjectionBinder& binder) {
    // Bound under its own class, as are the worker pool, the tweener, the bundle system, the event
    // system, the pointer state, the input module, the templates and the translations; the other
    // services are bound under an interface.
    binder.Bind<rx::MainThreadDispatcher>().ToValue(*m_dispatcher);
    binder.Bind<tasks::WorkerPool>().ToValue(*m_workers);
    binder.Bind<http::IHttpClient>().ToValue(*m_http);
    binder.Bind<IServerTransport>().ToValue(*m_transport);
    binder.Bind<IClientEnvironment>().ToValue(*m_environment);
    binder.Bind<IClockEnvironment>().ToValue(*m_clock);
    binder.Bind<vendor::IFirebaseApp>().ToValue(*m_firebaseApp);
    binder.Bind<vendor::ICrashReporter>().ToValue(*m_crashReporter);
    binder.Bind<vendor::IAnalyticsConsent>().ToValue(*m_consent);
    binder.Bind<vendor::IPushMessaging>().ToValue(*m_push);
    binder.Bind<vendor::IPlayGamesPlatform>().ToValue(*m_playGames);
    binder.Bind<vendor::ILocalNotifications>().ToValue(*m_localNotifications);
    binder.Bind<vendor::ISocialPlatform>().ToValue(*m_socialPlatform);
    binder.Bind<vendor::IAppsFlyer>().ToValue(*m_appsFlyer);
    binder.Bind<vendor::IDataCollection>().ToValue(*m_dataCollection);
    binder.Bind<vendor::IOnlineServices>().ToValue(*m_onlineServices);
    binder.Bind<vendor::IUrlOpener>().ToValue(*m_urlOpener);
    binder.Bind<vendor::IAppStore>().ToValue(*m_appStore);
    binder.Bind<vendor::IAdService>().ToValue(*m_adService);
    binder.Bind<analytics::IFirebaseAnalytics>().ToValue(*m_firebaseAnalytics);
    binder.Bind<tween::Tweener>().ToValue(*m_tweener);
    binder.Bind<addressables::IAddressables>().ToValue(*m_content);
    binder.Bind<bundles::AssetBundleSystem>().ToValue(*m_bundles);
    binder.Bind<ui::EventSystem>().ToValue(*m_events);
    binder.Bind<input::PointerInput>().ToValue(*m_pointer);
    binder.Bind<UIStandaloneInputModule>().ToValue(*m_inputModule);
    binder.Bind<assets::TemplateRegistry>().ToValue(*m_templates);
    binder.Bind<analytics::IVantorAnalyticsService>().ToValue(*m_vantorAnalytics);
    binder.Bind<localization::TranslationTable>().ToValue(*m_translations);
}

}  // namespace fd
