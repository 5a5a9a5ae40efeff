#pragma once

#include <memory>

#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/citylife/attentions/IAttention.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IAttentionService;
class IMapObjectViewComponent;
class IContinuousLocationRetriever;
class IMapObjectPlacementService;
class IPopupManager;
class RewardAttentionComponent;
class SignalOnClaimReward;

// The chest rewards popup as a reward box's attention ("ChestRewardAttentionComponent"): never
// active right after set-up, active once the box asks to show its rewards (OnShowRequested; on other
// kinds OnRewardsChanged) while its reward attention is available. Shown, it opens the chest
// rewards popup for the box, unless the box is spawning its rewards (then it switches itself off);
// the popup's result switches it off, and releasing it force-closes the popup. Main thread only.
class ChestRewardAttentionComponent final : public MapObjectViewComponent,
                                            public IAttention,
                                            public IAttentionComponent<IRewardAttention> {
public:
    ChestRewardAttentionComponent() = default;
    ~ChestRewardAttentionComponent() override;

    void Inject(ioc::Injector& in);
    IAttentionService* jAttentionService = nullptr;  // not owned
    IPopupManager* jPopupManager = nullptr;          // not owned

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    bool IsActive() const override { return m_isActive; }
    void IsActive(bool value) override;
    signals::Signal<IAttention*>& OnStateChanged() override { return m_onStateChanged; }
    void Spawn() override;
    void Destroy() override;

    std::shared_ptr<IRewardAttention> AttentionLogic() const override { return m_rewardAttention; }
    MapObjectView* Target() const override { return MapObjectViewComponent::Target(); }

private:
    void Evaluate();

    std::shared_ptr<IRewardAttention> m_rewardAttention;
    bool m_isActive = false;
    bool m_disposed = false;
    bool m_fromInit = false;
    bool m_popupShown = false;
    signals::ScopedConnection m_showRequested;
    signals::Signal<IAttention*> m_onStateChanged;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// Chooses how a reward box's rewards are claimed ("ChestRewardSwitcherAttentionComponent"): the
// chest rewards popup while a free cell of the box's size is found near it, else the world reward
// button. It looks again on every tap of the box, and a partial claim switches it to the button so
// the rest is collected from there. Holds at most one of the two set up at a time. Main thread
// only.
class ChestRewardSwitcherAttentionComponent final : public MapObjectViewComponent {
public:
    ChestRewardSwitcherAttentionComponent();
    ~ChestRewardSwitcherAttentionComponent() override;

    void Inject(ioc::Injector& in);
    SignalOnClaimReward* jSignalOnClaimReward = nullptr;                   // not owned
    IContinuousLocationRetriever* jContinuousLocationRetriever = nullptr;  // not owned
    IMapObjectPlacementService* jMapObjectPlacementService = nullptr;      // not owned

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // The attention component in use, or null.
    IAttentionComponent<IRewardAttention>* AttentionComponent() const;
    bool UsesChest() const { return m_rewardIsChest; }
    bool UsesDefault() const { return m_rewardIsDefault; }

private:
    void CheckSpace(bool didTap);
    bool OnTap();
    void UseChest();
    void UseDefault();
    void DropChest();
    void DropDefault();

    // Made through the view's binder under their names; the typed pointers point into them.
    std::unique_ptr<IMapObjectViewComponent> m_chestHeld;
    std::unique_ptr<IMapObjectViewComponent> m_defaultHeld;
    ChestRewardAttentionComponent* m_chest = nullptr;
    RewardAttentionComponent* m_default = nullptr;
    bool m_rewardIsChest = false;
    bool m_rewardIsDefault = false;
    signals::ScopedConnection m_claimed;
    // Watched by a space check in flight: a later set-up or disposal drops its answer.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
