/*
 * Places a world-space object at an anchor point of its target's box and takes it out of the late
 * updates while nothing it depends on changes. LateUpdate compares the record in m_placed with the
 * live scene through StillPlaced; a mismatch leads to UpdatePosition, which writes scale, position
 * and rotation and then records what it read. A match leads to RestIfWatchable, which sets watches
 * whose notices call Wake. The setters call Wake as well, so a changed setting is picked up by the
 * next comparison. ReadPlacement and StillPlaced must walk the same transforms in the same order,
 * as the links are matched by index.
 */
#include "ui/framework/widgets/MapObjectLooker.h"

#include "contracts/camera/IGameCameraModel.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"

namespace fd {

namespace {

// Compared with squared lengths, so it stands for a length of 0.00001: a vector shorter than that
// counts as zero, which spares exact float comparison and a square root.
constexpr float kZeroSquared = 1e-10f;

float SqrMagnitude(const engine::Vector3& v) {
    return engine::Vector3::Dot(v, v);
}

}  // namespace

// Fills all five points, each at the cost of a transform walk. AnchorsFor repeats these corner
// formulas for just the points a pivot needs, so a change to one has to be made in both.
LookerAnchors LookerAnchors::Of(const engine::Transform& transform, const engine::Bounds& box) {
    const engine::Vector3 c = box.center;
    const engine::Vector3 e = box.Extents();
    LookerAnchors anchors;
    anchors.center = transform.TransformPoint(c);
    anchors.topLeft = transform.TransformPoint({c.x - e.x, c.y + e.y, c.z - e.z});
    anchors.topRight = transform.TransformPoint({c.x + e.x, c.y + e.y, c.z - e.z});
    anchors.bottomLeft = transform.TransformPoint({c.x - e.x, c.y - e.y, c.z - e.z});
    anchors.bottomRight = transform.TransformPoint({c.x + e.x, c.y - e.y, c.z - e.z});
    return anchors;
}

MapObjectLooker::MapObjectLooker() = default;

// The placement record, the road check, the resting flag and the watches are left at their
// defaults: they describe the original's placement, and its watches call back with its address.
// With no valid record, the copy's first late update that has a target places it. A new setting
// has to be added to this list, or copies lose it.
MapObjectLooker::MapObjectLooker(const MapObjectLooker& other)
    : CloneableComponent(other),
      AdaptingScaleCurve(other.AdaptingScaleCurve),
      m_target(other.m_target),
      m_pivot(other.m_pivot),
      m_defaultOffset(other.m_defaultOffset),
      m_offsetOverriden(other.m_offsetOverriden),
      m_randomedOffset(other.m_randomedOffset),
      m_customRotation(other.m_customRotation),
      m_customOffset(other.m_customOffset),
      m_customScale(other.m_customScale),
      m_lockRotation(other.m_lockRotation),
      m_adaptToCameraZoom(other.m_adaptToCameraZoom) {}

MapObjectLooker::~MapObjectLooker() = default;

// The camera model is optional: with none bound the pointer stays null, which ReadSettings and
// UpdatePosition both test before they use the zoom.
void MapObjectLooker::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in.IfBound(jGameCameraModel);
}

// The target may be a different view after the remap, so both the road answer and the placement
// record, which are tied to a view's address, are dropped.
void MapObjectLooker::OnCloned(const engine::CloneMap& clones) {
    m_target = clones.Remap(m_target);
    m_roadCheckedFor = nullptr;
    m_placed.valid = false;
}

// Waking comes before the null check, so a looker that rested for want of a target runs again;
// given null, its next late update puts it back to rest.
void MapObjectLooker::SetTarget(MapObjectView* view) {
    Wake();
    m_target = view;
    m_roadCheckedFor = nullptr;
    m_placed.valid = false;
    // The looker's own offset has to come back before a new provider is asked, since it is saved
    // again below. With an own offset of 1, a first provider giving 3 and a second giving 5,
    // skipping this would save 3 as the default and lose the 1.
    if (m_offsetOverriden) {
        m_customOffset = m_defaultOffset;
        m_offsetOverriden = false;
    }
    if (view == nullptr) {
        return;
    }
    if (const auto* provider = view->GetGameObject().GetComponent<ILookerProvider>()) {
        m_defaultOffset = m_customOffset;
        m_offsetOverriden = true;
        m_customOffset = provider->GetLookerOffset();
    }
}

// Goes through the setter so that a resting looker wakes. The saved offset wins: a value written
// to TargetCustomOffset during the override is replaced here.
void MapObjectLooker::RevertOverridenOffset() {
    if (!m_offsetOverriden) {
        return;
    }
    TargetCustomOffset(m_defaultOffset);
    m_offsetOverriden = false;
}

// Like the setters below, this doesn't compare the old value with the new. Writing the same value
// again costs one comparison in the next late update, after which the looker can rest again.
void MapObjectLooker::Pivot(PivotModes pivot) {
    m_pivot = pivot;
    Wake();
}

void MapObjectLooker::RandomedOffset(const engine::Vector3& offset) {
    m_randomedOffset = offset;
    Wake();
}

void MapObjectLooker::TargetCustomRotation(const engine::Vector3& rotation) {
    m_customRotation = rotation;
    Wake();
}

void MapObjectLooker::TargetCustomOffset(const engine::Vector3& offset) {
    m_customOffset = offset;
    Wake();
}

void MapObjectLooker::TargetCustomScale(const engine::Vector3& scale) {
    m_customScale = scale;
    Wake();
}

void MapObjectLooker::LockRotation(bool lock) {
    m_lockRotation = lock;
    Wake();
}

void MapObjectLooker::AdaptToCameraZoom(bool adapt) {
    m_adaptToCameraZoom = adapt;
    Wake();
}

// The flag keeps the engine call to real changes of state, so repeated calls from LateUpdate do
// nothing more.
void MapObjectLooker::Rest() {
    if (!m_resting) {
        m_resting = true;
        SetLateUpdateCalls(false);
    }
}

// Leaves m_placed as it is. A wake that changed nothing the placement read therefore ends in a
// match and another rest, without moving the object.
void MapObjectLooker::Wake() {
    if (m_resting) {
        m_resting = false;
        SetLateUpdateCalls(true);
    }
}

// A plain function with an untyped pointer, as the watches are given both; the pointer is the
// `this` passed in RestIfWatchable.
void MapObjectLooker::WakeLooker(void* looker) {
    static_cast<MapObjectLooker*>(looker)->Wake();
}

// Called once StillPlaced has confirmed the record, so the watches start from a state known to
// match the placement.
void MapObjectLooker::RestIfWatchable(const MapObjectView& target) {
    if (!m_placed.valid || m_placed.road || m_adaptToCameraZoom) {
        return;
    }
    // A watch already on the right source is kept, so resting again on the same target doesn't
    // register anew; after a change of target the source differs and the watch is started on the
    // new one.
    const auto keepWatching = [this](engine::ChangeWatch& watch, engine::ChangeSource& source) {
        if (!watch.Watches(source)) {
            watch.Start(source, &MapObjectLooker::WakeLooker, this);
        }
    };
    keepWatching(m_ownWatch, GetTransform().Changes());
    keepWatching(m_targetWatch, target.GetTransform().Changes());
    if (ui::SpriteRenderer* renderer = target.SpriteRenderer()) {
        keepWatching(m_spriteWatch, renderer->SpriteChanges());
    } else {
        // The watch may still be on the sprite of an earlier target, whose changes would wake this
        // looker for nothing.
        m_spriteWatch.Stop();
    }
    Rest();
}

namespace {

// A road without a collider or mesh falls through to its sprite, and a view without a sprite gives
// the default box.
engine::Bounds BoxOf(const MapObjectView& view, bool isRoad) {
    if (isRoad) {
        if (const input::MeshCollider* collider = view.MeshCollider();
            collider != nullptr && collider->sharedMesh != nullptr) {
            return collider->sharedMesh->bounds;
        }
    }
    if (const ui::SpriteRenderer* renderer = view.SpriteRenderer();
        renderer != nullptr && renderer->GetSprite().has_value()) {
        return renderer->GetSprite()->LocalBounds();
    }
    return {};
}

// The anchors of a box placed by a transform, only those `pivot` reads (the others stay zero):
// each is a walk up the transform's parents.
LookerAnchors AnchorsFor(MapObjectLooker::PivotModes pivot, const engine::Transform& transform,
                         const engine::Bounds& box) {
    using Pivot = MapObjectLooker::PivotModes;
    const engine::Vector3 c = box.center;
    const engine::Vector3 e = box.Extents();
    bool center = false;
    bool topLeft = false;
    bool topRight = false;
    bool bottomLeft = false;
    bool bottomRight = false;
    // These cases have to agree with AnchorPoint. A corner it reads but that isn't marked here
    // stays at zero: if Top marked just topLeft, at (4, 2, 0), the midpoint would come out as (2,
    // 1, 0).
    switch (pivot) {
        case Pivot::Center:
        case Pivot::CenterRoad: center = true; break;
        case Pivot::Bottom: bottomLeft = bottomRight = true; break;
        case Pivot::Top:
        case Pivot::TopSomeMore:
        case Pivot::TopMiddleRight:
        case Pivot::Random: topLeft = topRight = true; break;
        case Pivot::Left: topLeft = bottomLeft = true; break;
        case Pivot::Right: topRight = bottomRight = true; break;
        case Pivot::BottomLeft: bottomLeft = true; break;
        case Pivot::BottomRight: bottomRight = true; break;
        case Pivot::TopLeft: topLeft = true; break;
        case Pivot::TopRight: topRight = true; break;
    }
    LookerAnchors anchors;
    if (center) {
        anchors.center = transform.TransformPoint(c);
    }
    if (topLeft) {
        anchors.topLeft = transform.TransformPoint({c.x - e.x, c.y + e.y, c.z - e.z});
    }
    if (topRight) {
        anchors.topRight = transform.TransformPoint({c.x + e.x, c.y + e.y, c.z - e.z});
    }
    if (bottomLeft) {
        anchors.bottomLeft = transform.TransformPoint({c.x - e.x, c.y - e.y, c.z - e.z});
    }
    if (bottomRight) {
        anchors.bottomRight = transform.TransformPoint({c.x + e.x, c.y - e.y, c.z - e.z});
    }
    return anchors;
}

// Tests a range, so it relies on the enumerators being contiguous from Center (0) to CenterRoad
// (12). A value added after CenterRoad would have to become the new upper bound; 13 now counts as
// unknown and the looker goes to the target's own position.
bool IsKnownPivot(MapObjectLooker::PivotModes pivot) {
    const auto value = static_cast<std::int32_t>(pivot);
    return value >= static_cast<std::int32_t>(MapObjectLooker::PivotModes::Center) &&
           value <= static_cast<std::int32_t>(MapObjectLooker::PivotModes::CenterRoad);
}

}  // namespace

// Being static, this can't use the answer remembered by TargetIsRoad and does the cast on each
// call.
engine::Bounds MapObjectLooker::TargetBox(const MapObjectView& view) {
    return BoxOf(view, dynamic_cast<const RoadMapObjectView*>(&view) != nullptr);
}

// The answer is keyed by the view's address alone. SetTarget and OnCloned clear the key, so a new
// view that happens to reuse an old address is checked afresh.
bool MapObjectLooker::TargetIsRoad(const MapObjectView& target) {
    if (m_roadCheckedFor != &target) {
        m_roadCheckedFor = &target;
        m_targetIsRoad = dynamic_cast<const RoadMapObjectView*>(&target) != nullptr;
    }
    return m_targetIsRoad;
}

// The fixed extras are added to points already in world space, so they neither turn nor scale with
// the target. With top corners (0, 2, 0) and (2, 2, 0), Top gives (1, 2, 0), TopSomeMore (1, 2.2,
// 0) and TopMiddleRight (1.7, 2.1, 0).
engine::Vector3 MapObjectLooker::AnchorPoint(PivotModes pivot, const LookerAnchors& anchors,
                                             const engine::Vector3& targetPosition,
                                             const engine::Vector3& randomedOffset) {
    switch (pivot) {
        case PivotModes::Center:
        case PivotModes::CenterRoad: return anchors.center;
        case PivotModes::Bottom: return LookerAnchors::Mid(anchors.bottomLeft, anchors.bottomRight);
        case PivotModes::Top: return LookerAnchors::Mid(anchors.topLeft, anchors.topRight);
        case PivotModes::TopSomeMore:
            return LookerAnchors::Mid(anchors.topLeft, anchors.topRight) + engine::Vector3::Up() * 0.2f;
        case PivotModes::TopMiddleRight:
            return LookerAnchors::Mid(anchors.topLeft, anchors.topRight) + engine::Vector3{0.7f, 0.1f, 0.0f};
        case PivotModes::Left: return LookerAnchors::Mid(anchors.topLeft, anchors.bottomLeft);
        case PivotModes::Right: return LookerAnchors::Mid(anchors.topRight, anchors.bottomRight);
        case PivotModes::BottomLeft: return anchors.bottomLeft;
        case PivotModes::BottomRight: return anchors.bottomRight;
        case PivotModes::TopLeft: return anchors.topLeft;
        case PivotModes::TopRight: return anchors.topRight;
        case PivotModes::Random:
            return LookerAnchors::Mid(anchors.topLeft, anchors.topRight) + randomedOffset;
    }
    return targetPosition;
}

namespace {

// Null at the root, which is what ends the chain walks in ReadPlacement and StillPlaced.
const engine::Transform* ParentOf(const engine::Transform& transform) {
    const engine::GameObject* parent = transform.GetGameObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

}  // namespace

// The zoom fields stay at zero unless the looker adapts to the zoom, so camera movement doesn't
// upset the comparison for the others.
MapObjectLooker::Settings MapObjectLooker::ReadSettings() const {
    Settings settings;
    if (m_adaptToCameraZoom && jGameCameraModel != nullptr) {
        settings.zoom = jGameCameraModel->CurrentZoom();
        settings.minZoom = jGameCameraModel->MinZoom();
        settings.zoomPercent = jGameCameraModel->CurrentZoomPercent();
    }
    settings.offset = m_customOffset;
    settings.scale = m_customScale;
    settings.rotation = m_customRotation;
    settings.randomed = m_randomedOffset;
    settings.pivot = m_pivot;
    settings.lockRotation = m_lockRotation;
    settings.adaptToZoom = m_adaptToCameraZoom;
    return settings;
}

// All chains share the 16 links. A looker 6 deep and a target 8 deep use 14; a road sprite 3
// levels below its view would need 17, so the record is marked invalid and the looker is placed
// every frame.
MapObjectLooker::Placement MapObjectLooker::ReadPlacement(const MapObjectView& target, bool isRoad) const {
    Placement placed;
    placed.target = &target;
    placed.road = isRoad;
    bool complete = true;
    const auto addChain = [&placed, &complete](const engine::Transform* from, const engine::Transform* stop) {
        for (const engine::Transform* link = from; link != nullptr && link != stop; link = ParentOf(*link)) {
            if (placed.linkCount == Placement::kMaxLinks) {
                complete = false;
                return;
            }
            placed.links[placed.linkCount++] = {link, link->Version()};
        }
    };
    // The looker's own chain is recorded too, since a parent that moves carries it away from the
    // anchor.
    addChain(&GetTransform(), nullptr);
    addChain(&target.GetTransform(), nullptr);
    placed.renderer = target.SpriteRenderer();
    if (placed.renderer != nullptr) {
        placed.spriteVersion = placed.renderer->SpriteVersion();
        if (isRoad) {
            // A road's looker turns with its sprite's object, below the view.
            addChain(&placed.renderer->GetTransform(), &target.GetTransform());
        }
    }
    if (isRoad) {
        if (const input::MeshCollider* collider = target.MeshCollider()) {
            placed.roadMesh = collider->sharedMesh.get();
        }
    }
    placed.settings = ReadSettings();
    placed.valid = complete;
    return placed;
}

// Stored pointers are compared but never followed: versions are read from the live chain and the
// live renderer, so a transform destroyed since the last placement does no harm here.
bool MapObjectLooker::StillPlaced(const MapObjectView& target) const {
    const Placement& placed = m_placed;
    if (!placed.valid || placed.target != &target || !(placed.settings == ReadSettings())) {
        return false;
    }
    const ui::SpriteRenderer* renderer = target.SpriteRenderer();
    if (placed.renderer != renderer ||
        (renderer != nullptr && placed.spriteVersion != renderer->SpriteVersion())) {
        return false;
    }
    if (placed.road) {
        const input::MeshCollider* collider = target.MeshCollider();
        if ((collider != nullptr ? collider->sharedMesh.get() : nullptr) != placed.roadMesh) {
            return false;
        }
    }
    // The chains in the order ReadPlacement wrote them: the looker's, the target's, then (for a
    // road) the sprite's up to the view.
    std::size_t next = 0;
    // Comparing address and version at each step catches a move as well as a new parent. The test
    // against linkCount comes first and keeps the index inside the filled part of the array.
    const auto chainHolds = [&placed, &next](const engine::Transform* from, const engine::Transform* stop) {
        for (const engine::Transform* link = from; link != nullptr && link != stop; link = ParentOf(*link)) {
            if (next == placed.linkCount || placed.links[next].transform != link ||
                placed.links[next].version != link->Version()) {
                return false;
            }
            ++next;
        }
        return true;
    };
    if (!chainHolds(&GetTransform(), nullptr) || !chainHolds(&target.GetTransform(), nullptr)) {
        return false;
    }
    if (renderer != nullptr && placed.road &&
        !chainHolds(&renderer->GetTransform(), &target.GetTransform())) {
        return false;
    }
    // Shortening the last chain shows up just here: with 5 links recorded and 4 walked, those 4
    // may all match.
    return next == placed.linkCount;
}

// A frame that places the object doesn't rest it; that waits for a later frame that finds the
// record still true.
void MapObjectLooker::LateUpdate() {
    const MapObjectView* target = m_target.Get();
    if (target == nullptr) {
        // Nothing to follow until SetTarget, which wakes it.
        Rest();
        return;
    }
    if (StillPlaced(*target)) {
        RestIfWatchable(*target);
        return;
    }
    UpdatePosition();
}

// The record is written at the end of this method, so an override that doesn't call it leaves the
// record invalid and is called again every frame.
void MapObjectLooker::UpdatePosition() {
    const MapObjectView* target = m_target.Get();
    if (target == nullptr) {
        return;
    }
    const engine::Transform& targetTransform = target->GetTransform();
    engine::Transform& own = GetTransform();

    if (m_adaptToCameraZoom && jGameCameraModel != nullptr) {
        const float minZoom = jGameCameraModel->MinZoom();
        // A zero minimum zoom leaves the scale as it was rather than divide by it.
        if (minZoom > 0.0f) {
            // With zoom 6, minimum zoom 3 and the default curve at percent 1, k is 6 / 3 * 0.85 =
            // 1.7. A custom scale of (1, 1, 1) has no special meaning in this branch and simply
            // gives 1.7 on each axis.
            const float k = jGameCameraModel->CurrentZoom() / minZoom *
                            AdaptingScaleCurve.Evaluate(jGameCameraModel->CurrentZoomPercent());
            own.SetLocalScale(m_customScale * k);
        }
    } else if (SqrMagnitude(m_customScale - engine::Vector3::One()) < kZeroSquared) {
        // Local scale is copied to local scale, so the scales of the two objects' parents don't
        // enter into it.
        own.SetLocalScale(targetTransform.LocalScale());
    } else {
        own.SetLocalScale(m_customScale);
    }

    const bool isRoad = TargetIsRoad(*target);
    const LookerAnchors anchors = AnchorsFor(m_pivot, targetTransform, BoxOf(*target, isRoad));
    // The target's own position is the answer only for a pivot outside the table.
    const engine::Vector3 targetPosition =
        IsKnownPivot(m_pivot) ? engine::Vector3{} : targetTransform.Position();
    // The custom offset is in world axes and comes on top of whatever the pivot already added.
    own.SetPosition(AnchorPoint(m_pivot, anchors, targetPosition, m_randomedOffset) + m_customOffset);

    engine::Quaternion rotation;
    // The lock outranks a custom rotation, and a custom rotation outranks following the target.
    if (m_lockRotation) {
        rotation = engine::Quaternion::Euler(kLockedRotation);
    } else if (SqrMagnitude(m_customRotation) >= kZeroSquared) {
        rotation = engine::Quaternion::Euler(m_customRotation);
    } else {
        rotation = targetTransform.Rotation();
        // A road's view stays flat on the map; its sprite is what faces the camera.
        if (const ui::SpriteRenderer* renderer = isRoad ? target->SpriteRenderer() : nullptr) {
            rotation = renderer->GetTransform().Rotation();
        }
    }
    own.SetRotation(rotation);
    // After the writes above, so that the next frame compares with the versions they left.
    m_placed = ReadPlacement(*target, isRoad);
}

}  // namespace fd
