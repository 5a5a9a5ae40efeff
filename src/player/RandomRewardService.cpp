/*
 * Keeps the reward pools of buildings and draws rewards from them. SetData, called directly or
 * through UpdateData, filters the incoming entries and replaces both the list and its index by
 * building and level; until it has stored something, the reads warn and return nothing. A draw
 * takes the matched entries, keeps what fits the player's level, chooses by weight or one per
 * group, and runs the building swap rules on the result before returning it. Separately, callbacks
 * can wait here until the discovery service is initialized, which is checked on the Update phase
 * of each frame while the wait is connected.
 */
#include "player/RandomRewardService.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>

#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IRewardRandomSource.h"
#include "player/SelectRewardData.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

constexpr const char* kTag = "[RandomRewardService] ";
// Each read of a group entry makes up to max_range records: a larger range is bad data, not a
// reward.
constexpr int kMaxGroupRange = 1000;

void Warn(const std::string& message) {
    FD_LOG_WARNING(LoggingChannel::Debug, message);
}

// Only logs. The caller has to drop the item itself, by skipping it or by answering true to the
// erase predicate.
void LeftOut(const std::string& what, const std::string& why) {
    FD_LOG_ERROR(LoggingChannel::Debug,
                 std::string(kTag) + what + " " + why + "; it is left out of the pools.");
}

std::string EntryName(const SelectRewardData& entry) {
    return "Pool entry " + std::to_string(entry.Id) + " of building " + std::to_string(entry.BuildingId) +
           " level " + std::to_string(entry.BuildingLevel);
}

// Both ends are included, so a range of 3 to 3 fits level 3 alone, and a range whose start is
// above its end fits no value.
bool InRange(int value, int from, int to) {
    return from <= value && value <= to;
}

}  // namespace

RandomRewardService::RandomRewardService() = default;
RandomRewardService::~RandomRewardService() = default;

void RandomRewardService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jPlayerProfile)(jBuildingService)(jMapObjectsData)(jRandom)(jFrameHooks);
    in(jDiscoveryService);
}

// Callbacks still waiting are dropped without being called. The connection is released first, so
// no later frame reaches CheckDiscoveries through it.
void RandomRewardService::Dispose() {
    m_discoveryWait = signals::ScopedConnection();
    m_waitingForDiscoveries.clear();
}

// Replaces the stored pools as a whole; nothing of the previous set is merged in. The later reads
// rely on what is enforced here: no null entries or group entries, no negative weights, one of the
// two known reward types, and a reward list that is never null. The entries are changed in place,
// so a holder of the same pointers sees the filtered groups.
void RandomRewardService::SetData(std::vector<std::shared_ptr<SelectRewardData>> entries) {
    std::vector<std::shared_ptr<SelectRewardData>> kept;
    kept.reserve(entries.size());
    for (auto& entry : entries) {
        if (entry == nullptr) {
            LeftOut("A pool entry", "is null");
            continue;
        }
        // The weighted draw adds weights up until they reach a drawn number, which works only if
        // the running sum never falls. Zero is accepted.
        if (entry->Weight < 0) {
            LeftOut(EntryName(*entry), "has the negative weight " + std::to_string(entry->Weight));
            continue;
        }
        if (entry->RewardType != SelectRewardType::Rewards && entry->RewardType != SelectRewardType::Groups) {
            LeftOut(EntryName(*entry),
                    "has the unknown reward type " + std::to_string(static_cast<int>(entry->RewardType)));
            continue;
        }
        // A bad group entry costs only itself: its pool entry stays, even when no group entry is
        // left in it.
        std::erase_if(entry->RewardGroups, [&entry](const std::shared_ptr<SelectGroupData>& group) {
            if (group == nullptr) {
                LeftOut("A group entry of " + EntryName(*entry), "is null");
                return true;
            }
            const std::string name = "Group entry " + std::to_string(group->Id) + " of " + EntryName(*entry);
            if (group->Weight < 0) {
                LeftOut(name, "has the negative weight " + std::to_string(group->Weight));
                return true;
            }
            // A negative min_range passes this check as long as max_range is not below it;
            // GetRandomRewards later keeps such an entry out of its draw. For example, -1 to 5 is
            // stored, 5 to 2 is not.
            if (group->MinRange > group->MaxRange) {
                LeftOut(name, "has min_range " + std::to_string(group->MinRange) + " above max_range " +
                                  std::to_string(group->MaxRange));
                return true;
            }
            if (group->MaxRange > kMaxGroupRange) {
                LeftOut(name, "has max_range " + std::to_string(group->MaxRange) + " above " +
                                  std::to_string(kMaxGroupRange));
                return true;
            }
            return false;
        });
        // Missing rewards become an empty list, so the next line and the readers can dereference
        // it without a check.
        if (entry->RewardCollectable == nullptr) {
            entry->RewardCollectable = std::make_shared<std::vector<std::shared_ptr<WorthData>>>();
        }
        std::erase(*entry->RewardCollectable, nullptr);
        kept.push_back(std::move(entry));
    }
    m_selectRewardDatas = std::move(kept);
    // The entries of each building type and level, in the server's order: every draw looks them up.
    m_byBuilding.clear();
    // The index shares its entries with the list, so a change made to an entry through one is seen
    // through the other. Both must be rebuilt together.
    for (const auto& entry : m_selectRewardDatas) {
        m_byBuilding[{entry->BuildingId, entry->BuildingLevel}].push_back(entry);
    }
}

// The answer may arrive after this service is gone, so the lambda holds m_alive weakly and checks
// it before touching any member. The callback runs after the new pools are stored and can already
// draw from them; it is not called if the service has gone.
void RandomRewardService::UpdateData(std::function<void()> callback) {
    jServerCommunicator->GetRandomReward(
        [this, alive = std::weak_ptr<int>(m_alive),
         callback = std::move(callback)](std::vector<std::shared_ptr<SelectRewardData>> entries) {
            if (alive.expired()) {
                return;
            }
            SetData(std::move(entries));
            if (callback) {
                callback();
            }
        });
}

// The callback never runs inside this call, even when the discoveries are already known: it waits
// for an Update phase. An empty callback is ignored. One frame listener serves all the waits, so
// it is connected only when none is.
void RandomRewardService::AddOnceOnInitialized(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    m_waitingForDiscoveries.push_back(std::move(callback));
    if (!m_discoveryWait.IsConnected()) {
        m_discoveryWait = jFrameHooks->OnPhase(engine::FramePhase::Update)
                              .AddListener([this](const engine::FrameTime& /*time*/) { CheckDiscoveries(); });
    }
}

void RandomRewardService::CheckDiscoveries() {
    if (m_waitingForDiscoveries.empty()) {
        // Nothing waits: the frames are not watched until something does.
        m_discoveryWait.Disconnect();
        return;
    }
    if (!DiscoveriesKnown()) {
        return;
    }
    // A callback may add another wait: that one is checked from the next frame on.
    std::vector<std::function<void()>> ready = std::move(m_waitingForDiscoveries);
    // The waiting list is emptied before the first callback runs, so each one is called once, and
    // a wait added by a callback lands in the fresh list instead of the one being walked.
    m_waitingForDiscoveries.clear();
    const std::weak_ptr<int> alive = m_alive;
    for (auto& callback : ready) {
        callback();
        // A callback may destroy this service. The loop uses only locals, so it can notice that
        // and stop before the next callback.
        if (alive.expired()) {
            return;
        }
    }
}

int RandomRewardService::PlayerLevel() const {
    return jPlayerProfile->CurrentLevelData().CurrentLevel();
}

bool RandomRewardService::IsDiscovered(int buildingId) const {
    return jDiscoveryService->IsDiscovered(Id_IMapObjectType(buildingId));
}

bool RandomRewardService::DiscoveriesKnown() const {
    return jDiscoveryService->IsInitialized();
}

// Returns none only when no pools are stored at all. A building or level without a fitting entry
// gives an answer with no entries. The weight sum covers just the entries returned, so weights 2
// and 3 for the player's level and 5 for another give 5, not 10.
std::optional<BuildingRewardEntries> RandomRewardService::GetAllRewardsByBuilding(int id, int level) {
    if (m_selectRewardDatas.empty()) {
        Warn("Trying to retrieve random data but it has no entries!");
        return std::nullopt;
    }
    const int playerLevel = PlayerLevel();
    BuildingRewardEntries answer;
    for (const auto& entry : m_selectRewardDatas) {
        if (entry->BuildingId == id && entry->BuildingLevel == level &&
            InRange(playerLevel, entry->PlayerLevelFrom, entry->PlayerLevelTo)) {
            answer.WeightSum += entry->Weight;
            answer.Entries.push_back(entry);
        }
    }
    return answer;
}

// Does not look at the player's level; the callers filter by it afterwards. An unknown building
// and level pair gives an empty list.
std::vector<std::shared_ptr<SelectRewardData>> RandomRewardService::MatchBuilding(int id, int level) const {
    const auto found = m_byBuilding.find({id, level});
    return found != m_byBuilding.end() ? found->second : std::vector<std::shared_ptr<SelectRewardData>>();
}

// Gathers the group entries open to the player across the matched entries, in stored order. Only
// the group entry's own level range counts here; the range of the pool entry around it is not
// consulted.
std::vector<std::shared_ptr<SelectGroupData>> RandomRewardService::GroupsForPlayer(
    const std::vector<std::shared_ptr<SelectRewardData>>& matched, int playerLevel) const {
    std::vector<std::shared_ptr<SelectGroupData>> groups;
    for (const auto& entry : matched) {
        for (const auto& group : entry->RewardGroups) {
            // An entry marked for discovery stays out until its own building, which is the group
            // entry's and not the pool entry's, is discovered.
            if (group->OnDiscovery && !IsDiscovered(group->BuildingId)) {
                continue;
            }
            if (InRange(playerLevel, group->LevelRewardUnlockedFrom, group->LevelRewardUnlockedTo)) {
                groups.push_back(group);
            }
        }
    }
    return groups;
}

// Reduces the entries to one for each GroupId, with equal chances inside a group: weights play no
// part here. The map sorts by id, so the separate order list is what keeps the groups in order of
// first appearance.
std::vector<std::shared_ptr<SelectGroupData>> RandomRewardService::OnePerGroup(
    const std::vector<std::shared_ptr<SelectGroupData>>& groups) const {
    // Groups in the order of their first entry.
    std::vector<int> order;
    std::map<int, std::vector<std::shared_ptr<SelectGroupData>>> byGroup;
    for (const auto& group : groups) {
        auto& members = byGroup[group->GroupId];
        if (members.empty()) {
            order.push_back(group->GroupId);
        }
        members.push_back(group);
    }
    std::vector<std::shared_ptr<SelectGroupData>> chosen;
    chosen.reserve(order.size());
    for (const int groupId : order) {
        const auto& members = byGroup[groupId];
        // A group with a single member uses up no random number. The clamp on the next lines keeps
        // the index valid whatever the random source answers.
        const int pick = members.size() == 1 ? 0 : jRandom->Range(0, static_cast<int>(members.size()));
        chosen.push_back(
            members[static_cast<std::size_t>(std::clamp(pick, 0, static_cast<int>(members.size()) - 1))]);
    }
    return chosen;
}

// Needs at least one candidate, since it reads the front. The pointers are not owned, so the
// caller must keep their owners alive. With weights 1, 3 and 6 the sum is 10 and r runs from 1 to
// 9: 1 picks the first, 2 to 4 the second, 5 to 9 the third. The stable sort keeps equal weights
// in their given order, so the same r gives the same pick.
IRewardData* RandomRewardService::SelectRandomly(std::vector<IRewardData*> candidates, int weightSum) const {
    std::stable_sort(candidates.begin(), candidates.end(), [](const IRewardData* a, const IRewardData* b) {
        return a->RewardWeight() < b->RewardWeight();
    });
    // r starts at the lightest weight, not at 0: the lightest candidate wins on r = w1 alone, and
    // the heaviest loses one value of its share.
    const int lightest = candidates.front()->RewardWeight();
    // With one candidate, or when all weights are zero, there is no range to draw from, so the
    // lightest weight is used and the first candidate wins.
    const int r = weightSum <= lightest ? lightest : jRandom->Range(lightest, weightSum);
    long long running = 0;
    for (IRewardData* candidate : candidates) {
        running += candidate->RewardWeight();
        if (running >= r) {
            return candidate;
        }
    }
    // Only a source answering outside [w1, W) gets here.
    return candidates.back();
}

// Rewrites the building records in place, so the caller sees the result through its own lists. The
// rule answers -1 to keep a record, 0 to take it out, and otherwise the id of the building that
// replaces it.
void RandomRewardService::ApplySwapRules(const std::vector<PoolRewardList>& lists) const {
    std::vector<const WorthData*> takenOut;
    for (const PoolRewardList& list : lists) {
        if (list == nullptr) {
            continue;
        }
        for (const auto& record : *list) {
            if (record == nullptr || record->Type != WorthType::Building) {
                continue;
            }
            const int swap = jBuildingService->GetSwapRuleByWorthId(record->Id);
            if (swap == -1) {
                continue;
            }
            if (swap == 0) {
                takenOut.push_back(record.get());
                continue;
            }
            record->Id = swap;
            // The level is capped after the id changes, because the limit is that of the new
            // building: a level 5 record swapped to a building whose last level is 3 becomes level
            // 3. A lower level is kept.
            const int lastLevel = jMapObjectsData->GetLastLevelByBuildingId(swap);
            if (lastLevel < record->Level) {
                record->Level = lastLevel;
            }
        }
    }
    if (takenOut.empty()) {
        return;
    }
    // Removal waits for a second pass, as erasing during the first would break the loop over the
    // list. Records are matched by address, so one shared by several lists leaves all of them,
    // while an equal but separate record stays.
    for (const PoolRewardList& list : lists) {
        if (list == nullptr) {
            continue;
        }
        std::erase_if(*list, [&takenOut](const std::shared_ptr<WorthData>& record) {
            return std::find(takenOut.begin(), takenOut.end(), record.get()) != takenOut.end();
        });
    }
}

std::optional<RewardPoolPick> RandomRewardService::GetRandomizerReward(int id, int level) {
    if (m_selectRewardDatas.empty()) {
        Warn("Trying to retrieve random data but it has no entries!");
        return std::nullopt;
    }
    const auto matched = MatchBuilding(id, level);
    if (matched.empty()) {
        Warn("No random data for " + std::to_string(id) + " and level " + std::to_string(level) + "!");
        return std::nullopt;
    }
    const int playerLevel = PlayerLevel();
    // Declared outside the branch because the candidates are raw pointers into these entries,
    // which must stay alive until the reward is drawn.
    std::vector<std::shared_ptr<SelectGroupData>> groups;
    std::vector<IRewardData*> candidates;
    // The first matched entry decides the mode for the whole building and level; the types of the
    // others are not looked at.
    if (matched.front()->RewardType == SelectRewardType::Groups) {
        groups = OnePerGroup(GroupsForPlayer(matched, playerLevel));
        for (const auto& group : groups) {
            candidates.push_back(group.get());
        }
    } else {
        for (const auto& entry : matched) {
            if (InRange(playerLevel, entry->PlayerLevelFrom, entry->PlayerLevelTo)) {
                candidates.push_back(entry.get());
            }
        }
    }
    if (candidates.empty()) {
        Warn("Could not find any reward pair for id:" + std::to_string(id) +
             " and level: " + std::to_string(level) + "!");
        return std::nullopt;
    }
    // Summed in a wider type, since several large weights could overflow an int, and then capped
    // at the largest int for the draw.
    long long weightSum = 0;
    for (const IRewardData* candidate : candidates) {
        weightSum += candidate->RewardWeight();
    }
    IRewardData* chosen =
        SelectRandomly(std::move(candidates), static_cast<int>(std::min<long long>(weightSum, INT_MAX)));
    RewardPoolPick pick{chosen->RewardId(), chosen->DrawRewardCollectable(*jRandom)};
    ApplySwapRules({pick.Rewards});
    return pick;
}

// Unlike GetRandomizerReward, makes no weighted choice: it returns a pick for every giving group,
// or every entry fitting the player's level, along with what could have been won. When nothing
// fits the level, the answer is present but empty.
std::optional<RewardFromPoolData> RandomRewardService::GetRandomRewards(int id, int level) {
    if (m_selectRewardDatas.empty()) {
        Warn(std::string(kTag) + "Trying to retrieve random data but it has no entries!");
        return std::nullopt;
    }
    const auto matched = MatchBuilding(id, level);
    if (matched.empty()) {
        Warn(std::string(kTag) + "No random data for building " + std::to_string(id) + "!");
        return std::nullopt;
    }
    const int playerLevel = PlayerLevel();
    RewardFromPoolData answer;
    const auto lists = [](const std::vector<RewardPoolPick>& picks) {
        std::vector<PoolRewardList> out;
        out.reserve(picks.size());
        for (const RewardPoolPick& pick : picks) {
            out.push_back(pick.Rewards);
        }
        return out;
    };
    if (matched.front()->RewardType == SelectRewardType::Groups) {
        const auto groups = GroupsForPlayer(matched, playerLevel);
        std::vector<std::shared_ptr<SelectGroupData>> giving;
        for (const auto& group : groups) {
            // Entries that cannot give anything are removed before the choice within a group, so
            // they cannot win it and leave the group without a reward. They still appear among the
            // potential rewards below.
            if (group->MinRange >= 0 && group->MaxRange > 0) {
                giving.push_back(group);
            }
        }
        for (const auto& group : OnePerGroup(giving)) {
            answer.Rewards.push_back({group->Id, group->DrawRewardCollectable(*jRandom)});
        }
        for (const auto& group : groups) {
            answer.PotentialRewards.push_back({group->Id, group->MaxRewardCollectable()});
        }
        ApplySwapRules(lists(answer.Rewards));
        ApplySwapRules(lists(answer.PotentialRewards));
        return answer;
    }
    for (const auto& entry : matched) {
        if (InRange(playerLevel, entry->PlayerLevelFrom, entry->PlayerLevelTo)) {
            // The list is shared with the stored entry, not copied, so the swap rules below work
            // on the pool's own records.
            answer.Rewards.push_back({entry->Id, entry->RewardCollectable});
        }
    }
    ApplySwapRules(lists(answer.Rewards));
    // Copied after the swap, so both sides show the same rewritten lists and the rules run only
    // once on them.
    answer.PotentialRewards = answer.Rewards;
    return answer;
}

}  // namespace fd
