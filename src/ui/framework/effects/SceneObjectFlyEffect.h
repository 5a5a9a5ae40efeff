#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class RectTransform;
}

namespace fd {

class FlyCompletedSignal : public signals::Signal<> {};

// Moves a scene object (Target, its own object when none is set) to another one (Destination):
// each frame x follows CurveX and y CurveY of t = (game time − start + the frame's duration) × speed,
// both clamped to 0..1 unless UnclampedCurve; z stays. A rectangle destination is met a quarter of
// its width inside its pivot point when the pivot is not centred horizontally. Once the object is
// within kArrivalDistance of the end it stops (EffectStopped) and then raises Completed. With
// _updatePosition the path is computed again each frame, from where the object is to where the
// destination is. A destination that goes away mid-flight cancels the effect (EffectCanceled).
// Positions are world positions (screen units on a screen-space canvas). Main thread only.
class SceneObjectFlyEffect : public engine::CloneableComponent<SceneObjectFlyEffect, BaseSpecialEffect> {
public:
    static constexpr float kArrivalDistance = 0.1f;

    SceneObjectFlyEffect() = default;
    SceneObjectFlyEffect(const SceneObjectFlyEffect& other);
    ~SceneObjectFlyEffect() override;

    engine::GameObject* Target() const;
    void Target(engine::GameObject* target);
    engine::GameObject* Destination() const;
    void Destination(engine::GameObject* destination);
    // The destination's rectangle, when it has one.
    ui::RectTransform* DestinationRect() const;
    // Flies to the object of `destination` (null: none).
    void SetDestination(ui::RectTransform* destination);

    float Speed() const { return _speed; }
    // The running flight, or the next one, goes at `customSpeed` until it stops.
    void SetCustomSpeedOnce(float customSpeed);
    FlyCompletedSignal& Completed() { return m_completed; }

    void Play() override;
    void Stop() override;

    // Where a flight to `destination` ends for an object at depth `z`.
    static engine::Vector3 EndPoint(const engine::GameObject& destination, float z);

    engine::AnimationCurve CurveX = engine::AnimationCurve::Linear();
    engine::AnimationCurve CurveY = engine::AnimationCurve::Linear();
    bool UnclampedCurve = false;
    // Curve time per second.
    float _speed = 1.0f;
    bool _updatePosition = false;

    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;

protected:
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;
    // One frame of the flight (from Update while playing).
    virtual void Step();

private:
    engine::GameObject& TargetObject() const;
    void ComputePath();
    double GameTime() const;

    engine::ObjectRef<engine::GameObject> m_target;
    engine::ObjectRef<engine::GameObject> m_destination;
    FlyCompletedSignal m_completed;
    double m_startTime = 0.0;
    bool m_isCustomSpeedSet = false;
    float m_customSpeed = 1.0f;
};

}  // namespace fd
