#pragma once

#include <memory>

#include "contracts/city/mapobjects/IRockBuilding.h"
#include "contracts/citylife/attentions/IAttention.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IAttentionService;
class IWorldSpaceCanvas;
class PartitionWorldButtonView;

// The partition counter of a rock being mined ("PartitionAttentionComponent"): active while the
// rock is between two partitions (some mined, some left), no partition timer runs unfinished, its
// mine button is not shown, no drawn rewards wait, no mine animation plays and the rock is not
// hidden (SetHidden). Evaluated again on each OnPartitionChanged and OnButtonStateChanged of the
// rock. The attention service spawns the partition button (popped from the world-space canvas and
// shown over the view) and releases it when it turns inactive. A model that is not a rock is
// logged and leaves the component without logic; once disposed, a state change raises nothing.
// Main thread only.
class PartitionAttentionComponent final : public MapObjectViewComponent,
                                          public IAttention,
                                          public IAttentionComponent<IRockBuilding> {
public:
    PartitionAttentionComponent() = default;
    ~PartitionAttentionComponent() override;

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
    std::shared_ptr<IRockBuilding> AttentionLogic() const override { return m_rock; }
    MapObjectView* Target() const override { return MapObjectViewComponent::Target(); }

    // While hidden (true) the rock shows no partition button.
    void SetHidden(bool hidden);

    // The button shown now, or null.
    PartitionWorldButtonView* SpawnedView() const { return m_spawnedView; }

private:
    void Evaluate();

    std::shared_ptr<IRockBuilding> m_rock;
    PartitionWorldButtonView* m_spawnedView = nullptr;  // not owned: the canvas's pool owns it
    bool m_isActive = false;
    bool m_disposed = false;
    bool m_currentButtonState = false;
    bool m_partitionIsVisible = true;
    signals::ScopedConnection m_partitionChanged;
    signals::ScopedConnection m_buttonStateChanged;
    signals::Signal<IAttention*> m_onStateChanged;
};

}  // namespace fd
