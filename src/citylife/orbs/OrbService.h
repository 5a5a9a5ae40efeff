#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/citylife/IOrbService.h"
#include "contracts/data/conditions/ConditionData.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class ConditionTriggeredSignal;
class IBuildSettings;
class IBuildingService;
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
// sends every visibility change of the orbs as one OnSetVisibleOrbSingal. Main thread only.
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

private:
    void OnOrbsDataChanged();
    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    void StartOrbsPlaylist();
    void OnConstructControllerChangeState(bool editing);
    void OnOrbTapped(OrbView* orb);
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
    int m_nextRewardReference = 1;
    signals::ScopedConnection m_stayVisible;
    signals::ScopedConnection m_confirmedOldTimers;
    signals::ScopedConnection m_swaps;
    signals::ScopedConnection m_conditionTriggered;
    signals::ConnectionGroup m_listeners;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
