#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "quests/ChainRewardsState.h"

namespace fd {

class IAwardAction;
class IBuildingService;
class IPeriodQuestsData;
class IQuestEndpoints;
class IRewardService;
class SignalOnQuestRewardClaimed;
struct ChainReward;

// The claim of one step of the daily or weekly reward chain, shared by both pages. One claim at a
// time: a step clicked while a claim waits for its awards' answers, or a step that is not
// Available, is ignored. The flow keeps the step's chain, index and reward across the wait, never
// a view: the page may rebuild meanwhile (each achieved quest rebuilds it), so the step is claimed
// by its state in the chain data and shown through `present`, which finds the step on the page as
// it is then. Awards that cannot all be granted now leave the step Available without a message.
// Building rewards send the claim once their buildings are placed, one used reward per building,
// and give the placed buildings the server's ids from the answer; other rewards send it at once
// with no used reward. Main thread only.
class ChainRewardClaimFlow {
public:
    struct Services {
        IRewardService* rewards = nullptr;
        IQuestEndpoints* server = nullptr;
        IBuildingService* buildings = nullptr;
        SignalOnQuestRewardClaimed* claimed = nullptr;
    };

    ChainRewardClaimFlow();
    ~ChainRewardClaimFlow();
    ChainRewardClaimFlow(const ChainRewardClaimFlow&) = delete;
    ChainRewardClaimFlow& operator=(const ChainRewardClaimFlow&) = delete;

    // `claimedBeforeFlight`: the weekly order, where SignalOnQuestRewardClaimed goes out before the
    // rewards fly. Returns whether a claim began.
    bool Claim(const Services& services, IPeriodQuestsData& data, const ChainReward& reward, int index,
               QuestChainRewardType kind, bool claimedBeforeFlight, std::function<void(int)> present);
    bool InProgress() const { return m_inProgress; }

private:
    void Grant(const Services& services, IPeriodQuestsData& data, const ChainReward& reward, int index,
               QuestChainRewardType kind, bool claimedBeforeFlight, const std::function<void(int)>& present,
               const std::vector<std::shared_ptr<IAwardAction>>& actions);

    // The claim waiting for its awards' answers; the answers reach it weakly, so an award that
    // keeps its callback holds nothing of the flow.
    struct PendingClaim;
    std::shared_ptr<PendingClaim> m_pending;
    bool m_inProgress = false;
};

// The chain's state of step `index`; null when the chain has none.
ChainRewardState* FindChainState(ChainRewardsState& chain, int index);
// The daily chain's current step (CurrentIndex), when Unavailable, becomes CurrentUnavailable.
void MarkCurrentDailyStep(ChainRewardsState& chain);
// Once every daily quest is completed the current step, unless Claimed, becomes Available.
void PromoteCurrentDailyStep(ChainRewardsState& chain, bool allQuestsCompleted);
// Each Unavailable weekly step (paired with its reward by list position) that the points reach
// becomes Available; a CurrentUnavailable one is left alone.
void PromoteReachedWeeklySteps(const std::vector<ChainReward>& rewards, ChainRewardsState& chain);

}  // namespace fd
