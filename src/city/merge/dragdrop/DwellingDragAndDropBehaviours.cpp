/*
 * Lets debris lifted from the city map be dropped on a dwelling, either as a deposit or as one of
 * the objects the dwelling requires. CollectsDeposit decides which behaviour takes a dwelling that
 * consumes deposits. During a deposit drag, OnStart marks the fitting dwellings, entering a drop
 * area records the consumer, OnDrop pays the deposit in and OnEnd takes the marks off. Listeners
 * set up in OnInit last until OnRemove, and the removal listener lasts only while a target is
 * hovered. The requirement behaviour mostly answers questions which the shared requirement drop
 * asks.
 */
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "city/merge/dragdrop/internal/DropSteps.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"

namespace fd {

namespace {

using dropsteps::CollectsDeposit;
using dropsteps::IsDebris;

// A null model gives null here, since dynamic_cast passes null through, so callers hand over
// model.get() unchecked and test only the result.
const IDwellingHouseMapObject* AsDwelling(const IMapObject* model) {
    return dynamic_cast<const IDwellingHouseMapObject*>(model);
}

}  // namespace

// --- Dwelling deposit ------------------------------------------------------------------------------

DwellingDepositDragAndDropBehaviour::DwellingDepositDragAndDropBehaviour() = default;
DwellingDepositDragAndDropBehaviour::~DwellingDepositDragAndDropBehaviour() = default;

void DwellingDepositDragAndDropBehaviour::Inject(ioc::Injector& in) {
    in(jGameManager)(jDepositService)(jConstructionController)(jSignalOnMapObjectRemoved)(jSignalOnDepositAdded)(jSignalOnConstructControllerChangeState)(jSignalMapObjectViewDrag)(jSignalOnGroundTap)(jSignalOnLockedSubSectorTap);
    // The tutorial is taken only where one is bound, so jGeneralTutorial may still be unset when
    // CanDrop passes it on.
    in.IfBound(jGeneralTutorial);
}

void DwellingDepositDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

// A tap on the ground, a tap on a locked sector and a view drag all clear the selected dwelling.
// The callbacks capture this, so OnRemove has to disconnect them before the behaviour goes away.
void DwellingDepositDragAndDropBehaviour::OnInit() {
    m_listeners += jSignalOnGroundTap->AddListener([this] { Deselect(); });
    m_listeners += jSignalOnLockedSubSectorTap->AddListener(
        [this](const std::shared_ptr<CityLockedSector>& /*sector*/) { Deselect(); });
    m_listeners += jSignalMapObjectViewDrag->AddListener(
        [this](MapObjectView* /*view*/, engine::Vector3 /*position*/) { Deselect(); });
}

// Cuts off whatever could still call back into this object. m_refreshLater can outlast the drag
// that handed it over in OnDrop, and OnEnd leaves it alone, so it is cancelled here.
void DwellingDepositDragAndDropBehaviour::OnRemove() {
    m_lateTargets.Clear();
    m_listeners.DisconnectAll();
    m_removed.Disconnect();
    m_refreshLater.Cancel();
}

// Debris with a deposit of 0 does not start this drag; the amount has to be positive.
bool DwellingDepositDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    const std::shared_ptr<IMapObject> model = dragged.MapObjectModel();
    const auto* provider = dynamic_cast<const IDepositProvider*>(model.get());
    return IsDebris(model.get()) && provider != nullptr && provider->DepositAmount() > 0;
}

bool DwellingDepositDragAndDropBehaviour::CanDrop(MapObjectView& target) {
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    // Refuses only deposit consumers that are not collecting. The requirement behaviour below
    // refuses those that are, so the two never both accept the same deposit consumer. A model that
    // consumes no deposits passes on to the later tests.
    if (dynamic_cast<const IDepositConsumer*>(model.get()) != nullptr && !CollectsDeposit(model.get())) {
        return false;
    }
    if (dropsteps::IsUnconfirmed(DraggedObjectView())) {
        return false;
    }
    const IDwellingHouseMapObject* dwelling = AsDwelling(model.get());
    // The dwelling test has to stand first: a non-null dwelling proves that model is not null
    // before IsFulfilled dereferences it.
    if (dwelling == nullptr || dropsteps::IsFulfilled(*model)) {
        return false;
    }
    if (dropsteps::TutorialNamesAnother(jGeneralTutorial, target)) {
        return false;
    }
    // The dwelling must name this very debris. An unfulfilled dwelling that collects deposits but
    // does not contain the lifted building as a requirement still gives false.
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    const auto* debris = dynamic_cast<const IMapBuilding*>(lifted.get());
    return IsDebris(lifted.get()) && debris != nullptr && dwelling->ContainRequirement(*debris);
}

// Marks dwellings by requirement alone. Whether one is fulfilled, or the tutorial names another,
// is asked only in CanDrop, so a highlighted dwelling can still refuse the drop.
void DwellingDepositDragAndDropBehaviour::OnStart() {
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    Provider = lifted;
    const auto* debris = dynamic_cast<const IMapBuilding*>(lifted.get());
    if (debris == nullptr) {
        return;
    }
    // Only the dwellings with views are highlighted now; the others wait for theirs far from the
    // camera and are highlighted as it reaches them.
    for (const auto& pair : jDepositService->DepositConsumers()) {
        const IDwellingHouseMapObject* dwelling = AsDwelling(pair.mapObject.get());
        if (dwelling == nullptr || !dwelling->ContainRequirement(*debris)) {
            continue;
        }
        if (MapObjectView* view = jGameManager->GetShownMapObjectView(pair.mapObject)) {
            Highlight(*view);
        } else {
            m_lateTargets.Add(pair.mapObject);
        }
    }
    // The late dwellings were matched against the debris when they were added, so the callback
    // highlights without testing again. Dereferencing lifted is fine because debris came from it
    // and is not null.
    m_lateTargets.Listen(*jGameManager, *lifted, [this](MapObjectView& view) { Highlight(view); });
}

// Each marked view is recorded so that OnEnd can take the mark off again; a view marked without
// being recorded would stay selected.
void DwellingDepositDragAndDropBehaviour::Highlight(MapObjectView& view) {
    dropsteps::SetSelected(view, true);
    m_selectedMapObjects.emplace_back(&view);
}

// Consumer is set before the refresh, and cleared before it on exit, so whatever reads it during
// the refresh finds the new state.
void DwellingDepositDragAndDropBehaviour::OnEnteredDropArea() {
    Consumer = dropsteps::ModelOf(TargetObjectView());
    dropsteps::RefreshAttention(TargetObjectView());
    m_removed = jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnMapObjectRemoved(mapObject); });
}

void DwellingDepositDragAndDropBehaviour::OnExitedDropArea() {
    m_removed.Disconnect();
    Consumer.reset();
    dropsteps::RefreshAttention(TargetObjectView());
}

void DwellingDepositDragAndDropBehaviour::OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject) {
    // The null test matters because two empty pointers compare equal: a null mapObject would
    // otherwise match a target or dragged view that has no model.
    if (mapObject != nullptr && (mapObject == dropsteps::ModelOf(TargetObjectView()) ||
                                 mapObject == dropsteps::ModelOf(DraggedObjectView()))) {
        LeaveTarget();
    }
}

// Pays the deposit in while the lifted object is still on its map, and only then removes it and
// forgets its view. If either side lacks its deposit interface, nothing changes.
void DwellingDepositDragAndDropBehaviour::OnDrop() {
    // The target is kept in a local reference, so the steps after the removal do not depend on
    // what TargetObjectView() returns by then.
    const engine::ObjectRef<MapObjectView> target = TargetObjectView();
    const std::shared_ptr<IMapObject> targetModel = dropsteps::ModelOf(target.Get());
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    auto* consumer = dynamic_cast<IDepositConsumer*>(targetModel.get());
    auto* provider = dynamic_cast<IDepositProvider*>(lifted.get());
    if (consumer == nullptr || provider == nullptr) {
        return;
    }
    consumer->AddDeposit(provider);
    dropsteps::RefreshAttention(target.Get());
    dropsteps::RefreshAttention(target.Get());
    dropsteps::RemoveFromItsMap(*jGameManager, lifted);
    ForgetDraggedView();
    jSignalOnDepositAdded->Dispatch(target.Get());
    m_lastTargetObjectView = target;
    // Asked after AddDeposit, because this deposit may be the one that completes the dwelling. The
    // refresh then goes through the edit mode helper, with m_refreshLater as the handle to cancel
    // it by.
    if (dropsteps::IsFulfilled(*targetModel)) {
        dropsteps::RefreshByEditMode(*jConstructionController, *jSignalOnConstructControllerChangeState,
                                     m_refreshLater, target.Get());
    }
}

void DwellingDepositDragAndDropBehaviour::OnEnd() {
    // Late targets are cleared before the marks come off; otherwise a view appearing afterwards
    // could be highlighted with no drag running.
    m_lateTargets.Clear();
    dropsteps::Unhighlight(m_selectedMapObjects);
    Provider.reset();
    m_removed.Disconnect();
    // A dwelling without a view gets its attention from its model when its view is made.
    for (const auto& pair : jDepositService->DepositConsumers()) {
        if (AsDwelling(pair.mapObject.get()) != nullptr) {
            dropsteps::RefreshAttention(jGameManager->GetShownMapObjectView(pair.mapObject));
        }
    }
    // A dwelling that the drop completed may no longer be among the deposit consumers, in which
    // case the loop above would miss it.
    dropsteps::RefreshAttention(m_lastTargetObjectView.Get());
}

// The reference is emptied before the refresh, so the view is refreshed as one that is no longer
// selected.
void DwellingDepositDragAndDropBehaviour::Deselect() {
    MapObjectView* selected = DwellingMapObjectView.Get();
    DwellingMapObjectView.Reset();
    dropsteps::RefreshAttention(selected);
}

std::vector<MapObjectView*> DwellingDepositDragAndDropBehaviour::HighlightedViews() const {
    return dropsteps::AliveViews(m_selectedMapObjects);
}

// --- Dwelling requirements -------------------------------------------------------------------------

void DwellingRequirementsDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

// Unlike the deposit drag, this one asks for no deposit amount: debris worth 0 can be lifted too.
bool DwellingRequirementsDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    return IsDebris(dragged.MapObjectModel().get());
}

// Does not ask whether the dwelling needs this debris. An unfulfilled dwelling accepts the hover
// unless it collects deposits, the dragged view is unconfirmed or the tutorial names another
// target.
bool DwellingRequirementsDragAndDropBehaviour::CanDrop(MapObjectView& target) {
    if (dropsteps::IsUnconfirmed(DraggedObjectView())) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    if (CollectsDeposit(model.get())) {
        return false;
    }
    if (AsDwelling(model.get()) == nullptr || dropsteps::IsFulfilled(*model)) {
        return false;
    }
    return !dropsteps::TutorialNamesAnother(jGeneralTutorial, target);
}

// Tests only the kind of consumer, since the shared OnStart has already asked Requires for the
// lifted object.
bool DwellingRequirementsDragAndDropBehaviour::IsCandidate(const IMapObject& consumer,
                                                           const MapObjectView& /*view*/) const {
    return AsDwelling(&consumer) != nullptr;
}

// A false answer makes the shared OnEnteredDropArea return early, so a dwelling that collects
// deposits is neither recorded as Consumer nor watched for removal.
bool DwellingRequirementsDragAndDropBehaviour::TakesConsumer(const IMapObject& consumer) const {
    return !CollectsDeposit(&consumer);
}

// Selects the tapped dwelling. A tap on a view that is not interactable, collects deposits or is
// no dwelling leaves the selection as it was, and so does a second tap on the selected dwelling.
void DwellingRequirementsDragAndDropBehaviour::OnDwellingTap(MapObjectView* view) {
    if (view == nullptr || !view->Interactable || CollectsDeposit(view->MapObjectModel().get())) {
        return;
    }
    // The fd:: prefix names the view class even where a member has the same name, as in the
    // deposit behaviour.
    if (dynamic_cast<fd::DwellingMapObjectView*>(view) == nullptr ||
        SelectedDwellingMapObjectView.Get() == view) {
        return;
    }
    SelectedDwellingMapObjectView = view;
    dropsteps::RefreshAttention(view);
}

}  // namespace fd
