#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "contracts/player/IRandomRewardService.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class ICityLifeEndpoints;
class IBuildingService;
class IDiscoveryService;
class IMapObjectsData;
class IPlayerProfile;
class IRewardData;
class IRewardRandomSource;
struct SelectGroupData;

// The random reward pools of buildings. Empty until UpdateData's answer arrives; each answer
// replaces every pool. Entries the pools cannot use are logged as errors and left out when an
// answer is taken: a pool entry with a negative weight or an unknown kind, a group entry with a
// negative weight, with "min_range" above "max_range" or with "max_range" above 1000.
//
// The weighted draw sorts the candidates by ascending weight (ties in stored order), draws r
// uniformly in [w1, W) (w1 the smallest weight, W the weight sum; r is w1 when W is w1) and chooses
// the first candidate whose running sum is at least r. Out of the W - w1 values of r the lightest
// candidate wins one, a middle one its weight, the heaviest its weight less one: two candidates of
// weight 1 always give the first, weights 5 and 1 give the light one a fifth of the time. Swap
// rules rewrite only building rewards. Main thread only.
class RandomRewardService final : public IRandomRewardService, public IGameService {
public:
    RandomRewardService();
    ~RandomRewardService() override;

    void Inject(ioc::Injector& in);

    void Init() override {}
    void PostInit() override {}
    // Drops the discovery waits that have not called back.
    void Dispose() override;

    std::optional<BuildingRewardEntries> GetAllRewardsByBuilding(int id, int level) override;
    std::optional<RewardPoolPick> GetRandomizerReward(int id, int level) override;
    std::optional<RewardFromPoolData> GetRandomRewards(int id, int level) override;
    void UpdateData(std::function<void()> callback) override;
    void AddOnceOnInitialized(std::function<void()> callback) override;

    // Takes the pools of a server answer in place of the stored ones (what UpdateData does with
    // its answer), leaving out the entries the pools cannot use.
    void SetData(std::vector<std::shared_ptr<SelectRewardData>> entries);
    const std::vector<std::shared_ptr<SelectRewardData>>& Entries() const { return m_selectRewardDatas; }

    ICityLifeEndpoints* jServerCommunicator = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IBuildingService* jBuildingService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IRewardRandomSource* jRandom = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    IDiscoveryService* jDiscoveryService = nullptr;

private:
    int PlayerLevel() const;
    std::vector<std::shared_ptr<SelectRewardData>> MatchBuilding(int id, int level) const;
    std::vector<std::shared_ptr<SelectGroupData>> GroupsForPlayer(
        const std::vector<std::shared_ptr<SelectRewardData>>& matched, int playerLevel) const;
    std::vector<std::shared_ptr<SelectGroupData>> OnePerGroup(
        const std::vector<std::shared_ptr<SelectGroupData>>& groups) const;
    bool IsDiscovered(int buildingId) const;
    bool DiscoveriesKnown() const;
    IRewardData* SelectRandomly(std::vector<IRewardData*> candidates, int weightSum) const;
    void ApplySwapRules(const std::vector<PoolRewardList>& lists) const;
    void CheckDiscoveries();

    std::vector<std::shared_ptr<SelectRewardData>> m_selectRewardDatas;
    std::map<std::pair<int, int>, std::vector<std::shared_ptr<SelectRewardData>>>
        m_byBuilding;  // type, level
    // The callbacks waiting for the discoveries, checked once per frame by m_discoveryWait.
    std::vector<std::function<void()>> m_waitingForDiscoveries;
    signals::ScopedConnection m_discoveryWait;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
