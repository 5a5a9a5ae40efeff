/*
 * Works out where a rectangle lies on the screen from its anchors, pivot, size delta and anchored
 * position, each taken relative to the nearest ancestor rectangle. Two recursions climb the
 * parents until a root canvas that is not in world space, or the last rectangle, ends them: SizeOf
 * for the size alone, and FrameOf for origin and scale too. The getters read those results, while
 * the setters work backwards to the stored size delta and anchored position. Sizes and frames are
 * computed anew on each call, so a change to a parent shows in its children at the next read.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace fd::ui {

namespace {

using engine::Vector2;

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Where a rectangle's own space lies on the screen: screen = origin + scale * local.
struct Frame {
    Vector2 origin;
    Vector2 scale{1.0f, 1.0f};
    Vector2 size;  // of the rectangle, as laid out (not the difference of its corners)
    Rect local;    // the rectangle in its own space
};

Frame FrameOf(const RectTransform& rect);

// The part of a parent of `parentSize` that `rect`'s anchors span.
Vector2 AnchorSpan(const RectTransform& rect, Vector2 parentSize) {
    // Equal anchors span nothing, which leaves the size delta as the full size; anchors 0 and 1
    // span the whole parent.
    return Mul(parentSize, rect.AnchorMax() - rect.AnchorMin());
}

// A rectangle of `size` in its own space, its pivot at the origin.
Rect AroundPivot(Vector2 size, Vector2 pivot) {
    // Size (100, 40) with pivot (0.5, 0) gives corners (-50, 0) and (50, 40).
    const Vector2 below = Mul(size, pivot);
    return Rect{-below, size - below};
}

// The canvas whose pixel rectangle `rect` covers, when it tops a hierarchy; nullptr otherwise.
const Canvas* TopCanvas(const RectTransform& rect) {
    // Nested and world-space canvases yield nullptr and are laid out like ordinary rectangles.
    const Canvas* canvas = rect.ObjectCanvas();
    return canvas != nullptr && canvas->IsRootCanvas() && canvas->GetRenderMode() != RenderMode::WorldSpace
               ? canvas
               : nullptr;
}

// The size alone (what most reads need), without the placement of every level above.
Vector2 SizeOf(const RectTransform& rect);

Vector2 ParentSize(const RectTransform& rect) {
    const RectTransform* parent = rect.ParentRect();
    // Without a parent rectangle the anchors have nothing to span, so the size is the size delta
    // alone.
    return parent != nullptr ? SizeOf(*parent) : Vector2{};
}

Vector2 SizeOf(const RectTransform& rect) {
    // For a top canvas the pixel size wins, and its own anchors and size delta are ignored.
    if (const Canvas* canvas = TopCanvas(rect)) {
        return canvas->PixelSize();
    }
    return AnchorSpan(rect, ParentSize(rect)) + rect.SizeDelta();
}

// The parent's frame, or an empty rectangle at the screen origin.
Frame ParentFrame(const RectTransform& rect) {
    if (const RectTransform* parent = rect.ParentRect()) {
        return FrameOf(*parent);
    }
    return Frame{};
}

Frame FrameOf(const RectTransform& rect) {
    if (const Canvas* canvas = TopCanvas(rect)) {
        const Vector2 size = canvas->PixelSize();
        // Placing the origin at size times pivot puts the bottom-left corner at screen (0, 0),
        // whatever the pivot. The object's own local scale is not applied here.
        return Frame{Mul(size, rect.Pivot()), {1.0f, 1.0f}, size, AroundPivot(size, rect.Pivot())};
    }
    const Frame parent = ParentFrame(rect);
    // Everything here is in the parent's space, measured from its pivot. For a 200 by 100 parent
    // with pivot (0.5, 0.5), local.min is (-100, -50); anchors at (1, 1) give (100, 50), and an
    // anchored position of (-10, -10) puts the pivot at (90, 40).
    const Vector2 spanMin = parent.local.min + Mul(parent.size, rect.AnchorMin());
    const Vector2 spanSize = AnchorSpan(rect, parent.size);
    const Vector2 pivotPoint = spanMin + Mul(spanSize, rect.Pivot()) + rect.AnchoredPosition();
    const engine::Vector3& localScale = rect.GetTransform().LocalScale();
    Frame frame;
    // Only the parent's scale moves the pivot. The rectangle's own scale goes into `frame.scale`,
    // so it stretches the corners and children around a pivot that stays put.
    frame.origin = parent.origin + Mul(parent.scale, pivotPoint);
    frame.scale = Mul(parent.scale, Vector2(localScale.x, localScale.y));
    frame.size = spanSize + rect.SizeDelta();
    frame.local = AroundPivot(frame.size, rect.Pivot());
    return frame;
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
    return m_parentLink.Get([this]() -> RectTransform* {
        // Ancestors without a RectTransform are passed over, so a plain object between two
        // rectangles adds no offset or scale.
        for (const engine::GameObject* object = GetGameObject().Parent(); object != nullptr;
             object = object->Parent()) {
            if (RectTransform* rect = object->GetComponent<RectTransform>()) {
                return rect;
            }
        }
        return nullptr;
    });
}

Canvas* RectTransform::ObjectCanvas() const {
    return m_canvasLink.Get([this] { return GetGameObject().GetComponent<Canvas>(); });
}

engine::Vector2 RectTransform::OffsetMin() const {
    // The distance from the lower anchor corner to the rectangle's bottom-left corner; the anchor
    // span cancels out, so no parent is needed.
    return m_anchoredPosition - Mul(m_sizeDelta, m_pivot);
}

engine::Vector2 RectTransform::OffsetMax() const {
    return m_anchoredPosition + Mul(m_sizeDelta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMin(engine::Vector2 offset) {
    // Measured before the fields change, as OffsetMin reads both. The two updates together leave
    // the opposite corner still: with size delta 100, position 0 and pivot 0.5, moving the offset
    // from -50 to -30 gives 80 and 10, and OffsetMax stays 50.
    const Vector2 change = offset - OffsetMin();
    m_sizeDelta -= change;
    m_anchoredPosition += Mul(change, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMax(engine::Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    m_sizeDelta += change;
    // The pivot share moves the position just enough to keep the bottom-left corner in place.
    m_anchoredPosition += Mul(change, m_pivot);
}

engine::Vector2 RectTransform::Size() const {
    return SizeOf(*this);
}

void RectTransform::SetSize(engine::Vector2 size) {
    // Stores only what the anchors don't already supply: 150 wide in a 200 wide parent with
    // anchors 0 to 1 is stored as -50. The size then follows later changes of the parent.
    m_sizeDelta = size - AnchorSpan(*this, ParentSize(*this));
}

Rect RectTransform::LocalRect() const {
    return AroundPivot(SizeOf(*this), m_pivot);
}

Rect RectTransform::ScreenRect() const {
    const Frame frame = FrameOf(*this);
    // A negative scale swaps corners, so the result is put back in order for callers that expect
    // min below max.
    return Rect{frame.origin + Mul(frame.scale, frame.local.min),
                frame.origin + Mul(frame.scale, frame.local.max)}
        .Normalized();
}

std::array<engine::Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect rect = ScreenRect();
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels with z at 0. The order
    // holds on screen even for a flipped rectangle.
    return {engine::Vector3(rect.min.x, rect.min.y, 0.0f), engine::Vector3(rect.min.x, rect.max.y, 0.0f),
            engine::Vector3(rect.max.x, rect.max.y, 0.0f), engine::Vector3(rect.max.x, rect.min.y, 0.0f)};
}

engine::Vector2 RectTransform::ScreenToLocal(engine::Vector2 screenPoint) const {
    const Frame frame = FrameOf(*this);
    const Vector2 offset = screenPoint - frame.origin;
    // Inverts screen = origin + scale * local. An axis scaled to 0 has no inverse and reports 0,
    // the pivot's coordinate.
    return {frame.scale.x != 0.0f ? offset.x / frame.scale.x : 0.0f,
            frame.scale.y != 0.0f ? offset.y / frame.scale.y : 0.0f};
}

engine::Vector2 RectTransform::ScreenScale() const {
    return FrameOf(*this).scale;
}

engine::Vector2 RectTransform::PivotScreenPoint() const {
    return FrameOf(*this).origin;
}

void RectTransform::SetPivotScreenPoint(engine::Vector2 screenPoint) {
    const Frame parent = ParentFrame(*this);
    // If either axis of the parent is scaled to 0, neither coordinate is changed, as no anchored
    // position could be worked out for that axis.
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) {
        return;
    }
    const Vector2 change = screenPoint - FrameOf(*this).origin;
    // The anchored position is in the parent's units, so the screen distance is divided by the
    // parent's scale: 30 pixels under scale 2 adds 15.
    m_anchoredPosition += Vector2(change.x / parent.scale.x, change.y / parent.scale.y);
}

}  // namespace fd::ui
