#pragma once

#include <memory>
#include <vector>

#include "citylife/orbs/OrbModels.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class IOrbService;
class IPlayerProfile;
class ITimerService;
class OrbBatchPlayer;

// Plays the orb batches one after another, in the server's order, each for its server timer, and
// after the last the first again. The first start resumes the batch whose timer is still running
// from an earlier run (without orbs; an unfinished timer wins over a finished one, which is
// confirmed and skipped). A level-up or discovery recomputes the batches: a running playlist keeps
// its batch when it is still present, or moves to the next present one. Main thread only.
class OrbsPlaylistPlayer {
public:
    OrbsPlaylistPlayer();
    ~OrbsPlaylistPlayer();
    OrbsPlaylistPlayer(const OrbsPlaylistPlayer&) = delete;
    OrbsPlaylistPlayer& operator=(const OrbsPlaylistPlayer&) = delete;

    void Inject(ioc::Injector& in);

    // Recomputes the entries for the player's level: starts, or updates the running playlist.
    void Init();
    void Start(std::vector<CollectedOrbData> entries);
    void SetCollection(std::vector<CollectedOrbData> entries);
    void End();
    void Skip();
    void OnTimeFinished() { Skip(); }
    OrbBatchPlayer* GetPlayer(int batchId) const;
    OrbBatchPlayer* CurrentPlayer() const;

    std::vector<CollectedOrbData> CollectedOrbsData;
    std::vector<std::unique_ptr<OrbBatchPlayer>> Playlist;
    int IndexOfPlayingItem = 0;
    bool IsPlaying = false;
    bool IsFirstPlay = true;

    ITimerService* jTimerService = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IOrbService* jOrbService = nullptr;

private:
    void CreatePlayers();
    bool HandlePlayerFromPreviousSession();
    // The batch to go on with for the new entries; none (after restarting with them) when no
    // stored batch is present in them.
    const OrbsBatch* FindBestBatchFromNewData(const std::vector<CollectedOrbData>& entries);
    void Listen(OrbBatchPlayer* player);
    void StopListening(OrbBatchPlayer* player);

    ioc::InjectionBinder* m_binder = nullptr;
    signals::ScopedConnection m_finished;  // of the current player's OnFinishedSignal
};

}  // namespace fd
