#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"

namespace fd::input {

class RenderTexture;

// What a camera clears its target to before it draws.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// An orthographic camera: it looks along its object's forward axis and shows `orthographicSize`
// world units from the screen's centre to its top edge, over a screen of `pixelWidth` x
// `pixelHeight` pixels.
class Camera final : public engine::Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    Camera() = default;
    // A copy (a clone) is listed only once it runs itself.
    Camera(const Camera& other)
        : engine::Component(other),
          orthographicSize(other.orthographicSize),
          pixelWidth(other.pixelWidth),
          pixelHeight(other.pixelHeight),
          targetTexture(other.targetTexture),
          orthographic(other.orthographic),
          nearClipPlane(other.nearClipPlane),
          farClipPlane(other.farClipPlane),
          cullingMask(other.cullingMask),
          clearFlags(other.clearFlags),
          backgroundColor(other.backgroundColor),
          useOcclusionCulling(other.useOcclusionCulling) {}
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    float orthographicSize = 5.0f;
    int pixelWidth = 1080;
    int pixelHeight = 1920;
    // Where Render draws (null: the screen). Not owned.
    RenderTexture* targetTexture = nullptr;

    // Headless every camera is orthographic; the flag is kept for what reads it.
    bool orthographic = true;
    // The distances in front of the camera's plane between which it draws.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The layers whose objects the camera draws (a mask of bits, input::LayerMask).
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    engine::Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    bool useOcclusionCulling = true;

    // Draws the camera's view once into its target, whether or not the camera is enabled; headless
    // it records the render: the count, the engine frame it came in (0 without an engine) and the
    // target it went to.
    void Render();
    int Renders() const { return m_renders; }
    std::int64_t LastRenderFrame() const { return m_lastRenderFrame; }
    const RenderTexture* LastRenderTarget() const { return m_lastRenderTarget; }

    // The ray through the screen point (x, y; z ignored) from the camera's plane.
    Ray ScreenPointToRay(const engine::Vector3& screenPoint) const;
    // The screen point (x, y in pixels) the world point shows at; z is its distance in front of
    // the camera's plane. The inverse of ScreenPointToRay for points on the ray.
    engine::Vector3 WorldToScreenPoint(const engine::Vector3& worldPoint) const;
    // The world point at distance z in front of the camera's plane, on the ray through the screen
    // point (x, y): the inverse of WorldToScreenPoint.
    engine::Vector3 ScreenToWorldPoint(const engine::Vector3& screenPoint) const;
    // Viewport points are screen points in screen sizes: (0, 0) at the bottom left, (1, 1) at the
    // top right; z is kept. A camera without pixels gives 0 for x and y.
    engine::Vector3 ScreenToViewportPoint(const engine::Vector3& screenPoint) const;
    engine::Vector3 ViewportToScreenPoint(const engine::Vector3& viewportPoint) const;
    engine::Vector3 WorldToViewportPoint(const engine::Vector3& worldPoint) const;
    engine::Vector3 ViewportToWorldPoint(const engine::Vector3& viewportPoint) const;

    // The first active and enabled camera tagged "MainCamera" in the active scene of
    // engine::Engine::Current(), or nullptr.
    static Camera* Main();

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Camera>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The camera's world position and axes, with the transforms up to its root and their versions
    // when they were read: a projection in a frame where nothing of the chain was written reads no
    // parents and multiplies no rotations.
    struct Basis {
        static constexpr std::size_t kMaxLinks = 8;
        std::array<const engine::Transform*, kMaxLinks> links{};
        std::array<std::uint32_t, kMaxLinks> versions{};
        std::size_t linkCount = 0;  // 0: to be read again
        engine::Vector3 position;
        engine::Vector3 right;
        engine::Vector3 up;
        engine::Vector3 forward;  // of unit length
    };
    const Basis& CurrentBasis() const;

    void Unlist();

    mutable Basis m_basis;

    int m_renders = 0;
    std::int64_t m_lastRenderFrame = 0;
    const RenderTexture* m_lastRenderTarget = nullptr;
    // Where the camera stands in the list of running cameras, or -1 (see Main).
    int m_listSlot = -1;
};

}  // namespace fd::input
