#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Bounds.h"
#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"

namespace fd {

namespace engine {
class Transform;
}
namespace ui {
class SpriteRenderer;
}
namespace ioc {
class Injector;
}

class IGameCameraModel;
class MapObjectView;

// The five points of a target's box that lookers anchor to, in world space: the centre and the
// four front corners (the box's near face, z = centre − half depth) carried through the target's
// transform.
struct LookerAnchors {
    engine::Vector3 center;
    engine::Vector3 topLeft;
    engine::Vector3 topRight;
    engine::Vector3 bottomLeft;
    engine::Vector3 bottomRight;

    // The anchors of `box` (in the space of `transform`) placed by `transform`.
    static LookerAnchors Of(const engine::Transform& transform, const engine::Bounds& box);

    static engine::Vector3 Mid(const engine::Vector3& a, const engine::Vector3& b) { return (a + b) * 0.5f; }
};

// Keeps world-space UI (attention icons, buttons, bars, effects, the long-tap ring) on a map
// object view: after every frame update (late update) it puts its own scene object at the chosen
// anchor point of the target's visible box, scales it (with the camera's zoom when asked) and turns
// it. The late update places it again only when something the last placement read has changed
// (the transforms up from the looker and from the target, the target's sprite or road mesh, the
// camera's zoom when adapted to, the looker's own settings). Once a frame finds nothing changed,
// the looker rests: it leaves the engine's late updates, and change notices of the two transforms
// (writes up either chain, moves under another parent), of the sprite and of its own settings
// bring it back, so a city of still buildings costs a frame nothing per looker. The box is the mesh
// collider's mesh for a road, otherwise the main sprite's bounds (a box of no size at the view's origin
// without a sprite). A view carrying an ILookerProvider replaces TargetCustomOffset while it is the target.
// Nothing happens without a target, or for a target whose scene object is gone. Without a camera model the
// zoom adaption is left out. Main thread only.
class MapObjectLooker : public engine::CloneableComponent<MapObjectLooker, ioc::View> {
public:
    enum class PivotModes : std::int32_t {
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
        CenterRoad = 12,
    };

    // The rotation a looker with LockRotation always takes.
    static constexpr engine::Vector3 kLockedRotation{30.0f, 45.0f, 0.0f};

    MapObjectLooker();
    MapObjectLooker(const MapObjectLooker& other);
    ~MapObjectLooker() override;

    void Inject(ioc::Injector& in) override;

    // Follows `view` from now on (null stops following). An offset replaced by the previous
    // target's provider is restored first; a new target with a provider replaces it again.
    void SetTarget(MapObjectView* view);
    MapObjectView* Target() const { return m_target.Get(); }
    PivotModes Pivot() const { return m_pivot; }
    void Pivot(PivotModes pivot);

    // Restores TargetCustomOffset from before a provider replaced it (nothing without an override).
    void RevertOverridenOffset();
    bool IsOffsetOverriden() const { return m_offsetOverriden; }

    // Scale, position and rotation from the target now (what the late update does).
    virtual void UpdatePosition();

    // The anchor point of `pivot` over a box's anchors, for this looker's table. `targetPosition`
    // is the target object's world position (the answer for a pivot outside the table).
    static engine::Vector3 AnchorPoint(PivotModes pivot, const LookerAnchors& anchors,
                                       const engine::Vector3& targetPosition,
                                       const engine::Vector3& randomedOffset);

    // The settings a placement reads; each write brings a resting looker back to its late update.
    // Used by the Random pivot; other code sets it.
    const engine::Vector3& RandomedOffset() const { return m_randomedOffset; }
    void RandomedOffset(const engine::Vector3& offset);
    // Euler angles in degrees; zero follows the target's rotation.
    const engine::Vector3& TargetCustomRotation() const { return m_customRotation; }
    void TargetCustomRotation(const engine::Vector3& rotation);
    // Added to the anchor point (world units).
    const engine::Vector3& TargetCustomOffset() const { return m_customOffset; }
    void TargetCustomOffset(const engine::Vector3& offset);
    // (1, 1, 1) copies the target's local scale.
    const engine::Vector3& TargetCustomScale() const { return m_customScale; }
    void TargetCustomScale(const engine::Vector3& scale);
    bool LockRotation() const { return m_lockRotation; }
    void LockRotation(bool lock);
    // A looker adapted to the zoom places itself every frame the zoom may have changed: it never
    // rests.
    bool AdaptToCameraZoom() const { return m_adaptToCameraZoom; }
    void AdaptToCameraZoom(bool adapt);
    // Evaluated at the camera's zoom percent (0 at the nearest zoom, 1 at the farthest).
    engine::AnimationCurve AdaptingScaleCurve{{{0.0f, 1.0f}, {1.0f, 0.85f}}};

    // Whether the looker rests: out of the engine's late updates until something its last
    // placement read changes.
    bool IsResting() const { return m_resting; }

    IGameCameraModel* jGameCameraModel = nullptr;  // when bound: the zoom adaption needs it

protected:
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& clones) override;
    // The target's box in its own space.
    static engine::Bounds TargetBox(const MapObjectView& view);

private:
    // The looker's own settings and the zoom (when adapted to) a placement reads; compared exactly,
    // so any write that changed a value places again.
    struct Settings {
        float zoom = 0.0f;
        float minZoom = 0.0f;
        float zoomPercent = 0.0f;
        engine::Vector3 offset;
        engine::Vector3 scale;
        engine::Vector3 rotation;
        engine::Vector3 randomed;
        PivotModes pivot = PivotModes::Center;
        bool lockRotation = false;
        bool adaptToZoom = false;

        friend bool operator==(const Settings&, const Settings&) = default;
    };
    // What a placement read, to tell whether the next one would come out the same.
    struct Placement {
        struct Link {
            const engine::Transform* transform = nullptr;
            std::uint32_t version = 0;
        };
        static constexpr std::size_t kMaxLinks = 16;

        bool valid = false;
        const MapObjectView* target = nullptr;
        // The looker's transforms up to its root, then the target's (and a road's sprite's).
        std::array<Link, kMaxLinks> links{};
        std::uint8_t linkCount = 0;
        const ui::SpriteRenderer* renderer = nullptr;
        std::uint32_t spriteVersion = 0;
        bool road = false;
        const void* roadMesh = nullptr;
        Settings settings;
    };

    // Whether the target is a road's view (remembered per target: a view's class never changes).
    bool TargetIsRoad(const MapObjectView& target);
    // The record of a placement from the present state (valid false when a chain is too long to
    // keep, so that every frame places again).
    Placement ReadPlacement(const MapObjectView& target, bool isRoad) const;
    Settings ReadSettings() const;
    // Whether a placement now would read what the last one read.
    bool StillPlaced(const MapObjectView& target) const;
    // Leaves the late updates when the last placement can be watched whole (not for a road,
    // whose mesh has no notices, nor with the zoom adaption); the watches bring it back.
    void RestIfWatchable(const MapObjectView& target);
    void Rest();
    void Wake();
    static void WakeLooker(void* looker);

    engine::ObjectRef<MapObjectView> m_target;
    const MapObjectView* m_roadCheckedFor = nullptr;
    bool m_targetIsRoad = false;
    PivotModes m_pivot = PivotModes::Center;
    engine::Vector3 m_defaultOffset;
    bool m_offsetOverriden = false;
    Placement m_placed;
    engine::Vector3 m_randomedOffset;
    engine::Vector3 m_customRotation;
    engine::Vector3 m_customOffset;
    engine::Vector3 m_customScale = engine::Vector3::One();
    bool m_lockRotation = false;
    bool m_adaptToCameraZoom = false;
    bool m_resting = false;
    // Watches of the looker's transform, the target's and the target's sprite, kept from the
    // first rest on (they cost nothing while the looker is awake).
    engine::ChangeWatch m_ownWatch;
    engine::ChangeWatch m_targetWatch;
    engine::ChangeWatch m_spriteWatch;
};

// Gives a map object view's lookers an offset of its own (a tall building's icons higher up).
class ILookerProvider {
public:
    virtual ~ILookerProvider() = default;
    virtual engine::Vector3 GetLookerOffset() const = 0;
};

// The provider placed on a map object view's scene object: its editor-set offset.
class DefaultLookerProvider final : public engine::CloneableComponent<DefaultLookerProvider>,
                                    public ILookerProvider {
public:
    DefaultLookerProvider() = default;
    DefaultLookerProvider(const DefaultLookerProvider&) = default;

    engine::Vector3 GetLookerOffset() const override { return _offset; }

    engine::Vector3 _offset;
};

}  // namespace fd
