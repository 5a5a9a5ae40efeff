#pragma once

namespace fd {

// A camera inertia: after a pinch or a drag, steps of a damped offset that keep the camera going.
// T is float for the zoom and Vector3F for the swipe. Main thread only.
template <typename T>
class IInertia {
public:
    IInertia() = default;
    IInertia(const IInertia&) = delete;
    IInertia& operator=(const IInertia&) = delete;
    virtual ~IInertia() = default;

    // Stops a running inertia, then starts a new one from `offset` (the last per-step offset).
    virtual void StartInertia(T offset) = 0;
    // Stops the running inertia and calls the owner's stop callback.
    virtual void StopInertia() = 0;
    // Limits a zoom or a position.
    virtual T Clamp(T value, bool updateShader) = 0;
    // Clamps the camera state's current value and writes it back.
    virtual void CheckThresholds() = 0;
    // 0 for the zoom; the ground offset of the camera's view for the swipe.
    virtual float GetOffset() = 0;
};

}  // namespace fd
