#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/HierarchyLink.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace fd::ui {

class Canvas;

// The rectangle of a UI object, laid out inside the rectangle of its parent: the nearest ancestor
// that carries a RectTransform. The object's Transform still holds rotation and scale; the x and y
// of its local scale scale the rectangle (and its children) around the pivot. Rotation is not
// applied to rectangles. The Transform's position is not used: the anchored position places a
// rectangle.
//
// Layout, per axis, in the parent rectangle's space:
//   anchor span = [parent.min + parent.size * anchorMin, parent.min + parent.size * anchorMax]
//   size        = span length + sizeDelta
//   pivot point = span.min + span length * pivot + anchoredPosition
//   rectangle   = [pivot point - size * pivot, pivot point + size * (1 - pivot)]
// With both anchors at one point (the default, the parent's centre) the size is the size delta and
// the anchored position is the pivot's offset from that point.
//
// The top of a hierarchy: an object with a screen-space root Canvas covers that canvas's pixel rectangle
// ((0, 0) to its pixel size) whatever its own values; any other object without a rectangle above
// it is laid out in an empty parent rectangle at the screen origin. Screen coordinates are pixels
// from the bottom-left corner. Values are computed on each call from the chain of parents, so a
// move of a parent moves every child at once (only the chain itself is kept, until the hierarchy
// changes).
class RectTransform final : public engine::CloneableComponent<RectTransform> {
public:
    // The pivot's position relative to the anchor reference point, in the parent's pixels.
    engine::Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(engine::Vector2 position) { m_anchoredPosition = position; }

    // Anchors as fractions of the parent rectangle; (0.5, 0.5) both by default.
    engine::Vector2 AnchorMin() const { return m_anchorMin; }
    engine::Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(engine::Vector2 anchor) { m_anchorMin = anchor; }
    void SetAnchorMax(engine::Vector2 anchor) { m_anchorMax = anchor; }
    void SetAnchors(engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
        m_anchorMin = anchorMin;
        m_anchorMax = anchorMax;
    }

    // The size beyond the anchor span; the whole size when the anchors meet.
    engine::Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(engine::Vector2 delta) { m_sizeDelta = delta; }

    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    // Setting one moves that corner only (the other corner stays where it is).
    engine::Vector2 OffsetMin() const;
    engine::Vector2 OffsetMax() const;
    void SetOffsetMin(engine::Vector2 offset);
    void SetOffsetMax(engine::Vector2 offset);

    // Width (x) and height (y) of the rectangle, in its own pixels. Setting it keeps the anchors and
    // changes the size delta.
    engine::Vector2 Size() const;
    void SetSize(engine::Vector2 size);
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    // The point the rectangle is placed, rotated and scaled around, as a fraction of its size:
    // (0, 0) is the bottom-left corner, (0.5, 0.5) (the default) the centre.
    engine::Vector2 Pivot() const { return m_pivot; }
    void SetPivot(engine::Vector2 pivot) { m_pivot = pivot; }

    // The rectangle in its own space, the pivot at the origin.
    Rect LocalRect() const;
    // The rectangle on the screen, through every parent's placement and scale.
    Rect ScreenRect() const;
    // Corners on the screen as world points (z 0): bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vector3, 4> GetWorldCorners() const;
    // A screen point in this rectangle's own space (pivot at the origin); a zero scale maps to 0.
    engine::Vector2 ScreenToLocal(engine::Vector2 screenPoint) const;
    // The factor from this rectangle's own pixels to screen pixels, per axis.
    engine::Vector2 ScreenScale() const;
    // Where the pivot lies on the screen.
    engine::Vector2 PivotScreenPoint() const;
    // Moves the rectangle (its anchored position) so that its pivot lies at `screenPoint`; a
    // parent of zero scale leaves it where it is.
    void SetPivotScreenPoint(engine::Vector2 screenPoint);

    // The RectTransform whose rectangle this one is laid out in, or nullptr.
    RectTransform* ParentRect() const;
    // The first Canvas of this rectangle's own object, enabled or not, or nullptr.
    Canvas* ObjectCanvas() const;

private:
    engine::Vector2 m_anchoredPosition;
    engine::Vector2 m_sizeDelta{100.0f, 100.0f};
    engine::Vector2 m_pivot{0.5f, 0.5f};
    engine::Vector2 m_anchorMin{0.5f, 0.5f};
    engine::Vector2 m_anchorMax{0.5f, 0.5f};
    // The walks up to the parent rectangle and to the object's canvas, kept between hierarchy
    // changes (a rectangle is placed through the whole chain at every read).
    engine::HierarchyLink<RectTransform> m_parentLink;
    engine::HierarchyLink<Canvas> m_canvasLink;
};

}  // namespace fd::ui
