/*
 * Flies one scene object to another by recomputing its position from elapsed time every frame, not
 * by adding up movements. Play fixes the path and the start time before the base class marks the
 * effect as playing; Update then hands each frame to Step, which moves the object and decides
 * whether the flight has arrived or lost its destination. Both ends are object references looked
 * up again at each use, so an object that goes away shows up as null.
 */
#include "ui/framework/effects/SceneObjectFlyEffect.h"

#include <algorithm>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace fd {

// The copy takes the settings and both references, but no flight in progress: path, start time and
// one-off speed begin at their defaults, and listeners of Completed stay with the original.
SceneObjectFlyEffect::SceneObjectFlyEffect(const SceneObjectFlyEffect& other)
    : CloneableComponent(other),
      CurveX(other.CurveX),
      CurveY(other.CurveY),
      UnclampedCurve(other.UnclampedCurve),
      _speed(other._speed),
      _updatePosition(other._updatePosition),
      m_target(other.m_target),
      m_destination(other.m_destination),
      m_customSpeed(other._speed) {}

SceneObjectFlyEffect::~SceneObjectFlyEffect() = default;

// The copy constructor took the original's references, so they are passed through the clone map
// here.
void SceneObjectFlyEffect::OnCloned(const engine::CloneMap& clones) {
    m_target = clones.Remap(m_target);
    m_destination = clones.Remap(m_destination);
}

engine::GameObject* SceneObjectFlyEffect::Target() const {
    return m_target.Get();
}

void SceneObjectFlyEffect::Target(engine::GameObject* target) {
    m_target = target;
}

engine::GameObject* SceneObjectFlyEffect::Destination() const {
    return m_destination.Get();
}

void SceneObjectFlyEffect::Destination(engine::GameObject* destination) {
    m_destination = destination;
}

ui::RectTransform* SceneObjectFlyEffect::DestinationRect() const {
    const engine::GameObject* destination = m_destination.Get();
    return destination != nullptr ? destination->GetComponent<ui::RectTransform>() : nullptr;
}

void SceneObjectFlyEffect::SetDestination(ui::RectTransform* destination) {
    m_destination = destination != nullptr ? &destination->GetGameObject() : nullptr;
}

// Step reads the speed each frame and multiplies the whole elapsed time by it. A change 0.4 s into
// a flight from 1 to 2 therefore takes t from 0.4 to 0.8 at once.
void SceneObjectFlyEffect::SetCustomSpeedOnce(float customSpeed) {
    m_isCustomSpeedSet = true;
    m_customSpeed = customSpeed;
}

engine::GameObject& SceneObjectFlyEffect::TargetObject() const {
    engine::GameObject* target = m_target.Get();
    return target != nullptr ? *target : GetGameObject();
}

double SceneObjectFlyEffect::GameTime() const {
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

engine::Vector3 SceneObjectFlyEffect::EndPoint(const engine::GameObject& destination, float z) {
    if (const auto* rect = destination.GetComponent<ui::RectTransform>()) {
        // A rectangle stands where its pivot point is on the screen.
        const ui::Rect screen = rect->ScreenRect();
        const engine::Vector2 pivot = rect->Pivot();
        float x = screen.min.x + screen.Width() * pivot.x;
        const float y = screen.min.y + screen.Height() * pivot.y;
        const float width = rect->LocalRect().Width();
        // With a left edge at 100, a width of 80 and pivot x 0, the end is 100 + 20 = 120; with
        // pivot x 1 it is 180 - 20 = 160.
        if (pivot.x < 0.5f) {
            x += 0.25f * width;
        } else if (pivot.x > 0.5f) {
            x -= 0.25f * width;
        }
        return {x, y, z};
    }
    const engine::Vector3 position = destination.GetTransform().Position();
    return {position.x, position.y, z};
}

void SceneObjectFlyEffect::ComputePath() {
    const engine::GameObject& target = TargetObject();
    StartPosition = target.GetTransform().Position();
    // Without a destination EndPosition keeps its old value; Step cancels before using it.
    if (const engine::GameObject* destination = m_destination.Get()) {
        EndPosition = EndPoint(*destination, StartPosition.z);
    }
}

void SceneObjectFlyEffect::Play() {
    ComputePath();
    m_startTime = GameTime();
    BaseSpecialEffect::Play();
}

void SceneObjectFlyEffect::Stop() {
    m_isCustomSpeedSet = false;
    m_customSpeed = _speed;
    BaseSpecialEffect::Stop();
}

void SceneObjectFlyEffect::Update() {
    if (IsPlaying()) {
        Step();
    }
}

void SceneObjectFlyEffect::Step() {
    if (m_destination.Get() == nullptr) {
        // The destination went away: nothing to fly to any more.
        Cancel();
        return;
    }
    const engine::Engine* engine = GetEngine();
    const float delta = engine != nullptr ? engine->Time().deltaTime : 0.0f;
    const float speed = m_isCustomSpeedSet ? m_customSpeed : _speed;
    // The difference is taken in double, so a long game time costs no precision. At speed 2, 0.3 s
    // after the start with a 0.02 s frame, t is 0.64.
    const auto t = static_cast<float>((GameTime() - m_startTime + static_cast<double>(delta)) * speed);
    float a = CurveX.Evaluate(t);
    float b = CurveY.Evaluate(t);
    if (!UnclampedCurve) {
        a = std::clamp(a, 0.0f, 1.0f);
        b = std::clamp(b, 0.0f, 1.0f);
    }
    engine::Transform& transform = TargetObject().GetTransform();
    // z is the object's current depth, while EndPosition.z dates from the last ComputePath. The
    // arrival test measures all three axes, so a depth changed by other code in flight counts as
    // distance.
    const engine::Vector3 position{StartPosition.x + a * (EndPosition.x - StartPosition.x),
                                   StartPosition.y + b * (EndPosition.y - StartPosition.y),
                                   transform.Position().z};
    transform.SetPosition(position);
    // The start moves to the position just set but the clock runs on, so each frame covers a
    // fraction of what remains: 100 units left at a = 0.5 become 50, then 20 at a = 0.6.
    if (_updatePosition) {
        ComputePath();
    }
    // Stop comes before the signal, so a listener that starts another flight from Completed does
    // not have it stopped here.
    if ((position - EndPosition).Magnitude() < kArrivalDistance) {
        Stop();
        m_completed.Dispatch();
    }
}

}  // namespace fd
