#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace fd::ui {

// A scroll view: a content rectangle moved inside a viewport rectangle by drags or by code.
//
// The content position is the content's anchored position. With `MovementType::Clamped` (the
// default) every move is clamped so that the content covers the viewport where it can: a content
// larger than the viewport on an axis never shows a gap on that axis; a smaller one rests where
// its pivot puts it (a top-pivoted content rests at the top). `Unrestricted` does not clamp. There
// is no inertia and no elastic spring: a move lands where it is clamped to, at once.
//
// The normalized position runs from 0 to 1 per axis: 0 shows the content's left (bottom) edge at
// the viewport's left (bottom) edge, 1 its right (top) edge at the viewport's right (top) edge.
// It is 0 on an axis where the content is not larger than the viewport.
//
// Drags of a pointer pressed on the content (or on the scroll view) scroll it, on the enabled
// axes; a press that turns into a drag is no click (see EventSystem). The viewport defaults to
// the scroll view's own rectangle. Cloning keeps the content and viewport references (pointed at
// the clones when they are inside the cloned tree).
class ScrollRect final : public engine::CloneableComponent<ScrollRect>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = engine::ObjectRef<RectTransform>(content); }
    // The viewport, or the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = engine::ObjectRef<RectTransform>(viewport); }

    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool enabled) { m_horizontal = enabled; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool enabled) { m_vertical = enabled; }
    MovementType Movement() const { return m_movementType; }
    void SetMovement(MovementType type) { m_movementType = type; }

    // The content's anchored position; (0, 0) without content.
    engine::Vector2 ContentPosition() const;
    // Moves the content there (clamped as the movement type says).
    void SetContentPosition(engine::Vector2 position);
    // Moves the content by `screenDelta` screen pixels on the enabled axes (a drag's delta).
    void ScrollBy(engine::Vector2 screenDelta);

    engine::Vector2 NormalizedPosition() const;
    // Scrolls to a normalized position; values are kept in [0, 1] when clamped.
    void SetNormalizedPosition(engine::Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // Content pixels moved per unit of wheel movement (1 by default). Moving the wheel away from the
    // player moves the content down (towards its top); with one axis enabled, the larger component
    // of the wheel's movement scrolls that axis.
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_scrollSensitivity = sensitivity; }

    // The content's speed in its parent's pixels a second: that of the latest move (a drag, a wheel
    // step or a move by code) over the frame it came in, or what code set. It falls to 0 at the end
    // of the first frame without a move. There is no inertia: a velocity moves nothing by itself.
    engine::Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(engine::Vector2 velocity);

    // Dispatched with the normalized position after each move that changed the content position.
    signals::Signal<engine::Vector2>& OnValueChanged() { return m_onValueChanged; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void LateUpdate() override;

private:
    // Moves the content by a screen delta, then clamps; reports a change.
    void MoveContent(engine::Vector2 screenDelta);
    // Clamps the content (when clamped) and reports when it is no longer at `before`.
    void ClampAndReport(engine::Vector2 before);
    // The screen offset that brings the content back within its limits.
    engine::Vector2 ClampOffset() const;

    engine::ObjectRef<RectTransform> m_content;
    engine::ObjectRef<RectTransform> m_viewport;
    signals::Signal<engine::Vector2> m_onValueChanged;
    engine::Vector2 m_velocity;
    // A move (or a set velocity) since the last frame's end keeps the velocity for a frame.
    bool m_movedThisFrame = false;
    MovementType m_movementType = MovementType::Clamped;
    float m_scrollSensitivity = 1.0f;
    bool m_horizontal = true;
    bool m_vertical = true;
};

}  // namespace fd::ui
