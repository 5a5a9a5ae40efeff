#pragma once

#include <functional>
#include <memory>

#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/citylife/attentions/IAttention.h"
#include "platform/signals/Signal.h"

namespace fd {

class IMapObjectWorldButton;
class IWorldSpaceCanvas;
class MapObjectView;

// The reward of a building placed in a platform's slot, shown over that slot of the platform view
// while the platform is incomplete: active while the building's reward attention is available with
// at least one reward to claim and the platform (the view's model) is not fulfilled. It evaluates
// itself when made and on every OnRewardsChanged of the building. Spawned, it shows a reward button
// of the world-space canvas (none while the canvas has none) over the view's object of the slot
// (the view itself without one); its press asks the building to claim. The platform that made it
// owns it and drops it before the view or the building goes. Main thread only.
class PlatformGroupRewardAttention final : public IAttention, public IAttentionComponent<IRewardAttention> {
public:
    // `canvas` may be null (no button is ever shown); `platformView` shows the platform;
    // `slotIndex` is the slot's index in the view.
    PlatformGroupRewardAttention(IWorldSpaceCanvas* canvas, MapObjectView& platformView, int slotIndex,
                                 std::shared_ptr<IRewardAttention> building);
    ~PlatformGroupRewardAttention() override;

    // IAttention.
    bool IsActive() const override { return m_isActive; }
    // A change is stored and raises OnStateChanged; the same value does nothing.
    void IsActive(bool value) override;
    signals::Signal<IAttention*>& OnStateChanged() override { return m_onStateChanged; }
    void Spawn() override;
    void Destroy() override;

    // IAttentionComponent: the placed building, and the platform's view.
    std::shared_ptr<IRewardAttention> AttentionLogic() const override { return m_building; }
    MapObjectView* Target() const override { return &m_platformView; }

    int SlotIndex() const { return m_slotIndex; }

private:
    void Evaluate();

    IWorldSpaceCanvas* m_canvas = nullptr;
    MapObjectView& m_platformView;
    int m_slotIndex = 0;
    std::shared_ptr<IRewardAttention> m_building;
    bool m_isActive = false;
    bool m_constructing = false;
    IMapObjectWorldButton* m_button = nullptr;
    // Whether the button and the canvas are still there (taken with the button).
    std::function<bool()> m_buttonAlive;
    std::function<bool()> m_canvasAlive;
    signals::Signal<IAttention*> m_onStateChanged;
    signals::ScopedConnection m_rewardsChanged;
};

}  // namespace fd
