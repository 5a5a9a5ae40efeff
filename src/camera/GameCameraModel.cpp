/*
 * Implements the model's setup and its computed values. PostConstruct copies the zoom range and
 * default from the settings that Inject supplies, so it has to run after Inject.
 */
#include "camera/GameCameraModel.h"

#include <algorithm>

#include "camera/GameCameraSettings.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void GameCameraModel::Inject(ioc::Injector& in) {
    in(jSettings);
}

void GameCameraModel::PostConstruct() {
    if (jSettings != nullptr) {
        m_minZoom.SetValue(jSettings->MinZoom());
        m_maxZoom.SetValue(jSettings->MaxZoom());
        m_defaultZoom.SetValue(jSettings->DefaultZoom());
    }
}

// Recomputed on each call, so the property moves only when someone asks for it. With range 5 to 15
// and zoom 7.5 it is 0.25; a range of zero width gives 0 instead of a division by zero.
rx::ReactiveProperty<float>* GameCameraModel::CurrentZoomPercentProperty() {
    const float min = m_minZoom.Value();
    const float max = m_maxZoom.Value();
    const float percent =
        min == max ? 0.0f : std::clamp((m_currentZoom.Value() - min) / (max - min), 0.0f, 1.0f);
    m_currentZoomPercent.SetValue(percent);
    return &m_currentZoomPercent;
}

engine::Vector3 GameCameraModel::Position() const {
    const Vector3F& position = m_position.Value();
    return {position.X, position.Y, position.Z};
}

void GameCameraModel::EngineCamera(input::Camera* camera) {
    m_camera = camera;
}

engine::Vector3 GameCameraModel::WorldToScreenPoint(const engine::Vector3& world) const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace fd
