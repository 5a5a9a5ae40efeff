#include "camera/CameraMediator.h"

#include <memory>
#include <optional>

#include "camera/CameraSignals.h"
#include "camera/CameraView.h"
#include "camera/GameCameraSettings.h"
#include "contracts/camera/CameraAlignPosition.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

void CameraMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    in(jGameCamera)(jSettings)(jZoomCameraSignal)(jSignalOnCameraSwiped)(jInertiaCameraSignal)(jSignalOnAutoSwipeCamera)(jStartCameraAutoZoomSignal)(jSignalOnManualSwipe)(jSignalOnManualZoom)(jStartCityMapInitializationSignal)(jSignalEnableCamera)(jSignalDisableCamera)(jGetScreenshotSignal);
}

CameraView* CameraMediator::View() const {
    return dynamic_cast<CameraView*>(GetView());
}

void CameraMediator::OnRegister() {
    CameraView* view = View();
    if (view == nullptr) {
        return;
    }
    jGameCamera->Init(view->cameraBounds, Vector3F::ConverterVect3(view->GetTransform().Position()),
                      view->Pitch(), view->Camera());
    view->OnPinch(jSettings->DefaultZoom());

    m_connections += jZoomCameraSignal->AddListener([this](float size) {
        if (CameraView* live = View()) {
            live->OnPinch(size);
        }
    });
    const auto onPosition = [this](Vector3F position) {
        if (CameraView* live = View()) {
            live->StopAutoSwipe();
            live->OnSwipe(position);
        }
    };
    m_connections += jSignalOnCameraSwiped->AddListener(onPosition);
    m_connections += jInertiaCameraSignal->AddListener(onPosition);
    m_connections += jSignalOnAutoSwipeCamera->AddListener(
        [this](Vector3F position, CameraSwipeMode mode, CameraDuration duration, bool hard) {
            if (CameraView* live = View()) {
                live->OnAutoSwipe(position, mode, duration, hard);
            }
        });
    m_connections +=
        jStartCameraAutoZoomSignal->AddListener([this](float target, CameraDuration duration, bool /*hard*/) {
            if (CameraView* live = View()) {
                live->OnAutoZoom(target, duration);
            }
        });
    m_connections += jSignalOnManualSwipe->AddListener([this] {
        if (CameraView* live = View()) {
            live->StopAutoSwipe();
        }
    });
    m_connections += jSignalOnManualZoom->AddListener([this] {
        if (CameraView* live = View()) {
            live->StopAutoSwipe();
            live->StopAutoZoom();
        }
    });
    // Every loaded sector's map starts its initialisation in turn, the Town's first: aligning on
    // each would leave the camera on whichever came last, so the Town's map alone places it.
    m_connections +=
        jStartCityMapInitializationSignal->AddListener([this](const std::shared_ptr<ICityMap>& map) {
            if (map != nullptr && map->BusinessSector() == BusinessSectorsTypes::Town) {
                jGameCamera->AlignCamera(*map, CameraAlignPosition::Center, CameraSwipeMode::Jump,
                                         std::nullopt);
            }
        });
    m_connections += jSignalEnableCamera->AddListener([this] {
        if (CameraView* live = View()) {
            live->EnableCamera(true);
        }
    });
    m_connections += jSignalDisableCamera->AddListener([this] {
        if (CameraView* live = View()) {
            live->EnableCamera(false);
        }
    });
    m_connections +=
        jGetScreenshotSignal->AddListener([this](const std::function<void(const std::string&)>& callback) {
            if (CameraView* live = View()) {
                live->TakeScreenshot(callback);
            }
        });
}

void CameraMediator::OnRemove() {
    m_connections.DisconnectAll();
}

}  // namespace fd
