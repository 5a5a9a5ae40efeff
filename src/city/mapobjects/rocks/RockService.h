#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class IBuildingService;
class IDiscoveryService;
class IMapObjectsData;
class IPlayerProfile;
class IPopupManager;
class IRewardRandomSource;
class ISkipTimerHelper;
class ITimerService;
struct MapObjectId;
class MinePartitionData;
class MineRewardData;
class SignalSwappedBuildingData;
class WorthData;
struct SwappedPlayerBuildingsData;

// The mine partitions of every rock, as the server sent them. Each rock asks for the partitions of
// its building type and shares the very records (a swap made here is seen by the rocks at once);
// the service draws a partition's rewards by its scenario, keeps the rewards in step with the
// player's building swaps and offers the skip of a running partition timer. Main thread only.
class RockService final : public IGameService {
public:
    using PartitionList = std::vector<std::shared_ptr<MinePartitionData>>;
    using RewardList = std::vector<std::shared_ptr<MineRewardData>>;

    RockService();
    ~RockService() override;

    void Inject(ioc::Injector& in);

    void Init() override {}
    // Listens to the player's building swaps.
    void PostInit() override;
    void Dispose() override;

    // Keeps the partitions (in the server's order) and applies the swaps already done.
    void SetMineData(PartitionList partitions);
    const PartitionList& MineDatas() const { return m_mineDatas; }
    // The partitions of the building type of `id` (level and art play no part), in the server's
    // order; the records are shared.
    PartitionList GetData(const MapObjectId& id) const;
    PartitionList GetData(int buildingTypeId) const;

    // One pick per reward group (in the order the groups first occur in the partition's rewards)
    // among its eligible rewards of weight 0 or more, by weight; the picked reward's copies (fresh
    // records, MinRange to MaxRange of them). Logs an empty draw.
    RewardList GetWeightReward(const MinePartitionData& partition);
    // Each eligible reward MinRange to MaxRange times, as the very record. Logs an empty draw.
    RewardList GetRangeRewards(const MinePartitionData& partition);
    // Whether the player may draw the reward now: its level window holds the player's level and,
    // when it is on discovery, its building type is discovered.
    bool IsEligible(const MineRewardData& reward) const;

    // The skip price of the partition timer of `mapId`: none, logged, when the timer is missing or
    // no skip configuration covers its time left.
    std::shared_ptr<WorthData> SkipPrice(int mapId) const;
    // Offers the skip of the partition timer of `mapId`; `onSkipTimeCompleted` runs when the player
    // accepts. Nothing while a skip popup is shown, or when no skip price covers the time left.
    void ShowSkipTimerPopup(int mapId, std::function<void()> onSkipTimeCompleted);

    // Applies a swap to the rewards of every partition (a withdrawn building leaves them, a
    // replaced one names the target, its level capped at the target's last one).
    void SwapWorthData(const SwappedPlayerBuildingsData& swap);

    // The services the service uses: a test may set them; any left null is found in the context
    // when first needed.
    struct Services {
        IRewardRandomSource* Random = nullptr;  // the draws' random source
        ITimerService* Timers = nullptr;
        ISkipTimerHelper* Skip = nullptr;
        IMapObjectsData* Catalogue = nullptr;
        IDiscoveryService* Discoveries = nullptr;
        IPlayerProfile* Profile = nullptr;
        IBuildingService* Buildings = nullptr;
        IPopupManager* Popups = nullptr;
    };
    Services services;
    SignalSwappedBuildingData* jSignalSwappedBuildingData = nullptr;  // when bound

private:
    // Applies `rule` (-1 none, 0 withdrawn, else the target type) to the rewards of every
    // partition naming `buildingId`.
    void ApplySwap(int buildingId, int target);
    template <typename T>
    T* Find(T* given) const;
    IPopupManager* Popups() const;
    double Uniform();
    int UniformInt(int from, int to);

    ioc::InjectionBinder* m_binder = nullptr;
    PartitionList m_mineDatas;
    signals::ScopedConnection m_swapped;
};

}  // namespace fd
