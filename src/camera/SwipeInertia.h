#pragma once

#include <functional>

#include "camera/IInertia.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
class CameraBounds;
class GameCameraSettings;
class IGameCameraModel;
class InertiaCameraSignal;

// The camera's inertia after a drag, and the clamp of camera positions to the border box (none
// without a CameraBounds). Steps run every InertialLag seconds of frame time.
class SwipeInertia final : public IInertia<Vector3F> {
public:
    // The model's position, angle and zoom properties must be set; the references must outlive the
    // inertia. `height` is the camera's height above the ground.
    SwipeInertia(const GameCameraSettings& settings, IGameCameraModel& state,
                 InertiaCameraSignal& inertiaSignal, CameraBounds* bounds, float height,
                 engine::IFrameHooks& hooks, std::function<void()> onStopped);
    ~SwipeInertia() override;
    SwipeInertia(const SwipeInertia&) = delete;
    SwipeInertia& operator=(const SwipeInertia&) = delete;

    void StartInertia(Vector3F offset) override;
    void StopInertia() override;
    Vector3F Clamp(Vector3F position, bool updateShader) override;
    void CheckThresholds() override;
    // The distance along x and along z from the camera to the ground point at the view's centre.
    float GetOffset() override;

    bool IsRunning() const { return !m_subscription.IsDisposed(); }

private:
    bool Step();

    const GameCameraSettings& m_settings;
    IGameCameraModel& m_state;
    InertiaCameraSignal& m_inertiaSignal;
    engine::ObjectRef<CameraBounds> m_bounds;
    float m_height;
    engine::IFrameHooks& m_hooks;
    std::function<void()> m_onStopped;
    rx::Disposable m_subscription;
    Vector3F m_offset;
};

}  // namespace fd
