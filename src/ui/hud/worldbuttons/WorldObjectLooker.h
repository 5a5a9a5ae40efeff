#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace fd {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class IGameCameraModel;

// Where on its target's box a world button stands.
enum class Pivot : std::int32_t {
    Center = 0,
    Bottom = 1,
    Top = 2,
    TopSomeMore = 3,
    TopMiddleRight = 4,
    Left = 5,
    Right = 6,
    BottomLeft = 7,
    BottomRight = 8,
    TopLeft = 9,
    TopRight = 10,
    Random = 11,
};

// Tells a world button where its target is: a world point, a box around it, points relative to
// the target and an offset of its own. Main thread only.
class IWorldLookerProvider {
public:
    IWorldLookerProvider() = default;
    IWorldLookerProvider(const IWorldLookerProvider&) = delete;
    IWorldLookerProvider& operator=(const IWorldLookerProvider&) = delete;
    virtual ~IWorldLookerProvider() = default;

    virtual bool LockRotation() const = 0;
    virtual bool AdaptToCameraZoom() const = 0;
    virtual fd::Pivot GetPivot() const = 0;
    virtual engine::Vector3 GetPosition() const = 0;
    virtual engine::Bounds GetBounds() const = 0;
    // A point relative to the target, as a world point.
    virtual engine::Vector3 TransformPoint(const engine::Vector3& point) const = 0;
    virtual engine::Vector3 GetOffset() const = 0;
};

// A fixed world position; built from a sprite, the sprite's box around it, lifted by the
// world-space dimensions' y (by 1.5 when the sprite's object is scaled below 0.9 along y).
class PositionLookerProvider final : public IWorldLookerProvider {
public:
    static constexpr float kSmallSpriteScale = 0.9f;
    static constexpr float kSmallSpriteLift = 1.5f;

    explicit PositionLookerProvider(const engine::Vector3& position, bool adaptToCameraZoom = true);
    PositionLookerProvider(const engine::Vector3& position, const engine::Vector2& worldSpaceDimensions,
                           const engine::GameObject* spriteRenderer, bool adaptToCameraZoom);

    bool LockRotation() const override { return true; }
    bool AdaptToCameraZoom() const override { return m_adaptToCameraZoom; }
    fd::Pivot GetPivot() const override { return fd::Pivot::Center; }
    engine::Vector3 GetPosition() const override { return m_position; }
    engine::Bounds GetBounds() const override { return m_bounds; }
    engine::Vector3 TransformPoint(const engine::Vector3& point) const override { return point + m_position; }
    engine::Vector3 GetOffset() const override;

private:
    engine::Vector3 m_position;
    bool m_adaptToCameraZoom = true;
    engine::Bounds m_bounds;
    engine::Vector2 m_worldSpaceDimensions;
    engine::ObjectRef<const engine::GameObject> m_spriteRenderer;
};

// Follows a scene object's transform (plus an offset of its own); at the world origin once the
// object is gone. Its box is empty.
class TransformLookerProvider final : public IWorldLookerProvider {
public:
    TransformLookerProvider(const engine::GameObject& target, const engine::Vector3& offset,
                            bool adaptToCameraZoom);
    TransformLookerProvider(const engine::GameObject& target, bool adaptToCameraZoom)
        : TransformLookerProvider(target, engine::Vector3{}, adaptToCameraZoom) {}

    bool LockRotation() const override { return true; }
    bool AdaptToCameraZoom() const override { return m_adaptToCameraZoom; }
    fd::Pivot GetPivot() const override { return fd::Pivot::Center; }
    engine::Vector3 GetPosition() const override;
    engine::Bounds GetBounds() const override { return {}; }
    engine::Vector3 TransformPoint(const engine::Vector3& point) const override;
    engine::Vector3 GetOffset() const override { return {}; }

private:
    engine::ObjectRef<const engine::GameObject> m_target;
    engine::Vector3 m_offset;
    bool m_adaptToCameraZoom = false;
};

// Keeps a world button over its target: once per frame, in the button's late pass, it works out
// the world point of the template's pivot on the provider's box plus the offset (the template's,
// or the provider's while the template keeps its default), scales the button (to the camera's zoom
// when the provider asks, else 1 or the template's own scale) and turns it to (30°, 45°, 0). With
// pivot Random the point is drawn anew each frame from a generator of its own. Allocates nothing.
// Main thread only.
class WorldObjectLooker final : public engine::CloneableComponent<WorldObjectLooker> {
public:
    // The turn every placed button gets, in degrees.
    static constexpr engine::Vector3 kRotationDegrees{30.0f, 45.0f, 0.0f};

    WorldObjectLooker();
    WorldObjectLooker(const WorldObjectLooker& other);
    WorldObjectLooker& operator=(const WorldObjectLooker&) = delete;
    ~WorldObjectLooker() override;

    // Set in the template.
    fd::Pivot _pivot = fd::Pivot::Center;
    engine::Vector3 _offSet;
    engine::Vector3 _defaultOffset;
    bool _customScale = false;
    engine::AnimationCurve AdaptingScaleCurve;

    fd::Pivot GetPivot() const { return _pivot; }
    void SetPivot(fd::Pivot pivot) { _pivot = pivot; }
    // Held shared: the button keeps its last provider after it is hidden, until the next show.
    void SetProvider(std::shared_ptr<const IWorldLookerProvider> provider);
    const IWorldLookerProvider* Provider() const { return m_provider.get(); }
    // For the zoom adaptation; without one a provider that adapts gets the default scale.
    void SetCameraModel(IGameCameraModel* camera) { m_camera = camera; }

    // One placement step; false (nothing moved) without a provider. `placed` is the world point.
    bool Place(engine::Vector3& placed);
    // The point of `pivot` on a box, through `provider`, without the offset.
    static engine::Vector3 Anchor(const IWorldLookerProvider& provider, fd::Pivot pivot,
                                  std::minstd_rand* random);

private:
    std::shared_ptr<const IWorldLookerProvider> m_provider;
    IGameCameraModel* m_camera = nullptr;  // not owned
    // The object's own scale, taken at the first placement.
    engine::Vector3 m_defaultScale{1.0f, 1.0f, 1.0f};
    bool m_scaleTaken = false;
    std::minstd_rand m_random;
};

}  // namespace fd
