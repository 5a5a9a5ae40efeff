/*
 * Gives the special city buildings their own reactions on top of the shared global building view:
 * generator house, city hall, food supply, seaport, intercity road, warehouse and a fallback for
 * unknown kinds. Initialisation settles whether some of them stand on the global map and prepares
 * colliders or grid size. The AddListeners and RemoveListeners pairs tie generator, city hall and
 * food supply to their services, whose news ends in a refresh of the indicators. Taps open a panel
 * or hand the work to the model or a service. Taxes and gifts are collected in two steps, a
 * request now and a reaction when the service reports back, so what the second step needs is
 * stored or captured beforehand.
 */
#include "views/mapobjects/kinds/GlobalBuildingKindViews.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/player/ISoftCurrencyWallet.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "contracts/views/map/ICityMapView.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/IMapObjectsVfxComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Rewards.h"

namespace fd {
namespace {

// Whether the model stands on the global map.
bool OnTheGlobalMap(const std::shared_ptr<IMapObjectViewModel>& model) {
    // A null model, or one that is not a map object, counts as not being on the global map.
    const auto object = std::dynamic_pointer_cast<IMapObject>(model);
    return object != nullptr && object->SectorId().Value() == static_cast<int>(BusinessSectorsTypes::Global);
}

}  // namespace

// --- Generator house ---

void GeneratorBuildingObjectView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jMapObjectAddedSignal)(JSignalRefreshWishNumber);
}

std::span<const std::string_view> GeneratorBuildingObjectView::GetComponentsNames() const {
    return ViewComponentNames::kGeneratorBuildingObjectView;
}

void GeneratorBuildingObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // The base initialisation must come first: the model read back below is the one it has just
    // taken over.
    AGlobalCityBuildingView::InitializeView(model);
    // Counts the refreshes meant for this building since the view was last initialised.
    m_wishRefreshes = 0;
    const std::shared_ptr<IMapObject> object = MapObjectModel();
    if (object == nullptr) {
        return;
    }
    // A model a map shows already (one placed by a map view, or known by map id) is not announced:
    // the map would make a second view, whose initialisation would announce it again.
    const engine::GameObject* parent = GetGameObject().Parent();
    // Either sign is enough: the parent object carries a map view, or the game manager already
    // finds a view for this model. Without a game manager only the parent decides.
    const bool shown =
        (parent != nullptr && parent->GetComponent<ICityMapView>() != nullptr) ||
        (jServices->jGameManager != nullptr && jServices->jGameManager->GetMapObjectView(object) != nullptr);
    if (!shown && jMapObjectAddedSignal != nullptr) {
        jMapObjectAddedSignal->Dispatch(GridPosition(), object, {});
    }
    // The collider is set whether or not the model was announced; only a view without a map object
    // leaves before this.
    SetColliderMesh();
}

void GeneratorBuildingObjectView::DisposeView() {
    // Comes before the base disposal, which takes the effects component down with the others.
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->HideSatisfactionIndicator();
    }
    AGlobalCityBuildingView::DisposeView();
}

void GeneratorBuildingObjectView::AddListeners() {
    AGlobalCityBuildingView::AddListeners();
    // The signal is optional; without it the house works but does not follow wish changes.
    if (JSignalRefreshWishNumber != nullptr) {
        m_refreshWish =
            JSignalRefreshWishNumber->AddListener([this](int mapId) { OnRefreshWishNumber(mapId); });
    }
}

void GeneratorBuildingObjectView::RemoveListeners() {
    AGlobalCityBuildingView::RemoveListeners();
    m_refreshWish.Disconnect();
}

void GeneratorBuildingObjectView::OnRefreshWishNumber(int mapId) {
    // The signal reaches every listening generator house with a plain number, so each compares it
    // with its own map id. A house with id 12 ignores a refresh for 15, and a house without an id
    // ignores them all.
    const std::optional<Id_IMapObject> own = MapId();
    if (!own.has_value() || own->Value() != mapId) {
        return;
    }
    ++m_wishRefreshes;
    ShowIndicators();
}

void GeneratorBuildingObjectView::OnBuildingTap() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    // This pointer looks into the object that the shared pointer above holds, so that shared
    // pointer has to stay alive for the whole method.
    auto* house = engine::CachedDynamicCast<IGeneratorHouseMapObject>(building.get());
    if (house == nullptr) {
        return;
    }
    const std::shared_ptr<MapCharacterData> order = building->CharacterOrderData();
    // A house without an order, or with an order that has no wishes, ignores the tap altogether:
    // neither collecting nor the booster menu is tried.
    if (order == nullptr || order->Wishes.empty()) {
        return;
    }
    // Collecting goes before the booster, so the booster menu is offered only while nothing is
    // ready to collect.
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
    // A free repair, or products still needed to unlock, means the building is treated as locked,
    // so the tap takes the locked path and not the upgrade panel.
    if (building->FreeRepair() || building->ProductsToUnlock() != nullptr) {
        OnLockedBuildingTap();
        return;
    }
    ShowWindow(typeid(IUpgradeWithProductsPanelView), building);
}

void GeneratorBuildingObjectView::OnMapObjectBuildingRepaired() {
    AGlobalCityBuildingView::OnMapObjectBuildingRepaired();
}

// --- City hall ---

void CityHallMapObjectView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jCityTaxesService)(jAddRewardItemSignal)(jSignalOnTaxesAttentionTap)(jOnUnlockedAllHutsSignal);
}

void CityHallMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // Set ahead of the base initialisation, so that it already runs with the value for this model
    // and not with that of an earlier one.
    IsGlobal(OnTheGlobalMap(model));
    AGlobalCityBuildingView::InitializeView(model);
    // Forgets an attention click that an earlier model left unanswered; otherwise the next
    // collection would send coins flying from an old position.
    m_isCollectedFromAttention = false;
    if (model != nullptr) {
        jCityTaxesService->LoadNewTaxes({});
    }
}

void CityHallMapObjectView::AddListeners() {
    AGlobalCityBuildingView::AddListeners();
    // Emptied before filling, so a repeated call cannot make one collection count twice in the
    // handlers.
    m_taxesListeners.DisconnectAll();
    m_taxesListeners +=
        jCityTaxesService->TaxesCollected().AddListener([this](int coins) { OnTaxesCountCollected(coins); });
    m_taxesListeners += jCityTaxesService->TaxesChanged().AddListener([this] { ShowIndicators(); });
    m_taxesListeners += jSignalOnTaxesAttentionTap->AddListener([this] { OnAttentionClick(); });
    m_taxesListeners += jOnUnlockedAllHutsSignal->AddListener([this] { SetRepairAttention(); });
}

void CityHallMapObjectView::RemoveListeners() {
    AGlobalCityBuildingView::RemoveListeners();
    m_taxesListeners.DisconnectAll();
}

void CityHallMapObjectView::OnAttentionClick() {
    // With nothing accrued the click ends here and leaves the flag and the stored position
    // untouched.
    if (!jCityTaxesService->AnyTaxesAccrued()) {
        return;
    }
    // The coins fly from the attention's button; without one shown they are collected unflown.
    const IBuildingAttentionComponent* attention = AttentionComponent();
    const engine::GameObject* button = attention != nullptr ? attention->AttentionView() : nullptr;
    // Both the flag and the position are stored before Collect is called, because the
    // TaxesCollected handler reads them and may run within that call. The position is kept as a
    // value, so the flight does not depend on the button still being there.
    m_isCollectedFromAttention = button != nullptr;
    if (button != nullptr) {
        m_attentionViewPosition = button->GetTransform().Position();
    }
    jCityTaxesService->Collect();
}

void CityHallMapObjectView::OnTaxesCountCollected(int coins) {
    // Every collection is reported here, wherever it was started; the flight below is only for
    // those begun at the attention.
    if (jSignalOnTaxesCollection != nullptr) {
        jSignalOnTaxesCollection->Dispatch(coins);
    }
    if (m_isCollectedFromAttention) {
        // Cleared before the dispatch so that one click gives one flight. A click that collects
        // 250 sends an item with the text "250"; a later collection from elsewhere finds the flag
        // false and sends none.
        m_isCollectedFromAttention = false;
        jAddRewardItemSignal->Dispatch(AddItemSettings(FlyDestinationType::SoftCoins,
                                                       Vector3F::ConverterVect3(m_attentionViewPosition),
                                                       std::to_string(coins), false, nullptr));
    }
    ShowIndicators();
}

void CityHallMapObjectView::SetRepairAttention() {
    // The free repair is granted before the attention is updated, so the update sees the new
    // state. From then on OnUpgradeAttentionTap takes the locked building path while the grant
    // stands.
    if (const std::shared_ptr<IMapBuilding> building = MapBuildingModel()) {
        building->FreeRepair(true);
    }
    if (IBuildingAttentionComponent* attention = AttentionComponent()) {
        attention->UpdateAttentionView();
    }
}

void CityHallMapObjectView::OnBuildingTap() {
    ShowWindow(typeid(ICityHallTaxesView), MapBuildingModel());
}

void CityHallMapObjectView::OnUpgradeAttentionTap() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    if (building == nullptr) {
        return;
    }
    // The camera moves first in either case, to the locked building as well as to the upgrade
    // panel; without a camera the tap still works.
    if (jServices->jGameCamera != nullptr) {
        jServices->jGameCamera->FocusOnMapObject(MapObjectModel(), std::nullopt, true);
    }
    if (building->FreeRepair() || building->ProductsToUnlock() != nullptr) {
        OnLockedBuildingTap();
        return;
    }
    ShowWindow(typeid(IUpgradeWithProductsPanelView), building);
}

// --- Food supply ---

void FoodSupplyMapObjectView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jCityGiftsService)(jSignalOnFoodSupplyAttentionTap)(jSoftCurrencyWallet);
}

void FoodSupplyMapObjectView::AddListeners() {
    AGlobalCityBuildingView::AddListeners();
    // Keeps one connection per signal when the listeners are added again without a removal in
    // between.
    m_giftListeners.DisconnectAll();
    m_giftListeners += jCityGiftsService->GiftsUpdates().AddListener([this] { ShowIndicators(); });
    m_giftListeners += jSignalOnFoodSupplyAttentionTap->AddListener([this] { OnAttentionClick(); });
}

void FoodSupplyMapObjectView::RemoveListeners() {
    AGlobalCityBuildingView::RemoveListeners();
    m_giftListeners.DisconnectAll();
}

void FoodSupplyMapObjectView::OnAttentionClick() {
    const std::optional<Id_IMapObject> mapId = MapId();
    // A view without a map id has no gifts to ask for; the id is also the key for each claim
    // below.
    if (!mapId.has_value() || !jCityGiftsService->HasAvailableGifts(mapId->Value())) {
        return;
    }
    // A claim takes its gift off the building at once: walk a copy of the list.
    const std::vector<std::shared_ptr<CitizenGift>> gifts = jCityGiftsService->GetGifts(mapId->Value());
    // Gifts without a reward or with fewer than one coin are left unclaimed. From gifts of 5, 0
    // and 20 coins, two claims are sent, and each pays its own amount on its own confirmation.
    for (const std::shared_ptr<CitizenGift>& gift : gifts) {
        if (gift == nullptr || gift->Reward == nullptr || gift->Reward->Coins < 1) {
            continue;
        }
        // The coins are paid on the server's confirmation even when this view has been handed
        // another model (or destroyed) since; only the indicators need the view as it was.
        const int coins = gift->Reward->Coins;
        // The callback holds a copied coin count, the wallet pointer and an object reference in
        // place of a bare pointer to the view, so a view destroyed meanwhile is found as null. The
        // wallet is a plain pointer and has to outlive pending claims.
        jCityGiftsService->ClaimGift(
            mapId->Value(), gift->Id,
            [wallet = jSoftCurrencyWallet, coins, self = engine::ObjectRef<FoodSupplyMapObjectView>(this),
             shownId = *mapId] {
                wallet->AddSoftCurrency(coins);
                FoodSupplyMapObjectView* view = self.Get();
                // The view may show another building by now, so its present id is compared with
                // the one the claim was made for.
                if (view != nullptr && view->MapId() == shownId) {
                    view->ShowIndicators();
                }
            });
    }
}

void FoodSupplyMapObjectView::OnBuildingTap() {
    ShowWindow(typeid(IFoodSupplyPanelView), MapBuildingModel());
}

// --- Seaport ---

void SeaportMapObjectView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jShowRepairSeaportPanelSignal);
}

std::span<const std::string_view> SeaportMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kSeaportMapObjectView;
}

void IntercityRoadView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    if (model == nullptr) {
        return;
    }
    // The order counts: the mesh is set before the colliders are cached, as caching first would
    // record them as they were before. Activation comes last.
    SetColliderMesh();
    CacheCurrentColliders();
    SetColliderActive(true);
}

void SeaportMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    // A view initialised without a model gets no collider here.
    if (model != nullptr) {
        SetColliderMesh();
    }
}

std::optional<Id<IBusinessSector>> SeaportMapObjectView::SectorId() const {
    // The sector is fixed to the town and does not depend on the model, so it has a value even
    // before a model is set.
    return Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town));
}

// Replaces the inherited way of making the collider: the seaport's shape comes from its sprite and
// transform.
void SeaportMapObjectView::SetColliderMesh() {
    CreateColliderFromSpriteAndTransform();
}

void SeaportMapObjectView::OnMapObjectBuildingRepaired() {
    // The base handler is not called, so a repaired seaport shows the upgrade effect and nothing
    // else from here.
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->ShowUpgradeFxEffect();
    }
}

void SeaportMapObjectView::ShowRepairBubble() {
    jShowRepairSeaportPanelSignal->Dispatch(this);
}

// --- Warehouse ---

void WarehouseBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // Decided before the base initialisation, which would otherwise run with the previous value.
    IsGlobal(OnTheGlobalMap(model));
    AGlobalCityBuildingView::InitializeView(model);
}

void WarehouseBuildingView::OnBuildingTap() {
    ShowWindow(typeid(IWarehouseView), MapBuildingModel());
}

void WarehouseBuildingView::OnUpgradeAttentionTap() {
    // Leads to the same window as a plain tap, but brings the camera to the building first when
    // there is both a model and a camera.
    if (const std::shared_ptr<IMapObject> model = MapObjectModel();
        model != nullptr && jServices->jGameCamera != nullptr) {
        jServices->jGameCamera->FocusOnMapObject(model, std::nullopt, true);
    }
    ShowWindow(typeid(IWarehouseView), MapBuildingModel());
}

// --- Unknown kinds ---

void UnknownBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    const std::shared_ptr<IMapObject> object = std::dynamic_pointer_cast<IMapObject>(model);
    IsGlobal(OnTheGlobalMap(model));
    AGlobalCityBuildingView::InitializeView(model);
    // Only a building off the global map takes its grid size from the model, and it does so after
    // the base initialisation, so that nothing there replaces it.
    if (object != nullptr && !IsGlobal()) {
        const Vector2F size = object->Dimensions();
        // Rounds to the nearest whole cell and not down: a size of 1.9 by 3.2 becomes 2 by 3,
        // where a bare cast would give 1 by 3.
        SetGridDimensions({static_cast<int>(std::lround(size.X)), static_cast<int>(std::lround(size.Y))});
    }
}

void UnknownBuildingView::OnBuildingTap() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (model == nullptr || jServices->jWorldSpaceCanvas == nullptr) {
        return;
    }
    // The hint names the object type id and the kind, not the map id, so two buildings of the same
    // unknown type show the same text.
    const std::string text = "Unknown building (id: " + std::to_string(model->ObjectTypeID().Value()) +
                             " type: " + ToString(model->MapObjectType()) + ")";
    jServices->jWorldSpaceCanvas->ShowHint(Vector3F::ConverterVect3(WorldPosition()), text,
                                           TypeHintText::Default);
}

}  // namespace fd
