#include "app/root/StartCameraFraming.h"

#include <memory>
#include <optional>

#include "camera/CameraAlignPosition.h"
#include "camera/CameraSwipeMode.h"
#include "camera/IGameCamera.h"
#include "camera/IGameCameraModel.h"
#include "city/map/CityMapSignals.h"
#include "city/map/ICityMap.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

void StartCameraFraming::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jGameCamera)(jGameCameraModel)(jStartCityMapInitializationSignal);
    m_mapInitialization =
        jStartCityMapInitializationSignal->AddListener([this](const std::shared_ptr<ICityMap>& map) {
            if (map == nullptr || map->BusinessSector() != BusinessSectorsTypes::Town) {
                return;
            }
            jGameCamera->AlignCamera(*map, CameraAlignPosition::Center, CameraSwipeMode::Jump, std::nullopt);
            GetTransform().SetPosition(jGameCameraModel->Position());
        });
}

}  // namespace fd
