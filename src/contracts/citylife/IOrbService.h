#pragma once

#include <memory>
#include <vector>

namespace fd {

class OrbReward;
class OrbsBatch;
class OrbsList;

// The orbs that float over the city: the server's batches and lists, the last reward handed out
// per list, and the orbs' visibility. The members with bodies answer "none" for the doubles that
// do not use them; the orb service of the running game answers them all. Main thread only.
class IOrbService {
public:
    IOrbService() = default;
    IOrbService(const IOrbService&) = delete;
    IOrbService& operator=(const IOrbService&) = delete;
    virtual ~IOrbService() = default;

    // Whether an orb is being caught and claimed right now.
    virtual bool IsProcessingOrb() const = 0;
    virtual void OrbProcessing(bool /*value*/) {}

    // The received batches and lists; null before their answers.
    virtual const std::vector<std::shared_ptr<OrbsBatch>>* Batches() const { return nullptr; }
    virtual const std::vector<std::shared_ptr<OrbsList>>* Lists() const { return nullptr; }
    // The first received list with that id, or null.
    virtual std::shared_ptr<OrbsList> GetListById(int /*listId*/) const { return nullptr; }
    // Whether every building item of the reward is of a discovered type (true without any).
    virtual bool IsRewardDiscovered(const OrbReward& /*reward*/) const { return true; }
    // The id of the list's last reward handed out; -1 when none is stored.
    virtual int GetLastIssuedRewardId(int /*listId*/) const { return -1; }
    virtual void SetLastIssuedRewardId(int /*listId*/, int /*rewardId*/) {}
    virtual void ResetLastIssuedRewardId(int /*listId*/) {}

    // A tutorial keeps the orbs visible (true) or hidden; hidden wins over SetVisibleOrbs.
    virtual void OnStayVisibleOrbs(bool /*stayVisible*/) {}
    // Shows or hides the orbs (a shop tooltip hides them while it is open).
    virtual void SetVisibleOrbs(bool /*value*/) {}
    // Spawns the orbs the server holds for the player (a debug command).
    virtual void SpawnSomeOrbs() {}
};

}  // namespace fd
