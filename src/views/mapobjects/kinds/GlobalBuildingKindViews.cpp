#include "views/mapobjects/kinds/GlobalBuildingKindViews.h"

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/IMapObjectsVfxComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// --- Generator house ---

void GeneratorBuildingObjectView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jMapObjectAddedSignal)(JSignalRefreshWishNumber);
}

std::span<const std::string_view> GeneratorBuildingObjectView::GetComponentsNames() const {
    return ViewComponentNames::kGeneratorBuildingObjectView;
}

void GeneratorBuildingObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    m_wishRefreshes = 0;
    const std::shared_ptr<IMapObject> object = MapObjectModel();
    if (object == nullptr) {
        return;
    }
    // The map's own views are known by map id: announcing a model one of them shows would have the
    // map make a second view, whose initialisation would announce it again.
    const bool shown = jGameManager != nullptr && jGameManager->GetMapObjectView(object) != nullptr;
    if (!shown && jMapObjectAddedSignal != nullptr) {
        jMapObjectAddedSignal->Dispatch(GridPosition(), object, {});
    }
    SetColliderMesh();
}

void GeneratorBuildingObjectView::DisposeView() {
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->HideSatisfactionIndicator();
    }
    AGlobalCityBuildingView::DisposeView();
}

void GeneratorBuildingObjectView::AddListeners() {
    AGlobalCityBuildingView::AddListeners();
    if (JSignalRefreshWishNumber != nullptr) {
        m_refreshWish = JSignalRefreshWishNumber->AddListener([this](int mapId) { OnRefreshWishNumber(mapId); });
    }
}

void GeneratorBuildingObjectView::RemoveListeners() {
    AGlobalCityBuildingView::RemoveListeners();
    m_refreshWish.Disconnect();
}

void GeneratorBuildingObjectView::OnRefreshWishNumber(int mapId) {
    const std::optional<Id_IMapObject> own = MapId();
    if (!own.has_value() || own->Value() != mapId) {
        return;
    }
    ++m_wishRefreshes;
    ShowIndicators();
}

void GeneratorBuildingObjectView::OnBuildingTap() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    auto* house = dynamic_cast<IGeneratorHouseMapObject*>(building.get());
    if (house == nullptr) {
        return;
    }
    const std::shared_ptr<MapCharacterData> order = building->CharacterOrderData();
    if (order == nullptr || order->Wishes.empty()) {
        return;
    }
    if (building->CollectReady()) {
        house->CollectAtBuildings(WorldPosition());
        return;
    }
    if (house->CanOfferBooster()) {
        house->OpenBoosterMenu();
    }
}

void GeneratorBuildingObjectView::OnUpgradeAttentionTap() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    if (building == nullptr) {
        return;
    }
    if (building->FreeRepair() || building->ProductsToUnlock() != nullptr) {
        OnLockedBuildingTap();
        return;
    }
    ShowWindow(typeid(IUpgradeWithProductsPanelView), building);
}

void GeneratorBuildingObjectView::OnMapObjectBuildingRepaired() {
    AGlobalCityBuildingView::OnMapObjectBuildingRepaired();
}

// --- Seaport ---

void SeaportMapObjectView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jShowRepairSeaportPanelSignal);
}

std::span<const std::string_view> SeaportMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kSeaportMapObjectView;
}

void SeaportMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    if (model != nullptr) {
        SetColliderMesh();
    }
}

std::optional<Id<IBusinessSector>> SeaportMapObjectView::SectorId() const {
    return Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town));
}

void SeaportMapObjectView::SetColliderMesh() {
    CreateColliderFromSpriteAndTransform();
}

void SeaportMapObjectView::OnMapObjectBuildingRepaired() {
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->ShowUpgradeFxEffect();
    }
}

void SeaportMapObjectView::ShowRepairBubble() {
    jShowRepairSeaportPanelSignal->Dispatch(this);
}

// --- Warehouse ---

void WarehouseBuildingView::OnBuildingTap() {
    ShowWindow(typeid(IWarehouseView), MapBuildingModel());
}

void WarehouseBuildingView::OnUpgradeAttentionTap() {
    if (const std::shared_ptr<IMapObject> model = MapObjectModel(); model != nullptr && jGameCamera != nullptr) {
        jGameCamera->FocusOnMapObject(model, std::nullopt, true);
    }
    ShowWindow(typeid(IWarehouseView), MapBuildingModel());
}

// --- Unknown kinds ---

void UnknownBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    const std::shared_ptr<IMapObject> object = std::dynamic_pointer_cast<IMapObject>(model);
    IsGlobal(object != nullptr && object->SectorId().Value() == static_cast<int>(BusinessSectorsTypes::Global));
    AGlobalCityBuildingView::InitializeView(model);
    if (object != nullptr && !IsGlobal()) {
        const Vector2F size = object->Dimensions();
        SetGridDimensions({static_cast<int>(std::lround(size.X)), static_cast<int>(std::lround(size.Y))});
    }
}

void UnknownBuildingView::OnBuildingTap() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (model == nullptr || jWorldSpaceCanvas == nullptr) {
        return;
    }
    const std::string text = "Unknown building (id: " + std::to_string(model->ObjectTypeID().Value()) +
                             " type: " + ToString(model->MapObjectType()) + ")";
    jWorldSpaceCanvas->ShowHint(Vector3F::ConverterVect3(WorldPosition()), text, TypeHintText::Default);
}

}  // namespace fd
