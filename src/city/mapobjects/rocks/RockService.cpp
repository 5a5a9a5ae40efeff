/*
 * Stores mine partitions, draws rewards from a partition handed in, rewrites stored rewards after
 * building swaps and prices the skip of a partition timer. SetMineData fills m_mineDatas, which
 * GetData filters and ApplySwap edits in place, so holders of the same records see the edits. Both
 * draws filter through IsEligible and take their random numbers from Uniform and UniformInt.
 * Services are reached through Find, which may return null, so callers test its result or rely on
 * an earlier test. Inject has to run before PostInit, which subscribes to the signal that Inject
 * supplies; Dispose ends that subscription.
 */
#include "city/mapobjects/rocks/RockService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "city/mapobjects/MineRecords.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IRewardRandomSource.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// The resolution of the uniform number in [0, 1) a weighted pick takes.
constexpr int kUniformSteps = 1 << 30;

}  // namespace

RockService::RockService() = default;
RockService::~RockService() = default;

void RockService::Inject(ioc::Injector& in) {
    // The services are found when first needed, not when the service is made: the start-up
    // commands make it in contexts that cannot make the timers or hand over the popups yet.
    m_binder = &in.Binder();
    // The swap signal is optional: where it is not bound the pointer stays null and PostInit
    // subscribes to nothing.
    in.IfBound(jSignalSwappedBuildingData);
}

void RockService::PostInit() {
    if (jSignalSwappedBuildingData == nullptr) {
        return;
    }
    // The listener captures `this`, so the connection is kept in m_swapped and must be dropped
    // before the service goes away.
    m_swapped = jSignalSwappedBuildingData->AddListener(
        [this](const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps) {
            if (swaps == nullptr) {
                return;
            }
            for (const SwappedPlayerBuildingsData& swap : *swaps) {
                SwapWorthData(swap);
            }
        });
}

void RockService::Dispose() {
    // Assigning an empty connection releases the held one, after which swap signals no longer
    // reach this object.
    m_swapped = signals::ScopedConnection();
}

// --- The partitions ------------------------------------------------------------------------------

void RockService::SetMineData(PartitionList partitions) {
    m_mineDatas.clear();
    m_mineDatas.reserve(partitions.size());
    for (std::shared_ptr<MinePartitionData>& partition : partitions) {
        // Null partitions are dropped here because GetData and the swap loops dereference each
        // stored partition without a test. Null rewards inside a partition are kept, so loops over
        // rewards do test for them.
        if (partition == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Buildings, "[RockService] A mine partition is null: left out.");
            continue;
        }
        m_mineDatas.push_back(std::move(partition));
    }
    // The swaps the player has already done (answered for each rewarded type).
    if (m_mineDatas.empty() || Find(services.Buildings) == nullptr) {
        return;
    }
    // The distinct types are gathered before any swap is applied: ApplySwap changes BuildingId and
    // erases rewards, which would invalidate an iteration over the same vectors.
    std::vector<int> types;
    for (const auto& partition : m_mineDatas) {
        for (const auto& reward : partition->Rewards) {
            if (reward != nullptr &&
                std::find(types.begin(), types.end(), reward->BuildingId) == types.end()) {
                types.push_back(reward->BuildingId);
            }
        }
    }
    for (const int type : types) {
        const int rule = Find(services.Buildings)->GetSwapRuleByWorthId(type);
        // -1 means the type has no swap. Any other answer goes to ApplySwap as the target, where 0
        // removes the rewards and a positive value renames them.
        if (rule != -1) {
            ApplySwap(type, rule);
        }
    }
}

RockService::PartitionList RockService::GetData(const MapObjectId& id) const {
    return GetData(id.Id);
}

// Several partitions may share a building type, so all matches are returned; an unknown type gives
// an empty list.
RockService::PartitionList RockService::GetData(int buildingTypeId) const {
    PartitionList found;
    for (const auto& partition : m_mineDatas) {
        if (partition->BuildingId == buildingTypeId) {
            found.push_back(partition);
        }
    }
    return found;
}

// --- The draws -----------------------------------------------------------------------------------

double RockService::Uniform() {
    return Find(services.Random) != nullptr
               ? static_cast<double>(Find(services.Random)->Range(0, kUniformSteps)) / kUniformSteps
               : 0.0;
}

// Both ends are included. Range leaves out its upper end, hence the + 1: for 2 to 4 it is asked
// for Range(2, 5). An empty or reversed span returns `from` without using the random source, and
// so does a missing source.
int RockService::UniformInt(int from, int to) {
    if (to <= from) {
        return from;
    }
    return Find(services.Random) != nullptr ? Find(services.Random)->Range(from, to + 1) : from;
}

// A missing service narrows the choice instead of failing: with no discovery service an
// on-discovery reward is refused, and with no profile the level counts as 0. Both ends of the
// level window are included.
bool RockService::IsEligible(const MineRewardData& reward) const {
    if (reward.OnDiscovery &&
        (Find(services.Discoveries) == nullptr ||
         !Find(services.Discoveries)->IsDiscovered(Id_IMapObjectType(reward.BuildingId)))) {
        return false;
    }
    const int level = Find(services.Profile) != nullptr ? Find(services.Profile)->CurrentLevel() : 0;
    return reward.LevelRewardUnlockedFrom <= level && level <= reward.LevelRewardUnlockedTo;
}

RockService::RewardList RockService::GetWeightReward(const MinePartitionData& partition) {
    RewardList drawn;
    // The groups in the order their ids first occur in the rewards.
    std::vector<int> order;
    // This pass only fixes the order of the groups; the candidates come from RewardGroups. A group
    // whose id no entry of Rewards carries is therefore not drawn.
    for (const auto& reward : partition.Rewards) {
        if (reward != nullptr && std::find(order.begin(), order.end(), reward->GroupId) == order.end()) {
            order.push_back(reward->GroupId);
        }
    }
    for (const int groupId : order) {
        const auto group = partition.RewardGroups.find(groupId);
        if (group == partition.RewardGroups.end()) {
            continue;
        }
        std::vector<const MineRewardData*> candidates;
        // The sum is wider than int so that adding many large weights does not overflow.
        long long total = 0;
        for (const auto& reward : group->second) {
            if (reward != nullptr && reward->Weight >= 0 && IsEligible(*reward)) {
                candidates.push_back(reward.get());
                total += reward->Weight;
            }
        }
        // No eligible reward, or only ones of weight 0, leaves nothing to pick from in this group.
        if (total <= 0) {
            continue;
        }
        // The point falls in [0, total) and the first candidate whose running sum exceeds it wins.
        // With weights 2, 0 and 3 the total is 5; a uniform 0.4 gives the point 2.0, which is not
        // below 2 or 2 but is below 5, so the third wins. A weight of 0 does not move the sum and
        // so cannot win.
        const double point = Uniform() * static_cast<double>(total);
        long long sum = 0;
        const MineRewardData* picked = nullptr;
        for (const MineRewardData* candidate : candidates) {
            sum += candidate->Weight;
            if (point < static_cast<double>(sum)) {
                picked = candidate;
                break;
            }
        }
        if (picked == nullptr) {
            continue;
        }
        // The copy count is drawn after the pick, from the picked reward's own range; a result of
        // 0 or less adds nothing.
        const int copies = UniformInt(picked->MinRange, picked->MaxRange);
        for (int i = 0; i < copies; ++i) {
            drawn.push_back(MineRewardData::FromData(*picked));
        }
    }
    if (drawn.empty()) {
        FD_LOG(LoggingChannel::Buildings,
               "Partition data " + std::to_string(partition.ID) + " did not returned random reward");
    }
    return drawn;
}

// Involves no weights or groups: every eligible reward gets its own copy count. The copies are the
// same pointer repeated, so changing one drawn entry changes the partition's reward too, unlike
// the fresh records of GetWeightReward.
RockService::RewardList RockService::GetRangeRewards(const MinePartitionData& partition) {
    RewardList drawn;
    for (const auto& reward : partition.Rewards) {
        if (reward == nullptr || !IsEligible(*reward)) {
            continue;
        }
        const int copies = UniformInt(reward->MinRange, reward->MaxRange);
        for (int i = 0; i < copies; ++i) {
            drawn.push_back(reward);
        }
    }
    if (drawn.empty()) {
        FD_LOG(LoggingChannel::Buildings,
               "Partition data " + std::to_string(partition.ID) + " did not returned range reward");
    }
    return drawn;
}

// --- The skip ------------------------------------------------------------------------------------

std::shared_ptr<WorthData> RockService::SkipPrice(int mapId) const {
    const std::shared_ptr<ITimer> timer =
        Find(services.Timers) != nullptr
            ? Find(services.Timers)->GetActiveTimer(TimerType::PartitionMineTimer, mapId)
            : nullptr;
    // With no timer running there is nothing to skip, so this returns without logging; only a
    // missing price is logged below.
    if (timer == nullptr) {
        return nullptr;
    }
    std::shared_ptr<WorthData> price = Find(services.Skip) != nullptr
                                           ? Find(services.Skip)->GetWorthDataForTime(timer->TimeLeft())
                                           : nullptr;
    if (price == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[RockService] No skip price covers the " +
                                                    std::to_string(static_cast<int>(timer->TimeLeft())) +
                                                    " s left on the partition timer of " +
                                                    std::to_string(mapId) + ": no skip is offered.");
    }
    return price;
}

template <typename T>
T* RockService::Find(T* given) const {
    if (given != nullptr || m_binder == nullptr || !m_binder->HasBinding<T>()) {
        return given;
    }
    return m_binder->GetInstance<T>().get();
}

IPopupManager* RockService::Popups() const {
    return Find(services.Popups);
}

void RockService::ShowSkipTimerPopup(int mapId, std::function<void()> onSkipTimeCompleted) {
    IPopupManager* popups = Popups();
    // One skip popup at a time: a second request is dropped, along with its callback.
    if (popups == nullptr || popups->IsPopupActive<SkipTimerPopupSettings>()) {
        return;
    }
    // A price exists only if SkipPrice found both the timer service and an active timer, which is
    // why the timer lookup below uses the service without a null test.
    std::shared_ptr<WorthData> price = SkipPrice(mapId);
    if (price == nullptr) {
        return;
    }
    auto settings = std::make_shared<SkipTimerPopupSettings>();
    settings->Timer = Find(services.Timers)->GetActiveTimer(TimerType::PartitionMineTimer, mapId);
    settings->MapId = mapId;
    settings->Price = std::move(price);
    settings->Type = TimerType::PartitionMineTimer;
    popups->ShowWithChoice(std::move(settings), std::move(onSkipTimeCompleted), nullptr);
}

// --- Swaps ---------------------------------------------------------------------------------------

void RockService::SwapWorthData(const SwappedPlayerBuildingsData& swap) {
    if (Find(services.Buildings) == nullptr) {
        return;
    }
    // Collected up front because ApplySwap edits the very reward lists walked here.
    std::vector<int> types;
    for (const auto& partition : m_mineDatas) {
        for (const auto& reward : partition->Rewards) {
            if (reward != nullptr &&
                std::find(types.begin(), types.end(), reward->BuildingId) == types.end()) {
                types.push_back(reward->BuildingId);
            }
        }
    }
    for (const int type : types) {
        const int rule = Find(services.Buildings)->GetSwapRuleByWorthId(type);
        if (rule == -1) {
            continue;
        }
        ApplySwap(type, rule == 0 ? 0 : swap.TargetBuildingId);
    }
}

void RockService::ApplySwap(int buildingId, int target) {
    // The level cap applies only to a real target type. 0 means no cap is known, and levels then
    // stay as they are.
    const int lastLevel = target > 0 && Find(services.Catalogue) != nullptr
                              ? Find(services.Catalogue)->GetLastLevelByBuildingId(target)
                              : 0;
    for (const auto& partition : m_mineDatas) {
        auto& rewards = partition->Rewards;
        for (const auto& reward : rewards) {
            if (reward == nullptr || reward->BuildingId != buildingId || target == 0) {
                continue;
            }
            reward->BuildingId = target;
            // Keeps the level within what the target type has: a level 7 reward moved to a type
            // whose last level is 5 becomes level 5.
            if (lastLevel > 0 && reward->Level > lastLevel) {
                reward->Level = lastLevel;
            }
        }
        // Removal waits until the loop above is done, since erasing inside it would invalidate its
        // iterators. Null entries are left in place.
        if (target == 0) {
            rewards.erase(std::remove_if(rewards.begin(), rewards.end(),
                                         [buildingId](const auto& reward) {
                                             return reward != nullptr && reward->BuildingId == buildingId;
                                         }),
                          rewards.end());
        }
    }
}

}  // namespace fd
