#pragma once

#include <memory>

#include "contracts/citylife/attentions/IAttention.h"
#include "contracts/citylife/attentions/ITimerAttention.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IAttentionService;
class IWorldSpaceCanvas;
class TimerWorldButtonView;

// The countdown button of a map object view ("TimerAttentionComponent"): active while the view's
// model has a timer of its own to show (its timer attention is enabled and its timer runs),
// evaluated again on each OnTimerChanged. The attention service spawns the timer button (popped
// from the world-space canvas and shown over the view) and releases it when it turns inactive. A
// model without a timer leaves the component without logic; once disposed, a state change raises
// nothing. Main thread only.
class TimerAttentionComponent : public MapObjectViewComponent,
                                public IAttention,
                                public IAttentionComponent<ITimerAttention> {
public:
    TimerAttentionComponent() = default;
    ~TimerAttentionComponent() override;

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
    std::shared_ptr<ITimerAttention> AttentionLogic() const override { return m_timerAttention; }
    MapObjectView* Target() const override { return MapObjectViewComponent::Target(); }

    // The button shown now, or null.
    TimerWorldButtonView* SpawnedView() const { return m_spawnedView; }

private:
    void Evaluate();

    std::shared_ptr<ITimerAttention> m_timerAttention;
    TimerWorldButtonView* m_spawnedView = nullptr;  // not owned: the canvas's pool owns it
    bool m_isActive = false;
    bool m_disposed = false;
    signals::ScopedConnection m_timerChanged;
    signals::Signal<IAttention*> m_onStateChanged;
};

}  // namespace fd
