#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::ui {
class RectTransform;
}

namespace fd {

// Moves its object from where it stands when played to a UI rectangle, on frame time: x follows a
// linear curve and y an easing-out one over FlightSeconds, so the item rises in an arc. The end is
// the rectangle's pivot point, moved a quarter of its width towards its centre when the pivot is
// not centred horizontally; it is read every frame, so a moving counter is still met. The effect
// stops (EffectStopped) once the object is within 0.1 units of the end; Cancel ends it with
// EffectCanceled. Positions are the object's world position, in screen units.
class FlyingEffect final : public engine::CloneableComponent<FlyingEffect, BaseSpecialEffect> {
public:
    static constexpr float kArrivalDistance = 0.1f;

    FlyingEffect() = default;
    FlyingEffect(const FlyingEffect& other) : CloneableComponent(other), FlightSeconds(other.FlightSeconds) {}

    float FlightSeconds = 1.0f;

    void SetDestination(ui::RectTransform* destination);
    ui::RectTransform* Destination() const { return m_destination.Get(); }
    void Play() override;

    // Where a flight to `destination` ends.
    static engine::Vector3 EndPoint(const ui::RectTransform& destination);

protected:
    void Update() override;

private:
    engine::ObjectRef<ui::RectTransform> m_destination;
    engine::Vector3 m_start;
    float m_elapsed = 0.0f;
};

}  // namespace fd
