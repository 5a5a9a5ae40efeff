#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "contracts/app/Subsystem.h"
#include "core/logging/Logging.h"
#include "platform/engine/Routine.h"
#include "platform/ioc/View.h"

namespace fd {

namespace assets {
class SettingsAssetStore;
}

class FarrowdaleGameContext;
class AppsFlyerInitializer;
class GameCameraSettings;
class TutorialFlowSettings;
class ICityMapSettings;
class IGlobalMapObjectViewSettings;
class IBuildSettings;
class IInputController;
class IPromptController;
class IPopupManager;
class LogErrorReporter;
class IUIManager;
class NetworkSettings;
class PlatformServices;
class ProcessState;
class RewardsContainerServiceProvider;
class SoundSettings;
class UpdateTickSignal;

// What the game scene hands its root: the settings objects and scene services, and the clock the
// pause time-out is measured on.
struct FarrowdaleGameRootFields {
    using MonotonicClock = std::chrono::steady_clock;

    std::shared_ptr<IBuildSettings> buildSettings;
    std::shared_ptr<fd::NetworkSettings> networkSettings;
    std::shared_ptr<ICityMapSettings> cityMapSettings;
    std::shared_ptr<GameCameraSettings> cameraSettings;
    std::shared_ptr<TutorialFlowSettings> tutorialFlowSettings;
    std::shared_ptr<IGlobalMapObjectViewSettings> mapObjectViewSettings;
    std::shared_ptr<fd::SoundSettings> soundSettings;
    IUIManager* uiManager = nullptr;
    IPopupManager* popupManager = nullptr;
    // The scene's problem-report log; not owned.
    LogErrorReporter* logErrorReporter = nullptr;
    // The game reads touch input only: the mouse controller is switched off.
    IInputController* touchInputController = nullptr;
    // The scene's prompt display, bound as the value of IPromptController.
    IPromptController* promptController = nullptr;
    // The scene's start of the attribution service, bound as a value.
    AppsFlyerInitializer* appsFlyerInitializer = nullptr;
    engine::Component* mouseInputController = nullptr;
    // Not owned; unloaded on quit.
    assets::SettingsAssetStore* settingsAssets = nullptr;
    // Not owned; the process's platform services, bound in the context when given.
    PlatformServices* platformServices = nullptr;
    // The process's own state (see ProcessState); not owned.
    ProcessState* processState = nullptr;
    // Runs once the context has started (the scene's UI wakes then and registers with it).
    std::function<void()> onContextStarted;
    // Handed to the context's AfterBindings (tests rebind doubles there); empty in the game.
    std::function<void(FarrowdaleGameContext&)> afterBindings;
    // Subsystems the context registers beside the game's own (a test tree's); empty in the game.
    std::vector<Subsystem> subsystems;
    // Colours of the log channels.
    Logging::ColorTable logColors;
    // The mask active for this run (not stored).
    LoggingChannel activeLogChannels = LoggingChannel::Debug | LoggingChannel::Network;
    // A monotonic clock, so that changing the device's clock during a pause cannot reload the game.
    std::function<MonotonicClock::time_point()> monotonicNow = &MonotonicClock::now;
};

// The game scene's root: it owns the game context for as long as the scene lives.
//
// When it awakes it sets up the logger, creates the context with the scene's settings and starts
// it (every binding group runs); at the end of the first frame it dispatches
// StartInitApplicationSignal and from the next frame on UpdateTickSignal once per frame. A pause
// that lasted at least the build's ApplicationPauseTimeout seconds reloads the game through
// SignalReloadApplication. On quit it dispatches SignalOnApplicationQuit, then saves the local data
// file and unloads the settings assets. Main thread only.
class FarrowdaleGameRoot final : public ioc::ContextView {
public:
    explicit FarrowdaleGameRoot(FarrowdaleGameRootFields fields);
    ~FarrowdaleGameRoot() override;

    // Null before Awake and after the scene has gone; a context whose start failed stays here.
    FarrowdaleGameContext* GameContext() const { return m_gameContext.get(); }
    // The scene's input controllers, made after the root so that they wake once its context runs;
    // set before the root wakes (as the fields would).
    void UseInputControllers(IInputController* touch, engine::Component* mouse) {
        m_fields.touchInputController = touch;
        m_fields.mouseInputController = mouse;
    }
    // The scene's prompt display, made after the root as the input controllers are.
    void UsePromptController(IPromptController* controller) { m_fields.promptController = controller; }
    // The scene's start of the attribution service, made after the root as the prompts are.
    void UseAppsFlyerInitializer(AppsFlyerInitializer* initializer) {
        m_fields.appsFlyerInitializer = initializer;
    }
    // False when the context's start failed (a build configuration error): nothing runs then.
    bool IsContextStarted() const { return m_contextStarted; }
    bool IsUpdateTickSet() const { return m_updateTickSignal != nullptr; }
    // Made at the end of the first frame; null before.
    RewardsContainerServiceProvider* RewardsContainerServices() const {
        return m_rewardsContainerServices.get();
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The "loading" step and the memory event of the scene's start.
    void ReportCreated();
    // The engine vendor's online services, environment "live".
    void StartOnlineServices();
    engine::Routine FirstFrameRoutine();
    void OnFirstFrameEnded();
    void OnResumed();
    void SaveLocalData();

    FarrowdaleGameRootFields m_fields;
    std::unique_ptr<FarrowdaleGameContext> m_gameContext;
    UpdateTickSignal* m_updateTickSignal = nullptr;
    std::unique_ptr<RewardsContainerServiceProvider> m_rewardsContainerServices;
    FarrowdaleGameRootFields::MonotonicClock::time_point m_onApplicationPauseTime;
    bool m_contextStarted = false;
};

}  // namespace fd
