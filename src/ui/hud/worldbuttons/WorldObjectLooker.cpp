/*
 * Works out the world point a button stands at and sets the button's scale and turn. A provider
 * answers for the target's position, box and offset, either from a fixed point or from a live
 * scene object, and the looker combines those answers with the template's own settings. Place is
 * the per-frame step: it settles the scale, asks Anchor for the pivot's point, adds one offset and
 * hands the sum back through its parameter, leaving the transform's position to the caller. A
 * provider has to be set before Place does anything, while the camera is optional.
 */
#include "ui/hud/worldbuttons/WorldObjectLooker.h"

#include <utility>

#include "contracts/camera/IGameCameraModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"

namespace fd {
namespace {

// Offsets closer than this to the default count as the default.
constexpr float kSameOffset = 9.9999994e-11f;

// Left squared to save the root, so kSameOffset bounds the square: offsets count as equal when
// less than about 0.00001 units apart.
float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return engine::Vector3::Dot(d, d);
}

engine::Vector3 Midpoint(const engine::Vector3& a, const engine::Vector3& b) {
    return (a + b) * 0.5f;
}

// The negated test turns away NaN as well as zero and negative extents, since the distribution
// needs its lower bound not to exceed its upper one.
float Uniform(std::minstd_rand& random, float extent) {
    if (!(extent > 0.0f)) {
        return 0.0f;
    }
    return std::uniform_real_distribution<float>(-extent, extent)(random);
}

}  // namespace

// --- Providers -----------------------------------------------------------------------------------

PositionLookerProvider::PositionLookerProvider(const engine::Vector3& position, bool adaptToCameraZoom)
    : m_position(position), m_adaptToCameraZoom(adaptToCameraZoom) {}

PositionLookerProvider::PositionLookerProvider(const engine::Vector3& position,
                                               const engine::Vector2& worldSpaceDimensions,
                                               const engine::GameObject* spriteRenderer,
                                               bool adaptToCameraZoom)
    : m_position(position),
      m_adaptToCameraZoom(adaptToCameraZoom),
      m_worldSpaceDimensions(worldSpaceDimensions),
      m_spriteRenderer(spriteRenderer) {
    if (spriteRenderer == nullptr) {
        return;
    }
    if (const auto* renderer = spriteRenderer->GetComponent<ui::SpriteRenderer>()) {
        // The box is measured once, here, so later moves of the sprite don't change it. With
        // position (10, 0, 5) and a world centre of (10, 1, 5) the stored centre is (0, 1, 0), and
        // TransformPoint adds the position back.
        const engine::Bounds world = renderer->WorldBounds();
        // Around the position: the box's centre relative to it.
        m_bounds = engine::Bounds{world.center - position, world.size};
    }
}

// Unlike the box, the scale is read on each call, and the lift drops to zero once the sprite's
// object is gone. A y scale of 0.8 lifts by 1.5; exactly 0.9 already uses the dimensions' y.
engine::Vector3 PositionLookerProvider::GetOffset() const {
    const engine::GameObject* sprite = m_spriteRenderer.Get();
    if (sprite == nullptr) {
        return {};
    }
    const float y = sprite->GetTransform().LocalScale().y < kSmallSpriteScale ? kSmallSpriteLift
                                                                              : m_worldSpaceDimensions.y;
    return engine::Vector3{0.0f, y, 0.0f};
}

TransformLookerProvider::TransformLookerProvider(const engine::GameObject& target,
                                                 const engine::Vector3& offset, bool adaptToCameraZoom)
    : m_target(&target), m_offset(offset), m_adaptToCameraZoom(adaptToCameraZoom) {}

engine::Vector3 TransformLookerProvider::GetPosition() const {
    const engine::GameObject* target = m_target.Get();
    return target != nullptr ? target->GetTransform().Position() : engine::Vector3{};
}

// The provider's own offset enters here and not in GetPosition, so a pivot's point includes it
// while the bare position doesn't.
engine::Vector3 TransformLookerProvider::TransformPoint(const engine::Vector3& point) const {
    const engine::GameObject* target = m_target.Get();
    return target != nullptr ? point + target->GetTransform().Position() + m_offset : engine::Vector3{};
}

// --- The looker ----------------------------------------------------------------------------------

WorldObjectLooker::WorldObjectLooker() : AdaptingScaleCurve({{0.0f, 1.0f}, {1.0f, 0.85f}}) {}

// A clone takes the template's settings; its provider, camera and scale are its own.
WorldObjectLooker::WorldObjectLooker(const WorldObjectLooker& other)
    : CloneableComponent(other),
      _pivot(other._pivot),
      _offSet(other._offSet),
      _defaultOffset(other._defaultOffset),
      _customScale(other._customScale),
      AdaptingScaleCurve(other.AdaptingScaleCurve) {}

WorldObjectLooker::~WorldObjectLooker() = default;

void WorldObjectLooker::SetProvider(std::shared_ptr<const IWorldLookerProvider> provider) {
    m_provider = std::move(provider);
}

engine::Vector3 WorldObjectLooker::Anchor(const IWorldLookerProvider& provider, fd::Pivot pivot,
                                          std::minstd_rand* random) {
    const engine::Bounds bounds = provider.GetBounds();
    const engine::Vector3 c = bounds.center;
    const engine::Vector3 e = bounds.Extents();
    // Corners lie on the box's lowest-z face, whereas Center and Random use the centre's depth.
    const float z = c.z - e.z;
    const auto corner = [&](float x, float y) { return provider.TransformPoint(engine::Vector3{x, y, z}); };
    // For centre (0, 1, 0) and extents (2, 1, 0.5) this is the provider's point for (0, 2, -0.5);
    // TopSomeMore then raises it by 0.2 in world space.
    const auto top = [&] { return Midpoint(corner(c.x - e.x, c.y + e.y), corner(c.x + e.x, c.y + e.y)); };
    switch (pivot) {
        case fd::Pivot::Center: return provider.TransformPoint(c);
        case fd::Pivot::Bottom: return Midpoint(corner(c.x - e.x, c.y - e.y), corner(c.x + e.x, c.y - e.y));
        case fd::Pivot::Top: return top();
        case fd::Pivot::TopSomeMore: return top() + engine::Vector3{0.0f, 0.2f, 0.0f};
        case fd::Pivot::TopMiddleRight: return top() + engine::Vector3{0.7f, 0.1f, 0.0f};
        case fd::Pivot::Left: return Midpoint(corner(c.x - e.x, c.y + e.y), corner(c.x - e.x, c.y - e.y));
        case fd::Pivot::Right: return Midpoint(corner(c.x + e.x, c.y + e.y), corner(c.x + e.x, c.y - e.y));
        case fd::Pivot::BottomLeft: return corner(c.x - e.x, c.y - e.y);
        case fd::Pivot::BottomRight: return corner(c.x + e.x, c.y - e.y);
        case fd::Pivot::TopLeft: return corner(c.x - e.x, c.y + e.y);
        case fd::Pivot::TopRight: return corner(c.x + e.x, c.y + e.y);
        case fd::Pivot::Random: {
            if (random == nullptr) {
                return provider.TransformPoint(c);
            }
            const float r1 = Uniform(*random, e.x);
            const float r2 = Uniform(*random, e.y);
            return provider.TransformPoint(engine::Vector3{c.x + r1, c.y + r2, c.z});
        }
    }
    // Reached only by a value outside the enum, as each named pivot returns above.
    return provider.GetPosition();
}

bool WorldObjectLooker::Place(engine::Vector3& placed) {
    if (m_provider == nullptr) {
        return false;
    }
    engine::Transform& transform = GetGameObject().GetTransform();
    // Taken once, because the lines below overwrite the local scale; reading it again would
    // multiply the zoom factor into itself frame after frame.
    if (!m_scaleTaken) {
        m_defaultScale = transform.LocalScale();
        m_scaleTaken = true;
    }
    // The minimum zoom must be positive as it is the divisor. At zoom 20 with a minimum of 10, and
    // a curve value of 0.85, the factor is 2 * 0.85 = 1.7.
    if (m_provider->AdaptToCameraZoom() && m_camera != nullptr && m_camera->MinZoom() > 0.0f) {
        const float factor = m_camera->CurrentZoom() / m_camera->MinZoom() *
                             AdaptingScaleCurve.Evaluate(m_camera->CurrentZoomPercent());
        transform.SetLocalScale(m_defaultScale * factor);
    } else {
        transform.SetLocalScale(_customScale || m_provider->AdaptToCameraZoom()
                                    ? m_defaultScale
                                    : engine::Vector3{1.0f, 1.0f, 1.0f});
    }
    const engine::Vector3 anchor = Anchor(*m_provider, _pivot, &m_random);
    // One offset replaces the other, they are never summed: a template offset that differs from
    // its default silences the provider's lift.
    const engine::Vector3 offset =
        SquaredDistance(_offSet, _defaultOffset) < kSameOffset ? m_provider->GetOffset() : _offSet;
    placed = anchor + offset;
    transform.SetLocalRotation(
        engine::Quaternion::Euler(kRotationDegrees.x, kRotationDegrees.y, kRotationDegrees.z));
    return true;
}

}  // namespace fd
