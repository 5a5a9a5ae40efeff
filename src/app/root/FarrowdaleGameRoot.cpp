/*
 * Runs one game scene's context from wake-up to teardown and turns the engine's callbacks into
 * signals on it. Awake copies the scene's fields into a new context and starts it; a routine then
 * waits for the end of the frame before the start-up signal goes out and the tick signal is
 * fetched. m_contextStarted is the shared gate: pause, resume and quit reach into the context only
 * while it is true, and OnDestroy clears it before the context goes.
 */
#include "app/root/FarrowdaleGameRoot.h"

#include <cmath>
#include <exception>
#include <sstream>
#include <string>
#include <utility>

#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/LoadingAnalytics.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/root/GameSubsystems.h"
#include "camera/GameCameraSettings.h"
#include "contracts/app/startup/UpdateTickSignal.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/debug/IMemoryObserver.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/prefs/IGamePrefs.h"
#include "data/signals/SignalOnApplicationQuit.h"
#include "platform/assets/SettingsAssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/vendor/IOnlineServices.h"
#include "ui/framework/RewardsContainerServiceProvider.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {
namespace {

constexpr const char* kRootStep = "init_FarrowdaleGameRoot";

// Default stream formatting keeps six significant digits and drops trailing zeros: 300.0 gives
// "300" and 12.3456789 gives "12.3457".
std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

}  // namespace

FarrowdaleGameRoot::FarrowdaleGameRoot(FarrowdaleGameRootFields fields) : m_fields(std::move(fields)) {
    // The field has a default, but a caller can still pass an empty function, and calling one
    // throws std::bad_function_call.
    if (!m_fields.monotonicNow) {
        m_fields.monotonicNow = &FarrowdaleGameRootFields::MonotonicClock::now;
    }
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the complete types.
FarrowdaleGameRoot::~FarrowdaleGameRoot() = default;

void FarrowdaleGameRoot::Awake() {
    engine::Log::SetEnabled(true);
    Logging::Initialize(m_fields.logColors);
    Logging::ActiveChannels(m_fields.activeLogChannels);
    FD_LOG(LoggingChannel::Core, "Initialized logs channels: " + ToString(m_fields.activeLogChannels));

    // A first value, so that a resume with no pause before it measures from the wake-up and not
    // from the clock's epoch.
    m_onApplicationPauseTime = m_fields.monotonicNow();

    m_gameContext = std::make_unique<FarrowdaleGameContext>();
    FarrowdaleGameContext& context = *m_gameContext;
    context.BuildSettings = m_fields.buildSettings;
    context.NetworkSettings = m_fields.networkSettings;
    context.CityMapSettings = m_fields.cityMapSettings;
    context.CameraSettings = m_fields.cameraSettings;
    context.TutorialFlowSettings = m_fields.tutorialFlowSettings;
    context.MapObjectViewSettings = m_fields.mapObjectViewSettings;
    context.SoundSettings = m_fields.soundSettings;
    context.UIManagerObject = m_fields.uiManager;
    context.PopupManager = m_fields.popupManager;
    context.LogErrorReporter = m_fields.logErrorReporter;
    context.InputController = m_fields.touchInputController;
    context.PromptController = m_fields.promptController;
    context.AppsFlyerInitializerObject = m_fields.appsFlyerInitializer;
    context.Engine = GetEngine();
    context.SettingsAssets = m_fields.settingsAssets;
    context.Platform = m_fields.platformServices;
    context.Process = m_fields.processState;
    context.AfterBindings = m_fields.afterBindings;
    // The context falls back to the game's own list only when this one is empty, so that list has
    // to go in before the extra subsystems are appended.
    context.Subsystems = GameSubsystems();
    context.Subsystems.insert(context.Subsystems.end(), m_fields.subsystems.begin(),
                              m_fields.subsystems.end());
    // Done before Start(), which binds this same object and runs the registrations that may read
    // it.
    if (context.CityMapSettings) {
        context.CityMapSettings->Init();
    }
    SetContext(m_gameContext.get());
    if (m_fields.mouseInputController != nullptr) {
        m_fields.mouseInputController->SetEnabled(false);
    }
    try {
        context.Start();
    } catch (const std::exception& error) {
        // A build configuration error (an unknown resources policy): the game cannot start.
        engine::Log::Error(std::string("[Root] The game context did not start: ") + error.what());
        // m_contextStarted stays false and no routine is started, so no tick signal is ever
        // fetched and later pause or quit calls skip the context. The context object itself
        // remains until OnDestroy.
        return;
    }
    // Set before the callback, so that code run from it already sees IsContextStarted() as true.
    m_contextStarted = true;
    if (m_fields.onContextStarted) {
        m_fields.onContextStarted();
    }
    ReportCreated();
    StartOnlineServices();
    StartRoutine(FirstFrameRoutine());
}

// Reporting is optional: a service left unbound skips its part, and an exception ends as a
// warning, so the rest of Awake still runs.
void FarrowdaleGameRoot::ReportCreated() {
    ioc::InjectionBinder& binder = m_gameContext->GetInjectionBinder();
    try {
        if (binder.HasBinding<analytics::IFirebaseAnalytics>() && binder.HasBinding<IGamePrefs>()) {
            FirebaseAnalyticsProvider firebase(*binder.GetInstance<analytics::IFirebaseAnalytics>());
            LoadingAnalytics::ReportStep(firebase, *binder.GetInstance<IGamePrefs>(), kRootStep);
        }
        if (binder.HasBinding<IMemoryObserver>()) {
            binder.GetInstance<IMemoryObserver>()->LogMemoryEvent({{"stage", std::string(kRootStep)}});
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("[Root] The start of the game scene was not reported: ") +
                             error.what());
    }
}

void FarrowdaleGameRoot::StartOnlineServices() {
    ioc::InjectionBinder& binder = m_gameContext->GetInjectionBinder();
    if (!binder.HasBinding<vendor::IOnlineServices>()) {
        return;
    }
    binder.GetInstance<vendor::IOnlineServices>()->Initialize("live");
    engine::Log::Info("AnalyticsService inited");
}

engine::Routine FarrowdaleGameRoot::FirstFrameRoutine() {
    co_await engine::WaitForEndOfFrame{};
    OnFirstFrameEnded();
}

void FarrowdaleGameRoot::OnFirstFrameEnded() {
    m_gameContext->StartApplication();
    ioc::InjectionBinder& binder = m_gameContext->GetInjectionBinder();
    // Kept as a plain pointer so that Update needs no binder lookup each frame. It is set after
    // the start-up dispatch, so no tick can come before that signal.
    m_updateTickSignal = binder.GetInstance<UpdateTickSignal>().get();
    // The services reward containers read; the map object services join once the game binds them.
    m_rewardsContainerServices = std::make_unique<RewardsContainerServiceProvider>();
    binder.InjectInto(*m_rewardsContainerServices);
}

void FarrowdaleGameRoot::Update() {
    if (m_updateTickSignal != nullptr) {
        m_updateTickSignal->Dispatch();
    }
}

// What was taken from the context or injected by it is dropped first, and the base view lets go of
// the context before it is destroyed, so nothing here is left pointing at a dead object.
void FarrowdaleGameRoot::OnDestroy() {
    m_updateTickSignal = nullptr;
    m_rewardsContainerServices.reset();
    m_contextStarted = false;
    SetContext(nullptr);
    m_gameContext.reset();
}

void FarrowdaleGameRoot::OnApplicationPause(bool paused) {
    if (paused) {
        // Read before the save, so the time spent saving counts as part of the pause.
        m_onApplicationPauseTime = m_fields.monotonicNow();
        SaveLocalData();
    } else {
        OnResumed();
    }
}

void FarrowdaleGameRoot::OnResumed() {
    // Without build settings there is no time-out to compare with, so the game simply carries on.
    if (!m_contextStarted || !m_gameContext->BuildSettings) {
        return;
    }
    const double elapsed =
        std::chrono::duration<double>(m_fields.monotonicNow() - m_onApplicationPauseTime).count();
    const double timeout = m_gameContext->BuildSettings->ApplicationPauseTimeout();
    FD_LOG(LoggingChannel::Core, "Application pause time: " + FormatSeconds(elapsed) +
                                     ". Pause timeout: " + FormatSeconds(timeout));
    // The limit itself counts: with a time-out of 300, a pause of 300 seconds reloads and one of
    // 299.5 does not. A time-out of 0 reloads on every resume.
    if (std::abs(elapsed) >= timeout) {
        FD_LOG(LoggingChannel::Core, "Application was in pause for over " + FormatSeconds(timeout) +
                                         " seconds, restarting the game...");
        m_gameContext->GetInjectionBinder().GetInstance<SignalReloadApplication>()->Dispatch();
    }
}

void FarrowdaleGameRoot::SaveLocalData() {
    if (!m_contextStarted) {
        return;
    }
    ioc::InjectionBinder& binder = m_gameContext->GetInjectionBinder();
    if (binder.HasBinding<ILocalDataManager>()) {
        binder.GetInstance<ILocalDataManager>()->SaveData();
    }
}

// Listeners of the quit signal run before the save, so changes they make to the local data are
// still written. The unloading comes last and does not depend on the context having started.
void FarrowdaleGameRoot::OnApplicationQuit() {
    if (m_contextStarted) {
        m_gameContext->GetSignalOnApplicationQuit().Dispatch();
    }
    SaveLocalData();
    if (m_fields.settingsAssets != nullptr) {
        m_fields.settingsAssets->UnloadAll();
    }
}

}  // namespace fd
