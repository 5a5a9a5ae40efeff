#pragma once

#include <string>
#include <string_view>

#include "contracts/ui/hud/IFlyingObject.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Label;
class RectTransform;
}  // namespace fd::ui

namespace fd {

class SceneObjectFlyEffect;
class SignalCancelFlyingRewardAnimation;

// One reward icon in flight, taken from a pool of the flying items: the amount label, the icon
// instantiated under its object root, and the flying effect on its own object that moves it. Its
// parts, found by name: the child kObjectRoot and the label child kAmountText. The effect's stop
// raises OnEffectStopped, its cancel OnEffectCanceled, each with this item.
class FlyingObject final : public engine::CloneableComponent<FlyingObject>,
                           public IFlyingObject,
                           public IPoolable {
public:
    static constexpr std::string_view kObjectRoot = "ObjectRoot";
    static constexpr std::string_view kAmountText = "AmountText";
    static constexpr float kScaleOnStartSeconds = 1.0f;

    FlyingObject() = default;
    FlyingObject(const FlyingObject& other) : CloneableComponent(other), IFlyingObject(), IPoolable(other) {}

    // Places the item at `position` with the amount text and the icon (a template, cloned; may be
    // null) and flies it to `destination`; with `scaleOnStart` it starts at double size and shrinks
    // to normal over its first second.
    void Play(engine::Vector3 position, const engine::GameObject* icon, std::string_view amountText,
              ui::RectTransform* destination, bool scaleOnStart);
    // Cancels the flight when the signal is sent; none forgets the signal.
    void SetCancelSignal(SignalCancelFlyingRewardAnimation* signal);
    void Cancel();

    FlyDestinationType Target() const override { return m_target; }
    void Target(FlyDestinationType target) { m_target = target; }
    FlyingObjectEndedSignal& OnEffectStopped() override { return m_stopped; }
    FlyingObjectEndedSignal& OnEffectCanceled() override { return m_canceled; }

    void Retain() override;
    void Release() override;
    void Restore() override {}
    bool IsRetained() const override { return m_retained; }

    SceneObjectFlyEffect* Effect();
    ui::Label* AmountLabel() const;
    const engine::GameObject* SpawnedObject() const { return m_spawned.Get(); }

protected:
    void Update() override;

private:
    void Wire();

    FlyDestinationType m_target = FlyDestinationType::NoTarget;
    FlyingObjectEndedSignal m_stopped;
    FlyingObjectEndedSignal m_canceled;
    signals::ScopedConnection m_effectStopped;
    signals::ScopedConnection m_effectCanceled;
    signals::ScopedConnection m_cancel;
    engine::ObjectRef<engine::GameObject> m_spawned;
    bool m_wired = false;
    bool m_retained = false;
    float m_scaleLeft = 0.0f;
};

}  // namespace fd
