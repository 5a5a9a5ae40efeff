#pragma once

#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "city/merge/IDragAndDropService.h"
#include "platform/engine/Object.h"
#include "platform/input/Physics.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class DragAndDropBehaviourBase;
class IConstructionController;
class IGameManager;
class MapObjectMovedSignal;
class MapObjectView;
class SignalDeactivateSplitService;
class SignalInitializeDwellingView;
class SignalMergeEnded;
class SignalOnConstructControllerChangeState;
class SignalOnRestartToOriginalPosition;

// The drag-and-drop service of the running game (a game service): when build mode switches on with
// a building lifted, it starts every kind of drop that wants it, and follows the lifted view:
// - for the kinds that cast, once a frame after every update, a sphere cast (radius 0.5, length
//   1000) from the main camera through the lifted view's screen point against "Character",
//   "LockedSubSector" and "Buildings", into one buffer of 100 hits: the lifted view's own collider
//   is passed over, and of the views hit the one of the least priority is the target (ruins -2,
//   locked sectors -1, roads 100, the others 0; the nearest of equal priority);
// - for the others, whenever the lifted view moves, the view on its cell: a locked sector covering
//   the cell before the object standing on it.
// Build mode switching off ends every kind (unless one keeps the service active); the build-confirm
// panel's release makes the first kind in order that has a target drop. The kinds are made once, in
// the order split, deposit, ruin, dwelling deposit, dwelling requirements, repairable, platform
// requirements. The flying update allocates nothing. Main thread only.
class DragAndDropService final : public IDragAndDropService, public IGameService {
public:
    static constexpr float kRayCastRadius = 0.5f;
    static constexpr float kRayCastMaxDistance = 1000.0f;
    static constexpr std::size_t kMaxHits = 100;

    using BehaviourList = std::vector<std::unique_ptr<DragAndDropBehaviourBase>>;

    // The game's seven kinds.
    DragAndDropService();
    // Other kinds, made on first use in the list's order (the frame's tests drive it with kinds of
    // their own).
    explicit DragAndDropService(std::function<BehaviourList()> makeBehaviours);
    ~DragAndDropService() override;

    void Inject(ioc::Injector& in);

    // IGameService.
    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // IDragAndDropService.
    bool IsActive() const override;
    bool IsTutorialActive() const override { return m_isTutorialActive; }
    void IsTutorialActive(bool value) override { m_isTutorialActive = value; }
    MapObjectView* SelectedBuilding() const override { return m_selectedBuilding.Get(); }
    void Activate(MapObjectView& view) override;
    void Deactivate() override;
    void Drop() override;
    IDragAndDropBehavior* GetBehavior(std::type_index kind) const override;
    using IDragAndDropService::GetBehavior;

    // The kinds of drop, in their order.
    const BehaviourList& Behaviours() const;

    // One frame's step of the casting kinds (the service subscribes it after every update).
    void FlyingUpdate();
    // The step of the other kinds when the lifted view moved.
    void OnMapObjectMoved(MapObjectView* view);

    IConstructionController* jConstructionController = nullptr;
    ioc::InjectionBinder* jInjectionBinder = nullptr;
    IGameManager* jGameManager = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalOnRestartToOriginalPosition* jSignalOnRestartToOriginalPosition = nullptr;
    SignalDeactivateSplitService* jSignalDeactivateSplitService = nullptr;
    MapObjectMovedSignal* jMapObjectMovedSignal = nullptr;
    SignalInitializeDwellingView* jSignalInitializeDwellingView = nullptr;
    SignalMergeEnded* jSignalMergeEnded = nullptr;

private:
    struct Candidate {
        MapObjectView* view = nullptr;
        int priority = 0;
    };

    void CreateBehaviours() const;
    void OnConstructControllerChangeState(bool isEditMode);
    void ChangeListenerOrder();
    void OnRestartToOriginalPosition();
    int RayCastLayerMask();
    MapObjectView* TargetOnCell(const MapObjectView& view) const;

    std::function<BehaviourList()> m_makeBehaviours;
    mutable BehaviourList m_behaviours;
    engine::ObjectRef<MapObjectView> m_selectedBuilding;
    bool m_isTutorialActive = false;
    int m_rayCastLayerMask = 0;
    std::array<input::RaycastHit, kMaxHits> m_hits{};
    std::array<Candidate, kMaxHits> m_candidates{};
    signals::ScopedConnection m_lateUpdate;
    signals::ScopedConnection m_moved;
    signals::ScopedConnection m_restart;
    signals::ScopedConnection m_constructorChanged;
    signals::ScopedConnection m_deactivateSplit;
    signals::ScopedConnection m_dwellingInitialized;
    signals::ScopedConnection m_mergeEnded;
};

}  // namespace fd
