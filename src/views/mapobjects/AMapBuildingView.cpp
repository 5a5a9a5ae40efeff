/*
 * Gives building views on the map their scale, their tap handling and the refresh of their
 * attention marker. Game-wide signals are not connected per view: views join a shared roster, the
 * first to join connects the signals, and each dispatch is passed on to the members. Signals about
 * a tapped marker reach the whole roster too, so a member compares map ids before opening a panel.
 * Adding and removing listeners controls roster membership, while initializing and disposing the
 * view controls the connection to its model's build event.
 */
#include "views/mapobjects/AMapBuildingView.h"

#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/ICharacterPanelView.h"
#include "contracts/ui/panels/IRepairBuildingPanel.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

// Only the base is copied: the source's roster place and its build event connection are not
// carried over, so a copy has to be initialized and joined by itself.
AMapBuildingView::AMapBuildingView(const AMapBuildingView& other) : MapObjectView(other) {}

AMapBuildingView::~AMapBuildingView() = default;

void AMapBuildingView::Inject(ioc::Injector& in) {
    MapObjectView::Inject(in);
    in(jSignalOnConstructControllerChangeState)(jSignalOnBuildingUpgradeAttentionTap)(jSignalOnMovedMapObjectOnServer)(jSignalOnMapBuildingsUpgradeStarted)(jSignalOnProductsStateChanged)(jSignalOnTaxesCollection)(jSignalOnDwellingHouseAttentionTap)(jShowWindowSignal)(jBuildingShopService)(jMapBuildingViews);
}

// --- Use ---

void AMapBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    MapObjectView::InitializeView(model);
    m_showsBuilding = true;
    // Done before the null test, so a view reused with a null model does not keep listening to the
    // previous one.
    m_buildStarted.Disconnect();
    if (model != nullptr) {
        m_buildStarted = model->EventOnMapObjectBuildStarted().AddListener(
            [this](IMapObject& /*started*/) { ShowAttentionIfNeeded(); });
    }
    GetTransform().SetLocalScale(engine::Vector3::One() * CustomScale());
    // The request is used up here: the object is hidden once and the flag cleared, so initializing
    // a view with the same model again does not hide it.
    if (model != nullptr && model->InstantiateInvisibleView()) {
        GetGameObject().SetActive(false);
        model->InstantiateInvisibleView(false);
    }
}

void AMapBuildingView::DisposeView() {
    MapObjectView::DisposeView();
    // The callback captures this view, so it must not stay connected once the view no longer shows
    // the model.
    m_buildStarted.Disconnect();
    m_showsBuilding = false;
}

void AMapBuildingView::SetData(std::shared_ptr<MapCharacterData> data) {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[AMapBuildingView] " + GetGameObject().Name() +
                                                " shows no building to take the order data of.");
        return;
    }
    building->SetData(std::move(data));
    // Comes after the building has taken the data, so the refresh runs with the new order in
    // place.
    ShowAttentionIfNeeded();
}

// --- Listeners ---

void AMapBuildingView::AddListeners() {
    MapObjectView::AddListeners();
    // The old place is given up before the new one is taken, so adding listeners twice does not
    // put the view in the roster twice.
    m_buildingListeners.Leave();
    m_buildingListeners = jMapBuildingViews->Join(*this);
}

// Adds a view to the roster and connects the shared signals if that has not been done. The signals
// are reached through the joining view's injected pointers, but only while connecting.
ComponentRoster<AMapBuildingView>::Place MapBuildingViews::Join(AMapBuildingView& view) {
    if (m_listeners.Size() == 0) {
        // Captures the roster's owner and not the joining view, so the connections keep working
        // after that view has left.
        const auto each = [this](auto call) { m_roster.ForEach(call); };
        m_listeners += view.jSignalOnConstructControllerChangeState->AddListener([each](bool state) {
            each([state](AMapBuildingView& member) { member.OnConstractControllerChangeStateSignal(state); });
        });
        m_listeners += view.jServices->jPostLoadingActionsCompleteSignal->AddListener(
            [each] { each([](AMapBuildingView& member) { member.ShowAttentionIfNeeded(); }); });
        // Every member gets the tapped building; ShowsBuilding then picks the one whose map id
        // matches.
        m_listeners += view.jSignalOnDwellingHouseAttentionTap->AddListener(
            [each](const std::shared_ptr<IMapBuilding>& building) {
                each([&building](AMapBuildingView& member) {
                    member.ShowBuildingOrderAttentionTap(building);
                });
            });
        m_listeners += view.jSignalOnBuildingUpgradeAttentionTap->AddListener(
            [each](const std::shared_ptr<IMapBuilding>& building) {
                each([&building](AMapBuildingView& member) {
                    member.OnMapBuildingUpgradeAttentionTap(building);
                });
            });
        // The moved object is not compared with the members: any move refreshes the whole roster,
        // and the upgrade and repair signals below do the same.
        m_listeners += view.jSignalOnMovedMapObjectOnServer->AddListener(
            [each](const std::shared_ptr<IMapObject>& /*moved*/) {
                each([](AMapBuildingView& member) { member.ShowAttentionIfNeeded(); });
            });
        m_listeners += view.jSignalOnMapBuildingsUpgradeStarted->AddListener(
            [each](const std::shared_ptr<IMapBuilding>& /*upgraded*/) {
                each([](AMapBuildingView& member) { member.ShowAttentionIfNeeded(); });
            });
        m_listeners += view.jServices->jSignalOnBuildingRepaired->AddListener(
            [each](Id_IMapObjectType /*type*/, Id_IMapObject /*mapId*/) {
                each([](AMapBuildingView& member) { member.ShowAttentionIfNeeded(); });
            });
        m_listeners += view.jServices->jUserLevelUpSignal->AddListener(
            [each] { each([](AMapBuildingView& member) { member.ShowAttentionIfNeeded(); }); });
        m_listeners += view.jSignalOnProductsStateChanged->AddListener(
            [each](const std::vector<std::pair<int, int>>& /*products*/) {
                each([](AMapBuildingView& member) { member.ShowAttentionIfNeeded(); });
            });
        m_listeners += view.jSignalOnTaxesCollection->AddListener([each](int /*taxes*/) {
            each([](AMapBuildingView& member) { member.ShowAttentionIfNeeded(); });
        });
    }
    return m_roster.Join(view);
}

void AMapBuildingView::RemoveListeners() {
    MapObjectView::RemoveListeners();
    // Only this view's membership ends; the shared connections stay for the other members.
    m_buildingListeners.Leave();
}

// --- Taps ---

void AMapBuildingView::OnObjectTapInternal() {
    const std::shared_ptr<IMapObjectViewModel> model = Model();
    if (!Interactable || model == nullptr) {
        return;
    }
    // Being blocked applies just to models that have a status; others pass this test.
    if (const auto* status = model->As<IMapObjectStatus>(); status != nullptr && status->IsBlocked()) {
        return;
    }
    // The base handling runs for unfinished and locked buildings too, but not for a blocked or
    // non-interactable one.
    MapObjectView::OnObjectTapInternal();
    // A building still under construction answers with a sound and opens no panel.
    if (!model->IsConstructed()) {
        jServices->jSoundManager->Play(SfxSoundTypes::BuildingConstruction, SoundChannel::SoundFX);
        return;
    }
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    if (building == nullptr) {
        return;
    }
    // The unlock level itself is enough: with an unlock level of 5, a player at level 4 gets the
    // locked handling and one at level 5 does not. It applies even when the building does not
    // report itself as locked.
    const bool belowUnlockLevel =
        jServices->jPlayerProfile->CurrentLevelData().CurrentLevel() < building->BuildingUnlockLevel();
    if (building->IsLocked() || belowUnlockLevel) {
        OnLockedBuildingTap();
        return;
    }
    const IMapBuilding* kind = building.get();
    // A building that is not functional ignores the tap unless it is one of these four kinds,
    // which react regardless.
    if (building->IsFunctional() || engine::CachedDynamicCast<const ICropBuilding>(kind) != nullptr ||
        engine::CachedDynamicCast<const IDwellingHouseMapObject>(kind) != nullptr ||
        engine::CachedDynamicCast<const IDecorationMapObject>(kind) != nullptr ||
        engine::CachedDynamicCast<const IRewardMapObject>(kind) != nullptr) {
        OnBuildingTap();
    }
}

void AMapBuildingView::OnLockedBuildingTap() {
    ShowWindow(typeid(IRepairBuildingPanel), MapBuildingModel());
}

void AMapBuildingView::OnUpgradeAttentionTap() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    if (building == nullptr) {
        return;
    }
    // A building with a free repair goes to the repair panel, as a locked one does, in place of
    // the upgrade panel.
    if (building->FreeRepair()) {
        OnLockedBuildingTap();
        return;
    }
    ShowWindow(typeid(IUpgradeWithProductsPanelView), building);
}

void AMapBuildingView::OnBuildingOrderAttentionTap() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    if (building == nullptr) {
        return;
    }
    const std::shared_ptr<MapCharacterData> order = building->CharacterOrderData();
    const std::optional<Id_IMapObject> mapId = MapId();
    // The order must name this view's object: one with an ObjectID of 8 opens nothing from a view
    // whose map id is 7.
    if (order == nullptr || !mapId.has_value() || Id_IMapObject(order->ObjectID) != *mapId) {
        return;
    }
    ShowWindow(typeid(ICharacterPanelView), order);
}

// The attention type is ignored: a tap on the marker counts as a tap on the object itself.
void AMapBuildingView::OnBuildingAttentionTap(int /*attentionType*/) {
    OnMapObjectViewTap();
}

void AMapBuildingView::ShowBuildingOrderAttentionTap(const std::shared_ptr<IMapBuilding>& building) {
    if (ShowsBuilding(building)) {
        OnBuildingOrderAttentionTap();
    }
}

void AMapBuildingView::OnMapBuildingUpgradeAttentionTap(const std::shared_ptr<IMapBuilding>& building) {
    if (ShowsBuilding(building)) {
        OnUpgradeAttentionTap();
    }
}

// Compares map ids, not pointers. A null building or a view without a map id matches nothing.
bool AMapBuildingView::ShowsBuilding(const std::shared_ptr<IMapBuilding>& building) const {
    const std::optional<Id_IMapObject> mapId = MapId();
    return building != nullptr && mapId.has_value() && building->MapID() == *mapId;
}

// The argument keeps its exact type inside std::any, here a shared pointer to the building or to
// the order data, so a receiver has to cast to that same type.
void AMapBuildingView::ShowWindow(const std::type_info& panel, const std::any& argument) const {
    jShowWindowSignal->Dispatch(std::type_index(panel), argument);
}

// --- Attention ---

void AMapBuildingView::ShowAttentionIfNeeded() {
    IBuildingAttentionComponent* attention = AttentionComponent();
    // A view whose model is not a building is left alone even if it has an attention component.
    if (attention != nullptr && MapBuildingModel() != nullptr) {
        attention->UpdateAttentionView();
    }
}

// Hides the marker while the state is true and shows it again when it turns false.
void AMapBuildingView::OnConstractControllerChangeStateSignal(bool state) {
    IBuildingAttentionComponent* attention = AttentionComponent();
    if (attention == nullptr) {
        return;
    }
    const engine::GameObject* marker = attention->AttentionView();
    // Without a marker object this is false, so the call ends in the plain visibility change
    // below.
    const bool hidden = marker != nullptr && !marker->ActiveSelf();
    // Only a marker that was hidden and now returns is also updated, after being made visible. One
    // that is already active just has its visibility set again.
    if (hidden && !state) {
        attention->SetViewVisible(true);
        attention->UpdateAttentionView();
        return;
    }
    attention->SetViewVisible(!state);
}

}  // namespace fd
