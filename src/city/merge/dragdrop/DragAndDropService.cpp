/*
 * Turns a lifted building into a set of running drop kinds and feeds them a target until the lift
 * ends. Edit mode switching on leads to Activate, which stores the lifted view, starts the kinds
 * whose CanStart accepts it and subscribes to the events they need. From then on FlyingUpdate
 * finds a target by sphere cast and OnMapObjectMoved finds one by grid cell, and both pass it to
 * the started kinds through Update. Drop later acts on whichever kind holds a target, and
 * Deactivate undoes what Activate set up. Init must run after injection, because it uses the
 * injected binder and signals at once.
 */
#include "city/merge/dragdrop/DragAndDropService.h"

#include <typeinfo>
#include <utility>

#include "city/map/CitySectors.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/ILockedAreaObject.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/SignalDeactivateSplitService.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// Lower first: a ruin before a locked sector before any other view, roads last.
int PriorityOf(const MapObjectView* view) {
    // A null view sorts ahead of everything, yet it is never chosen: FlyingUpdate walks past null
    // views when it picks the target.
    if (view == nullptr) {
        return -100;
    }
    // The model may be null. Both casts then give null, the road test checks for it before
    // dereferencing, and the view ends with priority 0.
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    if (dynamic_cast<const IRuinMapObject*>(model.get()) != nullptr) {
        return -2;
    }
    if (dynamic_cast<const ILockedAreaObject*>(model.get()) != nullptr) {
        return -1;
    }
    if (model != nullptr && model->MapObjectType() == MapObjectintTypes::Road) {
        return 100;
    }
    return 0;
}

// The rectangle is half-open, so adjoining sectors don't share a cell. With a left bottom of (4,
// 2) and a size of (3, 2) it covers x 4 to 6 and y 2 to 3; (7, 2) is outside. A size of zero
// covers nothing.
bool Overlaps(const ILockedSector& sector, engine::Vector2Int cell) {
    const engine::Vector2Int leftBottom = sector.LeftBottomGridPos();
    const engine::Vector2Int size = sector.GridDimensions();
    return cell.x >= leftBottom.x && cell.x < leftBottom.x + size.x && cell.y >= leftBottom.y &&
           cell.y < leftBottom.y + size.y;
}

}  // namespace

DragAndDropService::DragAndDropService()
    : DragAndDropService([] {
          // This order has effects: Drop and GetBehavior both stop at the first match, so an
          // earlier kind wins over a later one. The lambda is only stored here and runs on the
          // first CreateBehaviours call.
          BehaviourList kinds;
          kinds.push_back(std::make_unique<SplitDragAndDropBehaviour>());
          kinds.push_back(std::make_unique<DepositDragAndDropBehaviour>());
          kinds.push_back(std::make_unique<RuinDragAndDropBehaviour>());
          kinds.push_back(std::make_unique<DwellingDepositDragAndDropBehaviour>());
          kinds.push_back(std::make_unique<DwellingRequirementsDragAndDropBehaviour>());
          kinds.push_back(std::make_unique<RepairableDragAndDropBehaviour>());
          kinds.push_back(std::make_unique<PlatformRequirementsDragAndDropBehaviour>());
          return kinds;
      }) {}

DragAndDropService::DragAndDropService(std::function<BehaviourList()> makeBehaviours)
    : m_makeBehaviours(std::move(makeBehaviours)) {}

DragAndDropService::~DragAndDropService() = default;

void DragAndDropService::Inject(ioc::Injector& in) {
    in(jConstructionController)(jInjectionBinder)(jGameManager)(jFrameHooks)(jSignalOnConstructControllerChangeState)(jSignalOnRestartToOriginalPosition)(jSignalDeactivateSplitService)(jMapObjectMovedSignal)(jSignalInitializeDwellingView)(jSignalMergeEnded);
}

// Const because the const getters call it too, which is why the list is mutable. The emptiness
// test keeps the kinds already made, so pointers handed out by GetBehavior stay valid across later
// calls. Without a factory the list stays empty.
void DragAndDropService::CreateBehaviours() const {
    if (m_behaviours.empty() && m_makeBehaviours) {
        m_behaviours = m_makeBehaviours();
    }
}

const DragAndDropService::BehaviourList& DragAndDropService::Behaviours() const {
    CreateBehaviours();
    return m_behaviours;
}

void DragAndDropService::Init() {
    CreateBehaviours();
    // Injection is a separate pass, so that all kinds have been injected before the first OnInit
    // runs. Kinds made earlier through a getter are injected here as well, since the list is
    // reused.
    for (const auto& behaviour : m_behaviours) {
        behaviour->InjectFrom(*jInjectionBinder);
    }
    for (const auto& behaviour : m_behaviours) {
        behaviour->OnInit();
    }
    m_constructorChanged = jSignalOnConstructControllerChangeState->AddListener(
        [this](bool isEditMode) { OnConstructControllerChangeState(isEditMode); });
    m_deactivateSplit = jSignalDeactivateSplitService->AddListener([this] { Deactivate(); });
    m_dwellingInitialized = jSignalInitializeDwellingView->AddListener([this] { ChangeListenerOrder(); });
    m_mergeEnded = jSignalMergeEnded->AddListener([this] { ChangeListenerOrder(); });
}

// Drops the subscriptions of both Init and Activate. The kinds themselves stay in the list, so a
// later Init would inject and initialise the same objects again.
void DragAndDropService::Dispose() {
    for (const auto& behaviour : m_behaviours) {
        behaviour->OnRemove();
    }
    m_constructorChanged.Disconnect();
    m_deactivateSplit.Disconnect();
    m_dwellingInitialized.Disconnect();
    m_mergeEnded.Disconnect();
    m_lateUpdate.Disconnect();
    m_moved.Disconnect();
    m_restart.Disconnect();
    m_selectedBuilding.Reset();
}

// Listeners added since (a dwelling's view, the merge's end) hear build mode change before the
// service ends the drops.
void DragAndDropService::ChangeListenerOrder() {
    m_constructorChanged = jSignalOnConstructControllerChangeState->AddListener(
        [this](bool isEditMode) { OnConstructControllerChangeState(isEditMode); });
}

void DragAndDropService::OnConstructControllerChangeState(bool isEditMode) {
    if (isEditMode) {
        // The selection can be empty or something other than a building; in both cases edit mode
        // starts no drop.
        MapObjectView* selected = jConstructionController->SelectedObjectView();
        if (selected != nullptr &&
            dynamic_cast<const IMapBuilding*>(selected->MapObjectModel().get()) != nullptr) {
            Activate(*selected);
        }
        return;
    }
    // A single kind that objects keeps the whole service as it is: no kind is ended, and the
    // selection and subscriptions remain.
    for (const auto& behaviour : m_behaviours) {
        if (behaviour->PreventsDeactivation()) {
            return;
        }
    }
    Deactivate();
}

// A lifted building alone is not enough; some kind must also have a target at the moment.
bool DragAndDropService::IsActive() const {
    if (m_selectedBuilding.Get() == nullptr) {
        return false;
    }
    for (const auto& behaviour : m_behaviours) {
        if (behaviour->HasTarget()) {
            return true;
        }
    }
    return false;
}

void DragAndDropService::Activate(MapObjectView& view) {
    // Ends the kinds still running for the previous building before the new one is stored, so that
    // they don't carry over into the new lift.
    if (m_selectedBuilding.Get() != nullptr) {
        Deactivate();
    }
    CreateBehaviours();
    // Stored before the kinds are asked, so SelectedBuilding already returns the new view during
    // CanStart and Start.
    m_selectedBuilding = &view;
    // Kinds of both sorts can start for the same building, so the flags are independent and each
    // event is subscribed only if a started kind needs it.
    bool casting = false;
    bool following = false;
    for (const auto& behaviour : m_behaviours) {
        if (!behaviour->CanStart(view)) {
            continue;
        }
        behaviour->Start(view);
        (behaviour->UsesRayCasting() ? casting : following) = true;
    }
    if (casting) {
        m_lateUpdate = jFrameHooks->OnPhase(engine::FramePhase::LateUpdate)
                           .AddListener([this](const engine::FrameTime&) { FlyingUpdate(); });
    }
    if (following) {
        m_moved =
            jMapObjectMovedSignal->AddListener([this](MapObjectView* moved) { OnMapObjectMoved(moved); });
    }
    m_restart = jSignalOnRestartToOriginalPosition->AddListener([this] { OnRestartToOriginalPosition(); });
}

void DragAndDropService::Deactivate() {
    for (const auto& behaviour : m_behaviours) {
        if (behaviour->IsStarted()) {
            behaviour->End();
        }
    }
    m_lateUpdate.Disconnect();
    m_moved.Disconnect();
    m_restart.Disconnect();
    m_selectedBuilding.Reset();
}

// Unlike Deactivate, this keeps the selection and the subscriptions. The update handlers may
// therefore still be called afterwards, and they return early because no kind is started.
void DragAndDropService::OnRestartToOriginalPosition() {
    for (const auto& behaviour : m_behaviours) {
        if (behaviour->IsStarted()) {
            behaviour->End();
        }
    }
}

// At most one kind drops per call, even if several have a target. Nothing is ended here; that is
// left to Deactivate or the restart signal.
void DragAndDropService::Drop() {
    for (const auto& behaviour : m_behaviours) {
        if (behaviour->HasTarget()) {
            behaviour->Drop();
            return;
        }
    }
}

IDragAndDropBehavior* DragAndDropService::GetBehavior(std::type_index kind) const {
    CreateBehaviours();
    for (const auto& behaviour : m_behaviours) {
        const DragAndDropBehaviourBase& made = *behaviour;
        // Compares the exact dynamic type, so asking for a base class finds nothing and returns
        // null.
        if (std::type_index(typeid(made)) == kind) {
            return behaviour.get();
        }
    }
    return nullptr;
}

int DragAndDropService::RayCastLayerMask() {
    // Zero marks a mask not looked up yet; once a nonzero mask is stored, the layer names aren't
    // resolved again.
    if (m_rayCastLayerMask == 0) {
        m_rayCastLayerMask = input::LayerMask::GetMask({"Character", "LockedSubSector", "Buildings"});
    }
    return m_rayCastLayerMask;
}

void DragAndDropService::FlyingUpdate() {
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    MapObjectView* selected = m_selectedBuilding.Get();
    // The selection reads as null, so there is nothing to cast through. Deactivate also
    // disconnects the subscription that calls this method.
    if (selected == nullptr) {
        Deactivate();
        return;
    }
    // Projecting the position to the screen and back gives a ray from the camera through the
    // lifted view, so the target is what lines up with it on screen, not what shares its grid
    // cell.
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(selected->GetTransform().Position());
    const input::Ray ray = camera->ScreenPointToRay(screenPoint);
    const int count = input::Physics::SphereCastNonAlloc(ray, kRayCastRadius, m_hits, kRayCastMaxDistance,
                                                         RayCastLayerMask());
    bool anyCasting = false;
    for (const auto& behaviour : m_behaviours) {
        anyCasting = anyCasting || (behaviour->IsStarted() && behaviour->UsesRayCasting());
    }
    if (!anyCasting) {
        return;
    }
    // The candidates in the order of the hits, then stably by priority (an insertion sort: the
    // buffer is small and nothing is allocated).
    std::size_t candidates = 0;
    const engine::GameObject* own = &selected->GetGameObject();
    for (int i = 0; i < count; ++i) {
        const input::Collider* collider = m_hits[static_cast<std::size_t>(i)].collider;
        if (collider == nullptr || &collider->GetGameObject() == own) {
            continue;
        }
        MapObjectView* view = collider->GetGameObject().GetComponent<MapObjectView>();
        Candidate candidate{view, PriorityOf(view)};
        // The strict comparison keeps equal priorities in hit order. For hits of priority 0, 100
        // and -2, the last one shifts both others and the result is -2, 0, 100. Each hit adds at
        // most one entry, and both arrays hold kMaxHits.
        std::size_t at = candidates;
        while (at > 0 && candidate.priority < m_candidates[at - 1].priority) {
            m_candidates[at] = m_candidates[at - 1];
            --at;
        }
        m_candidates[at] = candidate;
        ++candidates;
    }
    MapObjectView* target = nullptr;
    // Skips the leading entries whose collider had no MapObjectView on its object.
    for (std::size_t i = 0; i < candidates && target == nullptr; ++i) {
        target = m_candidates[i].view;
    }
    // Update is called with null as well, which tells the kinds that nothing is under the lifted
    // view this frame.
    for (const auto& behaviour : m_behaviours) {
        if (behaviour->IsStarted() && behaviour->UsesRayCasting()) {
            behaviour->Update(target);
        }
    }
}

void DragAndDropService::OnMapObjectMoved(MapObjectView* view) {
    bool anyFollowing = false;
    for (const auto& behaviour : m_behaviours) {
        anyFollowing = anyFollowing || (behaviour->IsStarted() && !behaviour->UsesRayCasting());
    }
    if (!anyFollowing) {
        return;
    }
    // A null view, or a cell without a target, still reaches the kinds as a null target.
    MapObjectView* target = view != nullptr ? TargetOnCell(*view) : nullptr;
    for (const auto& behaviour : m_behaviours) {
        if (behaviour->IsStarted() && !behaviour->UsesRayCasting()) {
            behaviour->Update(target);
        }
    }
}

MapObjectView* DragAndDropService::TargetOnCell(const MapObjectView& view) const {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (model == nullptr) {
        return nullptr;
    }
    ICityMap* map = jGameManager->GetMap(model->SectorId());
    const engine::Vector2Int cell = view.GridPosition();
    // The cell comes from the view, so it may lie outside the map; it is checked before the grid
    // is read.
    if (map == nullptr || !map->CityGrid().Contains(cell.x, cell.y)) {
        return nullptr;
    }
    if (const std::shared_ptr<CitySubLockedMap>& locked = map->SubLockedMap()) {
        for (const auto& sector : locked->LockedSectors) {
            if (sector == nullptr || sector->LockedSector == nullptr ||
                !Overlaps(*sector->LockedSector, cell)) {
                continue;
            }
            if (MapObjectView* sectorView = jGameManager->GetLockedSectorView(
                    map->BusinessSector(), sector->LockedSector->SectorId().Value())) {
                return sectorView;
            }
            // The first sector covering the cell settles the search. If it has no view, the object
            // on the grid is used instead of trying further sectors.
            break;
        }
    }
    return jGameManager->GetMapObjectView(map->CityGrid().GetMapObject(Vector2F(cell)));
}

}  // namespace fd
