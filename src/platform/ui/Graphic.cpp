/*
 * Builds UI meshes lazily: marking sets a flag and hands the graphic to its canvas, and Rebuild
 * does the work later, only if the flag is still set. With no canvas found, a transform watch
 * takes the place of the queue until a move brings one into reach.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace fd::ui {

float Graphic::VisibleAlpha() const {
    return m_color.a * m_renderAlpha * CanvasGroup::EffectiveAlphaOf(GetGameObject());
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::EnabledFrom(&GetGameObject(), m_canvasLink);
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->LocalRect() : Rect{};
}

void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
    Canvas* canvas = GetCanvas();
    // Further marks while waiting in the same updating canvas add no second entry; a changed
    // canvas queues it again.
    if (canvas != nullptr && (m_queuedIn.Get() != canvas || !canvas->UpdatesGraphics())) {
        canvas->QueueRebuild(*this);
    } else if (canvas == nullptr && !m_awaitingCanvas.Watching()) {
        m_awaitingCanvas.Start(GetGameObject().GetTransform().Changes(), &Graphic::OnMovedWhileAwaitingCanvas,
                               this);
    }
}

void Graphic::OnMovedWhileAwaitingCanvas(void* context) {
    // Only queues: the watch itself stops at the next build.
    auto& graphic = *static_cast<Graphic*>(context);
    // A disabled graphic can be skipped because OnEnable marks it afresh.
    if (!graphic.m_verticesDirty || graphic.m_queuedIn.Get() != nullptr || !graphic.IsActiveAndEnabled()) {
        return;
    }
    if (Canvas* canvas = graphic.GetCanvas()) {
        canvas->QueueRebuild(graphic);
    }
}

void Graphic::OnEnable() {
    SetVerticesDirty();
}

void Graphic::Rebuild() {
    if (!m_verticesDirty) {
        return;
    }
    m_awaitingCanvas.Stop();
    // Cleared before the build, so a mark made inside OnPopulateMesh survives for a later one.
    m_verticesDirty = false;
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    ++m_meshRebuilds;
}

Color32 Graphic::VertexColor() const {
    const auto byte = [](float value) {
        // Without the clamp, 1.2 would give 306 and wrap to 50 instead of 255; 0.5 gives 127.5,
        // rounded to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return Color32{byte(m_color.r), byte(m_color.g), byte(m_color.b), byte(m_color.a)};
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    const Rect rect = GetPixelAdjustedRect();
    mesh.AddQuad(rect.min, rect.max, VertexColor(), {0.0f, 0.0f}, {1.0f, 1.0f});
}

}  // namespace fd::ui
