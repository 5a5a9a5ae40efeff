#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "platform/signals/Signal.h"

namespace fd {

class IBuildingEndpoints;
class IBuildingService;
class IMapBuilding;
class IMapObject;
class IMapObjectsData;
struct RewardPoolPick;
struct SwappedPlayerBuildingsData;

// How one kind of claimable map object keeps its rewards where the kinds differ.
struct ClaimableRewardsPolicy {
    // Restoring from the server list: false skips the records that are no longer NotClaimed (the
    // reward box); true keeps them mapped, so that the next claim reports them again, and lists
    // only the NotClaimed ones as rewards (the collectable).
    bool RestoreKeepsClaimedRecords = false;
    // A swap lowers a swapped building reward's level to the target's last level.
    bool SwapLowersLevel = true;
    // A spawned building whose reward is no key any more takes over the first matching NotClaimed
    // record (the list was rebuilt while the reward button held older rewards).
    bool RepairKeys = true;
    // Each received reward that is no building is reported with a Claimed record of its own
    // (RewardId = its pool entry, Id and Level 0), so that a restart does not hand it out again.
    bool RecordNonBuildingRewards = true;
    // Restoring from the server list: the rewards a record of Id 0 (a reward that is no building,
    // registered before its claim) stands for, found from its pool entry (RewardId); each is listed
    // and bound to that record. Empty: such records are skipped (logged) as any record naming a
    // type the catalogue lacks. Called with the owner (a plain function: most owners have none).
    RewardList (*RestoreNonBuilding)(IMapObject& owner, const UsedReward& used) = nullptr;
};

// The reward bookkeeping of a claimable map object (a reward box, debris and gems, a decoration; later
// houses, platforms, the castle, rocks and the highway): the rewards still to claim, in claim order,
// the server record (UsedReward) attached to each building reward, and the claim request.
//
// Rewards compare by identity: two equal rewards are two entries, and removing one removes that very
// object. Records are kept by index into one shared list: the owner's UsedRewards() when the rewards
// were restored from it, else a list of the bookkeeping's own that becomes the owner's UsedRewards()
// at the first claim. So every change to a record (its claim state, cell, a lowered level) is the
// owner's record as the next claim reports it and the next restore reads it. The list is only ever
// appended to, which keeps the indices valid; a list the server hands over later is picked up by the
// next restore. Main thread only; not copyable or movable (requests in flight call back into it).
class ClaimableRewards {
public:
    // The services the bookkeeping needs, looked up by the owner when they are needed (the owner is
    // injected after it is made). A missing one is logged where it is needed.
    struct Services {
        IBuildingService* Buildings = nullptr;
        IMapObjectsData* Catalogue = nullptr;
        IBuildingEndpoints* Endpoints = nullptr;
    };
    using ServicesProvider = std::function<Services()>;

    // One unit of a building reward and its new record.
    using AtomicItem = std::pair<std::shared_ptr<WorthData>, UsedReward>;

    // `owner` outlives the bookkeeping (it is the owner's member).
    ClaimableRewards(IMapObject& owner, ClaimableRewardsPolicy policy, ServicesProvider services);
    ~ClaimableRewards();
    ClaimableRewards(const ClaimableRewards&) = delete;
    ClaimableRewards& operator=(const ClaimableRewards&) = delete;

    const ClaimableRewardsPolicy& Policy() const { return m_policy; }

    // --- The list -------------------------------------------------------------------------------
    const RewardList& Rewards() const { return m_rewards; }
    bool Empty() const { return m_rewards.empty(); }
    std::size_t BuildingRewardCount() const;

    // Empties the list and the record map and clears the unclaimed flag. Records already in the
    // owner's UsedRewards stay there.
    void ClearRewards();
    // Builds from the pools' answer, tuple by tuple: a building reward is split into atomic items
    // with the tuple's entry id, any other reward is listed as the very object the pool returned.
    // A building reward naming a type the catalogue lacks is logged and skipped. Returns whether a
    // reward was listed.
    bool CreateRewardsFromRandomData(const std::vector<RewardPoolPick>& picks);
    // Restores the building rewards of the owner's NotClaimed records (the policy says what happens
    // to the others): a swapped-away building (rule 0) is skipped, a swapped one names its target,
    // a level above the building's last one is lowered in the record too, a record naming a type
    // the catalogue lacks is logged and skipped. Non-building rewards are never restored. Returns
    // whether a reward was listed.
    bool CreateRewardsFromServerUsedRewards();
    // `Amount` clones of amount 1, each with a new NotClaimed record of `rewardId` and the reward's
    // id and level; nothing for an amount of 0 or less.
    static std::vector<AtomicItem> SplitIntoAtomicItems(const WorthData& reward, int rewardId);
    void AddToRewardsAndAttachUsed(std::shared_ptr<WorthData> reward, UsedReward used);
    // Lists a reward without a record; `entryId` is the pool entry it came from (reported when it
    // is claimed).
    void AddToRewards(std::shared_ptr<WorthData> reward, int entryId = 0);
    // Takes the received rewards (by identity) out of the list; returns whether they were all of it.
    bool RemoveReceived(const RewardList& received);

    // --- Records --------------------------------------------------------------------------------
    // The record attached to `reward`; null when it has none.
    const UsedReward* FindUsed(const WorthData& reward) const;
    // Every record of the map, in the order of the record list.
    std::vector<UsedReward> MappedRecords() const;
    // Repairs a reward the button reports that is no key: the first NotClaimed record with the
    // spawned reward's id and level is attached to it (logged). Returns the record, or null (logged)
    // when there is none.
    const UsedReward* TryFindANewWorthDataForUsedReward(const IMapBuilding& mapBuilding,
                                                        const std::shared_ptr<WorthData>& spawned);

    // --- Swap -----------------------------------------------------------------------------------
    // Applies a swap of building types to the building rewards: a withdrawn one (rule 0) leaves the
    // list and the map, a replaced one names the target (its record moves too: the record's Id and
    // level follow the reward, its RewardId stays the pool entry's). Raises OnRewardsChanged.
    // Returns whether the swap emptied a list that had rewards.
    bool SwapWorthData(const SwappedPlayerBuildingsData& swap);

    // --- Claim ----------------------------------------------------------------------------------
    // Records and reports a claim: each placed building's record gets its cell and Claimed (a reward
    // without a record is repaired when the policy says so, else skipped, logged); each received
    // non-building reward gets a Claimed record when the policy says so. When the owner has no
    // records yet the bookkeeping's become its UsedRewards. When the map holds a record the request
    // is sent with every record of the map, and right after the call the Claimed ones become
    // Completed. Returns whether a request was sent. While it is out IsClaiming is set; the answer
    // hands the server's buildings to the building service by cell, and clears it, as an error does.
    bool SendClaimRewardRequest(const ReceivedData& received);

    // --- State ----------------------------------------------------------------------------------
    bool HasUnclaimedRewards() const { return m_hasUnclaimedRewards; }
    void HasUnclaimedRewards(bool value) { m_hasUnclaimedRewards = value; }
    bool IsClaiming() const { return m_isClaiming; }
    void IsClaiming(bool value) { m_isClaiming = value; }
    bool NotRewardAvailable() const { return m_notRewardAvailable; }
    void NotRewardAvailable(bool value) { m_notRewardAvailable = value; }
    bool IsRewardAttentionAvailable() const { return m_isRewardAttentionAvailable; }
    void IsRewardAttentionAvailable(bool value) { m_isRewardAttentionAvailable = value; }
    bool RewardAvailable() const { return m_rewardAvailable; }
    void RewardAvailable(bool value) { m_rewardAvailable = value; }

    signals::Signal<>& OnRewardsChanged() { return m_onRewardsChanged; }
    signals::Signal<>& ClickOnRewardButton() { return m_clickOnRewardButton; }
    // Raises ClickOnRewardButton when RewardAvailable is set.
    void TryClaimReward();

private:
    struct Binding {
        std::shared_ptr<WorthData> Key;
        std::size_t Record = 0;
    };

    Binding* FindBinding(const WorthData& reward);
    const Binding* FindBinding(const WorthData& reward) const;
    int EntryIdOf(const WorthData& reward) const;
    UsedReward* RepairKey(const IMapBuilding& mapBuilding, const std::shared_ptr<WorthData>& spawned);
    // The list the records live in; made (empty, the bookkeeping's own) when there is none.
    std::vector<UsedReward>& Records();
    bool CatalogueHas(int buildingId, const char* what);

    IMapObject& m_owner;
    ClaimableRewardsPolicy m_policy;
    ServicesProvider m_services;

    RewardList m_rewards;
    // The pool entry of each reward listed without a record (kept after it leaves the list, for the
    // claim that reports it).
    std::vector<std::pair<std::shared_ptr<WorthData>, int>> m_entryOf;
    std::vector<Binding> m_bindings;
    std::shared_ptr<std::vector<UsedReward>> m_records;

    bool m_hasUnclaimedRewards = false;
    bool m_isClaiming = false;
    bool m_notRewardAvailable = false;
    bool m_isRewardAttentionAvailable = false;
    bool m_rewardAvailable = false;

    signals::Signal<> m_onRewardsChanged;
    signals::Signal<> m_clickOnRewardButton;
    // Expires with the bookkeeping: the request's answer holds it weakly.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
