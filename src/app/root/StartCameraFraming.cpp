/*
 * Listens for a city map starting its initialisation and, for the Town only, jumps the camera
 * state to the map's centre and copies the resulting position to this component's transform.
 */
#include "app/root/StartCameraFraming.h"

#include <memory>
#include <optional>

#include "contracts/camera/CameraAlignPosition.h"
#include "contracts/camera/CameraSwipeMode.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

void StartCameraFraming::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jGameCamera)(jGameCameraModel)(jStartCityMapInitializationSignal);
    // The connection is kept in a member because the handler captures `this` and must not outlive
    // the component.
    m_mapInitialization =
        jStartCityMapInitializationSignal->AddListener([this](const std::shared_ptr<ICityMap>& map) {
            if (map == nullptr || map->BusinessSector() != BusinessSectorsTypes::Town) {
                return;
            }
            jGameCamera->AlignCamera(*map, CameraAlignPosition::Center, CameraSwipeMode::Jump, std::nullopt);
            // Read after AlignCamera, since the position wanted is the one the alignment leaves in
            // the model.
            GetTransform().SetPosition(jGameCameraModel->Position());
        });
}

}  // namespace fd
