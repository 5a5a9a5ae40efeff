#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/citylife/IOrbService.h"
#include "contracts/data/conditions/ConditionData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class ConditionTriggeredSignal;
class IBuildSettings;
class IBuildingService;
class ICameraView;
class ICityMap;
class ICityMapSettings;
class IGameManager;
class IGeneralTutorial;
class IMapBuilding;
class IMapObjectPlacementService;
class IPopupManagerExtensions;
class IQueltAnalytics;
class IRewardService;
class OrbBatchPlayer;
class OrbCollectedSignal;
class SignalOnLockOrbs;
class SignalOnSpawnOrbs;
class TutorialStepCompleteSignal;
class IAwardAction;
class ICityLifeEndpoints;
class IConditionTrigger;
class IConstructionController;
class IDiscoveryService;
class IMapObject;
class IMapObjectsData;
class IPlayerProfile;
class ITriggersService;
class InitOrbSpawnerSignal;
class OnSetVisibleOrbSingal;
class OnStayVisibleOrbSingal;
class OrbData;
class OrbLocalIds;
class OrbPushSignal;
class OrbTappedSignal;
class OrbView;
class OrbsPlaylistPlayer;
class SignalMapObjectTypeDiscovered;
class SignalOnConstructControllerChangeState;
class SignalSwappedBuildingData;
class StartSpawnOrbSignal;
class TimerService;
class UserLevelUpSignal;
struct ItemData;
struct OrbBatchesAnswer;
struct OrbDataAnswer;
struct OrbListsAnswer;
struct SwappedPlayerBuildingsData;

// The game service behind the flying orbs. Once the timers that were running at loading are
// confirmed it loads the server's batches, lists and start conditions (unless the build settings
// disable orbs), waits until every start condition has been met once and then starts the playlist,
// which plays one batch after another on the server's orb timers. It keeps the last reward handed
// out per list, re-initialises the playlist on level-ups and newly discovered building types, and
// sends every visibility change of the orbs as one OnSetVisibleOrbSingal.
//
// A tapped orb is claimed: claims run one at a time, further taps wait in a queue. A claim waits
// (polled in the frame loop) until neither building nor road build mode is on, takes the next
// reward of the orb's list and either grants its non-building items at once or finds a free cell
// near the camera for its building, flies the orb there, builds the building locally and claims
// it on the server, whose map id replaces the temporary one. With no room the no-space popup
// shows; its confirmation makes the orb and every waiting orb tappable again. Main thread only.
class OrbService final : public IOrbService, public IGameService {
public:
    OrbService();
    ~OrbService() override;

    void Inject(ioc::Injector& in);

    bool IsProcessingOrb() const override { return m_orbProcessing; }
    void OrbProcessing(bool value) override { m_orbProcessing = value; }
    const std::vector<std::shared_ptr<OrbsBatch>>* Batches() const override;
    const std::vector<std::shared_ptr<OrbsList>>* Lists() const override;
    std::shared_ptr<OrbsList> GetListById(int listId) const override;
    bool IsRewardDiscovered(const OrbReward& reward) const override;
    int GetLastIssuedRewardId(int listId) const override;
    void SetLastIssuedRewardId(int listId, int rewardId) override;
    void ResetLastIssuedRewardId(int listId) override;
    void OnStayVisibleOrbs(bool stayVisible) override;
    void SetVisibleOrbs(bool value) override;
    void SpawnSomeOrbs() override;

    void Init() override;
    void PostInit() override;
    void Dispose() override;

    // Runs once the old timers are confirmed (see the class comment).
    void InitOrbService();
    // The answers; each proceeds once all three are in.
    void OnBatches(const OrbBatchesAnswer& answer);
    void OnLists(const OrbListsAnswer& answer);
    void OnConditions(std::vector<ConditionData> conditions);
    // The swaps of the player's buildings change the items of the live orbs (server-sent ones).
    void SwapItemsData(const std::vector<SwappedPlayerBuildingsData>& swaps);
    // Removes an orb of the service: pushed to the spawner, or a dummy's id given back.
    void DisableOrb(OrbView* orb);
    // A stand-in for `orb` (already flying to a reward) with the next free negative id, spawned at
    // once where the orb is; `onSpawnDummy` gets it once it is in the scene.
    void SpawnDummyOrb(OrbView& orb, std::function<void(OrbView*)> onSpawnDummy);
    // Locks every orb against taps while the general tutorial runs (each tutorial step's end).
    void LockOrbs();

    // The claim of a tapped orb (see the class comment); a tap on an orb that is not interactable
    // does nothing.
    void OnOrbTapped(OrbView* orb);
    // The world point a building of `size` cells at `cell` of the sector's map is approached at:
    // the centre of its footprint on the ground of the sector's map view.
    engine::Vector3 GetWorldPosition(engine::Vector2Int cell, engine::Vector2Int size,
                                     BusinessSectorsTypes sector) const;
    // One free position per building near the camera, each reserved (locked) until its building
    // stands; all or none (the reservations taken are released then).
    std::vector<std::pair<engine::Vector2Int, engine::Vector2Int>> TryCollectListOfPositions(
        const std::vector<std::shared_ptr<IMapBuilding>>& buildings, ICityMap* map);
    // Whether a claim runs or orbs wait for one.
    bool OrbsWaiting() const { return m_orbsWaiting; }
    std::size_t WaitingOrbsCount() const { return m_orbsWaitingQueue.size(); }

    bool VisibleOrbs() const { return m_visibleOrbs && !m_forcedHidden; }
    // The playlist, once started; null before.
    OrbsPlaylistPlayer* Playlist() const { return m_playlist.get(); }
    // The start conditions still open; none before their answer.
    const std::optional<std::vector<ConditionData>>& OpenConditions() const { return m_conditions; }

    TimerService* jTimerService = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    ICityLifeEndpoints* jCityLifeEndpoints = nullptr;
    ITriggersService* jTriggersService = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;
    InitOrbSpawnerSignal* jInitOrbSpawnerSignal = nullptr;
    StartSpawnOrbSignal* jStartSpawnOrbSignal = nullptr;
    OrbPushSignal* jOrbPushSignal = nullptr;
    OnSetVisibleOrbSingal* jOnSetVisibleOrbSingal = nullptr;
    OnStayVisibleOrbSingal* jOnStayVisibleOrbSingal = nullptr;
    OrbTappedSignal* jOrbTappedSignal = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SignalMapObjectTypeDiscovered* jSignalMapObjectTypeDiscovered = nullptr;
    SignalSwappedBuildingData* jSignalSwappedBuildingData = nullptr;
    IDiscoveryService* jDiscoveryService = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IBuildingService* jBuildingService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IConstructionController* jConstructionController = nullptr;
    OrbLocalIds* jOrbLocalIds = nullptr;
    IGameManager* jGameManager = nullptr;
    IMapObjectPlacementService* jPlacementService = nullptr;
    ICameraView* jCameraView = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;
    IRewardService* jRewardService = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IPopupManagerExtensions* jPopupManagerExtensions = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    OrbCollectedSignal* jOrbCollectedSignal = nullptr;
    SignalOnSpawnOrbs* jSignalOnSpawnOrbs = nullptr;
    SignalOnLockOrbs* jSignalOnLockOrbs = nullptr;
    // Optional: without the tutorial's step signal and the general tutorial the orbs never lock.
    TutorialStepCompleteSignal* jTutorialStepCompleteSignal = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;

private:
    struct Claim;
    using Position = std::pair<engine::Vector2Int, engine::Vector2Int>;

    void LoadOrbMapBuildings(OrbView* orb);
    void ClaimOrbsRewardAsync(OrbView* orb);
    void ContinueClaim();
    void OnFrame();
    // The closing steps of a claim; OrbCollectedSignal only when the claim granted its reward.
    void FinishClaim(bool granted);
    void ResumeOrb(const engine::ObjectRef<OrbView>& orb);
    void RefreshNextOrbWaiting();
    void ClearOrbsWaiting();
    OrbBatchPlayer* GetPlayerForData(const OrbData& data) const;
    std::vector<std::shared_ptr<IMapBuilding>> GenerateBuildingRewardsForOrbData(
        const OrbReward& reward) const;
    std::vector<std::shared_ptr<IAwardAction>> GenerateCommonRewardsForOrbData(const OrbReward& reward) const;
    void MarkAsCollected(OrbView& orb, const OrbReward& reward, const std::function<void()>& callback);
    void SpawnBuildingsCandidates(const std::vector<std::shared_ptr<IMapBuilding>>& buildings,
                                  const std::vector<Position>& positions, ICityMap& map, OrbView& orb);
    void FlyToReward(OrbView& orb, const std::shared_ptr<OrbData>& tappedData,
                     std::shared_ptr<IMapBuilding> building, engine::Vector2Int cell, engine::Vector2Int size,
                     BusinessSectorsTypes sector);
    void OnConstructBuilding(const std::shared_ptr<IMapObject>& built,
                             const std::shared_ptr<OrbData>& tappedData, engine::Vector2Int cell,
                             engine::Vector2Int size, BusinessSectorsTypes sector);

    void OnOrbsDataChanged();
    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    void StartOrbsPlaylist();
    void OnConstructControllerChangeState(bool editing);
    void OnLevelUp();
    void OnDiscovered(const std::shared_ptr<IMapObject>& mapObject);
    void DispatchVisibility();
    // Drops the items the player's level or discoveries rule out and applies the swaps; false
    // when no pack is left.
    bool CleanUpDataFromUnnecessaryItems(OrbData& orbData) const;
    // The swap rule of `item`'s building: false when the item goes; a replaced item takes the
    // building id the rule gives, its level capped at that building's last level.
    bool ApplySwapRule(ItemData& item) const;

    ioc::InjectionBinder* m_binder = nullptr;
    std::optional<std::vector<std::shared_ptr<OrbsBatch>>> m_batches;
    std::optional<std::vector<std::shared_ptr<OrbsList>>> m_lists;
    std::optional<std::vector<ConditionData>> m_conditions;
    std::unique_ptr<OrbsPlaylistPlayer> m_playlist;
    bool m_didInit = false;
    std::map<int, int> m_lastIdOfIssuedReward;
    std::map<int, engine::ObjectRef<OrbView>> m_liveOrbs;
    bool m_visibleOrbs = true;
    bool m_forcedHidden = false;
    int m_dummyOrbId = 0;
    bool m_orbProcessing = false;
    bool m_orbsWaiting = false;
    std::deque<engine::ObjectRef<OrbView>> m_orbsWaitingQueue;
    engine::ObjectRef<OrbView> m_oldestOrbWaiting;
    std::shared_ptr<Claim> m_claim;  // the running claim, or null
    signals::ScopedConnection m_frame;
    signals::ScopedConnection m_stepComplete;
    int m_nextRewardReference = 1;
    signals::ScopedConnection m_stayVisible;
    signals::ScopedConnection m_confirmedOldTimers;
    signals::ScopedConnection m_swaps;
    signals::ScopedConnection m_conditionTriggered;
    signals::ConnectionGroup m_listeners;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
