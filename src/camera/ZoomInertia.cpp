/*
 * Lets the zoom glide on after a pinch by adding a shrinking offset to the model's current zoom,
 * and holds that zoom within its bounds. StartInertia takes one step at once and hands the rest to
 * an interval on the frame hooks. A step damps the offset, writes the zoom, clamps it and
 * dispatches it, until the offset drops below the threshold and the step ends the subscription
 * itself.
 */
#include "camera/ZoomInertia.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "contracts/camera/IGameCameraModel.h"
#include "core/logging/Logging.h"
#include "platform/engine/ShaderGlobals.h"
#include "platform/rx/FrameScheduler.h"
#include "vocabulary/TextForm.h"

namespace fd {

ZoomInertia::ZoomInertia(const GameCameraSettings& settings, IGameCameraModel& state,
                         ZoomCameraSignal& zoomSignal, engine::IFrameHooks& hooks,
                         std::function<void()> onStopped)
    : m_settings(settings),
      m_state(state),
      m_zoomSignal(zoomSignal),
      m_hooks(hooks),
      m_onStopped(std::move(onStopped)) {}

ZoomInertia::~ZoomInertia() {
    m_subscription.Dispose();
}

bool ZoomInertia::IsElastic() const {
    return m_settings.IsZoomElastic();
}

void ZoomInertia::StartInertia(float offset) {
    StopInertia();
    m_offset = offset;
    m_first = true;
    if (!Step()) {
        return;
    }
    m_subscription = rx::Interval(m_hooks, m_settings.InertialLag()).Subscribe([this](std::int64_t /*tick*/) {
        if (!Step()) {
            m_subscription.Dispose();
        }
    });
}

// The stop callback runs even if no inertia was under way, so StartInertia, which calls this
// first, also triggers it.
void ZoomInertia::StopInertia() {
    m_subscription.Dispose();
    if (m_onStopped) {
        m_onStopped();
    }
}

bool ZoomInertia::Step() {
    rx::ReactiveProperty<float>& current = *m_state.CurrentZoomProperty();
    float zoom = current.Value();
    if (m_first) {
        m_first = false;
        m_previous = zoom;
        Logging::Log(LoggingChannel::Camera, "[Camera] Zoom inertia starts at zoom " + FloatToText(zoom));
    }
    const float min = m_state.MinZoom();
    const float max = m_state.MaxZoom();
    const bool elastic = IsElastic();
    if (elastic && ((zoom < min && m_offset < 0.0f) || (zoom > max && m_offset > 0.0f))) {
        // Past a bound and still heading outward, the offset turns back at half strength: -4 below
        // the minimum becomes 2, then is damped.
        m_offset *= -0.5f;
    }
    m_offset *= m_settings.InertialDamp();
    if (elastic) {
        if (zoom > min && m_previous < min) {
            m_offset = zoom - min;
        } else if (zoom < max && m_previous > max) {
            m_offset = zoom - max;
        }
    }
    if (std::fabs(m_offset) < m_settings.InertialThreshold()) {
        m_subscription.Dispose();
        if (m_onStopped) {
            m_onStopped();
        }
        CheckThresholds();
        m_zoomSignal.Dispatch(current.Value());
        return false;
    }
    zoom += m_offset;
    current.SetValue(zoom);
    CheckThresholds();
    // Read back from the property, since the clamp may have changed the value just written.
    m_previous = current.Value();
    m_zoomSignal.Dispatch(current.Value());
    return true;
}

float ZoomInertia::Clamp(float zoom, bool updateShader) {
    const bool elastic = IsElastic();
    const float lower = elastic ? m_settings.MinZoomOverflow() : m_state.MinZoom();
    const float upper = elastic ? m_settings.MaxZoomOverflow() : m_state.MaxZoom();
    if (updateShader) {
        // Equal bounds would divide by zero, so they give 0. With bounds 4 and 12, a zoom of 6
        // gives 0.25.
        const float size = lower == upper ? 0.0f : std::clamp((zoom - lower) / (upper - lower), 0.0f, 1.0f);
        engine::Shader::SetGlobalFloat(kCameraSizeShaderValue, size);
    }
    if (zoom > upper) {
        // If the bounds are crossed, the lower one wins.
        return lower > upper ? lower : upper;
    }
    if (zoom < lower) {
        return lower;
    }
    return zoom;
}

void ZoomInertia::CheckThresholds() {
    rx::ReactiveProperty<float>& current = *m_state.CurrentZoomProperty();
    current.SetValue(Clamp(current.Value(), IsElastic()));
}

}  // namespace fd
