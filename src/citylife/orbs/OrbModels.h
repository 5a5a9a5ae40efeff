#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Vector3.h"
#include "vocabulary/WorthData.h"

namespace fd {

class IOrbService;
class OrbsBatch;
class OrbsList;

// One item of a server-sent orb's pack: a building offered at a level while the player's level
// lies in [LevelRewardUnlockedFrom, LevelRewardUnlockedTo) ("level_from", "level_to").
struct ItemData {
    int BuildingId = 0;  // "building_id"
    int Level = 0;       // "level"
    int LevelRewardUnlockedFrom = 0;
    int LevelRewardUnlockedTo = INT_MAX;
    bool OnDiscovery = false;  // "on_discovery": offered only once its level is discovered

    bool OfferedAtLevel(int playerLevel) const {
        return playerLevel >= LevelRewardUnlockedFrom && playerLevel < LevelRewardUnlockedTo;
    }
};

// The items of a server-sent orb ("id", "items").
struct ItemPack {
    int PackID = 0;
    std::vector<ItemData> Items;
};

// Where an orb may enter and leave, in the orb spawner's local frame.
struct Points {
    std::vector<engine::Vector3> SpawnPointsStringID;
    std::vector<engine::Vector3> DestinyPointsStringID;
};

// One reward of an orb list, handed out in the order of the ids. Main thread only.
class OrbReward {
public:
    int Id = 0;
    int IsCollectedInt = 0;
    std::vector<WorthData> Reward;
    bool ByDiscovery = false;
    // The list the reward was found in (set when the orb data is complete); not owned.
    const OrbsList* ParentOrbsList = nullptr;
    // A number for the logs only, given by the orb service when the data arrives.
    int ReferenceId = 0;

    bool IsCollected() const { return IsCollectedInt != 0; }
    void IsCollected(bool value) { IsCollectedInt = value ? 1 : 0; }
    // "{id}[{first item id}-{True|False}-ref:{reference id}]".
    std::string ToString() const;
};

// The rewards of a list for the player levels LevelMin to LevelMax, both included.
struct OrbSubList {
    int Id = 0;
    int LevelMin = 0;
    int LevelMax = 0;
    std::vector<OrbReward> Rewards;
};

// Whether a reward may be offered now (its buildings are discovered).
using OrbRewardPredicate = std::function<bool(const OrbReward&)>;

// One orb list: the look of its orbs, the sector its building rewards go to and its sub-lists.
// The orb service owns the lists and gives each itself when the data is complete.
class OrbsList {
public:
    int Id = 0;
    std::string ArtId;
    int Speed = 10;
    int BssId = 0;
    std::vector<OrbSubList> SubLists;

    // Set by the orb service; not owned.
    IOrbService* Service = nullptr;

    // The rewards of the sub-lists that hold `level`, in order; collected ones only with
    // `includeCollected`, and by-discovery ones only when `isDiscovered` lets them.
    std::vector<OrbReward*> GetRewardsForLevel(int level, const OrbRewardPredicate& isDiscovered,
                                               bool includeCollected);
    std::vector<const OrbReward*> GetRewardsForLevel(int level, const OrbRewardPredicate& isDiscovered,
                                                     bool includeCollected) const;
    // Starts the list over (every reward of the level not collected, `onDidReset` told) when no
    // reward after the last issued one is left uncollected. In memory only.
    void TryResetListsOfCollectedRewards(int level, const OrbRewardPredicate& isDiscovered,
                                         const std::function<void(int)>& onDidReset);
};

// One (batch, list) pair with rewards for the player's level.
struct CollectedOrbData {
    std::shared_ptr<const OrbsBatch> SourceBatch;
    std::shared_ptr<OrbsList> SourceOrbsList;
    int SourceBatchListId = 0;

    int BatchId() const;
    int ListId() const;
    // "({batch id}, {list id}, {list id in the batch})", the missing ones empty.
    std::string ToString() const;
};

// Equal when both have a batch and a list and their ids match.
bool SameCollectedOrb(const CollectedOrbData& a, const CollectedOrbData& b);

struct CollectedOrbsComparison {
    std::vector<CollectedOrbData> removed;
    std::vector<CollectedOrbData> added;
    std::vector<CollectedOrbData> kept;
};
// The distinct entries of `before` that `after` lacks, of `after` that `before` lacks, and of
// `before` that `after` has too; each in order of first appearance.
CollectedOrbsComparison CompareCollectedOrbs(const std::vector<CollectedOrbData>& before,
                                             const std::vector<CollectedOrbData>& after);

// One step of the orb playlist: the lists whose orbs fly during it. Its id keys its OrbTimer.
class OrbsBatch : public std::enable_shared_from_this<OrbsBatch> {
public:
    int Id = 0;
    std::vector<int> Lists;

    // One entry per list id (in order, repeats included) whose list exists and has rewards for
    // `level`.
    std::vector<CollectedOrbData> CollectOrbsForLevel(
        int level, const std::function<std::shared_ptr<OrbsList>(int)>& orbLists,
        const OrbRewardPredicate& isDiscovered, bool includeCollected) const;
};

// One orb on the map. Playlist orbs carry their list and the reward that was next when they were
// made; server-sent orbs carry item packs.
class OrbData {
public:
    int OrbID = 0;
    std::string ArtID;
    std::optional<fd::Points> Points;
    float Speed = 0.0f;
    std::vector<ItemPack> Packs;
    int BatchId = -1;
    int ListId = -1;
    const OrbReward* PossibleOrbRewards = nullptr;  // not owned
    int LocalID = 0;

    // "(id: {id}, batch: {batch}, local: {local}, list: {list})".
    std::string ToString() const;
};

// The local ids of the orbs of one game: 1000, 1001 and so on. Main thread only.
class OrbLocalIds {
public:
    static constexpr int kFirst = 1000;
    // The id the next orb takes.
    int LastId() const { return m_next; }
    int Next() { return m_next++; }

private:
    int m_next = kFirst;
};

// The answers of the orb paths, in the server's order, with a line for each entry left out (an
// entry that cannot be read, or a list without sub-lists), which the orb service logs.
struct OrbBatchesAnswer {
    std::vector<std::shared_ptr<OrbsBatch>> Batches;
    std::vector<std::string> LeftOut;
};
struct OrbListsAnswer {
    std::vector<std::shared_ptr<OrbsList>> Lists;
    std::vector<std::string> LeftOut;
};
struct OrbDataAnswer {
    std::vector<std::shared_ptr<OrbData>> Orbs;
    std::vector<std::string> LeftOut;
};

// The pool of orb sorting ids 1 to maxId: the lowest free one is handed out first.
class OrbLayerIdGenerator {
public:
    explicit OrbLayerIdGenerator(int maxId);

    // The lowest free id, now taken; none when every id is taken.
    std::optional<int> GenerateId();
    // Frees `id`; ids outside 1 to maxId and free ids change nothing.
    void ReleaseId(int id);
    void ResetAvailableIds();

private:
    int m_maxId;
    std::vector<bool> m_taken;  // by id; index 0 unused
    int m_lowestFree = 1;
};

}  // namespace fd
