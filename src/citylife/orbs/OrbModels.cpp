/*
 * Holds the rules of the orb playlist data: which rewards a level offers, when a list starts over,
 * and which batch and list pairs count as the same. A batch looks up its lists by id and keeps
 * those whose level filter finds a reward; two such results can then be compared to see what
 * changed. A separate pool hands out small sorting ids and takes them back.
 */
#include "citylife/orbs/OrbModels.h"

#include <algorithm>
#include <utility>

#include "contracts/citylife/IOrbService.h"
#include "core/logging/Logging.h"

namespace fd {

namespace {

// Serves both the const and the mutable GetRewardsForLevel. The returned pointers point into the
// sub-lists' own vectors, so adding or removing sub-lists or rewards can leave them dangling.
template <typename Reward, typename Lists>
std::vector<Reward*> RewardsForLevel(Lists& subLists, int level, const OrbRewardPredicate& isDiscovered,
                                     bool includeCollected) {
    std::vector<Reward*> rewards;
    for (auto& subList : subLists) {
        // Both bounds count, and ranges may overlap: at level 5, sub-lists for 1 to 5 and 5 to 9
        // both contribute.
        if (level < subList.LevelMin || level > subList.LevelMax) {
            continue;
        }
        for (auto& reward : subList.Rewards) {
            if (reward.IsCollected() && !includeCollected) {
                continue;
            }
            // Without a predicate, by-discovery rewards are left out rather than offered.
            if (reward.ByDiscovery && (!isDiscovered || !isDiscovered(reward))) {
                continue;
            }
            rewards.push_back(&reward);
        }
    }
    return rewards;
}

template <typename Rewards>
std::string Joined(const Rewards& rewards) {
    std::string text;
    for (const auto* reward : rewards) {
        if (!text.empty()) {
            text += ",";
        }
        text += reward->ToString();
    }
    return text;
}

void AddDistinct(std::vector<CollectedOrbData>& into, const CollectedOrbData& entry) {
    // Entries without a batch or a list match nothing, not even themselves, so each of them is
    // added.
    const bool present = std::any_of(into.begin(), into.end(), [&entry](const CollectedOrbData& other) {
        return SameCollectedOrb(entry, other);
    });
    if (!present) {
        into.push_back(entry);
    }
}

bool Contains(const std::vector<CollectedOrbData>& list, const CollectedOrbData& entry) {
    return std::any_of(list.begin(), list.end(),
                       [&entry](const CollectedOrbData& other) { return SameCollectedOrb(entry, other); });
}

}  // namespace

std::string OrbReward::ToString() const {
    return std::to_string(Id) + "[" + (Reward.empty() ? std::string() : std::to_string(Reward.front().Id)) +
           "-" + (IsCollected() ? "True" : "False") + "-ref:" + std::to_string(ReferenceId) + "]";
}

std::vector<OrbReward*> OrbsList::GetRewardsForLevel(int level, const OrbRewardPredicate& isDiscovered,
                                                     bool includeCollected) {
    return RewardsForLevel<OrbReward>(SubLists, level, isDiscovered, includeCollected);
}

std::vector<const OrbReward*> OrbsList::GetRewardsForLevel(int level, const OrbRewardPredicate& isDiscovered,
                                                           bool includeCollected) const {
    return RewardsForLevel<const OrbReward>(SubLists, level, isDiscovered, includeCollected);
}

void OrbsList::TryResetListsOfCollectedRewards(int level, const OrbRewardPredicate& isDiscovered,
                                               const std::function<void(int)>& onDidReset) {
    // Collected rewards are asked for too, as they are the ones to clear. By-discovery rewards
    // that the predicate turns down are absent, so they neither hold back the reset nor get
    // cleared.
    const std::vector<OrbReward*> rewards = GetRewardsForLevel(level, isDiscovered, true);
    const int last = Service != nullptr ? Service->GetLastIssuedRewardId(Id) : -1;
    bool laterLeft = false;
    for (const OrbReward* reward : rewards) {
        // Only ids after the last issued one count. With rewards 1, 2, 3 and last 2, an
        // uncollected 3 stops the reset; once 3 is collected the list starts over, even if 1 was
        // never collected. Without a service, last is -1, so an uncollected reward with any id
        // from 0 up stops it.
        if (reward->Id > last && !reward->IsCollected()) {
            laterLeft = true;
            break;
        }
    }
    if (laterLeft) {
        return;
    }
    FD_LOG(LoggingChannel::Orbs,
           "[OrbsPlaylistPlayer] OrbService: Reset Is Collected for " + Joined(rewards));
    for (OrbReward* reward : rewards) {
        reward->IsCollected(false);
    }
    if (onDidReset) {
        onDidReset(Id);
    }
}

int CollectedOrbData::BatchId() const {
    return SourceBatch != nullptr ? SourceBatch->Id : -1;
}

int CollectedOrbData::ListId() const {
    return SourceOrbsList != nullptr ? SourceOrbsList->Id : -1;
}

std::string CollectedOrbData::ToString() const {
    return "(" + (SourceBatch != nullptr ? std::to_string(SourceBatch->Id) : std::string()) + ", " +
           (SourceOrbsList != nullptr ? std::to_string(SourceOrbsList->Id) : std::string()) + ", " +
           std::to_string(SourceBatchListId) + ")";
}

// SourceBatchListId takes no part in the comparison.
bool SameCollectedOrb(const CollectedOrbData& a, const CollectedOrbData& b) {
    return a.SourceBatch != nullptr && b.SourceBatch != nullptr && a.SourceOrbsList != nullptr &&
           b.SourceOrbsList != nullptr && a.SourceBatch->Id == b.SourceBatch->Id &&
           a.SourceOrbsList->Id == b.SourceOrbsList->Id;
}

CollectedOrbsComparison CompareCollectedOrbs(const std::vector<CollectedOrbData>& before,
                                             const std::vector<CollectedOrbData>& after) {
    CollectedOrbsComparison result;
    for (const CollectedOrbData& entry : before) {
        // For before (1,10), (1,11), (1,11) and after (1,11), (2,10), as batch and list ids,
        // removed gets (1,10), kept gets (1,11) once and added gets (2,10). Kept entries come from
        // before, so they hold its batch and list objects, not those of after.
        AddDistinct(Contains(after, entry) ? result.kept : result.removed, entry);
    }
    for (const CollectedOrbData& entry : after) {
        if (!Contains(before, entry)) {
            AddDistinct(result.added, entry);
        }
    }
    return result;
}

std::vector<CollectedOrbData> OrbsBatch::CollectOrbsForLevel(
    int level, const std::function<std::shared_ptr<OrbsList>(int)>& orbLists,
    const OrbRewardPredicate& isDiscovered, bool includeCollected) const {
    std::vector<CollectedOrbData> entries;
    for (const int id : Lists) {
        std::shared_ptr<OrbsList> list = orbLists ? orbLists(id) : nullptr;
        if (list == nullptr ||
            std::as_const(*list).GetRewardsForLevel(level, isDiscovered, includeCollected).empty()) {
            continue;
        }
        // shared_from_this requires that a shared_ptr already owns the batch. The entry then
        // shares ownership of both batch and list, so they live at least as long as it does.
        entries.push_back({shared_from_this(), std::move(list), id});
    }
    return entries;
}

std::string OrbData::ToString() const {
    return "(id: " + std::to_string(OrbID) + ", batch: " + std::to_string(BatchId) +
           ", local: " + std::to_string(LocalID) + ", list: " + std::to_string(ListId) + ")";
}

OrbLayerIdGenerator::OrbLayerIdGenerator(int maxId) : m_maxId(std::max(0, maxId)) {
    ResetAvailableIds();
}

std::optional<int> OrbLayerIdGenerator::GenerateId() {
    // Every id below m_lowestFree is taken, so the search can start there. With maxId 3 and all
    // ids taken, releasing 2 moves the mark back to 2; the next call returns 2, and the one after
    // finds 3 taken and returns none.
    for (int id = m_lowestFree; id <= m_maxId; ++id) {
        if (!m_taken[static_cast<std::size_t>(id)]) {
            m_taken[static_cast<std::size_t>(id)] = true;
            m_lowestFree = id + 1;
            return id;
        }
    }
    m_lowestFree = m_maxId + 1;
    return std::nullopt;
}

void OrbLayerIdGenerator::ReleaseId(int id) {
    if (id < 1 || id > m_maxId) {
        return;
    }
    m_taken[static_cast<std::size_t>(id)] = false;
    m_lowestFree = std::min(m_lowestFree, id);
}

void OrbLayerIdGenerator::ResetAvailableIds() {
    // One slot more than maxId lets an id serve directly as the index. Ids still in use elsewhere
    // count as free after this and can be handed out again.
    m_taken.assign(static_cast<std::size_t>(m_maxId) + 1, false);
    m_lowestFree = 1;
}

}  // namespace fd
