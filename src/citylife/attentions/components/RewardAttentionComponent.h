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
class IWorldSpaceCanvas;
class RewardWorldButtonView;

// The reward button of a map object view ("RewardAttentionComponent"): active while the view's
// model offers rewards to collect (its reward attention is available, its list is not empty and
// it is not blocked), evaluated again on each OnRewardsChanged. The attention service spawns the
// button when it becomes active (a reward button popped from the world-space canvas and shown over
// the view) and releases it when it becomes inactive. A model that offers no rewards is logged and
// leaves the component without logic. Once disposed, a state change is logged and raises nothing,
// so a pooled view's old use spawns no button. Main thread only.
class RewardAttentionComponent : public MapObjectViewComponent,
                                 public IAttention,
                                 public IAttentionComponent<IRewardAttention> {
public:
    RewardAttentionComponent() = default;
    ~RewardAttentionComponent() override;

    void Inject(ioc::Injector& in);
    IAttentionService* jAttentionService = nullptr;  // not owned
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;  // not owned

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // IAttention.
    bool IsActive() const override { return m_isActive; }
    void IsActive(bool value) override;
    signals::Signal<IAttention*>& OnStateChanged() override { return m_onStateChanged; }
    void Spawn() override;
    void Destroy() override;

    // IAttentionComponent.
    std::shared_ptr<IRewardAttention> AttentionLogic() const override { return m_rewardAttention; }
    MapObjectView* Target() const override { return MapObjectViewComponent::Target(); }

    // The button shown now, or null.
    RewardWorldButtonView* SpawnedView() const { return m_spawnedView; }

protected:
    // The canvas's pool the button comes from and goes back to.
    virtual RewardWorldButtonView* PopButton();
    virtual void PushButton(RewardWorldButtonView& view);

private:
    void Evaluate();

    std::shared_ptr<IRewardAttention> m_rewardAttention;
    RewardWorldButtonView* m_spawnedView = nullptr;  // not owned: the canvas's pool owns it
    bool m_isActive = false;
    bool m_disposed = false;
    bool m_fromInit = false;
    signals::ScopedConnection m_rewardsChanged;
    signals::Signal<IAttention*> m_onStateChanged;
};

// The reward button of a platform view ("PlatformRewardAttentionComponent"): the reward attention
// above, its button taken from the canvas's pool of platform reward buttons.
class PlatformRewardAttentionComponent final : public RewardAttentionComponent {
protected:
    RewardWorldButtonView* PopButton() override;
    void PushButton(RewardWorldButtonView& view) override;
};

}  // namespace fd
