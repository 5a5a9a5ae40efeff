#pragma once

#include <memory>
#include <string>
#include <vector>

#include "citylife/orbs/OrbModels.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

class IOrbConfigsStorage;
class IOrbService;
class IPlayerProfile;
class ITimer;
class ITimerService;
class OrbLocalIds;
class OrbPushSignal;
class OrbView;
class StartSpawnOrbSignal;

// Plays one orb batch: owns the batch's server timer (OrbTimer keyed by the batch id) and reports
// its end, turns each list of the batch that still has a reward for the player's level into one
// orb carrying that list's next reward, asks the spawner for the orbs and removes them at the end
// of their path or when new server data drops their list. A caught orb (flying to its reward) is
// never removed here. Main thread only.
class OrbBatchPlayer {
public:
    OrbBatchPlayer();
    ~OrbBatchPlayer();
    OrbBatchPlayer(const OrbBatchPlayer&) = delete;
    OrbBatchPlayer& operator=(const OrbBatchPlayer&) = delete;

    void Inject(ioc::Injector& in);

    // Starts (or goes on with) the batch's timer and recomputes the collection; spawns its orbs
    // when `spawnOrbs` (false resumes a batch whose timer survived an earlier run of the game).
    void Play(bool spawnOrbs);
    // Stops watching the timer, which runs on; the orbs stay.
    void Stop();
    // New server data kept this batch current: removes the orb of each list the new entries lack
    // and spawns one for each of this batch's new lists.
    void SetCollection(std::vector<CollectedOrbData> newCollection);
    // The rewards of the collection for the current level (listId -1: of every list).
    std::vector<const OrbReward*> GetNextOrbsRewards(int listId) const;
    // The first reward after the list's last issued one, else the list's first; none without any.
    const OrbReward* GetNextOrbReward(int listId) const;
    void SpawnOrb(std::shared_ptr<OrbData> orbData);
    void RemoveOrb(OrbView* view);
    void RemoveAllRobs();

    int BatchId() const { return Batch != nullptr ? Batch->Id : -1; }

    std::shared_ptr<const OrbsBatch> Batch;
    std::vector<CollectedOrbData> Collection;
    std::vector<engine::ObjectRef<OrbView>> SpawnedOrbViews;
    signals::Signal<> OnFinishedSignal;

    ITimerService* jTimerService = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IOrbService* jOrbService = nullptr;
    StartSpawnOrbSignal* jSartSpawnOrbSignalDispatch = nullptr;
    OrbPushSignal* jOrbPushSignal = nullptr;
    IOrbConfigsStorage* jOrbConfigsStorage = nullptr;
    OrbLocalIds* jOrbLocalIds = nullptr;

private:
    void SetUpTimer();
    void OnTimerFinished();
    std::vector<CollectedOrbData> CollectionForLevel() const;
    std::shared_ptr<OrbData> NewOrbData(const CollectedOrbData& entry);
    void OnOrbCreated(OrbView* view);
    void OnReachFinalPosition(OrbView* view);
    void SpawnAll(const std::vector<std::shared_ptr<OrbData>>& orbs);

    std::shared_ptr<ITimer> m_timer;
    signals::ScopedConnection m_timerFinished;
    signals::ConnectionGroup m_viewConnections;
    bool m_visibleOrbs = true;
    bool m_forcedHidden = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The orbs joined for the logs: "(id: ...), (id: ...)".
std::string JoinedOrbs(const std::vector<std::shared_ptr<OrbData>>& orbs, const char* separator);

}  // namespace fd
