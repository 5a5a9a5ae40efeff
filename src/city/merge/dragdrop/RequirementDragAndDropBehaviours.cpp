/*
 * Drops a lifted map object on a consumer that requires it, with a shared sequence and variants
 * for ruins, repairable buildings and platforms. The shared code highlights matching consumers on
 * start, tracks the hovered one, and on drop hands the object over and takes it off the map. Ruins
 * and repairable buildings mainly narrow what may be lifted and which targets count. Platforms
 * replace most steps, adding previews, drop areas held open during the drag and a selection
 * announced through a signal. Marks and open areas made in OnStart are undone in OnEnd, and
 * listeners made in OnInit in OnRemove.
 */
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/ISeaportBuilding.h"
#include "city/mapobjects/IUnlockableByCondition.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "city/merge/dragdrop/internal/DropSteps.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/popups/IPopupViewReader.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

namespace fd {

// --- The requirement drop ------------------------------------------------------------------------

RequirementDragAndDropBehaviour::RequirementDragAndDropBehaviour() = default;
RequirementDragAndDropBehaviour::~RequirementDragAndDropBehaviour() = default;

// A class that overrides this has to call it first, as the ruin and platform versions do, or the
// shared steps run without their services and signals.
void RequirementDragAndDropBehaviour::Inject(ioc::Injector& in) {
    in(jGameManager)(jDepositService)(jConstructionController)(jShowInfoPopupSignal)(jSignalOnMapObjectRemoved)(jSignalDragRuinRequirement)(jSignalOnConstructControllerChangeState)(jSignalMapObjectViewDrag)(jSignalOnGroundTap)(jSignalOnMapObjectViewTap)(jSignalOnLockedSubSectorTap)(jSignalDeselectRuinBehaviour);
    in.IfBound(jGeneralTutorial);
}

void RequirementDragAndDropBehaviour::OnInit() {
    // A tap on a view goes to OnTap, which can choose a new selection; the other signals here only
    // clear the current one.
    m_listeners += jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) { OnTap(view); });
    m_listeners += jSignalOnGroundTap->AddListener([this] { Deselect(true); });
    m_listeners += jSignalOnLockedSubSectorTap->AddListener(
        [this](const std::shared_ptr<CityLockedSector>& /*sector*/) { Deselect(true); });
    m_listeners += jSignalMapObjectViewDrag->AddListener(
        [this](MapObjectView* /*view*/, engine::Vector3 /*position*/) { Deselect(true); });
    m_listeners += jSignalDeselectRuinBehaviour->AddListener([this] { Deselect(true); });
}

// Every callback registered by the shared code captures this, so none may stay connected past this
// point. An override has to call this version as well as drop its own listeners.
void RequirementDragAndDropBehaviour::OnRemove() {
    m_lateTargets.Clear();
    m_listeners.DisconnectAll();
    m_removed.Disconnect();
    m_refreshLater.Cancel();
}

// Clears the selection that Selection() points to; null there means the behaviour keeps none. With
// updateAnimation false the selection goes without a refresh of the view.
void RequirementDragAndDropBehaviour::Deselect(bool updateAnimation) {
    engine::ObjectRef<MapObjectView>* selection = Selection();
    if (selection == nullptr) {
        return;
    }
    // The view is read before the reset, which would lose it, and refreshed after, when it no
    // longer counts as selected.
    MapObjectView* selected = selection->Get();
    selection->Reset();
    if (updateAnimation) {
        dropsteps::RefreshAttention(selected);
    }
}

std::vector<MapObjectView*> RequirementDragAndDropBehaviour::HighlightedViews() const {
    return dropsteps::AliveViews(m_selectedMapObjects);
}

// True only if the lifted object provides a deposit and the consumer also requires it. Lifted
// debris without a deposit gives false, so entering the drop area then leaves the target's
// attention unrefreshed.
bool RequirementDragAndDropBehaviour::RefreshesOnEnter(const IMapObject& consumer,
                                                       const IMapObject& lifted) const {
    const auto* requirements = dynamic_cast<const IMapObjectConsumer*>(&consumer);
    return dynamic_cast<const IDepositProvider*>(&lifted) != nullptr && requirements != nullptr &&
           requirements->Requires(lifted);
}

void RequirementDragAndDropBehaviour::Highlight(MapObjectView& view) {
    // The record made here is what Unhighlight works from and what HighlightedViews reports.
    m_selectedMapObjects.emplace_back(&view);
    dropsteps::SetSelected(view, true);
}

void RequirementDragAndDropBehaviour::Unhighlight() {
    dropsteps::Unhighlight(m_selectedMapObjects);
}

// Finds targets in two steps: the role must require the lifted object, then IsCandidate narrows by
// kind and place. The second step needs a view, so for a consumer without one it waits until the
// view appears.
void RequirementDragAndDropBehaviour::OnStart() {
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    if (lifted == nullptr) {
        return;
    }
    // Only the consumers with views are highlighted now; the others wait for theirs far from the
    // camera and are highlighted as it reaches them.
    for (const auto& pair : jDepositService->MapObjectConsumers()) {
        // Requires is asked before the view is looked up, so only consumers that want the lifted
        // object reach the late list.
        if (pair.mapObject == nullptr || pair.role == nullptr || !pair.role->Requires(*lifted)) {
            continue;
        }
        MapObjectView* view = jGameManager->GetShownMapObjectView(pair.mapObject);
        if (view == nullptr) {
            m_lateTargets.Add(pair.mapObject);
        } else if (IsCandidate(*pair.mapObject, *view)) {
            Highlight(*view);
        }
    }
    m_lateTargets.Listen(*jGameManager, *lifted, [this](MapObjectView& view) {
        // Late consumers were queued on Requires alone, so IsCandidate is asked here for the first
        // time. A ruin standing on a blocked cell is turned away at this point.
        if (const std::shared_ptr<IMapObject> model = view.MapObjectModel(); IsCandidate(*model, view)) {
            Highlight(view);
        }
    });
}

// Late targets are cleared first, so no view can be highlighted after the marks have come off.
void RequirementDragAndDropBehaviour::OnEnd() {
    m_lateTargets.Clear();
    Unhighlight();
    m_removed.Disconnect();
}

// A target that TakesConsumer turns down returns before Consumer is set and before the removal
// listener is made, so the hover leaves no trace in this behaviour.
void RequirementDragAndDropBehaviour::OnEnteredDropArea() {
    const std::shared_ptr<IMapObject> model = dropsteps::ModelOf(TargetObjectView());
    if (model == nullptr || !TakesConsumer(*model)) {
        return;
    }
    Consumer = model;
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    if (lifted != nullptr && RefreshesOnEnter(*model, *lifted)) {
        dropsteps::RefreshAttention(TargetObjectView());
    }
    ListenForRemoval();
}

// Also runs for a target that was turned down on entering; disconnecting and resetting then find
// nothing to undo, and only the refresh has an effect.
void RequirementDragAndDropBehaviour::OnExitedDropArea() {
    m_removed.Disconnect();
    Consumer.reset();
    dropsteps::RefreshAttention(TargetObjectView());
}

void RequirementDragAndDropBehaviour::ListenForRemoval() {
    m_removed = jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnMapObjectRemoved(mapObject); });
}

// If the hovered target or the lifted object leaves the map in mid-hover, the target is left at
// once, so no drop is made on something that is gone. The null test keeps an empty mapObject from
// matching an empty model.
void RequirementDragAndDropBehaviour::OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject != nullptr && (mapObject == dropsteps::ModelOf(TargetObjectView()) ||
                                 mapObject == dropsteps::ModelOf(DraggedObjectView()))) {
        LeaveTarget();
    }
}

// Passes m_refreshLater along so that a refresh still waiting can be cancelled in OnRemove.
void RequirementDragAndDropBehaviour::RefreshByEditMode(MapObjectView* target) {
    dropsteps::RefreshByEditMode(*jConstructionController, *jSignalOnConstructControllerChangeState,
                                 m_refreshLater, target);
}

// Has three outcomes. With no consumer or no lifted object, only the selection is cleared. An
// object that is not required stays on the map and the player gets an info popup. A required one
// is handed over, removed and announced, and a consumer it completes is refreshed.
void RequirementDragAndDropBehaviour::OnDrop() {
    // The selection goes first, so that the attention refreshes further down find it already
    // cleared.
    Deselect(true);
    const engine::ObjectRef<MapObjectView> target = TargetObjectView();
    const std::shared_ptr<IMapObject> targetModel = dropsteps::ModelOf(target.Get());
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    auto* consumer = dynamic_cast<IMapObjectConsumer*>(targetModel.get());
    if (consumer == nullptr || lifted == nullptr) {
        return;
    }
    if (!consumer->Requires(*lifted)) {
        // Its attention asks again: with the selection gone the requirement list hides.
        dropsteps::RefreshAttention(target.Get());
        // A consumer may return null here, which means it has no signal to send; the popup below
        // is shown either way.
        if (signals::Signal<>* invalid = consumer->OnDroppedInvalidProvider()) {
            invalid->Dispatch();
        }
        dropsteps::ShowInfo(*jShowInfoPopupSignal, dropsteps::kUnlockTitleKey, dropsteps::kUnlockMessageKey);
        return;
    }
    // What the signal carries is read before the lifted object leaves the map.
    const int typeId = lifted->ObjectTypeID().Value();
    const int level = lifted->Level();
    // The consumer receives the object before RemoveFromItsMap takes it away, so it still deals
    // with an object that is on the map.
    consumer->AddRequiredMapObject(lifted);
    if (signals::Signal<>* dropped = consumer->OnDroppedProvider()) {
        dropped->Dispatch();
    }
    dropsteps::RemoveFromItsMap(*jGameManager, lifted);
    ForgetDraggedView();
    jSignalDragRuinRequirement->Dispatch(typeId, level);
    // Asked after the object was added, because it may have been the last one needed. While others
    // are still needed, no refresh is made here.
    if (dropsteps::IsFulfilled(*targetModel)) {
        RefreshByEditMode(target.Get());
    }
}

// --- Ruins ---------------------------------------------------------------------------------------

void RuinDragAndDropBehaviour::Inject(ioc::Injector& in) {
    // The shared members are filled first; the block service is the extra one that
    // StandsOnBlockedCell relies on.
    RequirementDragAndDropBehaviour::Inject(in);
    in(jBlockService);
}

void RuinDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

bool RuinDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    return dropsteps::IsDebris(dragged.MapObjectModel().get());
}

// Takes the sector from the model but the cell from the view, so the answer follows the view's
// grid position.
bool RuinDragAndDropBehaviour::StandsOnBlockedCell(const IMapObject& model, const MapObjectView& view) const {
    const auto sector = static_cast<BusinessSectorsTypes>(model.SectorId().Value());
    return jBlockService->IsCellBlocked(sector, view.GridPosition());
}

// Leaves out ruins on blocked cells, which CanDrop refuses as well, so a blocked ruin is not
// highlighted as a target.
bool RuinDragAndDropBehaviour::IsCandidate(const IMapObject& consumer, const MapObjectView& view) const {
    return dynamic_cast<const IRuinMapObject*>(&consumer) != nullptr && !StandsOnBlockedCell(consumer, view);
}

bool RuinDragAndDropBehaviour::CanDrop(MapObjectView& target) {
    if (dropsteps::IsUnconfirmed(DraggedObjectView())) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    // The ruin test comes first because it also rules out a null model, which IsFulfilled and the
    // blocked cell test would dereference.
    if (dynamic_cast<const IRuinMapObject*>(model.get()) == nullptr || dropsteps::IsFulfilled(*model)) {
        return false;
    }
    if (dropsteps::TutorialNamesAnother(jGeneralTutorial, target)) {
        return false;
    }
    return !StandsOnBlockedCell(*model, target);
}

// Works as a toggle. With ruin A selected, a tap on ruin B selects B, a second tap on B leaves
// nothing selected, and a tap on something that is not a ruin only clears the selection.
void RuinDragAndDropBehaviour::OnRuinTap(MapObjectView* view) {
    const std::shared_ptr<IMapObject> tapped = dropsteps::ModelOf(view);
    // Returns before Deselect, so a tap on a blocked object keeps the current selection.
    if (tapped != nullptr && tapped->IsBlocked()) {
        return;
    }
    // Read before Deselect empties the reference; afterwards a second tap on the same ruin could
    // not be recognised and would select it again.
    const std::shared_ptr<IMapObject> selected = dropsteps::ModelOf(SelectedRuinMapObjectView.Get());
    Deselect(true);
    if (view == nullptr || dynamic_cast<const IRuinMapObject*>(tapped.get()) == nullptr ||
        tapped == selected) {
        return;
    }
    SelectedRuinMapObjectView = view;
    dropsteps::RefreshAttention(view);
}

// --- Repairable buildings ------------------------------------------------------------------------

void RepairableDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

// Being a provider is enough to start the drag; whether a building needs the object is settled
// later by Requires.
bool RepairableDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    return dynamic_cast<const IMapObjectProvider*>(dragged.MapObjectModel().get()) != nullptr;
}

bool RepairableDragAndDropBehaviour::CanDrop(MapObjectView& target) {
    if (dropsteps::IsUnconfirmed(DraggedObjectView())) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    // Seaports are refused before the repairable test, so one that is also repairable is still no
    // target here.
    if (dynamic_cast<const ISeaportBuilding*>(model.get()) != nullptr) {
        return false;
    }
    const auto* repairable = dynamic_cast<const IRepairableBuilding*>(model.get());
    // Both ends of the repair are tested: a building with its requirements fulfilled is refused
    // even if it is not yet repaired, and so is a repaired one.
    if (repairable == nullptr || dropsteps::IsFulfilled(*model) || repairable->IsRepaired()) {
        return false;
    }
    auto* unlockable = dynamic_cast<IUnlockableByCondition*>(model.get());
    // The building must have an unlock condition and that condition must be met now. One that does
    // not implement the interface is refused too.
    if (unlockable == nullptr || !unlockable->IsAvailable().Value()) {
        return false;
    }
    return !dropsteps::TutorialNamesAnother(jGeneralTutorial, target);
}

// --- Platforms -----------------------------------------------------------------------------------

namespace {

// Casts across from the view class to the platform interface. A null view, or a view of another
// kind, gives null, so a reference to a destroyed view can be passed in directly.
IPlatformMapObjectView* PlatformViewOf(MapObjectView* view) {
    return dynamic_cast<IPlatformMapObjectView*>(view);
}

}  // namespace

PlatformRequirementsDragAndDropBehaviour::PlatformRequirementsDragAndDropBehaviour() = default;
PlatformRequirementsDragAndDropBehaviour::~PlatformRequirementsDragAndDropBehaviour() = default;

void PlatformRequirementsDragAndDropBehaviour::Inject(ioc::Injector& in) {
    RequirementDragAndDropBehaviour::Inject(in);
    in(jHideWindowSignal)(jPopupClosedSignal)(jPopupViewReader)(jUIManager);
}

void PlatformRequirementsDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

// Adds to the shared listeners and keeps its own two in separate handles, which OnRemove therefore
// has to disconnect itself.
void PlatformRequirementsDragAndDropBehaviour::OnInit() {
    RequirementDragAndDropBehaviour::OnInit();
    m_popupClosed =
        jPopupClosedSignal->AddListener([this](BasePopupView* popup) { OnPopupClosedSignal(popup); });
    // The platform views sit below the drag and drop: the selection reaches the view it names.
    m_selectionShown = OnSelectionChanged.AddListener([](MapObjectView* view, bool selected) {
        if (auto* platformView = dynamic_cast<IPlatformMapObjectView*>(view)) {
            platformView->OnSelectionChanged(selected);
        }
    });
}

void PlatformRequirementsDragAndDropBehaviour::OnRemove() {
    // The shared cleanup does not know the two handles below; without their own disconnects, a
    // closing popup could still call into this behaviour.
    RequirementDragAndDropBehaviour::OnRemove();
    m_popupClosed.Disconnect();
    m_selectionShown.Disconnect();
}

// Dwellings, debris and decorations can be lifted towards a platform. Whether a given platform
// accepts one is left to OnDrop.
bool PlatformRequirementsDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    const std::shared_ptr<IMapObject> model = dragged.MapObjectModel();
    return dynamic_cast<const IDwellingHouseMapObject*>(model.get()) != nullptr ||
           dropsteps::IsDebris(model.get()) ||
           dynamic_cast<const IDecorationMapObject*>(model.get()) != nullptr;
}

// Accepts any platform once the dragged view is confirmed, even one that will refuse the building,
// so that OnDrop is reached and can tell the player why.
bool PlatformRequirementsDragAndDropBehaviour::CanDrop(MapObjectView& target) {
    return !dropsteps::IsUnconfirmed(DraggedObjectView()) &&
           dynamic_cast<const IPlatformMapObject*>(target.MapObjectModel().get()) != nullptr;
}

// Replaces the shared OnStart and queues no late targets: a platform without a view is passed
// over. If three platforms have platform views and one requires the lifted object, one is
// highlighted and all three get their drop areas opened.
void PlatformRequirementsDragAndDropBehaviour::OnStart() {
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    if (lifted == nullptr) {
        return;
    }
    for (const auto& pair : jDepositService->MapObjectConsumers()) {
        // A null mapObject fails this cast as well, so it needs no test of its own.
        if (dynamic_cast<const IPlatformMapObject*>(pair.mapObject.get()) == nullptr ||
            pair.role == nullptr) {
            continue;
        }
        MapObjectView* view = jGameManager->GetMapObjectView(pair.mapObject);
        if (view == nullptr) {
            continue;
        }
        if (pair.role->Requires(*lifted)) {
            Highlight(*view);
        }
        if (IPlatformMapObjectView* platformView = PlatformViewOf(view)) {
            // The active groups are brought up to date before the drop area is held open.
            for (IBuildingGroup* group : platformView->ActiveGroups()) {
                platformView->UpdateGroup(*group);
            }
            // Every platform is a target, also one that will refuse the building.
            platformView->KeepDropAreaOpen(true);
            // OnEnd closes exactly the areas recorded here, so opening one and recording it have
            // to stay together.
            m_openDropAreas.emplace_back(view);
        }
        OnDragAndDropStarted.Dispatch(true);
    }
}

void PlatformRequirementsDragAndDropBehaviour::OnEnd() {
    Unhighlight();
    // A view destroyed during the drag comes back as null from its reference and is skipped.
    for (const engine::ObjectRef<MapObjectView>& open : m_openDropAreas) {
        if (IPlatformMapObjectView* platformView = PlatformViewOf(open.Get())) {
            platformView->KeepDropAreaOpen(false);
        }
    }
    m_openDropAreas.clear();
    OnDragAndDropStarted.Dispatch(false);
}

// Leaves out views that were destroyed since the drag began, so the list can be shorter than the
// number of areas opened.
std::vector<MapObjectView*> PlatformRequirementsDragAndDropBehaviour::OpenDropAreas() const {
    return dropsteps::AliveViews(m_openDropAreas);
}

// Shows the preview only on a platform that requires the lifted object. Any other platform keeps
// its open drop area but gets no preview, no Consumer and no removal listener.
void PlatformRequirementsDragAndDropBehaviour::OnEnteredDropArea() {
    MapObjectView* target = TargetObjectView();
    IPlatformMapObjectView* platformView = PlatformViewOf(target);
    if (platformView == nullptr) {
        Consumer.reset();
        return;
    }
    const std::shared_ptr<IMapObject> model = dropsteps::ModelOf(target);
    const auto* platform = dynamic_cast<const IRequirementsProvider*>(model.get());
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    if (dynamic_cast<const IPlatformMapObject*>(model.get()) == nullptr || platform == nullptr ||
        lifted == nullptr || !platform->Requires(*lifted)) {
        return;
    }
    platformView->ShowPreview(*DraggedObjectView());
    // Remembers which view shows the preview, so that the exit hides it there and not on whatever
    // the target is by then.
    m_previewView = target;
    ListenForRemoval();
    Consumer = model;
    dropsteps::RefreshAttention(target);
}

void PlatformRequirementsDragAndDropBehaviour::OnExitedDropArea() {
    // Either sign is enough to clean up. Consumer does not keep the model alive and may already
    // have expired while the preview is still showing, and the preview view may be destroyed while
    // the model lives on.
    if (Consumer.lock() != nullptr || m_previewView.Get() != nullptr) {
        if (IPlatformMapObjectView* platformView = PlatformViewOf(m_previewView.Get())) {
            platformView->HidePreview();
        }
        m_previewView.Reset();
        Consumer.reset();
        dropsteps::RefreshAttention(TargetObjectView());
    }
    // Stands outside the condition, so the removal listener ends with every exit, even one that
    // had nothing to hide.
    StopListeningForRemoval();
}

// Like the two checks after it, returns true when it has refused the drop and shown the reason,
// and false when the drop may go on. The result is the reverse of IsRequirementValid.
bool PlatformRequirementsDragAndDropBehaviour::HandleInvalidRequirement(const IPlatformMapObject& platform,
                                                                        const IMapObject& building) {
    if (platform.IsRequirementValid(building)) {
        return false;
    }
    dropsteps::ShowInfo(*jShowInfoPopupSignal, kCantUseTitleKey, kCantUseKey);
    return true;
}

// Refuses a building whose parent requirement is still locked on this platform, with a message of
// its own under the shared title.
bool PlatformRequirementsDragAndDropBehaviour::HandleNeedParentRequirement(const IPlatformMapObject& platform,
                                                                           const IMapObject& building) {
    if (!platform.IsRequirementHaveLockedParent(building)) {
        return false;
    }
    dropsteps::ShowInfo(*jShowInfoPopupSignal, kCantUseTitleKey, kNeedParentKey);
    return true;
}

// Refuses the building while a reward connected with it still waits on the platform, and asks the
// player to take that first.
bool PlatformRequirementsDragAndDropBehaviour::HandleTakeTheRewardFirst(const IPlatformMapObject& platform,
                                                                        const IMapObject& building) {
    if (!platform.IsAnyRewardAttentionPending(building)) {
        return false;
    }
    dropsteps::ShowInfo(*jShowInfoPopupSignal, kCantUseTitleKey, kTakeRewardFirstKey);
    return true;
}

// Hands the building to the platform if no check objects. Unlike the shared OnDrop, it does not
// itself take the building off the map, and it refreshes by edit mode after each accepted drop,
// not only when the platform is fulfilled.
void PlatformRequirementsDragAndDropBehaviour::OnDrop() {
    const engine::ObjectRef<MapObjectView> target = TargetObjectView();
    const std::shared_ptr<IMapObject> targetModel = dropsteps::ModelOf(target.Get());
    auto* platform = dynamic_cast<IPlatformMapObject*>(targetModel.get());
    auto* consumer = dynamic_cast<IRequirementsProvider*>(targetModel.get());
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    if (platform == nullptr || consumer == nullptr || lifted == nullptr) {
        return;
    }
    // The checks stop at the first refusal, so one popup at most is shown. A building with a
    // locked parent and a pending reward brings up only the parent message.
    if (HandleInvalidRequirement(*platform, *lifted) || HandleNeedParentRequirement(*platform, *lifted) ||
        HandleTakeTheRewardFirst(*platform, *lifted)) {
        return;
    }
    consumer->AddRequiredMapObject(lifted);
    RefreshByEditMode(target.Get());
}

// Clears the selection on every tap, then selects the tapped platform unless it was the one
// selected before, so a second tap closes it. Platforms that collect a deposit are not selected
// here.
void PlatformRequirementsDragAndDropBehaviour::OnMapObjectViewTap(MapObjectView* view) {
    // Has to be read before Deselect, which empties the reference that the comparison with the
    // tapped model relies on.
    const std::shared_ptr<IMapObject> selected = dropsteps::ModelOf(SelectedMapObjectView.Get());
    const std::shared_ptr<IMapObject> tapped = dropsteps::ModelOf(view);
    Deselect(true);
    if (view == nullptr || dropsteps::CollectsDeposit(tapped.get()) ||
        dynamic_cast<const IPlatformMapObject*>(tapped.get()) == nullptr || tapped == selected) {
        return;
    }
    Select(*view);
}

void PlatformRequirementsDragAndDropBehaviour::Select(MapObjectView& view) {
    // Set before the panels are told to hide, so code that reacts to the closing already finds the
    // new selection.
    SelectedMapObjectView = &view;
    // The decorations and dwelling panels give way to the platform; only an open one is closed.
    for (const std::type_index panel :
         {std::type_index(typeid(IDecorationsPanelView)), std::type_index(typeid(IDwellingPanelView))}) {
        // Without a UI manager there is no way to tell which panel is open, so the hide signal
        // goes out for both.
        if (jUIManager == nullptr || jUIManager->GetActiveView(panel) != nullptr) {
            jHideWindowSignal->Dispatch(panel);
        }
    }
    const IPlatformMapObjectView* platformView = PlatformViewOf(&view);
    // A neighborhood platform gets no attention refresh here and learns of its selection only
    // through the signal below.
    if (platformView == nullptr || !platformView->IsNeighborhood()) {
        dropsteps::RefreshAttention(&view);
    }
    OnSelectionChanged.Dispatch(&view, true);
}

// Does nothing when no view is selected, so listeners hear false only for a view that was
// selected. The reference is emptied before the refresh and the signal, so a listener that calls
// Deselect again returns at once.
void PlatformRequirementsDragAndDropBehaviour::Deselect(bool updateAnimation) {
    MapObjectView* selected = SelectedMapObjectView.Get();
    if (selected == nullptr) {
        return;
    }
    SelectedMapObjectView.Reset();
    if (updateAnimation) {
        dropsteps::RefreshAttention(selected);
    }
    OnSelectionChanged.Dispatch(selected, false);
}

// Closing the requirements popup also ends the selection; popups of other kinds, and a null one,
// leave it alone.
void PlatformRequirementsDragAndDropBehaviour::OnPopupClosedSignal(BasePopupView* popup) {
    if (popup != nullptr && jPopupViewReader->KindOf(*popup) == kRequirementsPopupKind) {
        Deselect(true);
    }
}

}  // namespace fd
