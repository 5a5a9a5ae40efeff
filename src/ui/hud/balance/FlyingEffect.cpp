/*
 * Moves an object towards a UI rectangle, computing each position afresh from the start point, the
 * elapsed time and the rectangle's present end point. Play records the start; Update then advances
 * the time, places the object and stops on arrival. The destination must be set before the first
 * Update after Play, because a null one cancels the flight.
 */
#include "ui/hud/balance/FlyingEffect.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace fd {

void FlyingEffect::SetDestination(ui::RectTransform* destination) {
    m_destination = engine::ObjectRef<ui::RectTransform>(destination);
}

// With min.x 100 and width 80, pivot 0 gives 100 + 20 = 120, pivot 0.5 gives 140 and pivot 1 gives
// 180 - 20 = 160.
engine::Vector3 FlyingEffect::EndPoint(const ui::RectTransform& destination) {
    const ui::Rect rect = destination.ScreenRect();
    const engine::Vector2 pivot = destination.Pivot();
    float x = rect.min.x + rect.Width() * pivot.x;
    const float y = rect.min.y + rect.Height() * pivot.y;
    if (pivot.x < 0.5f) {
        x += rect.Width() * 0.25f;
    } else if (pivot.x > 0.5f) {
        x -= rect.Width() * 0.25f;
    }
    return {x, y, 0.0f};
}

void FlyingEffect::Play() {
    m_start = GetTransform().Position();
    m_elapsed = 0.0f;
    BaseSpecialEffect::Play();
}

void FlyingEffect::Update() {
    if (!IsPlaying()) {
        return;
    }
    const ui::RectTransform* destination = m_destination.Get();
    if (destination == nullptr) {
        // The counter went away: nothing to fly to any more.
        Cancel();
        return;
    }
    const engine::Engine* engine = GetEngine();
    m_elapsed += engine != nullptr ? engine->Time().deltaTime : 0.0f;
    // A zero or negative duration counts as a finished flight, which also avoids the division.
    const float fraction = FlightSeconds > 0.0f ? std::clamp(m_elapsed / FlightSeconds, 0.0f, 1.0f) : 1.0f;
    const float rise = fraction * (2.0f - fraction);
    const engine::Vector3 end = EndPoint(*destination);
    const engine::Vector3 position{m_start.x + (end.x - m_start.x) * fraction,
                                   m_start.y + (end.y - m_start.y) * rise,
                                   m_start.z + (end.z - m_start.z) * fraction};
    GetTransform().SetPosition(position);
    const engine::Vector3 left{end.x - position.x, end.y - position.y, end.z - position.z};
    // At fraction 1 the position matches the end but for rounding, so this test also ends a flight
    // whose time has run out.
    if (left.x * left.x + left.y * left.y + left.z * left.z <= kArrivalDistance * kArrivalDistance) {
        Stop();
    }
}

}  // namespace fd
