#pragma once

#include <functional>

#include "camera/IInertia.h"
#include "platform/rx/Disposable.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
class GameCameraSettings;
class IGameCameraModel;
class ZoomCameraSignal;

// The zoom's inertia after a pinch, and the zoom range (with the overflow range while elastic zoom
// is on). Steps run every InertialLag seconds of frame time.
class ZoomInertia final : public IInertia<float> {
public:
    // The model's zoom properties must be set; all references must outlive the inertia.
    ZoomInertia(const GameCameraSettings& settings, IGameCameraModel& state, ZoomCameraSignal& zoomSignal,
                engine::IFrameHooks& hooks, std::function<void()> onStopped);
    ~ZoomInertia() override;
    ZoomInertia(const ZoomInertia&) = delete;
    ZoomInertia& operator=(const ZoomInertia&) = delete;

    void StartInertia(float offset) override;
    void StopInertia() override;
    float Clamp(float zoom, bool updateShader) override;
    void CheckThresholds() override;
    float GetOffset() override { return 0.0f; }

    bool IsEnabled() const { return true; }
    bool IsElastic() const;
    bool IsRunning() const { return !m_subscription.IsDisposed(); }

    // The name of the global shader value that follows the zoom within its range.
    static constexpr const char* kCameraSizeShaderValue = "_CameraSize";

private:
    // One step; false when the inertia ended.
    bool Step();

    const GameCameraSettings& m_settings;
    IGameCameraModel& m_state;
    ZoomCameraSignal& m_zoomSignal;
    engine::IFrameHooks& m_hooks;
    std::function<void()> m_onStopped;
    rx::Disposable m_subscription;
    float m_offset = 0.0f;
    float m_previous = 0.0f;
    bool m_first = true;
};

}  // namespace fd
