#pragma once

#include <map>

#include "platform/engine/Bounds.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class CameraView;
class GameCameraSettings;
class ICityMap;
class GetScreenshotSignal;
class IGameCamera;
class InertiaCameraSignal;
class SignalDisableCamera;
class SignalEnableCamera;
class SignalOnAutoSwipeCamera;
class SignalOnCameraSwiped;
class SignalOnManualSwipe;
class SignalOnManualZoom;
class StartCameraAutoZoomSignal;
class StartCityMapInitializationSignal;
class ZoomCameraSignal;

// Connects the camera signals to the scene's CameraView for the life of the scene. On registration
// it initialises the camera service with the view's box, position, pitch and engine camera and
// puts the camera at the settings' default zoom. Each sector map that starts its initialisation
// holds the camera's box to the ground of every sector map loaded so far (a sector's map loaded
// again replaces its ground), grown at each zoom by the ground the view shows, and keeps the camera
// in it; the Town's map then has the camera jump to its centre.
class CameraMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    IGameCamera* jGameCamera = nullptr;                                             // not owned
    GameCameraSettings* jSettings = nullptr;                                        // not owned
    ZoomCameraSignal* jZoomCameraSignal = nullptr;                                  // not owned
    SignalOnCameraSwiped* jSignalOnCameraSwiped = nullptr;                          // not owned
    InertiaCameraSignal* jInertiaCameraSignal = nullptr;                            // not owned
    SignalOnAutoSwipeCamera* jSignalOnAutoSwipeCamera = nullptr;                    // not owned
    StartCameraAutoZoomSignal* jStartCameraAutoZoomSignal = nullptr;                // not owned
    SignalOnManualSwipe* jSignalOnManualSwipe = nullptr;                            // not owned
    SignalOnManualZoom* jSignalOnManualZoom = nullptr;                              // not owned
    StartCityMapInitializationSignal* jStartCityMapInitializationSignal = nullptr;  // not owned
    SignalEnableCamera* jSignalEnableCamera = nullptr;                              // not owned
    SignalDisableCamera* jSignalDisableCamera = nullptr;                            // not owned
    GetScreenshotSignal* jGetScreenshotSignal = nullptr;                            // not owned

private:
    CameraView* View() const;
    void FitBoundsTo(const ICityMap& map);

    // The ground of each loaded sector map, by sector.
    std::map<int, engine::Bounds> m_grounds;

    signals::ConnectionGroup m_connections;
};

}  // namespace fd
