/*
 * Starts the camera service as a side effect of injection: Inject fills jGameCamera and at once
 * calls its Init, so each further injection would run Init again.
 */
#include "camera/GameCameraInitView.h"

#include "camera/CameraBounds.h"
#include "contracts/camera/IGameCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void GameCameraInitView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    // Has to precede Init, which is called through this pointer.
    in(jGameCamera);
    engine::GameObject& object = GetGameObject();
    jGameCamera->Init(object.GetComponent<CameraBounds>(),
                      Vector3F::ConverterVect3(GetTransform().Position()), AngleDegrees,
                      object.GetComponent<input::Camera>());
}

}  // namespace fd
