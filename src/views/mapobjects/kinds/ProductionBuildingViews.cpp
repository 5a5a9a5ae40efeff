/*
 * Gives each kind of production or service building its own reaction to a tap on top of the shared
 * building view. Factories, mines and service buildings pass their building model to ShowWindow,
 * while animal farms and crops hand the tap to the model itself. Initialisation runs the base
 * first, since the code after it reads MapObjectModel; disposal undoes the view's own state before
 * the base's. The crop view also looks up its next level and switches its completion effect on
 * when there is none.
 */
#include "views/mapobjects/kinds/ProductionBuildingViews.h"

#include <string>
#include <typeinfo>

#include "contracts/city/mapobjects/IClickableBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"

namespace fd {

std::span<const std::string_view> FactoryMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kProductionBuildingView;
}

std::span<const std::string_view> MineMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kProductionBuildingView;
}

std::span<const std::string_view> AnimalBuildingView::GetComponentsNames() const {
    return ViewComponentNames::kProductionBuildingView;
}

void FactoryMapObjectView::OnBuildingTap() {
    ShowWindow(typeid(IFactoryPanelView), MapBuildingModel());
}

void MineMapObjectView::OnBuildingTap() {
    ShowWindow(typeid(IMinePanelView), MapBuildingModel());
}

void AnimalBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AMapBuildingView::InitializeView(model);
    // A model that is not clickable casts to null, which leaves the weak pointer empty and makes
    // taps do nothing. Holding it weakly keeps the view from prolonging the model's life.
    m_model = std::dynamic_pointer_cast<IClickableBuilding>(MapObjectModel());
}

void AnimalBuildingView::DisposeView() {
    m_model.reset();
    AMapBuildingView::DisposeView();
}

void AnimalBuildingView::OnBuildingTap() {
    // The locked pointer keeps the model alive until its tap handling returns.
    if (const std::shared_ptr<IClickableBuilding> model = m_model.lock()) {
        model->OnBuildingTap();
    }
}

void CropBuildingView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    // Until here the pointer is the one copied from the template; without the remapping a clone
    // would toggle the template's effect instead of its own.
    OnCompleteFx = clones.Remap(OnCompleteFx);
}

void CropBuildingView::Inject(ioc::Injector& in) {
    AMapBuildingView::Inject(in);
    in(jMapObjectsData);
}

std::span<const std::string_view> CropBuildingView::GetComponentsNames() const {
    return ViewComponentNames::kCropBuildingView;
}

void CropBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AMapBuildingView::InitializeView(model);
    // Runs before the handlers, so they can already read IsNextLevelExist for the current model.
    ShowCompletion();
    for (void (*const handler)(CropBuildingView&) : OnViewInitialized) {
        handler(*this);
    }
}

void CropBuildingView::ShowCompletion() {
    const std::shared_ptr<IMapObject> object = MapObjectModel();
    if (object == nullptr) {
        m_isNextLevelExist = false;
        return;
    }
    // A field at level 3 asks for level 4, and a null answer makes level 3 its last. Without the
    // catalogue the field counts as being at its last level too.
    m_isNextLevelExist =
        jMapObjectsData != nullptr && jMapObjectsData->GetByBuildingIdAndLevel(
                                          object->ObjectTypeID().Value(), object->Level() + 1) != nullptr;
    if (m_isNextLevelExist) {
        return;
    }
    if (OnCompleteFx != nullptr) {
        OnCompleteFx->SetActive(true);
        return;
    }
    FD_LOG_ERROR(LoggingChannel::Debug, "Lost FX link, prefab :" + std::to_string(object->ArtId()) +
                                            ", level : " + std::to_string(object->Level()));
}

void CropBuildingView::DisposeView() {
    // ShowCompletion only switches the effect on, so without this it would stay on after disposal.
    if (OnCompleteFx != nullptr) {
        OnCompleteFx->SetActive(false);
    }
    AMapBuildingView::DisposeView();
}

void CropBuildingView::OnBuildingTap() {
    // A view without an animations component skips the landing test and lets the tap through.
    if (const fd::BuildingAnimationsComponent* animations = BuildingAnimationsComponent();
        animations != nullptr && animations->Status() == BuildingStatus::Landing) {
        return;
    }
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    // The local shared pointer keeps these raw pointers valid during the calls. A model of neither
    // kind ignores the tap.
    if (auto* crop = engine::CachedDynamicCast<ICropBuilding>(model.get())) {
        crop->OnBuildingTap();
    } else if (auto* debris = engine::CachedDynamicCast<IDebrisBuilding>(model.get())) {
        debris->OnBuildingTap(Vector3F::ConverterVect3(WorldPosition()));
    }
}

bool ServiceBuildingMapObjectView::KeepConstructAnimation() const {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    // Level 0 gives true and level 1 gives false, as does a view without a model.
    return model != nullptr && model->Level() < 1;
}

void ServiceBuildingMapObjectView::OnBuildingTap() {
    ShowWindow(typeid(IEntertaimentPanelView), MapBuildingModel());
}

std::span<const std::string_view> EntertaimentMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kEntertaimentMapObjectView;
}

}  // namespace fd
