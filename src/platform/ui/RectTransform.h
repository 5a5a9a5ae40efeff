#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace fd::ui {

// The rectangle of a UI object. An object that carries this component is laid out as a rectangle
// inside its parent's rectangle; the object's Transform still holds its rotation and scale.
//
// Anchors and layout groups are not modelled yet: the rectangle is exactly `Size()`, placed so
// that its pivot sits at `AnchoredPosition()` relative to the parent's anchor point. Nothing is
// drawn; the values are what a screen would use.
class RectTransform final : public engine::CloneableComponent<RectTransform> {
public:
    // The pivot's position relative to the anchor point, in pixels.
    engine::Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(engine::Vector2 position) { m_anchoredPosition = position; }

    // Width (x) and height (y) of the rectangle, in pixels.
    engine::Vector2 Size() const { return m_size; }
    void SetSize(engine::Vector2 size) { m_size = size; }
    float Width() const { return m_size.x; }
    float Height() const { return m_size.y; }

    // The point the rectangle is placed, rotated and scaled around, as a fraction of its size:
    // (0, 0) is the bottom-left corner, (0.5, 0.5) (the default) the centre.
    engine::Vector2 Pivot() const { return m_pivot; }
    void SetPivot(engine::Vector2 pivot) { m_pivot = pivot; }

private:
    engine::Vector2 m_anchoredPosition;
    engine::Vector2 m_size{100.0f, 100.0f};
    engine::Vector2 m_pivot{0.5f, 0.5f};
};

}  // namespace fd::ui
