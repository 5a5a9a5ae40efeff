/*
 * Moves a content rectangle within a viewport and reports where it ended up. Drags, scrolls by
 * code and normalized positions give screen deltas to MoveContent, while the wheel goes through
 * SetContentPosition in the content's own parent pixels. Both paths set the anchored position
 * first and then meet in ClampAndReport, which measures the moved rectangle, pulls it back if
 * needed, records a velocity and dispatches the change. LateUpdate runs only while a velocity is
 * waiting to be cleared.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fd::ui {

namespace {

using engine::Vector2;

// The offset on one axis that brings [contentMin, contentMax] back over [viewMin, viewMax]; a
// content smaller than the view is first widened around its pivot to the view's size.
float AxisOffset(float contentMin, float contentMax, float viewMin, float viewMax, float pivot) {
    const float contentSize = contentMax - contentMin;
    const float viewSize = viewMax - viewMin;
    // With pivot 1, content [20, 70] in view [0, 100] has an excess of 50 and widens to [-30, 70].
    // The offset is then 30, which leaves the real content at [50, 100], against the upper edge.
    if (contentSize < viewSize) {
        const float excess = viewSize - contentSize;
        contentMin -= excess * pivot;
        contentMax += excess * (1.0f - pivot);
    }
    // The content is now at least as large as the view, so a gap can open on one side only and a
    // single shift closes it.
    if (contentMin > viewMin) {
        return viewMin - contentMin;
    }
    if (contentMax < viewMax) {
        return viewMax - contentMax;
    }
    return 0.0f;
}

// Returns the share of the hidden length that lies before the view's start: content from -50 with
// size 300 in a view from 0 with size 100 gives 50 / 200 = 0.25. The early return also keeps the
// divisor above zero. The result is not limited to [0, 1], so unrestricted content can give values
// outside it.
float AxisNormalized(float contentMin, float contentSize, float viewMin, float viewSize) {
    if (contentSize <= viewSize) {
        return 0.0f;
    }
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// A screen delta in the pixels of the content's parent, in which its anchored position is measured.
Vector2 ToParentPixels(const RectTransform& content, Vector2 screenDelta) {
    const RectTransform* parent = content.ParentRect();
    const Vector2 scale = parent != nullptr ? parent->ScreenScale() : Vector2{1.0f, 1.0f};
    // At a parent scale of 2, 10 screen pixels become 5 parent pixels. An axis scaled to zero
    // gives no movement instead of a division by zero.
    return {scale.x != 0.0f ? screenDelta.x / scale.x : 0.0f,
            scale.y != 0.0f ? screenDelta.y / scale.y : 0.0f};
}

}  // namespace

// Velocity, the moved flag and the signal are left at their defaults, so a copy starts at rest and
// without the source's listeners. The two references still name the source's objects until
// OnCloned remaps them.
ScrollRect::ScrollRect(const ScrollRect& other)
    : CloneableComponent(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      IScrollHandler(other),
      m_content(other.m_content),
      m_viewport(other.m_viewport),
      m_movementType(other.m_movementType),
      m_scrollSensitivity(other.m_scrollSensitivity),
      m_horizontal(other.m_horizontal),
      m_vertical(other.m_vertical) {}

// Can still be null when the object has no RectTransform, so callers check the result.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = m_viewport.Get()) {
        return viewport;
    }
    return GetGameObject().GetComponent<RectTransform>();
}

engine::Vector2 ScrollRect::ContentPosition() const {
    const RectTransform* content = m_content.Get();
    return content != nullptr ? content->AnchoredPosition() : Vector2{};
}

// The enabled axes are not consulted here; only the clamp limits the position. Passing the
// position from before the move means that a move clamped back to its start reports nothing.
void ScrollRect::SetContentPosition(engine::Vector2 position) {
    RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 before = content->AnchoredPosition();
    content->SetAnchoredPosition(position);
    ClampAndReport(before);
}

void ScrollRect::ScrollBy(engine::Vector2 screenDelta) {
    MoveContent({m_horizontal ? screenDelta.x : 0.0f, m_vertical ? screenDelta.y : 0.0f});
}

engine::Vector2 ScrollRect::NormalizedPosition() const {
    const RectTransform* content = m_content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return {};
    }
    const Rect c = content->ScreenRect();
    const Rect v = viewport->ScreenRect();
    return {AxisNormalized(c.min.x, c.Width(), v.min.x, v.Width()),
            AxisNormalized(c.min.y, c.Height(), v.min.y, v.Height())};
}

// Solves NormalizedPosition for the content's minimum edge. With a view from 0 of size 100 and
// content of size 300, position 0.25 wants the edge at -50; from -20 that is a delta of -30. An
// axis without hidden length keeps a delta of 0. MoveContent is called directly, not ScrollBy, so
// a disabled axis moves too; ScrollSnap needs this to change pages while locked.
void ScrollRect::SetNormalizedPosition(engine::Vector2 position) {
    const RectTransform* content = m_content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    if (m_movementType == MovementType::Clamped) {
        position = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    }
    const Rect c = content->ScreenRect();
    const Rect v = viewport->ScreenRect();
    Vector2 delta;
    if (c.Width() > v.Width()) {
        delta.x = (v.min.x - position.x * (c.Width() - v.Width())) - c.min.x;
    }
    if (c.Height() > v.Height()) {
        delta.y = (v.min.y - position.y * (c.Height() - v.Height())) - c.min.y;
    }
    MoveContent(delta);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*data*/) {}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (IsActiveAndEnabled()) {
        ScrollBy(data.delta);
    }
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) {}

void ScrollRect::OnScroll(const PointerEventData& data) {
    RectTransform* content = m_content.Get();
    if (!IsActiveAndEnabled() || content == nullptr) {
        return;
    }
    Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // With only the vertical axis on, a sideways wheel movement of (3, 1) becomes delta (3, -1),
    // and the larger 3 is used as the vertical step.
    if (m_vertical && !m_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    } else if (m_horizontal && !m_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    } else if (!m_horizontal) {
        delta = {};  // neither axis scrolls
    }
    // The step is in the anchored position's own units, so it skips the screen conversion of
    // ScrollBy. Even a zero delta runs the clamp, which can move content that lies outside its
    // limits.
    SetContentPosition(content->AnchoredPosition() + delta * m_scrollSensitivity);
}

void ScrollRect::OnCloned(const engine::CloneMap& clones) {
    m_content = clones.Remap(m_content);
    m_viewport = clones.Remap(m_viewport);
}

void ScrollRect::MoveContent(engine::Vector2 screenDelta) {
    RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 before = content->AnchoredPosition();
    content->SetAnchoredPosition(before + ToParentPixels(*content, screenDelta));
    ClampAndReport(before);
}

// Callers must have checked that there is content, as it is used here without a test. The clamp
// offset is measured on the screen after the move, hence the conversion to parent pixels.
void ScrollRect::ClampAndReport(engine::Vector2 before) {
    RectTransform* content = m_content.Get();
    if (m_movementType == MovementType::Clamped) {
        content->SetAnchoredPosition(content->AnchoredPosition() + ToParentPixels(*content, ClampOffset()));
    }
    if (content->AnchoredPosition() != before) {
        const engine::Engine* engine = HasGameObject() ? GetEngine() : nullptr;
        // Unscaled frame time turns the move into a speed: 30 pixels in a 0.02 s frame give 1500 a
        // second. The velocity is stored before the dispatch, so listeners already read the new
        // one.
        const float delta = engine != nullptr ? engine->Time().unscaledDeltaTime : 0.0f;
        // Between frames (a move by code before the first tick) a frame of 1/60 s is assumed.
        SetVelocity((content->AnchoredPosition() - before) / (delta > 0.0f ? delta : 1.0f / 60.0f));
        m_onValueChanged.Dispatch(NormalizedPosition());
    }
}

void ScrollRect::SetVelocity(engine::Vector2 velocity) {
    m_velocity = velocity;
    m_movedThisFrame = true;
    SetLateUpdateCalls(true);
}

// The first call after a move only lowers the flag, so the velocity survives that frame. If no
// move raises it again, the next call clears the velocity and stops these calls until SetVelocity
// asks for them.
void ScrollRect::LateUpdate() {
    if (m_movedThisFrame) {
        m_movedThisFrame = false;
        return;
    }
    m_velocity = {};
    // Nothing to clear until the next move.
    SetLateUpdateCalls(false);
}

// Both rectangles are compared on the screen because content and viewport may have different
// parents and scales.
engine::Vector2 ScrollRect::ClampOffset() const {
    const RectTransform* content = m_content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) {
        return {};
    }
    const Rect c = content->ScreenRect();
    const Rect v = viewport->ScreenRect();
    return {AxisOffset(c.min.x, c.max.x, v.min.x, v.max.x, content->Pivot().x),
            AxisOffset(c.min.y, c.max.y, v.min.y, v.max.y, content->Pivot().y)};
}

}  // namespace fd::ui
