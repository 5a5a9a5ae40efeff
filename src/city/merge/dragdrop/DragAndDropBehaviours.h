#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "city/merge/dragdrop/DragAndDropBehaviourBase.h"
#include "city/merge/dragdrop/internal/DropSteps.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}
namespace tween {
class Tweener;
}

struct CityLockedSector;
struct MapBuildingResponse;
class CityMapView;
class IBuildingEndpoints;
class IBuildingShopService;
class ICityMapSettings;
class IConstructionController;
class IDepositService;
class IGameManager;
class IBlockService;
class IGeneralTutorial;
class IMapObject;
class IMapBuilding;
class IMapObjectPlacementService;
class IMapObjectsData;
class IMapObjectsGenerator;
class IPlayerProfile;
class IPopupManager;
class IPopupViewReader;
class IUIManager;
class IQueltAnalytics;
class IVfxManager;
class MapObjectView;
class SignalDeactivateSplitService;
class SignalMoveMapObjectView;
class SignalOnSplitObject;
class WorthData;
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
class BasePopupView;
class HideWindowSignal;
class IPlatformMapObject;
class PopupClosedSignal;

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

// A building of level 2 or more dropped on its splitter (the map character its split configuration
// names) is split into buildings of the level below. Lifting it locks its own cell; the drop on the
// splitter starts the splitter's preview, refuses kinds that never split, level 1 and a map without
// room for two (an info popup each), else finds two free cells for the new buildings from the centre
// of the camera's view, keeps the two of the three cells (its own and the found ones) nearest to the
// drop cell, hides the building and asks for the price. Paying removes the building, spends the
// price and asks the server to split it; the buildings it answers fly from the drop point to their
// cells. Cancelling lands the building on the kept cell nearest to the drop cell. Until the price
// popup answers, the service stays active when build mode ends. Every cell this locks is unlocked
// with the size it was locked with. Main thread only.
class SplitDragAndDropBehaviour final : public DragAndDropBehaviourBase {
public:
    static constexpr int kNumberOfItemsToSplitInto = 2;
    // Seconds of flight per world unit of the new buildings.
    static constexpr float kFlySecondsPerUnit = 0.005f;
    static constexpr const char* kInvalidObjectKey = "UICommon/NO_VALID_OBJECT_SPLIT";
    static constexpr const char* kBaseLevelKey = "UICommon/NO_VALID_LEVEL_SPLIT";
    static constexpr const char* kNoSpaceKey = "UICommon/NO_SPACE_SPLIT";

    SplitDragAndDropBehaviour();
    ~SplitDragAndDropBehaviour() override;

    void Inject(ioc::Injector& in);
    void InjectFrom(ioc::InjectionBinder& binder) override;

    bool PreventsDeactivation() const override { return m_didInitiateSplit; }
    bool CanStart(MapObjectView& dragged) override;
    bool CanDrop(MapObjectView& target) override;
    void OnRemove() override;

    // The cells locked for the lift now: the building's own first, then those found at the drop.
    const std::vector<engine::Vector2Int>& LockedCoordinates() const { return m_lockedCoordinates; }

    // The two cells of `cells` (the own cell first, then the found ones) the new buildings take:
    // with three, the two nearest to `dropCell` (at equal distance list order wins); with two,
    // both; with fewer, none.
    static std::vector<engine::Vector2Int> ChooseCells(const std::vector<engine::Vector2Int>& cells,
                                                       engine::Vector2Int dropCell);
    // The cell of `cells` nearest to `dropCell` (the first at equal distance); `dropCell` for none.
    static engine::Vector2Int NearestCell(const std::vector<engine::Vector2Int>& cells,
                                          engine::Vector2Int dropCell);

    IGameManager* jGameManager = nullptr;
    IBuildingShopService* jBuildingShopService = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IMapObjectPlacementService* jMapObjectPlacementService = nullptr;
    // The server facade's building endpoints.
    IBuildingEndpoints* jServerCommunicator = nullptr;
    IVfxManager* jVfxManager = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    ShowInfoPopupSignal* jShowInfoPopupSignal = nullptr;
    SignalDeactivateSplitService* jSignalDeactivateSplitService = nullptr;
    SignalMoveMapObjectView* jSignalMoveMapObjectView = nullptr;
    SignalOnSplitObject* jSignalOnSplitObject = nullptr;
    tween::Tweener* jTweener = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;

protected:
    void OnStart() override;
    void OnDrop() override;
    void OnEnd() override;

private:
    struct SplitContext;

    // Whether the lifted building's type splits at all: a level of it in the catalogue (or the
    // model itself) carries a split configuration. Only such a building is asked for its
    // configuration, so lifting a statue or a house says nothing about splits.
    bool IsSplittableType(const MapObjectView& view) const;
    // The lifted building's usable configuration: the model's own, else its catalogue entry's
    // (none logs "Splittable Config is Null!"); none without a price.
    const SplitConfig* GetSplittableConfig(const MapObjectView& view);
    MapObjectView* FindSplitter(const SplitConfig& config) const;
    void LockFirstLocation();
    void LockAndRetrieveLocations(const std::shared_ptr<IMapObject>& mapObject, const MapObjectView& view);
    void Purchase(const std::shared_ptr<SplitContext>& context);
    void OnPurchase(const std::shared_ptr<SplitContext>& context, const WorthData* price);
    void OnCanceled(const std::shared_ptr<SplitContext>& context);
    void OnResult(const std::shared_ptr<SplitContext>& context, std::vector<MapBuildingResponse> responses);
    void AnimateBuildingsFlyingBack(const std::shared_ptr<SplitContext>& context,
                                    const std::vector<std::shared_ptr<IMapBuilding>>& buildings);
    void SpawnVfx(const char* kind, MapObjectView* view) const;
    void Skip();
    // Unlocks every cell still locked for the lift, each once, with the size it was locked with.
    void ReleaseLockedCells();
    // The building's own cell is reserved for the building (its landing may take it back); the
    // cells found for the new buildings are reserved for nobody in particular.
    void LockCell(engine::Vector2Int cell);
    void UnlockCell(engine::Vector2Int cell);

    // What one accepted drop needs until its popup and its server answer are done.
    std::shared_ptr<SplitContext> m_context;
    // The splitter whose preview this behaviour started.
    engine::ObjectRef<MapObjectView> m_splitterView;
    std::optional<SplitConfig> m_buildingSplittableConfig;
    engine::ObjectRef<MapObjectView> m_expectedSplitterBuilding;
    std::vector<engine::Vector2Int> m_lockedCoordinates;
    // The cell the building stood on when lifted, and the map id it is reserved for.
    engine::Vector2Int m_ownCell;
    Id_IMapObject m_ownCellHeldFor;
    // The size and sector the cells of this lift were locked with.
    engine::Vector2Int m_lockedSize;
    BusinessSectorsTypes m_lockedSector = BusinessSectorsTypes::Town;
    bool m_didInitiateSplit = false;
    signals::ScopedConnection m_landingFinished;
    std::shared_ptr<bool> m_alive;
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
    void Highlight(MapObjectView& view);

    std::vector<engine::ObjectRef<MapObjectView>> m_selectedMapObjects;
    dropsteps::LateTargets m_lateTargets;
    engine::ObjectRef<MapObjectView> m_lastTargetObjectView;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_removed;
    AttentionRefreshAtBuildModeChange m_refreshLater;
};

// The rule every requirement drop follows (dwelling requirements, ruins, repairable buildings and
// platforms, each with its own differences): while an object is lifted the consumers that need it
// are highlighted; the consumer under it becomes `Consumer` while it is the target; the drop of an
// object the consumer needs delivers it (the consumer marks the requirement, tells the server and
// the object leaves the map), the drop of another one is answered with a popup and changes
// nothing. A consumer the drop fulfils refreshes its attention at once outside build mode, else at
// the next change of build mode. Taps on the map keep a selection of the kind's own; ground,
// locked-sector and deselect taps and the start of any drag clear it. Main thread only.
class RequirementDragAndDropBehaviour : public DragAndDropBehaviourBase {
public:
    RequirementDragAndDropBehaviour();
    ~RequirementDragAndDropBehaviour() override;

    std::weak_ptr<IMapObject> Consumer;

    void Inject(ioc::Injector& in);

    void OnInit() override;
    void OnRemove() override;

    // Forgets the selection; refreshes its attention when `updateAnimation` is true.
    virtual void Deselect(bool updateAnimation);

    // The consumers highlighted as targets during the lift.
    std::vector<MapObjectView*> HighlightedViews() const;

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

protected:
    // The kind's selection member; null for a kind that keeps none.
    virtual engine::ObjectRef<MapObjectView>* Selection() { return nullptr; }
    // A tap on a map object view (null for none).
    virtual void OnTap(MapObjectView* view) = 0;
    // Whether the registered consumer is of the kind this drop highlights at the lift's start
    // (asked only for consumers that need the lifted object).
    virtual bool IsCandidate(const IMapObject& /*consumer*/, const MapObjectView& /*view*/) const {
        return false;
    }
    // Whether the target becomes `Consumer` as the lifted object enters it.
    virtual bool TakesConsumer(const IMapObject& /*consumer*/) const { return true; }
    // Whether entering the target refreshes its attention.
    virtual bool RefreshesOnEnter(const IMapObject& consumer, const IMapObject& lifted) const;

    void OnStart() override;
    void OnEnd() override;
    void OnEnteredDropArea() override;
    void OnExitedDropArea() override;
    void OnDrop() override;

    // Leaves the target when it, or the lifted object, leaves the map (listened while targeted).
    void ListenForRemoval();
    void StopListeningForRemoval() { m_removed.Disconnect(); }
    // The target's attention after a delivery: at once outside build mode, else at the next change
    // of build mode.
    void RefreshByEditMode(MapObjectView* target);
    // The kind's highlight of a consumer view at the lift's start.
    void Highlight(MapObjectView& view);
    void Unhighlight();

private:
    void OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject);

    std::vector<engine::ObjectRef<MapObjectView>> m_selectedMapObjects;
    dropsteps::LateTargets m_lateTargets;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_removed;
    AttentionRefreshAtBuildModeChange m_refreshLater;
};

// A required object dragged onto a ruin (debris only, found on the lifted object's cell). A ruin
// on a blocked cell is neither highlighted nor a target; a tap on a ruin selects it, a second tap
// deselects it, a tap on any other unblocked object clears the selection.
class RuinDragAndDropBehaviour final : public RequirementDragAndDropBehaviour {
public:
    // The ruin the player tapped; its requirement list shows while it is selected.
    engine::ObjectRef<MapObjectView> SelectedRuinMapObjectView;

    void Inject(ioc::Injector& in);
    void InjectFrom(ioc::InjectionBinder& binder) override;

    bool UsesRayCasting() const override { return false; }
    bool CanStart(MapObjectView& dragged) override;
    bool CanDrop(MapObjectView& target) override;

    void OnRuinTap(MapObjectView* view);

    IBlockService* jBlockService = nullptr;

protected:
    engine::ObjectRef<MapObjectView>* Selection() override { return &SelectedRuinMapObjectView; }
    void OnTap(MapObjectView* view) override { OnRuinTap(view); }
    bool IsCandidate(const IMapObject& consumer, const MapObjectView& view) const override;

private:
    bool StandsOnBlockedCell(const IMapObject& model, const MapObjectView& view) const;
};

// Debris dragged onto a dwelling that needs particular objects (a deposit total of 0 or less): the
// debris fills one of its open requirements. Any open dwelling is a target; a drop of an object it
// does not need is answered with a popup and changes nothing.
class DwellingRequirementsDragAndDropBehaviour final : public RequirementDragAndDropBehaviour {
public:
    // The dwelling the player tapped; its requirements show while it is selected.
    engine::ObjectRef<MapObjectView> SelectedDwellingMapObjectView;

    void InjectFrom(ioc::InjectionBinder& binder) override;

    bool UsesRayCasting() const override { return false; }
    bool CanStart(MapObjectView& dragged) override;
    bool CanDrop(MapObjectView& target) override;

    // Selects a dwelling that needs objects; a second tap on it keeps the selection.
    void OnDwellingTap(MapObjectView* view);

protected:
    engine::ObjectRef<MapObjectView>* Selection() override { return &SelectedDwellingMapObjectView; }
    void OnTap(MapObjectView* view) override { OnDwellingTap(view); }
    bool IsCandidate(const IMapObject& consumer, const MapObjectView& view) const override;
    bool TakesConsumer(const IMapObject& consumer) const override;
};

// A map object provider (debris, decoration, dwelling) dragged onto a repairable building, found by
// the service's sphere cast. The seaport is never a target (its own panel repairs it), nor is a
// building repaired, fulfilled or not yet available by its unlock conditions. Nothing is
// highlighted and no tap selects.
class RepairableDragAndDropBehaviour final : public RequirementDragAndDropBehaviour {
public:
    // A tapped repairable building; nothing sets it here, the drop only clears it.
    engine::ObjectRef<MapObjectView> SelectedMapObjectView;

    void InjectFrom(ioc::InjectionBinder& binder) override;

    bool CanStart(MapObjectView& dragged) override;
    bool CanDrop(MapObjectView& target) override;

protected:
    engine::ObjectRef<MapObjectView>* Selection() override { return &SelectedMapObjectView; }
    void OnTap(MapObjectView* /*view*/) override {}
    bool RefreshesOnEnter(const IMapObject& /*consumer*/, const IMapObject& /*lifted*/) const override {
        return true;
    }
    void OnStart() override {}
    void OnEnd() override {}
};

// A dwelling, debris or decoration dragged onto a platform, found by the service's sphere cast.
// While it is carried the platforms that need it are highlighted and their slot groups redrawn;
// over a platform that needs it the slot it would fill shows a preview. Every platform is a target
// (the lift keeps every platform's colliders on in build mode's look);
// the drop checks, in order, that a slot of the building's type and level is open, that it does not
// wait for its parent slot and that no reward waits to be taken before the last slot (each refusal
// an info popup), then the platform takes the building. A tap selects a platform (closing the
// decorations and dwelling panels), a second tap or the closing of the platform requirements popup
// deselects it.
class PlatformRequirementsDragAndDropBehaviour final : public RequirementDragAndDropBehaviour {
public:
    static constexpr const char* kCantUseTitleKey = "UICommon/PLATFORM_CANT_USE_TITLE";
    static constexpr const char* kCantUseKey = "UICommon/PLATFORM_CANT_USE_REQ_DESCRIPTION";
    static constexpr const char* kNeedParentKey = "UICommon/PLATFORM_NEED_PARENT_REQ_DESCRIPTION";
    static constexpr const char* kTakeRewardFirstKey = "UICommon/PLATFORM_TAKE_REWARD_FIRST_DESCRIPTION";
    // The popup kind whose closing deselects the platform.
    static constexpr const char* kRequirementsPopupKind = "PlatformRequirementsPopup";

    PlatformRequirementsDragAndDropBehaviour();
    ~PlatformRequirementsDragAndDropBehaviour() override;

    // The platform the player tapped.
    engine::ObjectRef<MapObjectView> SelectedMapObjectView;
    // The view and true when a platform is selected, false when it is deselected.
    signals::Signal<MapObjectView*, bool> OnSelectionChanged;
    // True at the start of a lift (once per platform on the map), false at its end.
    signals::Signal<bool> OnDragAndDropStarted;

    void Inject(ioc::Injector& in);
    void InjectFrom(ioc::InjectionBinder& binder) override;

    bool CanStart(MapObjectView& dragged) override;
    bool CanDrop(MapObjectView& target) override;
    void OnInit() override;
    void OnRemove() override;

    void OnMapObjectViewTap(MapObjectView* view);
    void Select(MapObjectView& view);
    void Deselect(bool updateAnimation) override;
    void OnPopupClosedSignal(BasePopupView* popup);
    // The platform views the lift holds open as drop targets (their colliders on in build mode),
    // alive ones only; empty outside a lift.
    std::vector<MapObjectView*> OpenDropAreas() const;

    HideWindowSignal* jHideWindowSignal = nullptr;
    PopupClosedSignal* jPopupClosedSignal = nullptr;
    IPopupViewReader* jPopupViewReader = nullptr;
    IUIManager* jUIManager = nullptr;

protected:
    engine::ObjectRef<MapObjectView>* Selection() override { return &SelectedMapObjectView; }
    void OnTap(MapObjectView* view) override { OnMapObjectViewTap(view); }

    void OnStart() override;
    void OnEnd() override;
    void OnEnteredDropArea() override;
    void OnExitedDropArea() override;
    void OnDrop() override;

private:
    // Each shows its popup and answers true when its check refuses the drop.
    bool HandleInvalidRequirement(const IPlatformMapObject& platform, const IMapObject& building);
    bool HandleNeedParentRequirement(const IPlatformMapObject& platform, const IMapObject& building);
    bool HandleTakeTheRewardFirst(const IPlatformMapObject& platform, const IMapObject& building);

    // The platform view that shows the preview now.
    engine::ObjectRef<MapObjectView> m_previewView;
    // The platform views held open as drop targets during the lift.
    std::vector<engine::ObjectRef<MapObjectView>> m_openDropAreas;
    signals::ScopedConnection m_popupClosed;
    signals::ScopedConnection m_selectionShown;
};

}  // namespace fd
