/*
 * Turns drawn or server-kept rewards into a claimable list, keeps it in step with building swaps,
 * and reports claims to the server. Two builders fill it: one from pool picks, one from the
 * owner's records; both append, so a rebuild starts with ClearRewards. Three structures share the
 * state: m_rewards is what is still to claim, m_records holds the records, and m_bindings ties a
 * reward's address to a record index. A reward may leave m_rewards while its binding stays, which
 * lets a later claim still find its record. Whenever a binding exists m_records is set, and
 * several methods dereference it on that ground.
 */
#include "city/mapobjects/rewards/ClaimableRewards.h"

#include <algorithm>
#include <string>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "core/logging/Logging.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// Names an object in the logs, for example "map object 17 (type 4, level 2)".
std::string ClaimantText(const IMapObject& object) {
    return "map object " + object.GetMapIDString() + " (type " +
           std::to_string(object.ObjectTypeID().Value()) + ", level " + std::to_string(object.Level()) + ")";
}

// Gives the whole-number cell of an object. The claim uses it for the record's X and Y, for the
// key of the cell map and for the owner's own position in the request, so all three follow one
// conversion.
engine::Vector2Int ClaimantCell(const IMapObject& object) {
    const Vector2F position = object.MapPosition();
    return engine::Vector2Int(position.intX(), position.intY());
}

}  // namespace

// The provider may be empty: each use tests it first and then works with null services.
ClaimableRewards::ClaimableRewards(IMapObject& owner, ClaimableRewardsPolicy policy,
                                   ServicesProvider services)
    : m_owner(owner), m_policy(policy), m_services(std::move(services)) {}

// Releases m_life, which makes the callbacks of a request still in flight return before they touch
// this object.
ClaimableRewards::~ClaimableRewards() = default;

// Counts list entries, not amounts. A drawn building reward of amount 3 counts as 3 because it was
// split into three entries.
std::size_t ClaimableRewards::BuildingRewardCount() const {
    return static_cast<std::size_t>(std::count_if(m_rewards.begin(), m_rewards.end(), [](const auto& reward) {
        return reward != nullptr && reward->Type == WorthType::Building;
    }));
}

// --- The list -------------------------------------------------------------------------------------

void ClaimableRewards::ClearRewards() {
    // The bindings must go together with the records: an index kept after m_records is dropped or
    // replaced would point into the wrong list.
    m_rewards.clear();
    m_entryOf.clear();
    m_bindings.clear();
    m_hasUnclaimedRewards = false;
    // Records of a draw that were never claimed go with it; the owner's stay.
    if (m_records != nullptr && m_records != m_owner.UsedRewards()) {
        m_records = nullptr;
    }
}

bool ClaimableRewards::CatalogueHas(int buildingId, const char* what) {
    IMapObjectsData* catalogue = m_services ? m_services().Catalogue : nullptr;
    // Without a catalogue the id passes unchecked, so a missing service does not make rewards
    // disappear from the list.
    if (catalogue == nullptr) {
        return true;  // nothing to check against
    }
    const IMapObjectsData::EntryList* entries = catalogue->GetAllMapObjectsById(buildingId);
    if (entries != nullptr && !entries->empty()) {
        return true;
    }
    FD_LOG_ERROR(LoggingChannel::Buildings, std::string("[ClaimableRewards] ") + what + " of " +
                                                ClaimantText(m_owner) + " names building " +
                                                std::to_string(buildingId) +
                                                ", which the catalogue lacks: it is skipped.");
    return false;
}

// Appends to the present list. After a restore the new building records land in the owner's own
// list, because Records() then returns that one.
bool ClaimableRewards::CreateRewardsFromRandomData(const std::vector<RewardPoolPick>& picks) {
    bool listed = false;
    for (const RewardPoolPick& pick : picks) {
        if (pick.Rewards == nullptr) {
            continue;
        }
        for (const std::shared_ptr<WorthData>& reward : *pick.Rewards) {
            if (reward == nullptr) {
                continue;
            }
            // A reward that is no building gets no record here. Its entry id is remembered in
            // m_entryOf and becomes the RewardId of the record made when it is claimed.
            if (reward->Type != WorthType::Building) {
                AddToRewards(reward, pick.EntryId);
                listed = true;
                continue;
            }
            if (!CatalogueHas(reward->Id, "A building reward")) {
                continue;
            }
            for (AtomicItem& item : SplitIntoAtomicItems(*reward, pick.EntryId)) {
                AddToRewardsAndAttachUsed(std::move(item.first), item.second);
                listed = true;
            }
        }
    }
    return listed;
}

// Expects cleared bindings, since those made for another list would be read against the owner's.
// Records are edited in place through the shared pointer, so swapped ids and lowered levels reach
// the owner at once.
bool ClaimableRewards::CreateRewardsFromServerUsedRewards() {
    const std::shared_ptr<std::vector<UsedReward>> owned = m_owner.UsedRewards();
    if (owned == nullptr || owned->empty()) {
        return false;
    }
    m_records = owned;
    const Services services = m_services ? m_services() : Services{};
    bool listed = false;
    for (std::size_t index = 0; index < m_records->size(); ++index) {
        UsedReward& used = (*m_records)[index];
        // An open record gives both a list entry and a binding. A closed one that the policy keeps
        // gives only a binding: it is reported again but cannot be claimed again.
        const bool open = used.Claimed == RewardPartitionState::NotClaimed;
        if (!open && !m_policy.RestoreKeepsClaimedRecords) {
            continue;
        }
        // One record may stand for several rewards, so several bindings can carry the same index;
        // MappedRecords removes the repeats. If the function returns nothing, the record stays in
        // the list but is not bound, and so is not reported.
        if (used.Id == 0 && m_policy.RestoreNonBuilding != nullptr) {
            for (std::shared_ptr<WorthData>& reward : m_policy.RestoreNonBuilding(m_owner, used)) {
                if (reward == nullptr || reward->Type == WorthType::Building) {
                    continue;
                }
                if (open) {
                    m_rewards.push_back(reward);
                    listed = true;
                }
                m_bindings.push_back({std::move(reward), index});
            }
            continue;
        }
        // A rule of -1 means the building was not swapped, which is also assumed when the service
        // is missing; 0 means it was withdrawn; another value is the target id. With Id 12, a rule
        // of 30 restores building 30 and a rule of -1 restores 12.
        const int rule =
            services.Buildings != nullptr ? services.Buildings->GetSwapRuleByWorthId(used.Id) : -1;
        if (rule == 0) {
            continue;  // withdrawn by a swap
        }
        const int id = rule == -1 ? used.Id : rule;
        if (!CatalogueHas(id, "A used reward")) {
            continue;
        }
        // The record names what will be placed, so that the server makes that building.
        used.Id = id;
        // The limit is that of the building after the swap, so id must be settled first. A level 5
        // record whose target ends at level 3 becomes level 3.
        if (services.Catalogue != nullptr) {
            used.Level = std::min(used.Level, services.Catalogue->GetLastLevelByBuildingId(id));
        }
        auto reward = std::make_shared<WorthData>(WorthType::Building, id, 0, used.Level);
        if (open) {
            m_rewards.push_back(reward);
            listed = true;
        }
        m_bindings.push_back({std::move(reward), index});
    }
    return listed;
}

std::vector<ClaimableRewards::AtomicItem> ClaimableRewards::SplitIntoAtomicItems(const WorthData& reward,
                                                                                 int rewardId) {
    std::vector<AtomicItem> items;
    // An amount of 3 gives three separate clones with three records. They must be distinct objects
    // because bindings are looked up by address, and each unit can then be placed and claimed by
    // itself.
    for (int unit = 0; unit < reward.Amount; ++unit) {
        std::shared_ptr<WorthData> clone = reward.Clone();
        clone->Amount = 1;
        clone->Sector = reward.Sector;
        UsedReward used;
        used.RewardId = rewardId;
        used.Id = reward.Id;
        used.Level = reward.Level;
        used.Claimed = RewardPartitionState::NotClaimed;
        items.emplace_back(std::move(clone), used);
    }
    return items;
}

// After a restore this is the owner's list; otherwise a private one is made on first need and
// handed to the owner at the claim.
std::vector<UsedReward>& ClaimableRewards::Records() {
    if (m_records == nullptr) {
        m_records = std::make_shared<std::vector<UsedReward>>();
    }
    return *m_records;
}

void ClaimableRewards::AddToRewardsAndAttachUsed(std::shared_ptr<WorthData> reward, UsedReward used) {
    if (reward == nullptr) {
        return;
    }
    std::vector<UsedReward>& records = Records();
    records.push_back(used);
    m_rewards.push_back(reward);
    // An index is stored rather than a pointer because a later push_back may move the records in
    // memory.
    m_bindings.push_back({std::move(reward), records.size() - 1});
}

void ClaimableRewards::AddToRewards(std::shared_ptr<WorthData> reward, int entryId) {
    if (reward == nullptr) {
        return;
    }
    m_rewards.push_back(reward);
    m_entryOf.emplace_back(std::move(reward), entryId);
}

bool ClaimableRewards::RemoveReceived(const RewardList& received) {
    // Compared before the loop, as erasing shortens m_rewards: 3 received of 3 listed gives true,
    // 2 of 3 gives false. Bindings and entry ids are left alone, so a claim sent afterwards still
    // finds them.
    const bool all = received.size() == m_rewards.size();
    for (const std::shared_ptr<WorthData>& reward : received) {
        const auto found = std::find(m_rewards.begin(), m_rewards.end(), reward);
        if (found != m_rewards.end()) {
            m_rewards.erase(found);
        }
    }
    return all;
}

// --- Records --------------------------------------------------------------------------------------

ClaimableRewards::Binding* ClaimableRewards::FindBinding(const WorthData& reward) {
    // Matches by address, not by content, so equal rewards stay apart. The pointer returned goes
    // into m_bindings and is invalid after the next binding is added or erased.
    const auto found = std::find_if(m_bindings.begin(), m_bindings.end(), [&reward](const Binding& binding) {
        return binding.Key.get() == &reward;
    });
    return found != m_bindings.end() ? &*found : nullptr;
}

const ClaimableRewards::Binding* ClaimableRewards::FindBinding(const WorthData& reward) const {
    const auto found = std::find_if(m_bindings.begin(), m_bindings.end(), [&reward](const Binding& binding) {
        return binding.Key.get() == &reward;
    });
    return found != m_bindings.end() ? &*found : nullptr;
}

const UsedReward* ClaimableRewards::FindUsed(const WorthData& reward) const {
    const Binding* binding = FindBinding(reward);
    // Points into the shared record list; it must not be kept across an append.
    return binding != nullptr && m_records != nullptr ? &(*m_records)[binding->Record] : nullptr;
}

int ClaimableRewards::EntryIdOf(const WorthData& reward) const {
    for (const auto& [key, entryId] : m_entryOf) {
        if (key.get() == &reward) {
            return entryId;
        }
    }
    // Stands for "no entry known", as for a reward that was not listed through AddToRewards.
    return 0;
}

std::vector<UsedReward> ClaimableRewards::MappedRecords() const {
    std::vector<std::size_t> indices;
    indices.reserve(m_bindings.size());
    for (const Binding& binding : m_bindings) {
        indices.push_back(binding.Record);
    }
    // Sorting restores record order and brings repeats together for unique: bindings to 2, 0, 2
    // give records 0 and 2. The result is a copy, so later state changes do not alter what was
    // handed out.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<UsedReward> records;
    records.reserve(indices.size());
    for (const std::size_t index : indices) {
        records.push_back((*m_records)[index]);
    }
    return records;
}

// Gives callers a read-only view of RepairKey's result. The record's state is not changed here;
// the claim does that.
const UsedReward* ClaimableRewards::TryFindANewWorthDataForUsedReward(
    const IMapBuilding& mapBuilding, const std::shared_ptr<WorthData>& spawned) {
    return RepairKey(mapBuilding, spawned);
}

UsedReward* ClaimableRewards::RepairKey(const IMapBuilding& mapBuilding,
                                        const std::shared_ptr<WorthData>& spawned) {
    const std::string building = ClaimantText(mapBuilding);
    const std::string object = ClaimantText(m_owner);
    const std::string worth = spawned != nullptr ? spawned->ToString() : std::string("none");
    FD_LOG_WARNING(LoggingChannel::Debug, "Missing key. " + building + " for " + object +
                                              ". Could not find worth data: " + worth + " in used rewards");
    // Optional, because 0 is a valid record index and cannot mean "not found".
    std::optional<std::size_t> match;
    if (spawned != nullptr && m_records != nullptr) {
        for (const Binding& binding : m_bindings) {
            const UsedReward& used = (*m_records)[binding.Record];
            // Claimed records are passed over. When two buildings of the same id and level are
            // repaired in one claim, the first record is already Claimed by the time the second is
            // looked up, so the second takes the next one.
            if (used.Claimed == RewardPartitionState::NotClaimed && used.Id == spawned->Id &&
                used.Level == spawned->Level) {
                match = binding.Record;
                break;
            }
        }
    }
    if (!match) {
        FD_LOG_WARNING(LoggingChannel::Debug, "\tSkipping claiming " + building + " for " + object +
                                                  ". Could not find worth data: " + worth +
                                                  " in used rewards");
        return nullptr;
    }
    const auto old = std::find_if(m_bindings.begin(), m_bindings.end(),
                                  [&match](const Binding& binding) { return binding.Record == *match; });
    // Logged before the key is replaced, while the old reward can still be named.
    FD_LOG_WARNING(LoggingChannel::Debug,
                   "\tA used reward changed key from " + old->Key->ToString() + " to " + worth + "!");
    // From here the record is found through the spawned reward; the reward that held it before no
    // longer leads to it.
    old->Key = spawned;
    return &(*m_records)[*match];
}

// --- Swap -----------------------------------------------------------------------------------------

bool ClaimableRewards::SwapWorthData(const SwappedPlayerBuildingsData& /*swap*/) {
    const Services services = m_services ? m_services() : Services{};
    if (services.Buildings == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[ClaimableRewards] A swap cannot be applied to " +
                                                    ClaimantText(m_owner) +
                                                    ": the building service is missing.");
        return false;
    }
    // Remembered so that a list which was empty from the start is not reported as emptied by the
    // swap.
    const bool hadRewards = !m_rewards.empty();
    RewardList released;
    const RewardList snapshot = m_rewards;
    for (const std::shared_ptr<WorthData>& reward : snapshot) {
        if (reward == nullptr || reward->Type != WorthType::Building) {
            continue;
        }
        // The rule is the type the swaps left in the reward's place, whichever swap replaced it.
        const int rule = services.Buildings->GetSwapRuleByWorthId(reward->Id);
        if (rule == -1) {
            continue;
        }
        // May be null, for instance for a reward listed through AddToRewards; such a reward is
        // still swapped or released, just without a record to update.
        Binding* binding = FindBinding(*reward);
        if (rule == 0 || !CatalogueHas(rule, "A swapped building reward")) {
            released.push_back(reward);
            if (binding != nullptr) {
                // Turns the pointer back into an iterator; the pointer is unusable afterwards.
                // Only the binding goes: the record stays in the list, so the other indices remain
                // valid, but the next claim no longer reports it.
                m_bindings.erase(m_bindings.begin() + (binding - m_bindings.data()));
            }
            continue;
        }
        int level = reward->Level;
        if (m_policy.SwapLowersLevel && services.Catalogue != nullptr) {
            level = std::min(level, services.Catalogue->GetLastLevelByBuildingId(rule));
        }
        // The reward is changed in place rather than replaced, so its address, and with it the
        // binding, stays good.
        reward->Id = rule;
        reward->Level = level;
        if (binding != nullptr) {
            // The record keeps its pool entry and names what will now be placed.
            UsedReward& used = (*m_records)[binding->Record];
            used.Id = rule;
            used.Level = level;
        }
    }
    for (const std::shared_ptr<WorthData>& reward : released) {
        const auto found = std::find(m_rewards.begin(), m_rewards.end(), reward);
        if (found != m_rewards.end()) {
            m_rewards.erase(found);
        }
    }
    // Raised once the list is final, even if no reward was affected. The return value is worked
    // out after the listeners have run, so it reflects what they did to the list too.
    m_onRewardsChanged.Dispatch();
    return hadRewards && m_rewards.empty();
}

// --- Claim ----------------------------------------------------------------------------------------

bool ClaimableRewards::SendClaimRewardRequest(const ReceivedData& received) {
    // Collects the placed buildings by cell, so that the answer can be matched to them when it
    // arrives. If two share a cell, the later one is kept.
    IBuildingService::SpawnedBuildings cells;
    for (const SpawnedBuildingData& spawned : received.SpawnedBuildings) {
        if (spawned.Worth == nullptr || spawned.MapBuilding == nullptr) {
            continue;
        }
        const Binding* binding = FindBinding(*spawned.Worth);
        // The pointer stays valid through this loop: records are appended only in the pass after
        // it, and RepairKey changes a key without adding a record.
        UsedReward* used = binding != nullptr ? &(*m_records)[binding->Record] : nullptr;
        if (used == nullptr && m_policy.RepairKeys) {
            used = RepairKey(*spawned.MapBuilding, spawned.Worth);
        } else if (used == nullptr) {
            FD_LOG_WARNING(
                LoggingChannel::Debug,
                "Skipping claiming " + ClaimantText(*spawned.MapBuilding) + " for " + ClaimantText(m_owner) +
                    ". Could not find worth data: " + spawned.Worth->ToString() + " in used rewards");
        }
        if (used == nullptr) {
            continue;
        }
        const engine::Vector2Int cell = ClaimantCell(*spawned.MapBuilding);
        used->X = cell.x;
        used->Y = cell.y;
        used->Claimed = RewardPartitionState::Claimed;
        cells[cell] = spawned.MapBuilding;
    }
    if (m_policy.RecordNonBuildingRewards) {
        for (const std::shared_ptr<WorthData>& reward : received.ReceivedRewards) {
            if (reward == nullptr || reward->Type == WorthType::Building) {
                continue;
            }
            // A reward registered with a record of its own before the claim: that record is claimed.
            if (const Binding* bound = FindBinding(*reward)) {
                UsedReward& used = (*m_records)[bound->Record];
                if (used.Claimed == RewardPartitionState::NotClaimed) {
                    used.Claimed = RewardPartitionState::Claimed;
                }
                continue;
            }
            // Id and Level keep their defaults; RewardId alone says which pool entry was received,
            // and is 0 when none is known.
            UsedReward used;
            used.RewardId = EntryIdOf(*reward);
            used.Claimed = RewardPartitionState::Claimed;
            std::vector<UsedReward>& records = Records();
            records.push_back(used);
            // Binding the reward puts the new record into the request, and a second report of the
            // same object then finds it instead of adding another.
            m_bindings.push_back({reward, records.size() - 1});
        }
    }
    const std::shared_ptr<std::vector<UsedReward>> owned = m_owner.UsedRewards();
    // A non-empty list of the owner's is never replaced. The list is shared, not copied, so later
    // changes show on both sides.
    if (m_records != nullptr && !m_records->empty() && (owned == nullptr || owned->empty())) {
        m_owner.UsedRewards(m_records);
    }
    if (m_bindings.empty()) {
        return false;
    }
    const Services services = m_services ? m_services() : Services{};
    // The records marked above keep their Claimed state, so a later request still reports them as
    // Claimed.
    if (services.Endpoints == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[ClaimableRewards] The claim of " + ClaimantText(m_owner) +
                                                    " cannot be sent: the building endpoints are missing.");
        return false;
    }
    // Set before the call, so that a callback run during the call itself is not overwritten by a
    // late true.
    m_isClaiming = true;
    const std::weak_ptr<int> life = m_life;
    services.Endpoints->ClaimCollectable(
        m_owner.MapID().Value(), m_owner.Level(), ClaimantCell(m_owner), m_owner.SectorId().Value(),
        MappedRecords(),
        [this, life, cells](std::vector<MapObjectData> answer) {
            if (life.expired()) {
                return;
            }
            m_isClaiming = false;
            // Looked up when the answer arrives, not captured at sending. An empty answer or a
            // missing service ends the claim without a sync.
            IBuildingService* buildings = m_services ? m_services().Buildings : nullptr;
            if (!answer.empty() && buildings != nullptr) {
                buildings->SyncBuildings(cells, answer);
            }
        },
        [this, life](const std::string& /*error*/) {
            if (!life.expired()) {
                m_isClaiming = false;
            }
        });
    // Must follow the call: the request took its copy of the records while they were Claimed. A
    // later claim sends these same records as Completed, next to the newly Claimed ones.
    for (const Binding& binding : m_bindings) {
        UsedReward& used = (*m_records)[binding.Record];
        if (used.Claimed == RewardPartitionState::Claimed) {
            used.Claimed = RewardPartitionState::Completed;
        }
    }
    return true;
}

void ClaimableRewards::TryClaimReward() {
    // Without an available reward the click is dropped silently. Nothing is claimed here; the
    // signal's listeners decide what follows.
    if (m_rewardAvailable) {
        m_clickOnRewardButton.Dispatch();
    }
}

}  // namespace fd
