#include "ui/hud/worldspace/BuildingStatesAttentionView.h"

#include <cmath>
#include <typeindex>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {
namespace {

// Map object kinds the tap routing tells apart that have no name in the kinds' list yet.
constexpr auto kPowerPlant = static_cast<MapObjectintTypes>(12);
constexpr auto kCharacter = static_cast<MapObjectintTypes>(36);

bool Has(AttentionsTypes shown, AttentionsTypes flag) {
    return HasAnyFlag(shown, flag);
}

}  // namespace

BuildingStatesAttentionView::BuildingStatesAttentionView(const BuildingStatesAttentionView& other)
    : CloneableComponent(other), IPoolable(other) {}

void BuildingStatesAttentionView::Inject(ioc::Injector& injector) {
    View::Inject(injector);
    injector(jShowWindowSignal)(jSignalOnBuildingAttentionTap)(jSignalOnTaxesAttentionTap)(jSignalOnFoodSupplyAttentionTap)(jSignalOnDwellingHouseCoinAttentionTap)(jSignalOnBuildingUpgradeAttentionTap)(jSignalOnCharacterAttentionTap)(jSignalOnCharacterQuestAttentionTap)(jSignalOnCharacterReadySeaportAttentionTap)(jSignalOnDwellingHouseAttentionTap)(jSignalOnDialogBuildingAttentionTap)(jSignalRefreshWishNumber)(jSignalOnConstructControllerChangeState)(jUIManager)(jTweener)
        .IfBound(jSeaportService);
    // A view registered with the context is injected but gets no post-construct call: finish here.
    PostConstruct();
}

void BuildingStatesAttentionView::PostConstruct() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_constructModeConnection = jSignalOnConstructControllerChangeState->AddListener(
        [this](bool isOn) { OnConstructModeChanged(isOn); });
}

void BuildingStatesAttentionView::UpdateState(const AttentionData& data, MapObjectView* target) {
    if (HasAnyFlag(data.AttentionType, kIgnoredKinds)) {
        return;
    }
    if (m_hasData && data == m_attentionData) {
        UpdateChildImages(target);
        return;
    }
    m_attentionData = data;
    m_hasData = true;
    m_currentTarget = target;
    ++m_appliedUpdates;
    SetAttentionIcon(data.AttentionType, target);
}

void BuildingStatesAttentionView::SetAttentionIcon(AttentionsTypes types, MapObjectView* target) {
    // Reset: the button catches taps again, the requirements list is hidden unless it is shown
    // below.
    m_buttonRaycast = true;
    m_currentAttentionType = GetOnlyHighest(types);
    const AttentionsTypes shown = m_currentAttentionType;
    if (shown != AttentionsTypes::Requirements) {
        StopHideRequirements();
        m_requirementsPanelActive = false;
    }
    if (Has(shown, AttentionsTypes::Mergeable) || Has(shown, AttentionsTypes::Dialog)) {
        m_buttonRaycast = false;
    } else if (Has(shown, AttentionsTypes::Generator) || Has(shown, AttentionsTypes::Booster)) {
        const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
        if (model != nullptr) {
            jSignalRefreshWishNumber->Dispatch(model->MapID().Value());
        }
    }
    UpdateChildImages(target);
    if (m_constructMode) {
        OnConstructModeChanged(true);
    }
}

void BuildingStatesAttentionView::UpdateChildImages(MapObjectView* /*target*/) {
    if (m_currentAttentionType == AttentionsTypes::Requirements && !m_requirementsHiding) {
        m_requirementsPanelActive = true;
        m_requirementsAlpha = 1.0f;
    }
}

void BuildingStatesAttentionView::OnConstructModeChanged(bool isOn) {
    m_constructMode = isOn;
    const bool keepsRaycastOff =
        m_currentTarget != nullptr && m_currentAttentionType == AttentionsTypes::HasConsumer;
    if (isOn) {
        m_buttonRaycast = false;
    } else if (!keepsRaycastOff && m_currentAttentionType != AttentionsTypes::Mergeable &&
               m_currentAttentionType != AttentionsTypes::Dialog) {
        m_buttonRaycast = true;
    }
}

void BuildingStatesAttentionView::SetVisible(bool isVisible) {
    if (!m_locked) {
        GetGameObject().SetActive(isVisible);
    }
}

bool BuildingStatesAttentionView::IsVisible() const {
    return GetGameObject().ActiveSelf();
}

void BuildingStatesAttentionView::Lock(bool locked) {
    m_locked = locked;
}

void BuildingStatesAttentionView::SetButtonInteractability(bool interactable) {
    m_buttonInteractable = interactable;
}

void BuildingStatesAttentionView::HideRequirements() {
    if (m_requirementsHiding) {
        return;
    }
    m_requirementsHiding = true;
    m_hideRequirements =
        jTweener
            ->To([this] { return m_requirementsAlpha; },
                 [this](const float& alpha) { m_requirementsAlpha = alpha; }, 0.0f, kHideRequirementsDuration)
            .SetLink(*this)
            .OnComplete([this] { FinishHideRequirements(); });
}

void BuildingStatesAttentionView::FinishHideRequirements() {
    m_hideRequirements = tween::Tween();
    m_requirementsHiding = false;
    m_requirementsPanelActive = false;
    // Freeing may hand this bubble back to the pool, which forgets the target: keep it here.
    MapObjectView* target = m_currentTarget;
    IBuildingAttentionComponent* component = target != nullptr ? target->AttentionComponent() : nullptr;
    if (component == nullptr) {
        return;
    }
    component->FreeView(false);
    component->UpdateAttentionView();
}

void BuildingStatesAttentionView::StopHideRequirements() {
    if (m_hideRequirements.IsActive()) {
        m_hideRequirements.Kill();
    }
    m_hideRequirements = tween::Tween();
    m_requirementsHiding = false;
    m_requirementsAlpha = 1.0f;
}

void BuildingStatesAttentionView::RegisterWithContext() {
    (void)RegisterWithOwnContext();
}

ConstructionTimeBar* BuildingStatesAttentionView::FindTimeBar() const {
    engine::GameObject* child = GetGameObject().FindChild(kTimeBarName);
    return child != nullptr ? child->GetComponent<ConstructionTimeBar>() : nullptr;
}

ConstructionTimeBar& BuildingStatesAttentionView::TimeBar() {
    if (ConstructionTimeBar* made = FindTimeBar()) {
        return *made;
    }
    // Built while its object is off, so that the bar wakes (wires its buttons and registers with
    // the context) with all its parts in place.
    engine::GameObject& child = GetGameObject().CreateChild(kTimeBarName);
    child.SetActive(false);
    ConstructionTimeBar& bar = BuildConstructionTimeBar(child);
    child.SetActive(true);
    return bar;
}

void BuildingStatesAttentionView::OnShowFullPopupButtonClick() {
    const std::shared_ptr<IMapObject> model =
        m_currentTarget != nullptr ? m_currentTarget->MapObjectModel() : nullptr;
    if (model == nullptr || !model->IsVerificated() || model->IsBlocked()) {
        return;
    }
    RouteTap(model);
}

bool BuildingStatesAttentionView::IsBoosterPanelVisible() const {
    return jUIManager->IsViewVisible(typeid(IGeneratorBoosterPanelView));
}

void BuildingStatesAttentionView::RouteTap(const std::shared_ptr<IMapObject>& model) {
    const AttentionsTypes shown = m_currentAttentionType;
    const MapObjectintTypes kind = model->MapObjectType();
    if (Has(shown, AttentionsTypes::Electricity)) {
        jSignalOnBuildingAttentionTap->Dispatch(this);
        return;
    }
    const bool boosterPanelVisible =
        (Has(shown, AttentionsTypes::Booster) || Has(shown, AttentionsTypes::Generator)) &&
        IsBoosterPanelVisible();
    if (Has(shown, AttentionsTypes::Booster) && !boosterPanelVisible) {
        if (auto* character = dynamic_cast<MapBuilding*>(model.get())) {
            character->OpenBoosterMenu();
        }
        return;
    }
    if (Has(shown, AttentionsTypes::Generator) && !boosterPanelVisible) {
        if (auto* character = dynamic_cast<MapBuilding*>(model.get())) {
            const engine::Vector3 position = GetGameObject().GetTransform().Position();
            character->CollectAtBuildings(position);
        }
        if (auto* characterView = dynamic_cast<IMapCharacterView*>(m_currentTarget)) {
            jSignalOnCharacterAttentionTap->Dispatch(characterView);
        }
        return;
    }
    if (Has(shown, AttentionsTypes::Coin)) {
        if (kind == MapObjectintTypes::DwellingHouse) {
            jSignalOnDwellingHouseCoinAttentionTap->Dispatch(
                std::dynamic_pointer_cast<IDwellingHouseMapObject>(model));
        } else if (kind == MapObjectintTypes::CityHall) {
            jSignalOnTaxesAttentionTap->Dispatch();
        } else if (kind == MapObjectintTypes::FoodSupply) {
            jSignalOnFoodSupplyAttentionTap->Dispatch();
        }
        return;
    }
    const bool upgrade = Has(shown, AttentionsTypes::ReadyForUpgrade);
    if (upgrade || Has(shown, AttentionsTypes::NotEnoughProducts)) {
        const std::shared_ptr<IMapBuilding> building = std::dynamic_pointer_cast<IMapBuilding>(model);
        if (kind == kPowerPlant) {
            if (building != nullptr && building->CanBeUpgraded() && !building->IsLocked()) {
                jShowWindowSignal->Dispatch(typeid(IUpgradePanelView), std::any(building));
            } else if (upgrade) {
                jSignalOnBuildingAttentionTap->Dispatch(this);
            }
        } else {
            jSignalOnBuildingUpgradeAttentionTap->Dispatch(building);
        }
        return;
    }
    RouteOtherKinds(model);
}

void BuildingStatesAttentionView::RouteOtherKinds(const std::shared_ptr<IMapObject>& model) {
    const AttentionsTypes shown = m_currentAttentionType;
    const MapObjectintTypes kind = model->MapObjectType();
    auto* characterView = dynamic_cast<IMapCharacterView*>(m_currentTarget);
    if (Has(shown, AttentionsTypes::QuestsAchieved) && kind == kCharacter) {
        jSignalOnCharacterAttentionTap->Dispatch(characterView);
    }
    if (Has(shown, AttentionsTypes::ReadyOrderShip) && kind == kCharacter && jSeaportService != nullptr) {
        if (std::shared_ptr<ShipOrder> order = jSeaportService->AnyOrderReadyToComplete()) {
            jSignalOnCharacterReadySeaportAttentionTap->Dispatch(characterView, order);
        }
    }
    if (Has(shown, AttentionsTypes::QuestsAvailable) && kind == kCharacter) {
        jSignalOnCharacterQuestAttentionTap->Dispatch(
            characterView, m_attentionData.GetData<std::shared_ptr<IQuest>>("quest"));
    }
    if (Has(shown, AttentionsTypes::CharacterReward)) {
        if (kind == MapObjectintTypes::DwellingHouse) {
            jSignalOnDwellingHouseAttentionTap->Dispatch(std::dynamic_pointer_cast<IMapBuilding>(model));
        } else if (kind == kCharacter) {
            jSignalOnCharacterAttentionTap->Dispatch(characterView);
        }
    }
    if (Has(shown, AttentionsTypes::Dialog)) {
        jSignalOnDialogBuildingAttentionTap->Dispatch(model);
    }
    jSignalOnBuildingAttentionTap->Dispatch(this);
}

void BuildingStatesAttentionView::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

void BuildingStatesAttentionView::Release() {
    m_retained = false;
    StopHideRequirements();
    m_currentTarget = nullptr;
    m_attentionData = AttentionData();
    m_hasData = false;
    m_currentAttentionType = AttentionsTypes::None;
    m_requirementsPanelActive = false;
    GetGameObject().SetActive(false);
}

void BuildingStatesAttentionView::Restore() {}

void RegisterBuildingStatesAttentionViewTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(kBuildingStatesAttentionViewTemplate)) {
        return;
    }
    registry.Register(kBuildingStatesAttentionViewTemplate,
                      [](engine::GameObject& root) { root.AddComponent<BuildingStatesAttentionView>(); });
}

void BuildingStatesAttentionView::OnDisable() {
    View::OnDisable();
    if (m_requirementsHiding) {
        StopHideRequirements();
    }
}

void BuildingStatesAttentionView::OnDestroy() {
    StopHideRequirements();
    m_constructModeConnection = signals::ScopedConnection();
    View::OnDestroy();
}

}  // namespace fd
