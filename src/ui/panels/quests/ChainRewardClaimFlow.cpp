/*
 * Moves the steps of a quest reward chain between statuses and carries out the claim of one step.
 * Claim first asks every award action whether it can run, and only when all agree does Grant mark
 * the step claimed, hand out the awards and tell the server. The answers may come at once or
 * later, so the running claim is kept in a shared record that the callbacks hold only weakly.
 */
#include "ui/panels/quests/ChainRewardClaimFlow.h"

#include <string>
#include <vector>

#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IQuestEndpoints.h"
#include "core/logging/Logging.h"
#include "player/IRewardService.h"
#include "quests/IPeriodQuestsData.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsData.h"
#include "vocabulary/WorthData.h"

namespace fd {

// Searches by the step's Index, not its position, and returns the first match. The pointer leads
// into the chain's own list, so use it before that list changes.
ChainRewardState* FindChainState(ChainRewardsState& chain, int index) {
    for (ChainRewardState& state : chain.ChainStates) {
        if (state.Index == index) {
            return &state;
        }
    }
    return nullptr;
}

void MarkCurrentDailyStep(ChainRewardsState& chain) {
    for (ChainRewardState& state : chain.ChainStates) {
        // Only an Unavailable step is renamed, so a current step that is already Available or
        // Claimed keeps its status. This and PromoteCurrentDailyStep can therefore run in either
        // order.
        if (state.Index == chain.CurrentIndex && state.Status == QuestChainRewardState::Unavailable) {
            state.Status = QuestChainRewardState::CurrentUnavailable;
            return;
        }
    }
}

void PromoteCurrentDailyStep(ChainRewardsState& chain, bool allQuestsCompleted) {
    if (!allQuestsCompleted) {
        return;
    }
    if (ChainRewardState* current = FindChainState(chain, chain.CurrentIndex);
        current != nullptr && current->Status != QuestChainRewardState::Claimed) {
        current->Status = QuestChainRewardState::Available;
    }
}

void PromoteReachedWeeklySteps(const std::vector<ChainReward>& rewards, ChainRewardsState& chain) {
    // Rewards and states are paired by position here, not by Index, and the shorter list sets the
    // end. With 50 points and steps requiring 20, 50 and 80, the first two become Available.
    for (std::size_t i = 0; i < rewards.size() && i < chain.ChainStates.size(); ++i) {
        ChainRewardState& state = chain.ChainStates[i];
        if (state.Status == QuestChainRewardState::Unavailable &&
            chain.CurrentPoints >= rewards[i].RequiredPoints) {
            state.Status = QuestChainRewardState::Available;
        }
    }
}

// Every answer is awaited together; the last one decides.
struct ChainRewardClaimFlow::PendingClaim {
    // The number of answers still to come. It is set to the full count before the first question
    // is asked.
    std::size_t left = 0;
    // Turns false at the first refusal and stays false.
    bool all = true;
    std::vector<std::shared_ptr<IAwardAction>> actions;
};

ChainRewardClaimFlow::ChainRewardClaimFlow() = default;
ChainRewardClaimFlow::~ChainRewardClaimFlow() = default;

// True means that the claim has started, not that the reward was granted. False means that another
// claim is running, or that the step is missing or not Available. The data object is held by
// reference until the last answer, so it has to outlive the claim.
bool ChainRewardClaimFlow::Claim(const Services& services, IPeriodQuestsData& data, const ChainReward& reward,
                                 int index, QuestChainRewardType kind, bool claimedBeforeFlight,
                                 std::function<void(int)> present) {
    const ChainRewardState* state = FindChainState(data.ChainRewardsState(), index);
    if (m_inProgress || state == nullptr || state->Status != QuestChainRewardState::Available) {
        return false;
    }
    m_inProgress = true;
    std::vector<WorthData> worths;
    for (const std::shared_ptr<WorthData>& worth : reward.Reward) {
        // Null entries are left out, and the others are copied.
        if (worth != nullptr) {
            worths.push_back(*worth);
        }
    }
    m_pending = std::make_shared<PendingClaim>();
    m_pending->actions = services.rewards->ConvertListRewardsDataToAwardActions(worths, nullptr);
    // An action may answer inside CanExecute, so the total has to stand beforehand. Counting up
    // while asking would let the first answer reach zero and decide too early.
    m_pending->left = m_pending->actions.size();
    // The flow's member is what keeps the record alive between answers. Once the flow is destroyed
    // the lock fails, and late answers end without touching it.
    const std::weak_ptr<PendingClaim> pending = m_pending;
    auto finish = [this, pending, services, &data, reward, index, kind, claimedBeforeFlight, present]() {
        const std::shared_ptr<PendingClaim> decided = pending.lock();
        if (decided == nullptr) {
            return;
        }
        // The claim is closed before granting, so a listener or the present callback may start the
        // next one. The local pointer keeps the actions alive for Grant.
        m_pending.reset();
        m_inProgress = false;
        // After a refusal nothing is granted and the step stays Available, so it can be claimed
        // again.
        if (decided->all) {
            Grant(services, data, reward, index, kind, claimedBeforeFlight, present, decided->actions);
        }
    };
    // With no actions no answer would ever arrive, so the claim is decided here and the step is
    // still granted.
    if (m_pending->actions.empty()) {
        finish();
        return true;
    }
    // A copy is walked because the last answer may come inside the loop and release the pending
    // record together with its list.
    const std::vector<std::shared_ptr<IAwardAction>> asked = m_pending->actions;
    for (const std::shared_ptr<IAwardAction>& action : asked) {
        action->CanExecute([pending, finish](bool ok) {
            const std::shared_ptr<PendingClaim> claim = pending.lock();
            if (claim == nullptr) {
                return;
            }
            // A refusal does not end the claim early. With the answers yes, no, yes, left goes 3,
            // 2, 1, 0, and only the third answer calls finish, with all false.
            claim->all = claim->all && ok;
            // The check for zero keeps an extra answer from wrapping the unsigned counter.
            if (claim->left > 0 && --claim->left == 0) {
                finish();
            }
        });
    }
    return true;
}

void ChainRewardClaimFlow::Grant(const Services& services, IPeriodQuestsData& data, const ChainReward& reward,
                                 int index, QuestChainRewardType kind, bool claimedBeforeFlight,
                                 const std::function<void(int)>& present,
                                 const std::vector<std::shared_ptr<IAwardAction>>& actions) {
    (void)reward;
    // The state is looked up again because time may have passed since Claim checked it. It is
    // marked before any callback runs, so a new claim of this step from one of them is refused.
    if (ChainRewardState* state = FindChainState(data.ChainRewardsState(), index);
        state != nullptr && state->Status == QuestChainRewardState::Available) {
        state->Status = QuestChainRewardState::Claimed;
    }
    // The claimed signal goes out once per grant: here, before the presentation, or at the very
    // end.
    if (claimedBeforeFlight) {
        services.claimed->Dispatch();
    }
    if (present) {
        present(index);
    }
    bool hasBuildings = false;
    for (const std::shared_ptr<IAwardAction>& action : actions) {
        hasBuildings = hasBuildings || action->AwardType() == AwardActionTypes::Buildings;
    }
    // Buildings need their place on the map, so the server is told only once the spawned objects
    // are known. Without buildings it is told at once, with empty lists.
    if (hasBuildings) {
        // The pointers are copied out because the callback may run after the services reference is
        // gone.
        IQuestEndpoints* server = services.server;
        IBuildingService* buildings = services.buildings;
        services.rewards->AddAwards(
            actions, AwardSourcePlace::ChainReward,
            [server, buildings, index, kind](const std::vector<std::shared_ptr<IMapObject>>& spawned) {
                std::vector<UsedReward> used;
                // Shared, because the server's answer needs it after this callback has returned.
                auto placed = std::make_shared<IBuildingService::SpawnedBuildings>();
                for (const std::shared_ptr<IMapObject>& object : spawned) {
                    if (object == nullptr) {
                        continue;
                    }
                    UsedReward record;
                    record.Id = object->ObjectTypeID().Value();
                    record.Level = object->Level();
                    record.X = object->MapPosition().intX();
                    record.Y = object->MapPosition().intY();
                    record.Claimed = RewardPartitionState::Claimed;
                    used.push_back(record);
                    // Every spawned object is reported to the server, but only those that are
                    // buildings are kept for syncing, keyed by their map position.
                    if (auto building = std::dynamic_pointer_cast<IMapBuilding>(object)) {
                        (*placed)[engine::Vector2Int(record.X, record.Y)] = building;
                    }
                }
                server->ClaimQuestChainReward(index, kind, used,
                                              [buildings, placed](const std::vector<MapObjectData>& answer) {
                                                  // An empty answer leaves the placed buildings as
                                                  // they are.
                                                  if (!answer.empty() && buildings != nullptr) {
                                                      buildings->SyncBuildings(*placed, answer);
                                                  }
                                              });
            });
    } else {
        services.rewards->AddAwards(actions, AwardSourcePlace::ChainReward, {});
        services.server->ClaimQuestChainReward(index, kind, {}, {});
    }
    if (!claimedBeforeFlight) {
        // This does not wait for the server's answer, nor for the spawn callback if that comes
        // later.
        services.claimed->Dispatch();
    }
}

}  // namespace fd
