#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/city/merge/IMergeService.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/Price.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}
namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

class BuildingConstructor;
class CurrentTutorialStepFinishSignal;
class IBuildConfirmPanelModel;
class IBuildSettings;
class IBuildingEndpoints;
class IBuildingShopService;
class ICityPopulation;
class IGameManager;
class IGeneralTutorial;
class IGlobalMapObjectViewSettings;
class IMapBuilding;
class IConstructionController;
class IMapObjectsData;
class IPlayerProfile;
class IPopupManager;
class IQueltAnalytics;
class ITimerService;
class IWorldSpaceCanvas;
class MergeStateInfo;
class ResetBalanceCountersSignal;
class SetBalanceCounterInfoSignal;
class SignalMergeBuilding;
class SignalMergeCompleted;
class SignalMergeEnded;
class SignalMergeStartedReturnMapObj;
class SignalMoveMapObjectView;
class SignalOnActionWithCurrency;
class SignalOnCancelConstractInView;
class SignalOnCloseConstractInView;
class SignalOnConfirmConstractInView;
class SignalOnConstructControllerChangeState;
class SignalOnMapObjectBuildFinished;
class SignalOnMergeCancel;
class SignalMergeStarted;
class SignalOnMergePerform;
class SignalOnMovedMapObjectOnServer;
class SignalOnReleaseTouch;
class SignalSetActiveConstructConfirmUI;
template <typename T>
class LocalAddressableCache;

// Merges two identical buildings into one of the next level when the player drags one onto the
// other: one instance of the context, a game service of the service list.
//
// Activation (ExecuteMergeService, called whenever the building constructor's build mode changes
// and when a bought building is put down) collects the buildings of the dragged one's kind on its
// sector map that could take it, marks them and keeps a map of every cell they cover. While the
// dragged building lies over a twin, the balance panel previews the merge; the release of the
// finger looks for the twin under the dragged view (or, with the merge helper, beside it) and
// hands the pair to TryPerformMerge. The construct-confirm panel's confirm, cancel and close
// switch everything off again.
//
// TryPerformMerge checks the pair, the player's population and purse, and then merges at once
// (the price taken, the target's own merge step, the server told afterwards with BuildingMerge)
// or, when the timer service holds a merge timer for the target, announces a timed merge with
// StartBuildingMerge and marks the target as merging. Neither waits for the server: a failed
// request goes to the facade's central error handling and the local merge stays.
//
// Refusals are warnings on the Buildings channel beginning with "[MergeService]". Services the
// context may lack (tutorial, popups, timers, analytics, world-space canvas, content system)
// are taken as absent: no tutorial restricts merging, no popup is shown, every merge is instant.
// Main thread only.
class MergeService final : public IMergeService, public IGameService {
public:
    MergeService();
    ~MergeService() override;
    MergeService(const MergeService&) = delete;
    MergeService& operator=(const MergeService&) = delete;

    void Inject(ioc::Injector& in);

    // IGameService.
    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // IMergeService.
    bool IsActive() const override { return m_isMergeServiceActive; }
    bool IsMergeServiceActive() const override { return m_isMergeServiceActive; }
    // Switches merging on or off and refreshes the marks of every twin.
    void IsMergeServiceActive(bool value);
    bool IsMergingStarted() const override { return m_isMergingStarted; }
    // A flag for the code that drives a merge (the service never sets it itself).
    void IsMergingStarted(bool value) { m_isMergingStarted = value; }
    std::shared_ptr<IMapObject> BuildingToRemove() const override { return m_buildingToRemove; }
    std::shared_ptr<IMapObject> BuildingToUpgrade() const override { return m_buildingToUpgrade; }
    IMergeStateInfo* MergeStateInfo() const override;
    void ExecuteMergeService(bool isEnabledConstruct, bool allowAutoMergeInCaseNoFreeSpace) override;
    bool ObjectContainsInList(const std::shared_ptr<IMapObject>& mapObject) const override;
    bool ObjectContainsInList(const MapObjectView* view) const override;
    bool CheckGridPositionInList(engine::Vector2Int gridPosition, engine::Vector2Int gridSize) const override;
    void OnDragBegin() override;
    void TryPerformMerge(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                         const std::shared_ptr<IMapObject>& buildingToRemove) override;
    bool IsMergeable(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                     const std::shared_ptr<IMapObject>& buildingToRemove) const override;
    bool CanBeMergeTarget(const std::shared_ptr<IMapObject>& buildingToUpgrade) const override;
    // The candidate test against the building being dragged now.
    bool IsMergeable(const std::shared_ptr<IMapObject>& buildingToUpgrade) const;

    // Adds the cells of a twin's model (its map position and dimensions, in whole cells) to the
    // marked cells, pointing at `view`; a later view takes over a shared cell.
    void MarkCandidate(MapObjectView& view) { AddMapObjectPosition(view); }
    // The cells of the marked twins (empty while idle).
    using CellMap = std::map<std::pair<int, int>, engine::ObjectRef<MapObjectView>>;
    const CellMap& EqualsObjectsList() const { return m_equalsObjectsList; }

    // --- Injected ---
    IGameManager* jGameManager = nullptr;
    BuildingConstructor* jBuildingConstructor = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IBuildingEndpoints* jServerCommunicator = nullptr;
    IBuildConfirmPanelModel* jBuildConfirmPanelModel = nullptr;
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;
    SignalMergeBuilding* jSignalMergeBuilding = nullptr;
    SignalMoveMapObjectView* jSignalMoveMapObjectView = nullptr;
    SignalOnMovedMapObjectOnServer* jSignalOnMovedMapObjectOnServer = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;
    SignalOnConfirmConstractInView* jSignalOnConfirmConstractInView = nullptr;
    SignalOnCancelConstractInView* jSignalOnCancelConstractInView = nullptr;
    SignalOnCloseConstractInView* jSignalOnCloseConstractInView = nullptr;
    SetBalanceCounterInfoSignal* jSetBalanceCounterInfoSignal = nullptr;
    ResetBalanceCountersSignal* jResetBalanceCountersSignal = nullptr;
    SignalMergeEnded* jSignalMergeEnded = nullptr;
    SignalMergeStartedReturnMapObj* jSignalMergeStartedReturnMapObj = nullptr;
    SignalMergeStarted* jSignalMergeStarted = nullptr;
    SignalOnMergePerform* jSignalOnMergePerform = nullptr;
    SignalOnMergeCancel* jSignalOnMergeCancel = nullptr;
    SignalMergeCompleted* jSignalMergeCompleted = nullptr;
    SignalSetActiveConstructConfirmUI* jSignalSetActiveConstructConfirmUI = nullptr;
    SignalOnActionWithCurrency* jSignalOnActionWithCurrency = nullptr;
    CurrentTutorialStepFinishSignal* jCurrentTutorialStepFinishSignal = nullptr;
    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
    ICityPopulation* jCityPopulation = nullptr;
    IBuildingShopService* jBuildingShopService = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    addressables::IAddressables* jAddressables = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    // When bound.
    IGeneralTutorial* jGeneralTutorial = nullptr;
    ITimerService* jTimerService = nullptr;

private:
    // Activation and marks.
    void OnConstructorControllerChanged(bool isEnabledConstruct);
    void OnMergeableBuildingVerified(const std::shared_ptr<IMapObject>& mapObject);
    void InitMergeService();
    std::vector<MapObjectView*> CollectMergeableViews(
        const std::vector<std::shared_ptr<IMapObject>>& list) const;
    void AddMapObjectPosition(MapObjectView& view);
    void AssignClosestMergeable(const std::vector<MapObjectView*>& candidates, const MapObjectView& dragged);
    void UpdateAttentionForMergeableObjects();
    void SetAttention(MapObjectView* view);
    void ChangeInfoViewState(const std::shared_ptr<IMapObject>& mapObject, bool changeInfoState);
    void TryToMerge();
    MapObjectView* FindTargetUnder(const MapObjectView& selected) const;
    void DisableMergeService();
    void RemoveActiveListeners();
    MapObjectView* ViewOf(const std::shared_ptr<IMapObject>& mapObject) const;
    double SceneTime() const;
    bool TutorialRestrictsTo(const MapObjectView*& exceptView) const;

    // Execution.
    bool IsEnoughForBuy(bool needPopup);
    void ContinueTryingToMerge();
    void CancelCurrentMerge();
    void OnPurchase();
    void StartMerge(const std::shared_ptr<IMapObject>& target, const std::shared_ptr<IMapObject>& dragged);
    void SendBuildingMerge(const std::shared_ptr<IMapObject>& target,
                           const std::shared_ptr<IMapObject>& dragged);
    void StartBuildingMerge(const std::shared_ptr<IMapObject>& target,
                            const std::shared_ptr<IMapObject>& dragged);
    bool HasTimer(const IMapObject& target) const;
    std::optional<Price> ShopPriceOf(const IMapObject& building) const;
    void RemoveFromMap(const std::shared_ptr<IMapObject>& building);
    void ResetLastMergeData(bool nextFrame);
    void OnCloseNotEnoughPopup(int result);
    void WarnBuildings(const std::string& text) const;

    std::shared_ptr<IMapObject> m_buildingToRemove;
    // The dragged building's map position when the service took it up.
    Vector2F m_liftedFrom;
    MapObjectId m_buildingToRemoveId;
    std::shared_ptr<IMapObject> m_buildingToUpgrade;
    CellMap m_equalsObjectsList;
    // The candidates of the current drag, in the order they were collected.
    std::vector<engine::ObjectRef<MapObjectView>> m_mergeableViews;
    bool m_isMergeServiceActive = false;
    bool m_allowAutoMergeInCaseNoFreeSpace = true;
    bool m_isMergingStarted = false;
    mutable std::unique_ptr<fd::MergeStateInfo> m_mergeStateInfo;
    std::shared_ptr<IMapObject> m_lastBuildingToUpgrade;
    std::shared_ptr<IMapObject> m_lastBuildingToRemove;
    bool m_didStartMerging = false;
    std::unique_ptr<LocalAddressableCache<assets::MaterialAsset>> m_addressableCache;

    // The next-level entry of the pair under way, with the price this merge charges (empty for
    // crops; the entry itself is never written).
    std::shared_ptr<IMapBuilding> m_nextBuilding;
    Price m_nextCost;

    signals::ScopedConnection m_constructorChanged;
    signals::ScopedConnection m_buildFinished;
    signals::ScopedConnection m_movedOnServer;
    signals::ScopedConnection m_mergeBuilding;
    signals::ScopedConnection m_moveView;
    signals::ScopedConnection m_release;
    signals::ScopedConnection m_confirm;
    signals::ScopedConnection m_cancel;
    signals::ScopedConnection m_close;
    signals::ScopedConnection m_tutorialStepFinished;
    signals::ScopedConnection m_resetNextFrame;
    signals::ScopedConnection m_refreshAttentionOnce;
};

}  // namespace fd
