#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "citylife/IBubbleService.h"
#include "citylife/bubbles/BubbleData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
class Transform;
}  // namespace engine
namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc
namespace tween {
class Tweener;
}

class BubblePushSignal;
class BubbleView;
class FinishApplicationInitSignal;
class IBuildSettings;
class IBuildingService;
class ICameraView;
class ICityLifeEndpoints;
class ICityMap;
class IConstructionController;
class IGameManager;
class IMapBuilding;
class IMapObjectPlacementService;
class IMapObjectsData;
class IPopupManagerExtensions;
class MapBuildingDroppedSignal;
class SignalBubbleViewAdded;
class SignalInitBubbleSpawner;
class SignalOnConstructControllerChangeState;
class SignalOnSetVisibleBubble;
class SignalRefreshBubbleData;
class SignalStartSpawnBubble;

// The gift bubbles of the player (the server's "droplets"): loads them once the start-up has
// finished, adds the bubbles other features hand out, refreshes and removes them, hides them while
// the player builds, and turns their gifts into buildings on the map. A single claim (a tap on a
// bubble of one building type, or a purchase) places the first gift near what the camera looks at
// and flies it out of the bubble, granting its placing reward when it lands 0.7 s later; a whole
// claim (a bubble added invisible) places every gift at once, one bubble after another. Each placed
// building is reported as a used gift, whose answer gives its map id. Main thread only.
class BubbleService final : public IBubbleService, public IGameService {
public:
    static constexpr float kRandomPositionRange = 4.0f;
    static constexpr float kFlyAnimationTime = 0.7f;
    // A bubble for sale costs this much soft currency from the local wallet: no endpoint carries a
    // price of its own that the client could trust.
    static constexpr int kBubbleSoftPrice = 100;

    BubbleService();
    ~BubbleService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    Vector3F GetNextRandomBubblePosition(bool cameraPivot) override;
    // Where the `index`-th bubble of the player's list stands (0 the first, in the server's order):
    // on a spiral around the origin, each a turn of the golden angle from the one before and a
    // little farther out, never more than kRandomPositionRange off in x or z. Spread so, the
    // player's bubbles neither cover each other nor stand apart by chance off the screen.
    Vector3F SpreadBubblePosition(int index) const;
    void CreateOrUpdateBubble(const std::vector<BubbleBuildingData>& buildings, Vector3F position,
                              bool visible, std::function<void()> callback) override;
    // The same with an optional position; `onSuccess` gets the answered bubble before it is added.
    void CreateOrUpdateBubble(const std::vector<BubbleBuildingData>& gifts, std::optional<Vector3F> position,
                              bool visible, std::function<void(const BubbleData&)> onSuccess);
    // Spawns the bubble's view (refreshes it when the id is live already); a bubble without gifts is
    // left out (warned).
    void AddBubble(BubbleData data, std::optional<Vector3F> position, bool visible);
    void UpdateBubble(const BubbleData& data);
    // Takes the bubble off the list, lets it explode and hands it back to its pool.
    void DisableBubble(BubbleView& view) override;
    // A bubble whose time ran out goes back to its pool through here, off the list.
    void ExpireBubble(BubbleView& view) override;
    void ClaimRewardByCount(BubbleView& view, bool showPopup) override;
    void ClaimAllRewards(BubbleView& view, bool showPopup);
    void SetVisibleBubbles(bool value);
    BubbleView* GetBubbleView(int bubbleId) const override;
    // Finds a live bubble holding a gift of the building type `buildingId` and hands it to `found`
    // (null when none does), in this frame: the bubbles are few, their gifts fewer, so the search
    // needs no worker.
    void ExistsBubbleWithItemAsync(int buildingId, const std::function<void(BubbleView*)>& found) const;

    // Where new bubbles gather without a camera pivot, and the height of every new bubble: the
    // spawner's world position (the world origin until the spawner tells it).
    void SetOrigin(const engine::Vector3& origin) { m_origin = origin; }
    bool VisibleBubbles() const { return m_visibleBubbles; }
    bool IsClaimingReward() const { return m_isClaimingRerward; }
    bool IsGeneratingReward() const { return m_generatingReward; }
    const std::vector<BubbleData>& Catalogue() const { return m_bubbleDatas; }
    std::size_t LiveCount() const { return m_liveBubbleViews.size(); }

    ICityLifeEndpoints* jCityLifeEndpoints = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    FinishApplicationInitSignal* jFinishApplicationInitSignal = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    MapBuildingDroppedSignal* jMapBuildingDroppedSignal = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IMapObjectPlacementService* jPlacementService = nullptr;
    IGameManager* jGameManager = nullptr;
    IPopupManagerExtensions* jPopupManagerExtensions = nullptr;
    IBuildingService* jBuildingService = nullptr;
    IConstructionController* jConstructionController = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    tween::Tweener* jTweener = nullptr;
    SignalInitBubbleSpawner* jSignalInitBubbleSpawner = nullptr;
    SignalStartSpawnBubble* jSignalStartSpawnBubble = nullptr;
    SignalRefreshBubbleData* jSignalRefreshBubbleData = nullptr;
    BubblePushSignal* jBubblePushSignal = nullptr;
    SignalOnSetVisibleBubble* jSignalOnSetVisibleBubble = nullptr;
    SignalBubbleViewAdded* jSignalBubbleViewAdded = nullptr;

private:
    void InitBubbleService();
    void OnConstructControllerChangeState(bool editing);
    void StopClaimingReward();
    // The single claim; false when nothing was placed.
    bool GenerateRewards(BubbleView& view, bool showPopup);
    void TryGenerateAllRewards(BubbleView& view, bool showPopup);
    void EnableFlyingEffect(const std::vector<std::shared_ptr<IMapBuilding>>& buildings,
                            const engine::Vector3& target);
    void OnCompleteConstruction(int bubbleId, engine::Vector2Int cell, BusinessSectorsTypes sector,
                                const std::shared_ptr<IMapBuilding>& building, bool landsLater);
    void ShowNoEmptyCellsPopup(BubbleView& view);
    // The building of a gift, ready to place (a copy of the catalogue's), or null.
    std::shared_ptr<IMapBuilding> Template(const BubbleBuildingData& gift) const;
    std::optional<engine::Vector2Int> FindPosition(ICityMap& map, engine::Vector2Int size);

    // The main camera's transform, looked up when needed: the camera is bound with the scene, and
    // UI mediators may ask for the service before that. Null without a camera.
    const engine::Transform* CameraTransform() const;

    ioc::InjectionBinder* m_binder = nullptr;
    std::map<int, engine::ObjectRef<BubbleView>> m_liveBubbleViews;
    bool m_visibleBubbles = true;
    engine::Vector3 m_origin;
    int m_spreadBubbles = 0;
    std::vector<BubbleData> m_bubbleDatas;
    bool m_isClaimingRerward = false;
    std::deque<engine::ObjectRef<BubbleView>> m_bubblesWaitingQueue;
    bool m_generatingReward = false;
    bool m_started = false;
    signals::ScopedConnection m_finishInit;
    signals::ScopedConnection m_editing;
    signals::ScopedConnection m_waitInitialized;
    std::vector<std::shared_ptr<rx::SerialDisposable>> m_landings;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
