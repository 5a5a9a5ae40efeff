#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "app/root/FarrowdaleGameContext.h"
#include "camera/GameCameraSettings.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "core/sound/SoundSettings.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/QuietPopupManager.h"
#include "vocabulary/NetworkSettings.h"

namespace fd::testing {

// A shared pointer to an object the test owns (a fixture member): the context keeps it without
// owning it, as it keeps the scene's objects.
template <typename T>
std::shared_ptr<T> Unowned(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<T>{}, &object);
}

// What the game root hands its context before the start. The settings are records of defaults
// unless the test gives its own; the scene objects and the platform services are absent unless
// given (a group then leaves what needs them unbound, as in a scene without them), except the popup
// manager: a context given none binds a QuietPopupManager of its own.
struct GameContextValues {
    std::shared_ptr<IBuildSettings> buildSettings = std::make_shared<BuildSettings>();
    std::shared_ptr<fd::NetworkSettings> networkSettings = std::make_shared<fd::NetworkSettings>();
    std::shared_ptr<ICityMapSettings> cityMapSettings;
    std::shared_ptr<GameCameraSettings> cameraSettings = std::make_shared<GameCameraSettings>();
    std::shared_ptr<fd::SoundSettings> soundSettings = std::make_shared<fd::SoundSettings>();
    IUIManager* uiManager = nullptr;
    IPopupManager* popupManager = nullptr;
    IInputController* inputController = nullptr;
    // The engine the context's frame hooks and application are; by default the current one.
    engine::Engine* engine = nullptr;
    PlatformServices* platform = nullptr;
    // Runs once every subsystem has bound, before the start ends (see
    // FarrowdaleGameContext::AfterBindings).
    std::function<void(FarrowdaleGameContext&)> rebind;
};

// Fills `context` as the game root fills it and starts it: the core components and the
// registration of every subsystem of the game, in the order derived from their declarations
// (FarrowdaleGameContext::Order()). A test replaces a
// bound service with its double by binding the key again afterwards (a later Bind of a key
// replaces the earlier one); nothing the groups bind is created before it is first asked for, so a
// double bound before the first request is the one everybody gets.
inline FarrowdaleGameContext& StartGameContext(FarrowdaleGameContext& context,
                                               GameContextValues values = {}) {
    context.BuildSettings = std::move(values.buildSettings);
    context.NetworkSettings = std::move(values.networkSettings);
    context.CityMapSettings = std::move(values.cityMapSettings);
    context.CameraSettings = std::move(values.cameraSettings);
    context.SoundSettings = std::move(values.soundSettings);
    context.UIManagerObject = values.uiManager;
    context.PopupManager = values.popupManager;
    context.InputController = values.inputController;
    context.Engine = values.engine != nullptr ? values.engine : engine::Engine::Current();
    context.Platform = values.platform;
    if (values.popupManager == nullptr) {
        context.AfterBindings = [rebind = std::move(values.rebind)](FarrowdaleGameContext& started) {
            started.GetInjectionBinder().Bind<IPopupManager>().ToValue(std::make_shared<QuietPopupManager>());
            if (rebind) {
                rebind(started);
            }
        };
    } else {
        context.AfterBindings = std::move(values.rebind);
    }
    if (context.CityMapSettings) {
        context.CityMapSettings->Init();
    }
    context.Start();
    return context;
}

}  // namespace fd::testing
