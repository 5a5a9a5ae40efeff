#include "city/mapobjects/consumers/CastleBuilding.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

ClaimableRewardsPolicy CastlePolicy(RewardList (*restore)(IMapObject& owner, const UsedReward& used)) {
    ClaimableRewardsPolicy policy;
    policy.RestoreKeepsClaimedRecords = false;
    policy.SwapLowersLevel = true;
    // A spawned building is matched by its key only.
    policy.RepairKeys = false;
    policy.RecordNonBuildingRewards = true;
    policy.RestoreNonBuilding = restore;
    return policy;
}

}  // namespace

CastleBuilding::CastleBuilding()
    : RepairableBuilding(true),
      m_rewards(*this, CastlePolicy([](IMapObject& owner, const UsedReward& used) {
          return dynamic_cast<CastleBuilding&>(owner).RestoreFromPool(used);
      }),
                [this] {
                    return ClaimableRewards::Services{Service<IBuildingService>(), Service<IMapObjectsData>(),
                                                      Service<IBuildingEndpoints>()};
                }) {}

CastleBuilding::~CastleBuilding() = default;

// --- The model -------------------------------------------------------------------------------------

void CastleBuilding::TakeDiscoverable(const IMapObject* from, const char* what) {
    if (const auto* castle = engine::CachedDynamicCast<const ICastleBuilding>(from)) {
        Discoverable(castle->Discoverable());
    } else if (from != nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, std::string("The castle ") + GetMapIDString() + " got a " + what +
                                                " that is no castle.");
    }
}

void CastleBuilding::OnInitOnMap(IMapObject& prototype) {
    RepairableBuilding::OnInitOnMap(prototype);
    TakeDiscoverable(&prototype, "prototype");
}

void CastleBuilding::InitFromPrototype(IMapObject* prototype) {
    RepairableBuilding::InitFromPrototype(prototype);
    TakeDiscoverable(prototype, "prototype");
}

void CastleBuilding::CopyMembersTo(IMapObject& target) const {
    RepairableBuilding::CopyMembersTo(target);
    if (auto* castle = engine::CachedDynamicCast<CastleBuilding>(&target)) {
        castle->IsRepaired(IsRepaired());
    }
}

void CastleBuilding::SyncServerModel(IMapBuilding* model) {
    if (model == nullptr) {
        return;
    }
    if (dynamic_cast<const ICastleBuilding*>(model) == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Got a wrong model while synchronizing");
        return;
    }
    RepairableBuilding::SyncServerModel(model);
    Discoverable(model->Discoverable());
}

void CastleBuilding::OnPop() {
    m_startLevel = Level();
    RepairableBuilding::OnPop();
}

void CastleBuilding::FreeObject() {
    Level(m_startLevel);
    RepairableBuilding::FreeObject();
}

std::shared_ptr<IMapObject> CastleBuilding::Clone() {
    return CloneAs<ICastleBuilding>();
}

// --- Timed rewards ---------------------------------------------------------------------------------

bool CastleBuilding::HasTimedReward() {
    if (m_timerConfigChecked || Level() == 0) {
        return m_hasTimedRewards;
    }
    const auto* timers = Service<ITimerService>();
    m_hasTimedRewards =
        timers != nullptr &&
        timers->GetTimersData(TimerType::BuildingRewardTimer, ObjectTypeID().Value(), Level()) != nullptr;
    m_timerConfigChecked = true;
    return m_hasTimedRewards;
}

void CastleBuilding::InitTimerForReward() {
    if (!HasTimedReward()) {
        return;
    }
    if (m_timer == nullptr) {
        auto* timers = Service<ITimerService>();
        m_timer = timers != nullptr ? timers->GetActiveTimer(TimerType::BuildingRewardTimer, MapID().Value())
                                    : nullptr;
        if (m_timer == nullptr) {
            m_rewards.HasUnclaimedRewards(true);
            EnableRewardAttention();
            if (m_timer == nullptr) {
                return;
            }
        }
    }
    m_timerIsReady.Dispatch();
    m_timerFinished = m_timer->OnFinishedAction().AddOnce([this] { OnRewardTimerFinished(); });
}

void CastleBuilding::OnRewardTimerFinished() {
    m_rewards.HasUnclaimedRewards(true);
    m_timerFinished.Disconnect();
    EnableRewardAttention();
}

void CastleBuilding::EnableRewardAttention() {
    const std::shared_ptr<std::vector<UsedReward>> used = UsedRewards();
    bool anyOpen = false;
    for (const UsedReward& record : used != nullptr ? *used : std::vector<UsedReward>{}) {
        anyOpen = anyOpen || record.Claimed == RewardPartitionState::NotClaimed;
    }
    if (anyOpen) {
        SetUsedRewards();
    } else {
        SetNewRewards();
    }
    m_rewards.HasUnclaimedRewards(true);
    const auto* loading = Service<IGameLoadingModel>();
    if (loading != nullptr && loading->LoadingState().Value() != GameLoadingState::GameReady) {
        if (auto* ready = Service<PostLoadingActionsCompleteSignal>()) {
            m_afterLoad = ready->AddOnce([this] { m_rewards.OnRewardsChanged().Dispatch(); });
            return;
        }
    }
    m_rewards.OnRewardsChanged().Dispatch();
}

void CastleBuilding::SetNewRewards() {
    auto* pools = Service<IRandomRewardService>();
    const std::optional<RewardPoolPick> pick =
        pools != nullptr ? pools->GetRandomizerReward(ObjectTypeID().Value(), Level()) : std::nullopt;
    if (!pick.has_value()) {
        const auto* profile = Service<IPlayerProfile>();
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Unable to find timed reward. Object type : " + std::to_string(ObjectTypeID().Value()) +
                         ", level :" + std::to_string(Level()) + ". Player level : " +
                         std::to_string(profile != nullptr ? profile->CurrentLevel() : 0));
        return;
    }
    m_rewardId = pick->EntryId;
    // A new set starts a new record list; the bookkeeping hands it to UsedRewards at the claim.
    UsedRewards(nullptr);
    m_rewards.ClearRewards();
    for (const std::shared_ptr<WorthData>& reward :
         pick->Rewards != nullptr ? *pick->Rewards : RewardList{}) {
        if (reward == nullptr) {
            continue;
        }
        if (reward->Type == WorthType::Building) {
            for (ClaimableRewards::AtomicItem& item :
                 ClaimableRewards::SplitIntoAtomicItems(*reward, m_rewardId)) {
                m_rewards.AddToRewardsAndAttachUsed(std::move(item.first), item.second);
            }
            continue;
        }
        UsedReward record;
        record.RewardId = m_rewardId;
        record.Claimed = RewardPartitionState::NotClaimed;
        m_rewards.AddToRewardsAndAttachUsed(reward->Clone(), record);
    }
}

void CastleBuilding::SetUsedRewards() {
    m_rewards.ClearRewards();
    const std::shared_ptr<std::vector<UsedReward>> used = UsedRewards();
    m_rewardId = used != nullptr && !used->empty() ? used->front().RewardId : 0;
    m_rewards.CreateRewardsFromServerUsedRewards();
    // A restored building is one unit, as a drawn one is.
    for (const std::shared_ptr<WorthData>& reward : m_rewards.Rewards()) {
        if (reward->Type == WorthType::Building) {
            reward->Amount = 1;
        }
    }
}

RewardList CastleBuilding::RestoreFromPool(const UsedReward& used) {
    RewardList rewards;
    auto* pools = Service<IRandomRewardService>();
    const std::optional<RewardFromPoolData> entries =
        pools != nullptr ? pools->GetRandomRewards(ObjectTypeID().Value(), Level()) : std::nullopt;
    for (const RewardPoolPick& pick : entries ? entries->Rewards : std::vector<RewardPoolPick>{}) {
        if (pick.EntryId != used.RewardId || pick.Rewards == nullptr) {
            continue;
        }
        for (const std::shared_ptr<WorthData>& reward : *pick.Rewards) {
            if (reward != nullptr && reward->Type != WorthType::Building) {
                rewards.push_back(reward->Clone());
            }
        }
        return rewards;
    }
    FD_LOG_WARNING(LoggingChannel::Debug, "No pool entry " + std::to_string(used.RewardId) + " of castle " +
                                              GetMapIDString() + " to restore its rewards from: dropped.");
    return rewards;
}

// --- Claims ----------------------------------------------------------------------------------------

void CastleBuilding::OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) {
    const ReceivedData none;
    const ReceivedData& claim = received != nullptr ? *received : none;
    m_rewards.SendClaimRewardRequest(claim);
    m_rewards.RemoveReceived(claim.ReceivedRewards);
    if (m_rewards.Empty()) {
        m_rewards.ClearRewards();
        m_rewards.HasUnclaimedRewards(false);
        if (auto* timers = Service<ITimerService>()) {
            timers->RemoveTimer(TimerType::BuildingRewardTimer, MapID().Value(), false);
            m_timer = timers->GetTimer(TimerType::BuildingRewardTimer, ObjectTypeID().Value(),
                                       MapID().Value(), Level());
        } else {
            m_timer = nullptr;
        }
    }
    m_rewards.OnRewardsChanged().Dispatch();
    InitTimerForReward();
    if (done) {
        done();
    }
}

void CastleBuilding::OnRewardClickProcessed() {
    if (m_rewards.HasUnclaimedRewards()) {
        auto* canvas = Service<IWorldSpaceCanvas>();
        auto* game = Service<IGameManager>();
        const MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
        if (canvas != nullptr && view != nullptr) {
            const engine::Vector3 position = view->WorldPosition();
            canvas->ShowHint(Vector3F(position.x, position.y, position.z), "UICommon/CLAIM_BEFORE_TAP",
                             TypeHintText::Default);
        }
    }
    m_rewardIconClicked.Dispatch();
}

bool CastleBuilding::AutoCollectRewards() {
    if (HasUnclaimedRewards()) {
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

}  // namespace fd
