#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "contracts/city/mapobjects/IRewardAttention.h"
#include "platform/engine/Vector2Int.h"
#include "ui/hud/worldbuttons/RewardWorldButtonProvider.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace tween {
class Tweener;
}

class IBuildingService;
class IContinuousLocationRetriever;
class IGameManager;
class IMapObject;
class IMapObjectPlacementService;
class IMapObjectsData;
class IRewardService;
class MapObjectView;

// The logic behind a reward button: whether the rewards of the map object under it can be received
// now, and the claim that grants them. Common rewards are executed as awards (source ClaimBuilding)
// and flown to the HUD; each Building reward becomes a new building on a free cell near the source
// (the source's own cell when it offers it), constructed at once and flown in from the button over
// 0.7 s, tappable again 700 ms later. A claim waits for the model's OnBeforeRewardsSpawned at most
// 2000 ms.
//
// The asynchronous members take what they need when called, so a claim goes on to its end when the
// button is hidden meanwhile (the source leaving the map is hidden under its own claim); their
// callbacks run on the main thread, exactly once. Bad rewards (an amount above 1, a building the
// catalogue lacks) are logged and left out of the claim alone. Main thread only.
class RewardWorldButtonPresenter {
public:
    static constexpr float kFlyAnimationTime = 0.7f;
    static constexpr int kFlyLandingMs = 700;
    static constexpr float kBeforeSpawnWaitSeconds = 2.0f;

    void Inject(ioc::Injector& in);
    IMapObjectPlacementService* jMapObjectPlacementService = nullptr;      // not owned
    IContinuousLocationRetriever* jContinuousLocationRetriever = nullptr;  // not owned
    IBuildingService* jBuildingService = nullptr;                          // not owned
    IGameManager* jGameManager = nullptr;                                  // not owned
    IMapObjectsData* jMapObjectsData = nullptr;                            // not owned
    IRewardService* jRewardService = nullptr;                              // not owned

    tween::Tweener* jTweener = nullptr;  // not owned

    void Initialize(IRewardWorldButtonView& view, const RewardWorldButtonProvider& provider);
    void Dispose();

    // Set for debris whose own rewards hold a product: the claim is refused while the warehouse is
    // full.
    bool CheckWarehouseCapacityBeforeCollect() const { return m_checkWarehouse; }
    const std::shared_ptr<IRewardAttention>& RewardAttention() const { return m_rewardAttention; }

    void CanReceiveRewards(std::function<void(bool)> done);
    void SpawnRewards(std::function<void(ReceivedData)> done);

    // What a claim or a check works on, read when it starts.
    struct Source {
        std::shared_ptr<IRewardAttention> Attention;
        std::shared_ptr<IMapObject> Model;
        engine::Vector2Int Cell;
        engine::Vector2Int Size;
        BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;
        bool TargetExists = false;
    };

private:
    Source ReadSource() const;
    void CollectConstructionPositions(const Source& source, bool lockPositions, const RewardList& buildings,
                                      std::function<void(std::vector<SpawnData>)> done);
    void ReceiveCommonRewards(const RewardList& rewards);
    void SpawnBuildings(const Source& source, std::vector<SpawnData> placed,
                        std::function<void(ReceivedData)> done);
    void EnableFlyingEffect(const std::vector<SpawnedBuildingData>& spawned, Vector3F start, bool startSet);

    IRewardWorldButtonView* m_view = nullptr;  // not owned: the view owns this presenter
    RewardWorldButtonProvider m_provider;
    std::shared_ptr<IRewardAttention> m_rewardAttention;
    bool m_checkWarehouse = false;
    // Watched by the pending steps of a claim: once the presenter goes, they do nothing.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
