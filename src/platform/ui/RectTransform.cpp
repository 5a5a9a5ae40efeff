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
    Rect local;  // the rectangle in its own space
};

Frame FrameOf(const RectTransform& rect);

// The parent's frame, or an empty rectangle at the screen origin.
Frame ParentFrame(const RectTransform& rect) {
    if (const RectTransform* parent = rect.ParentRect()) {
        return FrameOf(*parent);
    }
    return Frame{};
}

Vector2 AnchorSpanSize(const RectTransform& rect, const Rect& parent) {
    return Mul(parent.Size(), rect.AnchorMax() - rect.AnchorMin());
}

Frame FrameOf(const RectTransform& rect) {
    const engine::GameObject& object = rect.GetGameObject();
    if (const Canvas* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas->IsRootCanvas() && canvas->GetRenderMode() != RenderMode::WorldSpace) {
        const Vector2 size = canvas->PixelSize();
        const Vector2 pivotPoint = Mul(size, rect.Pivot());
        return Frame{pivotPoint, {1.0f, 1.0f}, Rect{-pivotPoint, size - pivotPoint}};
    }
    const Frame parent = ParentFrame(rect);
    const Vector2 spanMin = parent.local.min + Mul(parent.local.Size(), rect.AnchorMin());
    const Vector2 spanSize = AnchorSpanSize(rect, parent.local);
    const Vector2 size = spanSize + rect.SizeDelta();
    const Vector2 pivotPoint = spanMin + Mul(spanSize, rect.Pivot()) + rect.AnchoredPosition();
    const engine::Vector3& localScale = object.GetTransform().LocalScale();
    Frame frame;
    frame.origin = parent.origin + Mul(parent.scale, pivotPoint);
    frame.scale = Mul(parent.scale, Vector2(localScale.x, localScale.y));
    const Vector2 below = Mul(size, rect.Pivot());
    frame.local = Rect{-below, size - below};
    return frame;
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
    for (const engine::GameObject* object = GetGameObject().Parent(); object != nullptr;
         object = object->Parent()) {
        if (RectTransform* rect = object->GetComponent<RectTransform>()) {
            return rect;
        }
    }
    return nullptr;
}

engine::Vector2 RectTransform::OffsetMin() const {
    return m_anchoredPosition - Mul(m_sizeDelta, m_pivot);
}

engine::Vector2 RectTransform::OffsetMax() const {
    return m_anchoredPosition + Mul(m_sizeDelta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMin(engine::Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    m_sizeDelta -= change;
    m_anchoredPosition += Mul(change, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMax(engine::Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += Mul(change, m_pivot);
}

engine::Vector2 RectTransform::Size() const {
    return FrameOf(*this).local.Size();
}

void RectTransform::SetSize(engine::Vector2 size) {
    const Frame parent = ParentFrame(*this);
    m_sizeDelta = size - AnchorSpanSize(*this, parent.local);
}

Rect RectTransform::LocalRect() const {
    return FrameOf(*this).local;
}

Rect RectTransform::ScreenRect() const {
    const Frame frame = FrameOf(*this);
    return Rect{frame.origin + Mul(frame.scale, frame.local.min),
                frame.origin + Mul(frame.scale, frame.local.max)}
        .Normalized();
}

std::array<engine::Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect rect = ScreenRect();
    return {engine::Vector3(rect.min.x, rect.min.y, 0.0f), engine::Vector3(rect.min.x, rect.max.y, 0.0f),
            engine::Vector3(rect.max.x, rect.max.y, 0.0f), engine::Vector3(rect.max.x, rect.min.y, 0.0f)};
}

engine::Vector2 RectTransform::ScreenToLocal(engine::Vector2 screenPoint) const {
    const Frame frame = FrameOf(*this);
    const Vector2 offset = screenPoint - frame.origin;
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
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) {
        return;
    }
    const Vector2 change = screenPoint - FrameOf(*this).origin;
    m_anchoredPosition += Vector2(change.x / parent.scale.x, change.y / parent.scale.y);
}

}  // namespace fd::ui
