#pragma once

#include <memory>
#include <vector>

#include "city/merge/dragdrop/DragAndDropBehaviourBase.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

struct CityLockedSector;
class IConstructionController;
class IDepositService;
class IGameManager;
class IGeneralTutorial;
class IMapObject;
class IMapObjectsData;
class MapObjectView;
class ShowInfoPopupSignal;
class SignalDeselectRuinBehaviour;
class SignalDragRuinRequirement;
class SignalMapObjectViewDrag;
class SignalOnConstructControllerChangeState;
class SignalOnDepositAdded;
class SignalOnGroundTap;
class SignalOnLockedSubSectorTap;
class SignalOnMapObjectRemoved;
class SignalOnMapObjectViewTap;

// The kinds of drop of the drag-and-drop service, in the service's order: split, deposit, ruin,
// dwelling deposit, dwelling requirements, repairable, platform requirements. The public members
// are what the attention policies read (through IDragAndDropService::GetBehavior): the object the
// lifted one is over (`Consumer`), the lifted object (`Provider`) and the view the player selected
// by a tap. Objects are held weakly, views by handles that read as empty once the view is gone.
// Main thread only.

// Refreshes a view's attention once, at the next change of build mode, unless the view has gone or
// shows another model by then (a pooled view reused for another object).
class AttentionRefreshAtBuildModeChange {
public:
    void Arm(SignalOnConstructControllerChangeState& signal, MapObjectView& view);
    void Cancel() { m_once.Disconnect(); }

private:
    engine::ObjectRef<MapObjectView> m_view;
    std::weak_ptr<IMapObject> m_model;
    signals::ScopedConnection m_once;
};

// Splitting a building on its splitter. Filled in with the split; until then it never starts.
class SplitDragAndDropBehaviour final : public DragAndDropBehaviourBase {
public:
    bool PreventsDeactivation() const override { return m_didInitiateSplit; }
    bool CanStart(MapObjectView& /*dragged*/) override { return false; }
    bool CanDrop(MapObjectView& /*target*/) override { return false; }
    void InjectFrom(ioc::InjectionBinder& /*binder*/) override {}

private:
    bool m_didInitiateSplit = false;
};

// A deposit (debris carrying deposit points) dragged onto a deposit consumer that is no dwelling:
// a locked sector open to unlocking. It also keeps the locked sector selected by a tap.
class DepositDragAndDropBehaviour final : public DragAndDropBehaviourBase {
public:
    DepositDragAndDropBehaviour();
    ~DepositDragAndDropBehaviour() override;

    std::weak_ptr<IMapObject> Consumer;
    std::weak_ptr<IMapObject> Provider;
    engine::ObjectRef<MapObjectView> SelectedLockedSectorView;

    void Inject(ioc::Injector& in);
    void InjectFrom(ioc::InjectionBinder& binder) override;

    bool UsesRayCasting() const override { return false; }
    bool CanStart(MapObjectView& dragged) override;
    bool CanDrop(MapObjectView& target) override;
    void OnInit() override;
    void OnRemove() override;

    // The tap on a locked sub-sector selects its view; a second tap on it deselects.
    void OnLockedSubSectorTap(const std::shared_ptr<CityLockedSector>& sector);
    void Deselect();

    IGameManager* jGameManager = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IConstructionController* jConstructionController = nullptr;
    ShowInfoPopupSignal* jShowInfoPopupSignal = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    SignalOnDepositAdded* jSignalOnDepositAdded = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalMapObjectViewDrag* jSignalMapObjectViewDrag = nullptr;
    SignalOnGroundTap* jSignalOnGroundTap = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnLockedSubSectorTap* jSignalOnLockedSubSectorTap = nullptr;
    // When bound: no tutorial step names a target otherwise.
    IGeneralTutorial* jGeneralTutorial = nullptr;

protected:
    void OnStart() override;
    void OnEnd() override;
    void OnEnteredDropArea() override;
    void OnExitedDropArea() override;
    void OnDrop() override;

private:
    void OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject);
    // Whether a higher level of the lifted object's building type gives a deposit.
    bool HigherLevelGivesDeposit(const IMapObject& lifted) const;

    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_removed;
    AttentionRefreshAtBuildModeChange m_refreshLater;
};

// A required object dragged onto a ruin. Filled in with the ruins' drops; until then it never
// starts.
class RuinDragAndDropBehaviour final : public DragAndDropBehaviourBase {
public:
    std::weak_ptr<IMapObject> Consumer;
    engine::ObjectRef<MapObjectView> SelectedRuinMapObjectView;

    bool UsesRayCasting() const override { return false; }
    bool CanStart(MapObjectView& /*dragged*/) override { return false; }
    bool CanDrop(MapObjectView& /*target*/) override { return false; }
    void InjectFrom(ioc::InjectionBinder& /*binder*/) override {}
};

// Debris with deposit points dragged onto a dwelling that collects deposit points (a deposit total
// above 0) and lists the debris among its requirements.
class DwellingDepositDragAndDropBehaviour final : public DragAndDropBehaviourBase {
public:
    DwellingDepositDragAndDropBehaviour();
    ~DwellingDepositDragAndDropBehaviour() override;

    std::weak_ptr<IMapObject> Consumer;
    std::weak_ptr<IMapObject> Provider;
    // A tapped dwelling; nothing sets it here, the drop behaviour only clears it.
    engine::ObjectRef<MapObjectView> DwellingMapObjectView;

    void Inject(ioc::Injector& in);
    void InjectFrom(ioc::InjectionBinder& binder) override;

    bool UsesRayCasting() const override { return false; }
    bool CanStart(MapObjectView& dragged) override;
    bool CanDrop(MapObjectView& target) override;
    void OnInit() override;
    void OnRemove() override;
    void Deselect();

    IGameManager* jGameManager = nullptr;
    IDepositService* jDepositService = nullptr;
    IConstructionController* jConstructionController = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    SignalOnDepositAdded* jSignalOnDepositAdded = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalMapObjectViewDrag* jSignalMapObjectViewDrag = nullptr;
    SignalOnGroundTap* jSignalOnGroundTap = nullptr;
    SignalOnLockedSubSectorTap* jSignalOnLockedSubSectorTap = nullptr;
    // When bound: no tutorial step names a target otherwise.
    IGeneralTutorial* jGeneralTutorial = nullptr;

    // The dwellings highlighted as targets during the lift.
    std::vector<MapObjectView*> HighlightedViews() const;

protected:
    void OnStart() override;
    void OnEnd() override;
    void OnEnteredDropArea() override;
    void OnExitedDropArea() override;
    void OnDrop() override;

private:
    void OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject);

    std::vector<engine::ObjectRef<MapObjectView>> m_selectedMapObjects;
    engine::ObjectRef<MapObjectView> m_lastTargetObjectView;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_removed;
    AttentionRefreshAtBuildModeChange m_refreshLater;
};

// Debris dragged onto a dwelling that needs particular objects (a deposit total of 0 or less): the
// debris fills one of its open requirements. Any open dwelling is a target; a drop of an object it
// does not need is answered with a popup and changes nothing. The rule every requirement drop
// follows.
class DwellingRequirementsDragAndDropBehaviour final : public DragAndDropBehaviourBase {
public:
    DwellingRequirementsDragAndDropBehaviour();
    ~DwellingRequirementsDragAndDropBehaviour() override;

    std::weak_ptr<IMapObject> Consumer;
    // The dwelling the player tapped; its requirements show while it is selected.
    engine::ObjectRef<MapObjectView> SelectedDwellingMapObjectView;

    void Inject(ioc::Injector& in);
    void InjectFrom(ioc::InjectionBinder& binder) override;

    bool UsesRayCasting() const override { return false; }
    bool CanStart(MapObjectView& dragged) override;
    bool CanDrop(MapObjectView& target) override;
    void OnInit() override;
    void OnRemove() override;

    void OnDwellingTap(MapObjectView* view);
    // Forgets the selection; refreshes its attention when `updateAnimation` is true.
    void Deselect(bool updateAnimation);

    IGameManager* jGameManager = nullptr;
    IDepositService* jDepositService = nullptr;
    IConstructionController* jConstructionController = nullptr;
    ShowInfoPopupSignal* jShowInfoPopupSignal = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    SignalDragRuinRequirement* jSignalDragRuinRequirement = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalMapObjectViewDrag* jSignalMapObjectViewDrag = nullptr;
    SignalOnGroundTap* jSignalOnGroundTap = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnLockedSubSectorTap* jSignalOnLockedSubSectorTap = nullptr;
    SignalDeselectRuinBehaviour* jSignalDeselectRuinBehaviour = nullptr;
    // When bound: no tutorial step names a target otherwise.
    IGeneralTutorial* jGeneralTutorial = nullptr;

    // The dwellings highlighted as targets during the lift.
    std::vector<MapObjectView*> HighlightedViews() const;

protected:
    void OnStart() override;
    void OnEnd() override;
    void OnEnteredDropArea() override;
    void OnExitedDropArea() override;
    void OnDrop() override;

private:
    void OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject);

    std::vector<engine::ObjectRef<MapObjectView>> m_selectedMapObjects;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_removed;
    AttentionRefreshAtBuildModeChange m_refreshLater;
};

// A required object dragged onto a repairable building. Filled in with the repairs' drops; until
// then it never starts.
class RepairableDragAndDropBehaviour final : public DragAndDropBehaviourBase {
public:
    std::weak_ptr<IMapObject> Consumer;
    engine::ObjectRef<MapObjectView> SelectedMapObjectView;

    bool CanStart(MapObjectView& /*dragged*/) override { return false; }
    bool CanDrop(MapObjectView& /*target*/) override { return false; }
    void InjectFrom(ioc::InjectionBinder& /*binder*/) override {}
};

// A required object dragged onto a platform. Filled in with the platforms' drops; until then it
// never starts.
class PlatformRequirementsDragAndDropBehaviour final : public DragAndDropBehaviourBase {
public:
    std::weak_ptr<IMapObject> Consumer;
    engine::ObjectRef<MapObjectView> SelectedMapObjectView;

    bool CanStart(MapObjectView& /*dragged*/) override { return false; }
    bool CanDrop(MapObjectView& /*target*/) override { return false; }
    void InjectFrom(ioc::InjectionBinder& /*binder*/) override {}
};

}  // namespace fd
