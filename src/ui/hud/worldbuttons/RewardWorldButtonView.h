#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "contracts/city/mapobjects/IRewardAttention.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "ui/hud/worldbuttons/RewardWorldButtonPresenter.h"
#include "ui/hud/worldbuttons/RewardWorldButtonProvider.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"

namespace fd {

class AddRewardItemSignal;
class IContinuousLocationRetriever;
class IGameCamera;
class IIconProvider;
class IPlayerResources;
class IWorldSpaceCanvas;
class ShowInfoPopupSignal;
class SignalClaimReward;
class SignalOnClaimReward;
class SignalSwapBuilding;

// The reward button over a map object with rewards to collect, shown by the object's reward
// attention component with a RewardWorldButtonProvider. It shows the first reward's icon under
// "ProductRoot" on the "AvailableBackground" or "UnavailableBackground" look, keeps that answer up
// to date when the rewards or the map's free cells change, and claims through its presenter when
// the model asks (ClickOnRewardButton), when SignalClaimReward names the model, or at once when the
// model's auto-claim behaviour says so. Debris with a product refuses while the warehouse is full:
// the info popup, the attention switched off and the button back in its pool.
//
// Every show starts afresh: the disable count, the recalculations in flight and the claim flag
// belong to one show, so a claim or a recalculation ending after the button was hidden (or reused)
// changes nothing of it. The platforms' reward button is the same view shown from
// MapObjectWorldButtonData (IMapObjectWorldButton). Main thread only.
class RewardWorldButtonView final
    : public engine::CloneableComponent<RewardWorldButtonView, MapObjectWorldButtonView>,
      public IRewardWorldButtonView {
public:
    static constexpr const char* kTemplateName = "RewardWorldButtonView";
    static constexpr const char* kPlatformTemplateName = "PlatformRewardWorldButtonView";
    static constexpr std::string_view kAvailableBackground = "AvailableBackground";
    static constexpr std::string_view kUnavailableBackground = "UnavailableBackground";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr const char* kWarehouseFullTitle = "Localization/FULLWHPOPUP_LABEL_FULL_WAREHOUSE";
    static constexpr const char* kWarehouseFullMessage = "Localization/BUILDING_HINT_WAREHOUSE_FULL";
    // The templates' offset over the object: the button stands clear of the object's middle.
    static constexpr engine::Vector3 kLift{0.0f, 1.5f, 0.0f};

    RewardWorldButtonView() = default;
    RewardWorldButtonView(const RewardWorldButtonView& other) : CloneableComponent(other) {}
    ~RewardWorldButtonView() override;

    void Inject(ioc::Injector& in) override;
    SignalOnClaimReward* jSignalOnClaimRewardDispatcher = nullptr;  // not owned
    SignalClaimReward* jSignalClaimReward = nullptr;                // not owned
    ShowInfoPopupSignal* jShowInfoPopupSignal = nullptr;            // not owned
    IPlayerResources* jPlayerResources = nullptr;                   // not owned
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;                 // not owned
    SignalSwapBuilding* jSignalSwapBuilding = nullptr;              // not owned
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;            // not owned
    IIconProvider* jIconProvider = nullptr;                         // not owned

    void Show(const RewardWorldButtonProvider& provider);
    // The platforms' reward button: its press runs the data's action, nothing is claimed here.
    void Show(const MapObjectWorldButtonData& data) override;
    // Hides either show; a claim running goes on to its end without the button.
    void Hide() override;
    void Retain() override;

    // A claim of the shown model's rewards (what the three claim sources call).
    void Claim();

    // IRewardWorldButtonView.
    void SpawnBuildingFX(int sectorId, engine::Vector2Int cell, std::function<void()> done) override;
    const engine::GameObject* SpawnAwardFX(const IAwardAction& award) override;
    void SpawnNextRewardIcon() override;
    Vector3F FlightStart() const override { return WorldPoint(); }
    bool IsActiveForFlight() const override;

    signals::Signal<>& OnButtonRecalculated() { return m_onButtonRecalculated; }
    signals::Signal<>& OnRewardClickProcessed() { return m_onRewardClickProcessed; }
    signals::Signal<const ReceivedData&>& OnRewardsClaimed() { return m_onRewardsClaimed; }

    bool CanReceiveRewardsNow() const { return m_canReceiveRewards; }
    bool IsProcessing() const { return m_processing; }
    bool IsAvailableLook() const { return m_availableLook; }
    int ButtonCounter() const { return m_buttonCounter; }
    int RecalculateCounter() const { return m_recalculateCounter; }
    const engine::GameObject* SpawnedProduct() const { return m_spawnedProduct.Get(); }
    const RewardWorldButtonPresenter& Presenter() const { return m_presenter; }
    const std::shared_ptr<IRewardAttention>& RewardAttention() const { return m_rewardAttention; }

protected:
    const char* ShownName() const override { return "RewardButton"; }

private:
    void StopListening();
    void ResetShowState();
    void Initialization(std::uint64_t show);
    void AfterFirstRecalculation(std::uint64_t show);
    IContinuousLocationRetriever* jContinuousLocationRetriever() const;
    void Recalculate();
    void Spawn();
    void SetButtonEnabled(bool enabled);
    void SetAvailable(bool available);
    void ShowNotEnoughSpacePopup();
    bool IsCurrent(std::uint64_t show) const { return show == m_show && m_rewardAttention != nullptr; }

    // Ends a claim of the show it was made in, unless it has ended already.
    struct ClaimEnd {
        RewardWorldButtonView* view;
        std::uint64_t show;
        std::function<bool()> life;
        ~ClaimEnd();
    };

    RewardWorldButtonPresenter m_presenter;
    RewardWorldButtonProvider m_provider;
    std::shared_ptr<IRewardAttention> m_rewardAttention;
    std::uint64_t m_show = 0;
    bool m_processing = false;
    int m_buttonCounter = 0;
    int m_recalculateCounter = 0;
    bool m_canReceiveRewards = false;
    bool m_availableLook = true;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    signals::ConnectionGroup m_listening;
    std::shared_ptr<signals::ScopedConnection> m_pendingInitialization;
    signals::Signal<> m_onButtonRecalculated;
    signals::Signal<> m_onRewardClickProcessed;
    signals::Signal<const ReceivedData&> m_onRewardsClaimed;
};

}  // namespace fd
