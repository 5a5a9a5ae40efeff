/*
 * Holds the city camera's position, angle, zoom and display flags as reactive properties that
 * other code shares through pointers. CameraView writes the position on each swipe and the current
 * zoom when an automatic zoom completes, and the plain getters read the same members. The zoom
 * percent is worked out on request from the current, minimum and maximum zoom.
 */
#pragma once

#include "contracts/camera/IGameCameraModel.h"
#include "platform/engine/Object.h"

namespace fd::input {
class Camera;
}

namespace fd {

namespace ioc {
class Injector;
}
class GameCameraSettings;

// The city camera's state, bound as a single instance (see IGameCameraModel).
class GameCameraModel final : public IGameCameraModel {
public:
    void Inject(ioc::Injector& in);
    // The zoom range starts as the settings' so that it holds before the camera is initialised.
    void PostConstruct();
    // Read once, in PostConstruct; when null, the zoom range and default stay 0.
    GameCameraSettings* jSettings = nullptr;  // not owned

    // These getters return the address of a member, so the pointer is never null but is valid only
    // while this model lives.
    rx::ReactiveProperty<bool>* GrayscaleActiveProperty() override { return &m_grayscaleActive; }
    rx::ReactiveProperty<bool>* HighlightActiveProperty() override { return &m_highlightActive; }
    rx::ReactiveProperty<bool>* IsNeedToLockSwipeProperty() override { return &m_isNeedToLockSwipe; }
    rx::ReactiveProperty<Vector3F>* PositionProperty() override { return &m_position; }
    rx::ReactiveProperty<float>* AngleDegreesProperty() override { return &m_angleDegrees; }
    rx::ReactiveProperty<float>* CurrentZoomProperty() override { return &m_currentZoom; }
    rx::ReactiveProperty<float>* DefaultZoomProperty() override { return &m_defaultZoom; }
    rx::ReactiveProperty<float>* MinZoomProperty() override { return &m_minZoom; }
    rx::ReactiveProperty<float>* MaxZoomProperty() override { return &m_maxZoom; }
    rx::ReactiveProperty<float>* CurrentZoomPercentProperty() override;

    bool GrayscaleActive() const override { return m_grayscaleActive.Value(); }
    bool HighlightActive() const override { return m_highlightActive.Value(); }
    engine::Vector3 Position() const override;
    float AngleDegrees() const override { return m_angleDegrees.Value(); }
    float CurrentZoom() const override { return m_currentZoom.Value(); }
    float DefaultZoom() const override { return m_defaultZoom.Value(); }
    float MinZoom() const override { return m_minZoom.Value(); }
    float MaxZoom() const override { return m_maxZoom.Value(); }
    // Not const, because the call refreshes m_currentZoomPercent through the property getter. The
    // result runs from 0 to 1, not to 100.
    float CurrentZoomPercent() override { return CurrentZoomPercentProperty()->Value(); }

    bool IsAutoZoomInProgress() const override { return m_isAutoZoomInProgress; }
    // CameraView sets this when a zoom starts and clears it when the zoom completes or
    // StopAutoZoom ends it.
    void IsAutoZoomInProgress(bool value) override { m_isAutoZoomInProgress = value; }
    float AutoZoomTargetValue() const override { return m_autoZoomTargetValue; }
    // CameraView does not reset this when a zoom ends, so it means something only together with
    // IsAutoZoomInProgress.
    void AutoZoomTargetValue(float value) override { m_autoZoomTargetValue = value; }

    // Through the engine camera the camera service was initialised with (none: the point itself).
    engine::Vector3 WorldToScreenPoint(const engine::Vector3& world) const override;
    // Set by the camera service's Init; not owned, forgotten when it is destroyed.
    void EngineCamera(input::Camera* camera);

private:
    rx::ReactiveProperty<bool> m_grayscaleActive{false};
    rx::ReactiveProperty<bool> m_highlightActive{false};
    rx::ReactiveProperty<bool> m_isNeedToLockSwipe{false};
    rx::ReactiveProperty<Vector3F> m_position;
    rx::ReactiveProperty<float> m_angleDegrees{0.0f};
    // Stays 0 until written from outside; PostConstruct sets only the range and the default.
    rx::ReactiveProperty<float> m_currentZoom{0.0f};
    rx::ReactiveProperty<float> m_defaultZoom{0.0f};
    rx::ReactiveProperty<float> m_minZoom{0.0f};
    rx::ReactiveProperty<float> m_maxZoom{0.0f};
    rx::ReactiveProperty<float> m_currentZoomPercent{0.0f};
    bool m_isAutoZoomInProgress = false;
    float m_autoZoomTargetValue = 0.0f;
    // A reference that gives null once the camera is destroyed, so WorldToScreenPoint then falls
    // back to the input point.
    engine::ObjectRef<input::Camera> m_camera;
};

}  // namespace fd
