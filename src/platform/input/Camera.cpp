/*
 * Converts points between world, screen and viewport space for an orthographic camera, and finds
 * the main camera. The world conversions go through a cached position and set of axes, which is
 * read again when a transform between the camera and its root has changed. Enabling and disabling
 * keep a process-wide list of running cameras up to date, and the main-camera lookup searches that
 * list before it turns to the scene. The list holds plain pointers, so a camera has to leave it
 * before it is destroyed.
 */
#include "platform/input/Camera.h"

#include <cstddef>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace fd::input {

void Camera::Render() {
    ++m_renders;
    const engine::Engine* engine = GetEngine();
    m_lastRenderFrame = engine != nullptr ? engine->Time().frameCount : 0;
    m_lastRenderTarget = targetTexture;
}

namespace {

const engine::Transform* ParentOf(const engine::Transform& transform) {
    const engine::GameObject* parent = transform.GetGameObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

}  // namespace

// Walks from the camera to its root and compares each transform and its version with what was
// stored. One difference makes the whole basis be read again, since a parent's move also moves the
// camera.
const Camera::Basis& Camera::CurrentBasis() const {
    const engine::Transform& transform = GetTransform();
    std::size_t next = 0;
    bool holds = m_basis.linkCount != 0;
    for (const engine::Transform* link = &transform; holds && link != nullptr; link = ParentOf(*link)) {
        holds = next < m_basis.linkCount && m_basis.links[next] == link &&
                m_basis.versions[next] == link->Version();
        ++next;
    }
    // The stored chain must also be used up: after the camera is detached from its parent, the
    // links that remain still match but are fewer than stored.
    if (holds && next == m_basis.linkCount) {
        return m_basis;
    }
    m_basis.linkCount = 0;
    std::size_t count = 0;
    for (const engine::Transform* link = &transform; link != nullptr; link = ParentOf(*link)) {
        if (count == Basis::kMaxLinks) {
            // With a count of 0 the basis below is still filled in and returned, but the next call
            // does not accept it as current. This happens from nine transforms up.
            count = 0;  // too deep to keep: read again at each use
            break;
        }
        m_basis.links[count] = link;
        m_basis.versions[count] = link->Version();
        ++count;
    }
    const engine::Quaternion rotation = transform.Rotation();
    m_basis.position = transform.Position();
    m_basis.right = rotation * engine::Vector3::Right();
    m_basis.up = rotation * engine::Vector3::Up();
    m_basis.forward = (rotation * engine::Vector3::Forward()).Normalized();
    m_basis.linkCount = count;
    return m_basis;
}

Ray Camera::ScreenPointToRay(const engine::Vector3& screenPoint) const {
    const Basis& basis = CurrentBasis();
    const float halfHeight = static_cast<float>(pixelHeight) / 2.0f;
    // With size 5 and 1920 pixels of height this is 5 / 960 units per pixel, so y = 1440 lies 480
    // pixels or 2.5 units above the centre. The same scale serves x, which makes pixels square.
    const float unitsPerPixel = halfHeight > 0.0f ? orthographicSize / halfHeight : 0.0f;
    const float right = (screenPoint.x - static_cast<float>(pixelWidth) / 2.0f) * unitsPerPixel;
    const float up = (screenPoint.y - halfHeight) * unitsPerPixel;
    Ray ray;
    ray.origin = basis.position + basis.right * right + basis.up * up;
    ray.direction = basis.forward;
    return ray;
}

engine::Vector3 Camera::WorldToScreenPoint(const engine::Vector3& worldPoint) const {
    const Basis& basis = CurrentBasis();
    const float halfHeight = static_cast<float>(pixelHeight) / 2.0f;
    // The reciprocal of the scale in ScreenPointToRay: 960 / 5 = 192 pixels per unit, so 2.5 units
    // up give y = 2.5 * 192 + 960 = 1440. A size of zero or less puts every point at the screen's
    // centre.
    const float pixelsPerUnit = orthographicSize > 0.0f ? halfHeight / orthographicSize : 0.0f;
    const engine::Vector3 offset = worldPoint - basis.position;
    const float right = engine::Vector3::Dot(offset, basis.right);
    const float up = engine::Vector3::Dot(offset, basis.up);
    // Negative for a point behind the camera's plane; it is returned as z without clamping.
    const float forward = engine::Vector3::Dot(offset, basis.forward);
    return {right * pixelsPerUnit + static_cast<float>(pixelWidth) / 2.0f, up * pixelsPerUnit + halfHeight,
            forward};
}

engine::Vector3 Camera::ScreenToWorldPoint(const engine::Vector3& screenPoint) const {
    // The ray's direction has unit length, so z can serve directly as the distance along it.
    return ScreenPointToRay(screenPoint).GetPoint(screenPoint.z);
}

engine::Vector3 Camera::ScreenToViewportPoint(const engine::Vector3& screenPoint) const {
    const float x = pixelWidth > 0 ? screenPoint.x / static_cast<float>(pixelWidth) : 0.0f;
    const float y = pixelHeight > 0 ? screenPoint.y / static_cast<float>(pixelHeight) : 0.0f;
    return {x, y, screenPoint.z};
}

engine::Vector3 Camera::ViewportToScreenPoint(const engine::Vector3& viewportPoint) const {
    return {viewportPoint.x * static_cast<float>(pixelWidth),
            viewportPoint.y * static_cast<float>(pixelHeight), viewportPoint.z};
}

engine::Vector3 Camera::WorldToViewportPoint(const engine::Vector3& worldPoint) const {
    return ScreenToViewportPoint(WorldToScreenPoint(worldPoint));
}

engine::Vector3 Camera::ViewportToWorldPoint(const engine::Vector3& viewportPoint) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewportPoint));
}

namespace {

// The running (active and enabled) cameras of every engine, in the order they started running:
// Main is asked every frame, and a scan of the scene would cast every component of it.
std::vector<Camera*>& RunningCameras() {
    // One list serves all engines, so whoever reads it has to filter by engine.
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::~Camera() {
    // Covers a camera destroyed while still listed; after OnDisable this does nothing, because the
    // slot is already -1.
    Unlist();
}

void Camera::OnEnable() {
    // The slot doubles as the "is listed" flag and keeps a camera from being entered twice.
    if (m_listSlot < 0) {
        std::vector<Camera*>& cameras = RunningCameras();
        m_listSlot = static_cast<int>(cameras.size());
        cameras.push_back(this);
    }
}

void Camera::OnDisable() {
    Unlist();
}

void Camera::Unlist() {
    if (m_listSlot < 0) {
        return;
    }
    std::vector<Camera*>& cameras = RunningCameras();
    const auto slot = static_cast<std::size_t>(m_listSlot);
    cameras.erase(cameras.begin() + static_cast<std::ptrdiff_t>(slot));
    // The cameras behind the gap moved down by one, so their slots must follow: with slots 0, 1, 2
    // and slot 1 removed, the last camera gets 1. A stale slot would later erase another camera.
    for (std::size_t i = slot; i < cameras.size(); ++i) {
        cameras[i]->m_listSlot = static_cast<int>(i);
    }
    m_listSlot = -1;
}

// Looks through the running cameras first and searches the scene only when two or more match,
// since the list keeps starting order, not scene order.
Camera* Camera::Main() {
    const engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) {
        return nullptr;
    }
    const engine::Scene* active = &current->Scenes().ActiveScene();
    const auto isMain = [](const Camera& camera) {
        return camera.IsActiveAndEnabled() && camera.GetGameObject().CompareTag(kMainCameraTag);
    };
    Camera* found = nullptr;
    int candidates = 0;
    for (Camera* camera : RunningCameras()) {
        // The pointer comparisons drop cameras of other engines and scenes before the tag is
        // compared.
        if (camera->GetEngine() == current && camera->GetGameObject().GetScene() == active &&
            isMain(*camera)) {
            found = camera;
            ++candidates;
        }
    }
    if (candidates <= 1) {
        return found;
    }
    // Several: the first in the scene's order.
    for (Camera* camera : current->FindObjectsOfType<Camera>()) {
        if (isMain(*camera)) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace fd::input
