/*
 * Stands in for the map, catalogue, server and reward pool services with in-memory objects that a
 * test fills and inspects through public fields. Lookups read tables set up beforehand and fall
 * back to a fixed "not found" result, while the syncing and claiming doubles keep what they were
 * given for later assertions. Nothing here runs in the background: a claim stays pending until the
 * test calls a stored callback, and work waiting for the reward pools runs when the test declares
 * them ready. Two small builders at the end make the rewards that such tables and lists hold.
 */
#pragma once

// Doubles of the services that the reward bookkeeping and the claimable kinds talk to.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "server/ServerEndpointStubs.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/WorthData.h"

namespace fd::test {

// The owner of a reward list: a building with a map id, a cell, a level and its own server list.
class RewardOwnerDouble final : public StubMapBuilding {
public:
    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;
    using StubMapBuilding::UsedRewards;
    // The getters read the public fields at call time, so a test can change the level or cell
    // between two steps and the next call sees it.
    int Level() const override { return level; }
    Id_IMapObject MapID() const override { return Id_IMapObject(mapId); }
    std::string GetMapIDString() const override { return std::to_string(mapId); }
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(typeId); }
    Vector2F MapPosition() const override { return position; }
    fd::Id<IBusinessSector> SectorId() const override { return fd::Id<IBusinessSector>(sector); }
    std::shared_ptr<std::vector<UsedReward>> UsedRewards() const override { return used; }
    // Stores the pointer and not a copy of the list, so the owner and whoever passed it in see
    // each other's changes.
    void UsedRewards(std::shared_ptr<std::vector<UsedReward>> value) override { used = std::move(value); }

    int level = 1;
    int mapId = 77;
    int typeId = 18;
    int sector = 1;
    Vector2F position{4.6f, 9.2f};
    // Null until a list is assigned, which differs from having an empty list.
    std::shared_ptr<std::vector<UsedReward>> used;
};

// A building placed for a reward, standing on a cell.
class PlacedBuildingDouble final : public StubMapBuilding {
public:
    explicit PlacedBuildingDouble(Vector2F at) : position(at) {}
    using StubMapBuilding::MapPosition;
    Vector2F MapPosition() const override { return position; }
    Vector2F position;
};

// A catalogue that knows the last level of each building type it has.
class LastLevelCatalogue final : public StubMapObjectsData {
public:
    // Fills both tables together, so a registered type has a last level and a one-entry list;
    // registering the same id again replaces both.
    void Has(int buildingId, int lastLevel) {
        lastLevels[buildingId] = lastLevel;
        lists[buildingId] = {std::make_shared<PlacedBuildingDouble>(Vector2F())};
    }
    // The pointer refers to the list inside the map. Adding other ids leaves it valid, because map
    // nodes do not move.
    const EntryList* GetAllMapObjectsById(int buildingId) override {
        const auto found = lists.find(buildingId);
        return found != lists.end() ? &found->second : nullptr;
    }
    int GetLastLevelByBuildingId(int buildingId) override {
        const auto found = lastLevels.find(buildingId);
        // An unregistered type gives 0, so Has(5, 3) makes id 5 answer 3 and id 6 answer 0.
        return found != lastLevels.end() ? found->second : 0;
    }

    std::map<int, int> lastLevels;
    std::map<int, EntryList> lists;
};

// A building service with a table of swap rules that records what it is asked to sync.
class SwapRulesBuildingService final : public IBuildingService {
public:
    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int buildingId) const override {
        const auto found = rules.find(buildingId);
        // -1 means that no rule exists; with rules {{10, 4}}, id 10 gives 4 and id 11 gives -1.
        return found != rules.end() ? found->second : -1;
    }
    // The callback is dropped without being called, here and in SyncBuilding, so steps that depend
    // on it do not run under this double.
    void FinalizeMapObjectConstruction(IMapBuilding&, SyncCallback) override {}
    void SyncBuilding(IMapBuilding&, SyncCallback) override {}
    int GetBuildingConstructionTime(Id_IMapObject) override { return 0; }
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    void SyncBuildings(const SpawnedBuildings& spawned, const std::vector<MapObjectData>& answer) override {
        // Cleared first, so the fields describe the latest call and do not add up over several.
        syncedCells.clear();
        for (const auto& [cell, building] : spawned) {
            syncedCells.push_back(cell);
        }
        // Just the number of answer entries is kept, not their contents.
        syncedAnswers = answer.size();
    }

    std::map<int, int> rules;
    std::vector<engine::Vector2Int> syncedCells;
    std::size_t syncedAnswers = 0;
};

// Records every claim request; the test answers it by hand.
class ClaimRecordingEndpoints final : public BuildingEndpointsStub<IBuildingEndpoints> {
public:
    struct Claim {
        int mapId = 0;
        int level = 0;
        engine::Vector2Int cell;
        int sector = 0;
        // Held by value, so later changes to the caller's list do not alter what was recorded.
        std::vector<UsedReward> rewards;
        std::function<void(std::vector<MapObjectData>)> answer;
        std::function<void(std::string)> error;
    };
    void ClaimCollectable(int mapId, int level, engine::Vector2Int cell, int sector,
                          const std::vector<UsedReward>& rewards,
                          std::function<void(std::vector<MapObjectData>)> answer,
                          std::function<void(std::string)> error) override {
        // Neither callback runs here; both are moved into the record, and claims stay in the order
        // they were made.
        claims.push_back({mapId, level, cell, sector, rewards, std::move(answer), std::move(error)});
    }

    std::vector<Claim> claims;
};

// Reward pools that answer what the test puts in them, by (type id, level).
class ScriptedRandomRewardService final : public IRandomRewardService {
public:
    std::optional<BuildingRewardEntries> GetAllRewardsByBuilding(int, int) override { return std::nullopt; }
    std::optional<RewardPoolPick> GetRandomizerReward(int id, int level) override {
        // Counted before the lookup, so a draw that finds no entry counts too.
        ++draws;
        const auto found = picks.find({id, level});
        if (found == picks.end()) {
            return std::nullopt;
        }
        // A fresh list per draw, as the pools make for group entries.
        RewardPoolPick pick{found->second.EntryId,
                            std::make_shared<std::vector<std::shared_ptr<WorthData>>>()};
        // The stored list must not be null. Put guarantees that, but an entry written straight
        // into picks has to supply its own list.
        for (const auto& reward : *found->second.Rewards) {
            pick.Rewards->push_back(reward->Clone());
        }
        return pick;
    }
    std::optional<RewardFromPoolData> GetRandomRewards(int id, int level) override {
        // Goes through the single draw, so one call here raises draws by one, not two.
        std::optional<RewardPoolPick> pick = GetRandomizerReward(id, level);
        if (!pick) {
            return std::nullopt;
        }
        RewardFromPoolData data;
        data.Rewards.push_back(*pick);
        // Both lists receive the same pick, whose reward list is held by shared pointer, so they
        // refer to the same reward objects.
        data.PotentialRewards.push_back(*pick);
        return data;
    }
    void UpdateData(std::function<void()> callback) override {
        if (callback) {
            callback();
        }
    }
    void AddOnceOnInitialized(std::function<void()> callback) override {
        if (ready) {
            // Runs before this method returns when the pools are ready, so callers must cope with
            // a callback that fires during registration.
            callback();
        } else {
            waiting.push_back(std::move(callback));
        }
    }
    void BecomeReady() {
        // Set before the callbacks run, so one that registers another callback has it run at once
        // instead of queued.
        ready = true;
        // The queue is moved out before the loop, which leaves waiting empty and means a second
        // BecomeReady does not repeat the callbacks.
        auto calls = std::move(waiting);
        for (auto& call : calls) {
            call();
        }
    }
    // One entry of the pools.
    void Put(int id, int level, int entryId, std::vector<std::shared_ptr<WorthData>> rewards) {
        // Each (id, level) pair holds one entry, so a second Put for the same pair replaces the
        // first.
        picks[{id, level}] = {entryId,
                              std::make_shared<std::vector<std::shared_ptr<WorthData>>>(std::move(rewards))};
    }

    std::map<std::pair<int, int>, RewardPoolPick> picks;
    std::vector<std::function<void()>> waiting;
    // Ready by default; set it to false before the code under test registers, then call
    // BecomeReady to exercise the waiting path.
    bool ready = true;
    int draws = 0;
};

inline std::shared_ptr<WorthData> BuildingReward(int id, int amount, int level) {
    return std::make_shared<WorthData>(WorthType::Building, id, amount, level);
}
inline std::shared_ptr<WorthData> CoinReward(int amount) {
    return std::make_shared<WorthData>(WorthType::Soft, 0, amount);
}

}  // namespace fd::test
