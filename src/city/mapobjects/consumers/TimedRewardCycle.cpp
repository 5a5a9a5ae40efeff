/*
 * Runs a building's reward loop: a timer ends, rewards are restored or drawn, the player claims
 * them, and a click with nothing unclaimed starts the next timer. InitTimerForReward either waits
 * on a timer or goes straight to FillRewards, which the timer's end also reaches through
 * OnRewardTimerFinished. The rewards and their flags live in the shared ClaimableRewards member;
 * this class adds the timer handle, its signal connections and a cached answer to whether a timer
 * is configured. The loop closes when OnRewardClickProcessed clears the old records and calls
 * InitTimerForReward again.
 */
#include "city/mapobjects/consumers/TimedRewardCycle.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "vocabulary/WorthData.h"

namespace fd {
namespace {

ClaimableRewardsPolicy TimedRewardsPolicy() {
    ClaimableRewardsPolicy policy;
    // Only the NotClaimed records come back after a restart; the claim reports every record.
    policy.RestoreKeepsClaimedRecords = false;
    policy.SwapLowersLevel = true;
    // A spawned building whose reward is no key is skipped (logged), not repaired.
    policy.RepairKeys = false;
    policy.RecordNonBuildingRewards = true;
    return policy;
}

engine::Vector2Int CellOf(const IMapObject& object) {
    const Vector2F position = object.MapPosition();
    return engine::Vector2Int(position.intX(), position.intY());
}

}  // namespace

TimedRewardCycle::TimedRewardCycle(IMapObject& owner, ServicesProvider services, Options options)
    : m_owner(owner),
      m_services(std::move(services)),
      m_options(std::move(options)),
      m_rewards(owner, TimedRewardsPolicy(), [this] {
          // Runs on each request, not at construction, so the bookkeeping sees the services as
          // they are then. It reads m_services through `this`, which is one reason the cycle is
          // not copyable.
          const Services found = m_services ? m_services() : Services{};
          return ClaimableRewards::Services{found.Buildings, found.Catalogue, found.Endpoints};
      }) {}

TimedRewardCycle::~TimedRewardCycle() = default;

// Caches both a yes and a no, until Reset. The two early exits below are not cached: at level 0 or
// without a timer service the question stays open and is asked again on the next call.
bool TimedRewardCycle::HasTimedReward() {
    if (m_timedRewardLookedUp) {
        return m_hasTimedReward;
    }
    if (m_owner.Level() == 0) {
        return false;
    }
    const Services services = m_services();
    if (services.Timers == nullptr) {
        return false;
    }
    // The configuration is keyed by type id and level, while running timers are keyed by map id,
    // so two equal houses share the first but not the second.
    m_hasTimedReward =
        services.Timers->GetTimersData(TimerType::BuildingRewardTimer, m_owner.ObjectTypeID().Value(),
                                       m_owner.Level()) != nullptr;
    m_timedRewardLookedUp = true;
    return m_hasTimedReward;
}

void TimedRewardCycle::InitTimerForReward() {
    if (!HasTimedReward()) {
        return;
    }
    // A timer just created by OnRewardClickProcessed is used as it is; otherwise a timer already
    // running for this map id is picked up.
    if (m_timer == nullptr) {
        const Services services = m_services();
        m_timer = services.Timers != nullptr ? services.Timers->GetActiveTimer(TimerType::BuildingRewardTimer,
                                                                               m_owner.MapID().Value())
                                             : nullptr;
        // A configured reward with no running timer counts as due, so the rewards are filled now
        // instead of after a wait.
        if (m_timer == nullptr) {
            FillRewards();
            return;
        }
    }
    // TimerIsReady goes out before the finish listener is attached; m_timer is already set, so its
    // listeners can read RewardTimer().
    m_timerIsReady.Dispatch();
    m_timerFinished = m_timer->OnFinishedAction().AddListener([this] { OnRewardTimerFinished(); });
}

void TimedRewardCycle::OnRewardTimerFinished() {
    // The finish listener stays connected when the end is held back, and nothing is filled. The
    // rewards then come from a later call of this method.
    if (m_options.HoldsBack != nullptr && m_options.HoldsBack(m_owner)) {
        return;
    }
    // Disconnected before filling, so the same timer cannot fill the rewards a second time.
    m_timerFinished.Disconnect();
    FillRewards();
}

void TimedRewardCycle::FillRewards() {
    // Raised before the fill and taken back below if the fill leaves nothing.
    m_rewards.HasUnclaimedRewards(true);
    InitRewards();
    // Nothing drawn (no pool entry, logged) leaves nothing to claim: the building does not wait for
    // a claim that can never come.
    if (m_rewards.Empty()) {
        m_rewards.HasUnclaimedRewards(false);
        return;
    }
    // With this option set, the owner decides when the button appears, and OnRewardsChanged is not
    // raised from here.
    if (m_options.ShowAttention != nullptr) {
        m_options.ShowAttention(m_owner, true);
        return;
    }
    ShowRewardAttention(true);
}

void TimedRewardCycle::InitRewards() {
    const std::shared_ptr<std::vector<UsedReward>> saved = m_owner.UsedRewards();
    const Services services = m_services();
    // Saved records win over a new draw, so a building that already has rewards gets those back
    // and not a different random one. The flag is set here as well because this public method can
    // be called without FillRewards.
    if (saved != nullptr && !saved->empty()) {
        m_rewards.HasUnclaimedRewards(true);
        m_rewards.CreateRewardsFromServerUsedRewards();
        return;
    }
    const std::optional<RewardPoolPick> pick =
        services.Pools != nullptr
            ? services.Pools->GetRandomizerReward(m_owner.ObjectTypeID().Value(), m_owner.Level())
            : std::nullopt;
    if (!pick) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Randomized reward for " + std::to_string(m_owner.ObjectTypeID().Value()) +
                         " and level: " + std::to_string(m_owner.Level()) + " id null!");
        return;
    }
    // Connected at the first draw and kept across later cycles until Detach; the IsConnected check
    // keeps a second draw from adding another listener, which would apply each swap twice.
    if (m_options.ListenToSwaps && services.Swaps != nullptr && !m_swaps.IsConnected()) {
        m_swaps = services.Swaps->AddListener(
            [this](const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps) {
                if (swaps == nullptr) {
                    return;
                }
                for (const SwappedPlayerBuildingsData& swap : *swaps) {
                    OnSwapped(swap);
                }
            });
    }
    m_rewardId = pick->EntryId;
    m_rewards.CreateRewardsFromRandomData({*pick});
}

void TimedRewardCycle::OnSwapped(const SwappedPlayerBuildingsData& swap) {
    m_rewards.SwapWorthData(swap);
}

void TimedRewardCycle::ShowRewardAttention(bool value) {
    m_rewards.IsRewardAttentionAvailable(value);
    m_rewards.OnRewardsChanged().Dispatch();
}

// `received` lists what was claimed; null means that nothing is left to claim. The local state is
// updated before the request is sent, and listeners and `done` run after both.
void TimedRewardCycle::OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) {
    const Services services = m_services();
    // A partial claim drops the timer too, both at the service and here, so the next click starts
    // from a null handle.
    if (m_timer != nullptr) {
        if (services.Timers != nullptr) {
            services.Timers->RemoveTimer(TimerType::BuildingRewardTimer, m_owner.MapID().Value(), false);
        }
        m_timerFinished.Disconnect();
        m_timer = nullptr;
    }
    const ReceivedData none;
    if (received != nullptr) {
        // When this returns false the cycle stays unclaimed and the attention flag keeps its
        // value, so the remaining rewards can still be claimed.
        const bool all = m_rewards.RemoveReceived(received->ReceivedRewards);
        m_rewards.HasUnclaimedRewards(!all);
        if (all) {
            m_rewards.IsRewardAttentionAvailable(false);
        }
    } else {
        m_rewards.HasUnclaimedRewards(false);
        m_rewards.IsRewardAttentionAvailable(false);
    }
    // A null `received` is sent as an empty record. If the call returns false, the claiming flag
    // is lowered here; on true it is left alone.
    if (!m_rewards.SendClaimRewardRequest(received != nullptr ? *received : none)) {
        m_rewards.IsClaiming(false);
    }
    m_rewards.OnRewardsChanged().Dispatch();
    if (done) {
        done();
    }
}

void TimedRewardCycle::OnRewardClickProcessed() {
    // Unclaimed rewards block the restart: the click shows the hint and is announced, but neither
    // rewards nor timer change.
    if (m_rewards.HasUnclaimedRewards()) {
        if (m_options.ShowClaimFirstHint != nullptr) {
            m_options.ShowClaimFirstHint(m_owner);
        }
        m_rewardIconClicked.Dispatch();
        return;
    }
    m_rewards.ClearRewards();
    // The saved list must be empty before InitTimerForReward runs. If no timer is found there, it
    // fills at once, and InitRewards would restore the old records instead of drawing.
    if (const std::shared_ptr<std::vector<UsedReward>> saved = m_owner.UsedRewards()) {
        saved->clear();
    }
    const Services services = m_services();
    if (services.Endpoints != nullptr) {
        services.Endpoints->ClaimCollectable(m_owner.MapID().Value(), m_owner.Level(), CellOf(m_owner),
                                             m_owner.SectorId().Value(), {}, {}, {});
    }
    if (services.Timers != nullptr) {
        // A null result is allowed: InitTimerForReward then looks for an active timer and, failing
        // that, fills the rewards immediately.
        m_timer = services.Timers->GetTimer(TimerType::BuildingRewardTimer, m_owner.ObjectTypeID().Value(),
                                            m_owner.MapID().Value(), m_owner.Level());
    }
    InitTimerForReward();
    m_rewardIconClicked.Dispatch();
}

// Returns true in one case: rewards are unclaimed and nobody listens to the reward button, so the
// icon click is raised in its place. With a listener the button click is dispatched and the result
// is false, as it is when nothing is unclaimed.
bool TimedRewardCycle::AutoCollectRewards() {
    if (m_rewards.HasUnclaimedRewards()) {
        if (m_rewards.ClickOnRewardButton().ListenerCount() > 0) {
            m_rewards.ClickOnRewardButton().Dispatch();
            return false;
        }
        m_rewardIconClicked.Dispatch();
        return true;
    }
    m_rewardIconClicked.Dispatch();
    return false;
}

void TimedRewardCycle::Reset() {
    const Services services = m_services();
    // HasTimedReward may look the answer up and cache it again, so the cache is cleared further
    // down, after this call.
    if (services.Timers != nullptr && HasTimedReward()) {
        services.Timers->RemoveTimer(TimerType::BuildingRewardTimer, m_owner.MapID().Value(), false);
    }
    m_rewards.ClearRewards();
    if (const std::shared_ptr<std::vector<UsedReward>> saved = m_owner.UsedRewards()) {
        saved->clear();
    }
    m_rewards.OnRewardsChanged().Dispatch();
    m_timedRewardLookedUp = false;
    m_hasTimedReward = false;
    m_timerFinished.Disconnect();
    m_timer = nullptr;
    m_rewards.HasUnclaimedRewards(false);
}

// Cuts the connections whose callbacks hold `this`. The rewards and the timer handle stay; Reset
// is what clears those.
void TimedRewardCycle::Detach() {
    m_timerFinished.Disconnect();
    m_swaps.Disconnect();
}

}  // namespace fd
