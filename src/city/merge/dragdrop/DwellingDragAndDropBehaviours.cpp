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

// A consumer that collects deposit points (its total is above 0): the dwelling deposit drop's.
bool CollectsDeposit(const IMapObject* model) {
    const auto* consumer = dynamic_cast<const IDepositConsumer*>(model);
    return consumer != nullptr && consumer->TotalDeposit() > 0;
}

const IDwellingHouseMapObject* AsDwelling(const IMapObject* model) {
    return dynamic_cast<const IDwellingHouseMapObject*>(model);
}

bool IsDebris(const IMapObject* model) {
    return dynamic_cast<const IDebrisBuilding*>(model) != nullptr;
}

std::vector<MapObjectView*> AliveViews(const std::vector<engine::ObjectRef<MapObjectView>>& views) {
    std::vector<MapObjectView*> alive;
    for (const auto& view : views) {
        if (MapObjectView* found = view.Get()) {
            alive.push_back(found);
        }
    }
    return alive;
}

void Unhighlight(std::vector<engine::ObjectRef<MapObjectView>>& views) {
    for (MapObjectView* view : AliveViews(views)) {
        dropsteps::SetSelected(*view, false);
    }
    views.clear();
}

// Refreshes the attention of the fulfilled target at once outside build mode, or once build mode
// next changes (the drop's move closes first).
void RefreshFulfilledTarget(const IConstructionController& construction,
                            SignalOnConstructControllerChangeState& signal,
                            AttentionRefreshAtBuildModeChange& later, MapObjectView* target) {
    if (!construction.IsBuildModeEnabled()) {
        dropsteps::RefreshAttention(target);
    } else if (target != nullptr) {
        later.Arm(signal, *target);
    }
}

}  // namespace

// --- Dwelling deposit ------------------------------------------------------------------------------

DwellingDepositDragAndDropBehaviour::DwellingDepositDragAndDropBehaviour() = default;
DwellingDepositDragAndDropBehaviour::~DwellingDepositDragAndDropBehaviour() = default;

void DwellingDepositDragAndDropBehaviour::Inject(ioc::Injector& in) {
    in(jGameManager)(jDepositService)(jConstructionController)(jSignalOnMapObjectRemoved)(jSignalOnDepositAdded)(jSignalOnConstructControllerChangeState)(jSignalMapObjectViewDrag)(jSignalOnGroundTap)(jSignalOnLockedSubSectorTap);
    in.IfBound(jGeneralTutorial);
}

void DwellingDepositDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

void DwellingDepositDragAndDropBehaviour::OnInit() {
    m_listeners += jSignalOnGroundTap->AddListener([this] { Deselect(); });
    m_listeners += jSignalOnLockedSubSectorTap->AddListener(
        [this](const std::shared_ptr<CityLockedSector>& /*sector*/) { Deselect(); });
    m_listeners += jSignalMapObjectViewDrag->AddListener(
        [this](MapObjectView* /*view*/, engine::Vector3 /*position*/) { Deselect(); });
}

void DwellingDepositDragAndDropBehaviour::OnRemove() {
    m_listeners.DisconnectAll();
    m_removed.Disconnect();
    m_refreshLater.Cancel();
}

bool DwellingDepositDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    const std::shared_ptr<IMapObject> model = dragged.MapObjectModel();
    const auto* provider = dynamic_cast<const IDepositProvider*>(model.get());
    return IsDebris(model.get()) && provider != nullptr && provider->DepositAmount() > 0;
}

bool DwellingDepositDragAndDropBehaviour::CanDrop(MapObjectView& target) {
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    if (dynamic_cast<const IDepositConsumer*>(model.get()) != nullptr && !CollectsDeposit(model.get())) {
        return false;
    }
    if (dropsteps::IsUnconfirmed(DraggedObjectView())) {
        return false;
    }
    const IDwellingHouseMapObject* dwelling = AsDwelling(model.get());
    if (dwelling == nullptr || dropsteps::IsFulfilled(*model)) {
        return false;
    }
    if (dropsteps::TutorialNamesAnother(jGeneralTutorial, target)) {
        return false;
    }
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    const auto* debris = dynamic_cast<const IMapBuilding*>(lifted.get());
    return IsDebris(lifted.get()) && debris != nullptr && dwelling->ContainRequirement(*debris);
}

void DwellingDepositDragAndDropBehaviour::OnStart() {
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    Provider = lifted;
    const auto* debris = dynamic_cast<const IMapBuilding*>(lifted.get());
    if (debris == nullptr) {
        return;
    }
    for (const auto& pair : jDepositService->DepositConsumers()) {
        const IDwellingHouseMapObject* dwelling = AsDwelling(pair.mapObject.get());
        MapObjectView* view = jGameManager->GetMapObjectView(pair.mapObject);
        if (view != nullptr && dwelling != nullptr && dwelling->ContainRequirement(*debris)) {
            dropsteps::SetSelected(*view, true);
            m_selectedMapObjects.emplace_back(view);
        }
    }
}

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
    if (mapObject != nullptr && (mapObject == dropsteps::ModelOf(TargetObjectView()) ||
                                 mapObject == dropsteps::ModelOf(DraggedObjectView()))) {
        LeaveTarget();
    }
}

void DwellingDepositDragAndDropBehaviour::OnDrop() {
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
    if (dropsteps::IsFulfilled(*targetModel)) {
        RefreshFulfilledTarget(*jConstructionController, *jSignalOnConstructControllerChangeState,
                               m_refreshLater, target.Get());
    }
}

void DwellingDepositDragAndDropBehaviour::OnEnd() {
    Unhighlight(m_selectedMapObjects);
    Provider.reset();
    m_removed.Disconnect();
    for (const auto& pair : jDepositService->DepositConsumers()) {
        if (AsDwelling(pair.mapObject.get()) != nullptr) {
            dropsteps::RefreshAttention(jGameManager->GetMapObjectView(pair.mapObject));
        }
    }
    dropsteps::RefreshAttention(m_lastTargetObjectView.Get());
}

void DwellingDepositDragAndDropBehaviour::Deselect() {
    MapObjectView* selected = DwellingMapObjectView.Get();
    DwellingMapObjectView.Reset();
    dropsteps::RefreshAttention(selected);
}

std::vector<MapObjectView*> DwellingDepositDragAndDropBehaviour::HighlightedViews() const {
    return AliveViews(m_selectedMapObjects);
}

// --- Dwelling requirements -------------------------------------------------------------------------

DwellingRequirementsDragAndDropBehaviour::DwellingRequirementsDragAndDropBehaviour() = default;
DwellingRequirementsDragAndDropBehaviour::~DwellingRequirementsDragAndDropBehaviour() = default;

void DwellingRequirementsDragAndDropBehaviour::Inject(ioc::Injector& in) {
    in(jGameManager)(jDepositService)(jConstructionController)(jShowInfoPopupSignal)(jSignalOnMapObjectRemoved)(jSignalDragRuinRequirement)(jSignalOnConstructControllerChangeState)(jSignalMapObjectViewDrag)(jSignalOnGroundTap)(jSignalOnMapObjectViewTap)(jSignalOnLockedSubSectorTap)(jSignalDeselectRuinBehaviour);
    in.IfBound(jGeneralTutorial);
}

void DwellingRequirementsDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

void DwellingRequirementsDragAndDropBehaviour::OnInit() {
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) { OnDwellingTap(view); });
    m_listeners += jSignalOnGroundTap->AddListener([this] { Deselect(true); });
    m_listeners += jSignalOnLockedSubSectorTap->AddListener(
        [this](const std::shared_ptr<CityLockedSector>& /*sector*/) { Deselect(true); });
    m_listeners += jSignalMapObjectViewDrag->AddListener(
        [this](MapObjectView* /*view*/, engine::Vector3 /*position*/) { Deselect(true); });
    m_listeners += jSignalDeselectRuinBehaviour->AddListener([this] { Deselect(true); });
}

void DwellingRequirementsDragAndDropBehaviour::OnRemove() {
    m_listeners.DisconnectAll();
    m_removed.Disconnect();
    m_refreshLater.Cancel();
}

bool DwellingRequirementsDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    return IsDebris(dragged.MapObjectModel().get());
}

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

void DwellingRequirementsDragAndDropBehaviour::OnStart() {
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    if (lifted == nullptr) {
        return;
    }
    for (const auto& pair : jDepositService->MapObjectConsumers()) {
        MapObjectView* view = jGameManager->GetMapObjectView(pair.mapObject);
        if (view == nullptr || AsDwelling(pair.mapObject.get()) == nullptr || pair.role == nullptr ||
            !pair.role->Requires(*lifted)) {
            continue;
        }
        m_selectedMapObjects.emplace_back(view);
        dropsteps::SetSelected(*view, true);
    }
}

void DwellingRequirementsDragAndDropBehaviour::OnEnteredDropArea() {
    const std::shared_ptr<IMapObject> model = dropsteps::ModelOf(TargetObjectView());
    if (CollectsDeposit(model.get())) {
        return;
    }
    Consumer = model;
    const std::shared_ptr<IMapObject> lifted = dropsteps::ModelOf(DraggedObjectView());
    const auto* consumer = dynamic_cast<const IMapObjectConsumer*>(model.get());
    if (dynamic_cast<const IDepositProvider*>(lifted.get()) != nullptr && consumer != nullptr &&
        consumer->Requires(*lifted)) {
        dropsteps::RefreshAttention(TargetObjectView());
    }
    m_removed = jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnMapObjectRemoved(mapObject); });
}

void DwellingRequirementsDragAndDropBehaviour::OnExitedDropArea() {
    m_removed.Disconnect();
    Consumer.reset();
    dropsteps::RefreshAttention(TargetObjectView());
}

void DwellingRequirementsDragAndDropBehaviour::OnMapObjectRemoved(
    const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject != nullptr && (mapObject == dropsteps::ModelOf(TargetObjectView()) ||
                                 mapObject == dropsteps::ModelOf(DraggedObjectView()))) {
        LeaveTarget();
    }
}

void DwellingRequirementsDragAndDropBehaviour::OnDrop() {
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
        if (signals::Signal<>* invalid = consumer->OnDroppedInvalidProvider()) {
            invalid->Dispatch();
        }
        dropsteps::ShowInfo(*jShowInfoPopupSignal, dropsteps::kUnlockTitleKey, dropsteps::kUnlockMessageKey);
        return;
    }
    // What the signal carries is read before the lifted object leaves the map.
    const int typeId = lifted->ObjectTypeID().Value();
    const int level = lifted->Level();
    consumer->AddRequiredMapObject(lifted);
    if (signals::Signal<>* dropped = consumer->OnDroppedProvider()) {
        dropped->Dispatch();
    }
    dropsteps::RemoveFromItsMap(*jGameManager, lifted);
    ForgetDraggedView();
    jSignalDragRuinRequirement->Dispatch(typeId, level);
    if (dropsteps::IsFulfilled(*targetModel)) {
        RefreshFulfilledTarget(*jConstructionController, *jSignalOnConstructControllerChangeState,
                               m_refreshLater, target.Get());
    }
}

void DwellingRequirementsDragAndDropBehaviour::OnEnd() {
    Unhighlight(m_selectedMapObjects);
    m_removed.Disconnect();
}

void DwellingRequirementsDragAndDropBehaviour::OnDwellingTap(MapObjectView* view) {
    if (view == nullptr || !view->Interactable || CollectsDeposit(view->MapObjectModel().get())) {
        return;
    }
    if (dynamic_cast<fd::DwellingMapObjectView*>(view) == nullptr ||
        SelectedDwellingMapObjectView.Get() == view) {
        return;
    }
    SelectedDwellingMapObjectView = view;
    dropsteps::RefreshAttention(view);
}

void DwellingRequirementsDragAndDropBehaviour::Deselect(bool updateAnimation) {
    MapObjectView* selected = SelectedDwellingMapObjectView.Get();
    SelectedDwellingMapObjectView.Reset();
    if (updateAnimation) {
        dropsteps::RefreshAttention(selected);
    }
}

std::vector<MapObjectView*> DwellingRequirementsDragAndDropBehaviour::HighlightedViews() const {
    return AliveViews(m_selectedMapObjects);
}

}  // namespace fd
