#pragma once

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class IGameCamera;
class IGameCameraModel;
class StartCityMapInitializationSignal;

// On the scene's camera object, until a camera view follows the camera state: when the Town's map
// starts its initialisation (its grid is made), the camera service aligns the state on the Town's
// centre at once and the camera object is put where the state then is, so the city shows from the
// start at the zoom the camera was made with (the settings' default zoom).
class StartCameraFraming final : public engine::CloneableComponent<StartCameraFraming, ioc::View> {
public:
    StartCameraFraming() = default;
    StartCameraFraming(const StartCameraFraming& other)
        : engine::CloneableComponent<StartCameraFraming, ioc::View>(other) {}

    void Inject(ioc::Injector& in) override;

    IGameCamera* jGameCamera = nullptr;                                             // not owned
    IGameCameraModel* jGameCameraModel = nullptr;                                   // not owned
    StartCityMapInitializationSignal* jStartCityMapInitializationSignal = nullptr;  // not owned

private:
    signals::ScopedConnection m_mapInitialization;
};

}  // namespace fd
