#include "camera/CameraBindings.h"
#include "camera/GameCameraDragSettings.h"
#include "camera/GameCameraModel.h"
#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "camera/MGameCamera.h"
#include "platform/ioc/Context.h"

namespace fd {

void BindGameCamera(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The scene hands its settings asset to the context; a context without one (a few subsystems)
    // gets an asset of defaults.
    if (!binder.HasBinding<GameCameraSettings>()) {
        binder.Bind<GameCameraSettings>().ToValue(std::make_shared<GameCameraSettings>());
    }
    binder.Bind<IGameCameraModel>().To<GameCameraModel>().ToSingleton();
    binder.Bind<IGameCamera>().To<MGameCamera>().ToSingleton();
    binder.Bind<IGameCameraDragSettings>().To<GameCameraDragSettings>().ToSingleton();
    context.GetCommandBinder().BindSignal<OnGameCameraDragSettingsLoadedSignal>();
}

}  // namespace fd
