#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/root/SubsystemOrder.h"
#include "contracts/app/Subsystem.h"
#include "platform/ioc/Context.h"

namespace fd {

namespace assets {
class SettingsAssetStore;
}
namespace engine {
class Engine;
}

class PlatformServices;
class ProcessState;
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
class SignalOnApplicationQuit;
class SoundSettings;

class FarrowdaleGameContext;

// The game's IoC context. The root fills the properties below from its scene, then starts it:
// Start() adds the core components, derives the order of the subsystems and their game services
// from their declarations (see SubsystemOrder.h) and runs each subsystem's registration once, in
// that order. One context exists per loaded game scene; a reload builds a new one, so every single
// instance, value binding and signal instance exists anew. Main thread only.
class FarrowdaleGameContext final : public ioc::Context {
public:
    FarrowdaleGameContext() = default;

    // The orders Start() derived: the subsystems' registrations and the game services' lifecycle.
    // Empty before Start().
    const DerivedOrder& Order() const { return m_order; }

    // Dispatches StartInitApplicationSignal: the start-up chain begins.
    void StartApplication();
    // The context's SignalOnApplicationQuit, fetched on every call.
    SignalOnApplicationQuit& GetSignalOnApplicationQuit();

    // Set by the root before Start(); the core components bind them as values before any group
    // runs, and one left empty stays unbound. The engine and the settings asset store are not owned
    // and must outlive the context.
    std::shared_ptr<IBuildSettings> BuildSettings;
    std::shared_ptr<fd::NetworkSettings> NetworkSettings;
    std::shared_ptr<ICityMapSettings> CityMapSettings;
    std::shared_ptr<GameCameraSettings> CameraSettings;
    // The HUD states of the opening tutorial's steps (the settings asset "TutorialFlowSettings").
    std::shared_ptr<fd::TutorialFlowSettings> TutorialFlowSettings;
    // The one view settings asset of the map object views.
    std::shared_ptr<IGlobalMapObjectViewSettings> MapObjectViewSettings;
    std::shared_ptr<fd::SoundSettings> SoundSettings;
    IUIManager* UIManagerObject = nullptr;
    IPopupManager* PopupManager = nullptr;
    IInputController* InputController = nullptr;
    // The scene's prompt display (a component of the scene, not owned).
    IPromptController* PromptController = nullptr;
    // The scene's start of the attribution service (a component of the scene, not owned).
    AppsFlyerInitializer* AppsFlyerInitializerObject = nullptr;
    // The scene's problem-report log (a component of the scene, not owned).
    fd::LogErrorReporter* LogErrorReporter = nullptr;
    engine::Engine* Engine = nullptr;
    assets::SettingsAssetStore* SettingsAssets = nullptr;
    // The process's platform services; bound with the core components when set (the template
    // registry, the client environment and the translation table among them). Without them the
    // context binds a translation table of its own.
    PlatformServices* Platform = nullptr;
    // The process's own state; bound with the core components. Without one the context makes a
    // fresh one, which its injection binder owns (it goes after everything that uses it).
    ProcessState* Process = nullptr;
    // The subsystems whose registrations Start() runs, in any order (their needs order them). Left
    // empty, the game's own (GameSubsystems()); a test tree's come beside those. Start() fails
    // (throws SubsystemOrderError) when their needs name nothing declared or make a cycle.
    std::vector<Subsystem> Subsystems;
    // Runs once every subsystem has bound, before anything is resolved: the place where a test
    // replaces a bound service with its double by binding the key again. Empty in the game.
    std::function<void(FarrowdaleGameContext&)> AfterBindings;

protected:
    void AddCoreComponents() override;
    void MapBindings() override;

private:
    DerivedOrder m_order;
};

}  // namespace fd
