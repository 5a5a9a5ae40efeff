/*
 * Holds what the build mode constructors share: looking up the map of the held model or of a
 * screen point, and leaving build mode through the virtual setters. CityMap starts from the
 * selected model, RaycastCityMap from a ground hit.
 */
#include "city/map/BaseConstructor.h"

#include <limits>

#include "city/map/IBaseConstructor.h"
#include "city/map/SectorMapLookup.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void BaseConstructor::Inject(ioc::Injector& in) {
    in(jTempMapIds)(jMapObjectsGenerator)(jSignalRemoveMapObjectView)(jSignalOnConstructControllerChangeState)(jMapObjectAddedSignal)(jGameManager)(jUserCity)
        .IfBound(jGeneralTutorial);
}

void BaseConstructor::SwitchOffBuildingMode() {
    IsBuildNewBuilding(false);
    IsBuildModeEnabled(false);
}

Id_IMapObject BaseConstructor::GetTempMapId() {
    return jTempMapIds->GetTempMapId();
}

ICityMap* BaseConstructor::CityMap() const {
    const std::shared_ptr<IMapObject> model = SelectedModel();
    return model != nullptr ? FindMap(model->SectorId().Value()) : nullptr;
}

ICityMap* BaseConstructor::FindMap(int sectorId) const {
    return FindSectorMap(jGameManager, jUserCity, static_cast<BusinessSectorsTypes>(sectorId));
}

input::RaycastHit BaseConstructor::RaycastGround(const engine::Vector3& screenPoint) const {
    input::RaycastHit hit;
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr) {
        return hit;
    }
    // The ray writes into a separate result, so after a miss the caller gets an untouched `hit`
    // with a null collider, whatever the raycast left in `found`.
    input::RaycastHit found;
    if (input::Physics::Raycast(camera->ScreenPointToRay(screenPoint), found,
                                std::numeric_limits<float>::max(), input::LayerMask::GetMask({"Ground"}))) {
        hit = found;
    }
    return hit;
}

bool BaseConstructor::RaycastCityMap(const engine::Vector3& screenPoint, input::RaycastHit& hit,
                                     ICityMap*& cityMap) const {
    // Both outputs are written even when the answer is false: `hit` may hold a ground point that
    // lies on no map, and `cityMap` is then null.
    hit = RaycastGround(screenPoint);
    cityMap = nullptr;
    if (hit.collider == nullptr) {
        return false;
    }
    cityMap = jGameManager->GetMapAt(hit.point);
    return cityMap != nullptr;
}

}  // namespace fd
