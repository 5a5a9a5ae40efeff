/*
 * Prepares the view from its model and ties the construction animation to the model's lock.
 * KeepConstructAnimation is the shared test: initialization shows the animation when it holds, and
 * a reported repair changes nothing while it does.
 */
#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/IMapObjectsVfxComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/ConstructionComponent.h"

namespace fd {

void AGlobalCityBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // The base initialization is skipped here, and a derived override that calls this must check
    // for null again itself.
    if (model == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    // Runs first, because KeepConstructAnimation asks the view for its model and not this
    // parameter.
    AMapBuildingView::InitializeView(model);
    ObjectTypeId = model->ObjectTypeID();
    ShowIndicators();
    if (KeepConstructAnimation()) {
        if (auto* construction = FindComponent<ConstructionComponent>()) {
            construction->ShowConstractionAnimation();
        }
    }
}

engine::Vector3 AGlobalCityBuildingView::IzoPosition() const {
    // The second map coordinate becomes z: world (3, 5) gives (3, 0, 5).
    const engine::Vector2 world = WorldSpacePosition();
    return {world.x, 0.0f, world.y};
}

bool AGlobalCityBuildingView::KeepConstructAnimation() const {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    // False as well when the view has no map building model.
    return building != nullptr && building->IsLocked() &&
           building->ObjectTypeID().Value() != kBuildingWithoutLockedConstruction;
}

void AGlobalCityBuildingView::OnMapObjectBuildingRepaired() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (KeepConstructAnimation() || model == nullptr || !model->IsConstructed()) {
        return;
    }
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->ShowUpgradeFxEffect();
    }
    if (auto* construction = FindComponent<ConstructionComponent>()) {
        construction->HideConstractionAnimation();
    }
}

std::span<const std::string_view> AGlobalCityBuildingView::GetComponentsNames() const {
    return ViewComponentNames::kAGlobalCityBuildingView;
}

}  // namespace fd
