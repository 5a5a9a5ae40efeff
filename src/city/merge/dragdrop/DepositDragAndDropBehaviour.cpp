/*
 * Lets a lifted deposit provider be dropped on a deposit consumer, and keeps one locked sector
 * selected by taps. During a lift, CanDrop filters the targets, entering one publishes it as
 * Consumer and starts listening for removals, and OnDrop adds the deposit and takes the lifted
 * object off its map. That removal can come back through OnMapObjectRemoved and end the targeting
 * while OnDrop is still running. The tap listeners live from OnInit to OnRemove, independent of
 * any lift. Consumer, Provider and the selection are changed before attention is refreshed,
 * because the attention policies read them.
 */
#include "city/map/CitySectors.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "city/merge/dragdrop/internal/DropSteps.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/ILockedAreaObject.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void AttentionRefreshAtBuildModeChange::Arm(SignalOnConstructControllerChangeState& signal,
                                            MapObjectView& view) {
    // One view is remembered at a time: arming again before the signal comes replaces the earlier
    // view and model.
    m_view = &view;
    m_model = view.MapObjectModel();
    m_once = signal.AddOnce([this](bool /*isEditMode*/) {
        MapObjectView* alive = m_view.Get();
        const std::shared_ptr<IMapObject> model = m_model.lock();
        // Both members are emptied before the refresh; the locals carry the view and the model
        // through the check below.
        m_view.Reset();
        m_model.reset();
        if (alive != nullptr && model != nullptr && alive->MapObjectModel() == model) {
            dropsteps::RefreshAttention(alive);
        }
    });
}

namespace {

// The state the locked sector of a locked area's model shows on its map; None when its map shows
// no such sector.
LockedSectorState LockedSectorStateOf(const IGameManager& gameManager, const IMapObject& model,
                                      const ILockedAreaObject& area) {
    // A missing map view and a missing sector both end as None, which CanDrop refuses like every
    // state other than Available.
    CityMapView* mapView = gameManager.GetMapView(model.SectorId());
    const LockedSectorView* sector =
        mapView != nullptr ? mapView->LockedSubMapView().GetSectorView(area.LockedAreaId()) : nullptr;
    return sector != nullptr ? sector->CurrentState() : LockedSectorState::None;
}

}  // namespace

DepositDragAndDropBehaviour::DepositDragAndDropBehaviour() = default;
DepositDragAndDropBehaviour::~DepositDragAndDropBehaviour() = default;

void DepositDragAndDropBehaviour::Inject(ioc::Injector& in) {
    in(jGameManager)(jMapObjectsData)(jConstructionController)(jShowInfoPopupSignal)(jSignalOnMapObjectRemoved)(jSignalOnDepositAdded)(jSignalOnConstructControllerChangeState)(jSignalMapObjectViewDrag)(jSignalOnGroundTap)(jSignalOnMapObjectViewTap)(jSignalOnLockedSubSectorTap);
    in.IfBound(jGeneralTutorial);
}

void DepositDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

void DepositDragAndDropBehaviour::OnInit() {
    m_listeners += jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* /*view*/) { Deselect(); });
    m_listeners += jSignalOnGroundTap->AddListener([this] { Deselect(); });
    m_listeners += jSignalOnLockedSubSectorTap->AddListener(
        [this](const std::shared_ptr<CityLockedSector>& sector) { OnLockedSubSectorTap(sector); });
    m_listeners += jSignalMapObjectViewDrag->AddListener(
        [this](MapObjectView* /*view*/, engine::Vector3 /*position*/) { Deselect(); });
}

void DepositDragAndDropBehaviour::OnRemove() {
    m_listeners.DisconnectAll();
    m_removed.Disconnect();
    // The pending refresh captures a pointer to this object's member, so it must not outlast the
    // behaviour's use.
    m_refreshLater.Cancel();
}

bool DepositDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    // Tests the type only, not the amount: a provider that gives 0 can still be lifted, and OnDrop
    // answers it with a popup.
    return dynamic_cast<const IDepositProvider*>(dragged.MapObjectModel().get()) != nullptr;
}

bool DepositDragAndDropBehaviour::CanDrop(MapObjectView& target) {
    if (dropsteps::IsUnconfirmed(DraggedObjectView())) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    // A target without a model fails the cast first, so IsFulfilled is not reached with a null
    // model.
    if (dynamic_cast<const IDepositConsumer*>(model.get()) == nullptr || dropsteps::IsFulfilled(*model)) {
        return false;
    }
    // Dwellings take their deposits through the dwelling deposit drop.
    if (dynamic_cast<const IDwellingHouseMapObject*>(model.get()) != nullptr) {
        return false;
    }
    // Consumers that are not locked areas skip this test; a locked area must show as Available on
    // its own map.
    if (const auto* area = dynamic_cast<const ILockedAreaObject*>(model.get());
        area != nullptr &&
        LockedSectorStateOf(*jGameManager, *model, *area) != LockedSectorState::Available) {
        return false;
    }
    return !dropsteps::TutorialNamesAnother(jGeneralTutorial, target);
}

void DepositDragAndDropBehaviour::OnStart() {
    Provider = dropsteps::ModelOf(DraggedObjectView());
}

void DepositDragAndDropBehaviour::OnEnd() {
    // The base class ends a lift without calling OnExitedDropArea, so a lift that ends over a
    // target has its consumer and removal listener cleared here.
    Provider.reset();
    Consumer.reset();
    m_removed.Disconnect();
}

void DepositDragAndDropBehaviour::OnEnteredDropArea() {
    // Set before the refresh, so that the policies already see the object under the lifted one.
    Consumer = dropsteps::ModelOf(TargetObjectView());
    dropsteps::RefreshAttention(TargetObjectView());
    m_removed = jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnMapObjectRemoved(mapObject); });
}

void DepositDragAndDropBehaviour::OnExitedDropArea() {
    m_removed.Disconnect();
    Consumer.reset();
    // The base class forgets the target only after this hook, so the old view can still be
    // refreshed, now without a Consumer.
    dropsteps::RefreshAttention(TargetObjectView());
}

void DepositDragAndDropBehaviour::OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject) {
    // Either side leaving the map ends the targeting; the null test keeps a signal without an
    // object from matching a view without a model.
    if (mapObject != nullptr && (mapObject == dropsteps::ModelOf(TargetObjectView()) ||
                                 mapObject == dropsteps::ModelOf(DraggedObjectView()))) {
        LeaveTarget();
    }
}

void DepositDragAndDropBehaviour::OnDrop() {
    const engine::ObjectRef<MapObjectView> target = TargetObjectView();
    // Strong references: the raw consumer and provider pointers below depend on them, and
    // targetModel is asked again after the lifted object has left its map.
    const std::shared_ptr<IMapObject> targetModel = dropsteps::ModelOf(target.Get());
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    auto* consumer = dynamic_cast<IDepositConsumer*>(targetModel.get());
    auto* provider = dynamic_cast<IDepositProvider*>(lifted.get());
    if (consumer == nullptr || provider == nullptr) {
        return;
    }
    // Nothing is used up here. The message depends on whether a higher level of the same building
    // would give a deposit.
    if (provider->DepositAmount() < 1) {
        dropsteps::ShowInfo(
            *jShowInfoPopupSignal, dropsteps::kUnlockTitleKey,
            HigherLevelGivesDeposit(*lifted) ? dropsteps::kNeedMoreMessageKey : dropsteps::kUnlockMessageKey);
        return;
    }
    consumer->AddDeposit(provider);
    dropsteps::RefreshAttention(target.Get());
    // The removal makes the behaviour leave its target; the view is kept for the steps below.
    dropsteps::RemoveFromItsMap(*jGameManager, lifted);
    ForgetDraggedView();
    jSignalOnDepositAdded->Dispatch(target.Get());
    // A target that still needs deposits is done after the refresh above. A fulfilled one is
    // refreshed once more, at once outside build mode, else when build mode next changes.
    if (!dropsteps::IsFulfilled(*targetModel)) {
        return;
    }
    if (!jConstructionController->IsBuildModeEnabled()) {
        dropsteps::RefreshAttention(target.Get());
    } else if (MapObjectView* view = target.Get()) {
        m_refreshLater.Arm(*jSignalOnConstructControllerChangeState, *view);
    }
}

bool DepositDragAndDropBehaviour::HigherLevelGivesDeposit(const IMapObject& lifted) const {
    if (dynamic_cast<const IMapBuilding*>(&lifted) == nullptr) {
        return false;
    }
    const int typeId = lifted.ObjectTypeID().Value();
    // Climbs from the next level until the first one missing from the data, so a gap ends the
    // search. Lifted at level 1 with levels 2 and 4 present, it checks 2, finds 3 missing and
    // never looks at 4.
    for (int level = lifted.Level() + 1; jMapObjectsData->IsPresentBuildingIdAndLevel(typeId, level);
         ++level) {
        const std::shared_ptr<IMapObject> entry = jMapObjectsData->GetByBuildingIdAndLevel(typeId, level);
        const auto* deposit = dynamic_cast<const IDepositProvider*>(entry.get());
        if (deposit != nullptr && deposit->DepositAmount() > 0) {
            return true;
        }
    }
    return false;
}

void DepositDragAndDropBehaviour::OnLockedSubSectorTap(const std::shared_ptr<CityLockedSector>& sector) {
    const std::shared_ptr<IMapObject> selected = dropsteps::ModelOf(SelectedLockedSectorView.Get());
    const auto* selectedArea = dynamic_cast<const ILockedAreaObject*>(selected.get());
    // Read before Deselect empties the selection; -1 stands for no selected area.
    const int previous = selectedArea != nullptr ? selectedArea->LockedAreaId() : -1;
    Deselect();
    if (sector == nullptr || sector->LockedSector == nullptr) {
        return;
    }
    const int tapped = sector->LockedSector->SectorId().Value();
    // A second tap on the same sector only deselects. With 5 selected, a tap on 5 leaves nothing
    // selected, while a tap on 7 moves the selection to 7.
    if (tapped == previous) {
        return;
    }
    SelectedLockedSectorView = jGameManager->GetLockedSectorView(
        static_cast<BusinessSectorsTypes>(sector->BusinessSectorId.Value()), tapped);
    dropsteps::RefreshAttention(SelectedLockedSectorView.Get());
}

void DepositDragAndDropBehaviour::Deselect() {
    MapObjectView* selected = SelectedLockedSectorView.Get();
    if (selected == nullptr) {
        SelectedLockedSectorView.Reset();
        return;
    }
    // Emptied before the refresh, so that the policies no longer find this view selected.
    SelectedLockedSectorView.Reset();
    dropsteps::RefreshAttention(selected);
}

}  // namespace fd
