/*
 * Keeps the camera gliding after a drag and holds its position inside the borders. StartInertia
 * takes one step at once and the rest on a frame interval, until Step finds the damped offset
 * below the threshold on all axes. Each step ends with a clamp and a signal carrying the new
 * position.
 */
#include "camera/SwipeInertia.h"

#include <cmath>
#include <utility>

#include "camera/CameraBounds.h"
#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "contracts/camera/IGameCameraModel.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {

SwipeInertia::SwipeInertia(const GameCameraSettings& settings, IGameCameraModel& state,
                           InertiaCameraSignal& inertiaSignal, CameraBounds* bounds, float height,
                           engine::IFrameHooks& hooks, std::function<void()> onStopped)
    : m_settings(settings),
      m_state(state),
      m_inertiaSignal(inertiaSignal),
      m_bounds(bounds),
      m_height(height),
      m_hooks(hooks),
      m_onStopped(std::move(onStopped)) {}

// The interval's callback captures `this`, so it must not outlive the object.
SwipeInertia::~SwipeInertia() {
    m_subscription.Dispose();
}

void SwipeInertia::StartInertia(Vector3F offset) {
    StopInertia();
    m_offset = offset;
    if (!Step()) {
        return;
    }
    m_subscription = rx::Interval(m_hooks, m_settings.InertialLag()).Subscribe([this](std::int64_t /*tick*/) {
        if (!Step()) {
            m_subscription.Dispose();
        }
    });
}

// Calls the callback even when nothing was running.
void SwipeInertia::StopInertia() {
    m_subscription.Dispose();
    if (m_onStopped) {
        m_onStopped();
    }
}

bool SwipeInertia::Step() {
    rx::ReactiveProperty<Vector3F>& position = *m_state.PositionProperty();
    // Damping comes before the test: an offset of 1 with damp 0.5 and threshold 0.2 moves by 0.5
    // and 0.25, then stops at 0.125.
    m_offset = m_offset * m_settings.InertialDamp();
    const float threshold = m_settings.InertialThreshold();
    if (std::fabs(m_offset.Z) < threshold && std::fabs(m_offset.X) < threshold &&
        std::fabs(m_offset.Y) < threshold) {
        m_subscription.Dispose();
        if (m_onStopped) {
            m_onStopped();
        }
        CheckThresholds();
        m_inertiaSignal.Dispatch(position.Value());
        return false;
    }
    position.SetValue(position.Value() + m_offset);
    CheckThresholds();
    m_inertiaSignal.Dispatch(position.Value());
    return true;
}

float SwipeInertia::GetOffset() {
    constexpr float kDegreesToRadians = 0.017453292f;
    constexpr float kHalfDiagonal = 0.70710677f;
    const float tangent = std::tan(m_state.AngleDegrees() * kDegreesToRadians);
    if (tangent == 0.0f) {
        return 0.0f;
    }
    return m_height / tangent / kHalfDiagonal * 0.5f;
}

Vector3F SwipeInertia::Clamp(Vector3F position, bool /*updateShader*/) {
    CameraBounds* bounds = m_bounds.Get();
    if (bounds == nullptr) {
        return position;
    }
    const float g = GetOffset();
    const engine::Vector3 clamped = bounds->ClampByBorders({position.X + g, 0.0f, position.Z + g},
                                                           m_state.CurrentZoomProperty()->Value());
    // Shifts the clamped ground point back to the camera; Y comes from the state, not from
    // `position`.
    return {clamped.x - g, m_state.PositionProperty()->Value().Y, clamped.z - g};
}

void SwipeInertia::CheckThresholds() {
    rx::ReactiveProperty<Vector3F>& position = *m_state.PositionProperty();
    position.SetValue(Clamp(position.Value(), false));
}

}  // namespace fd
