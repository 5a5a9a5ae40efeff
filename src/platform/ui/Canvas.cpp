#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace fd::ui {

Canvas::Canvas(const Canvas& other)
    : CloneableComponent(other),
      m_pixelSize(other.m_pixelSize),
      m_sortingOrder(other.m_sortingOrder),
      m_overrideSorting(other.m_overrideSorting) {}

Canvas::~Canvas() {
    for (const engine::ObjectRef<Graphic>& waiting : m_waiting) {
        if (Graphic* graphic = waiting.Get()) {
            graphic->m_rebuildQueued = false;
        }
    }
}

void Canvas::QueueRebuild(Graphic& graphic) {
    if (graphic.m_rebuildQueued) {
        return;
    }
    graphic.m_rebuildQueued = true;
    m_waiting.emplace_back(&graphic);
    if (!m_endOfFrame.IsConnected()) {
        if (engine::Engine* engine = engine::Engine::Current()) {
            m_endOfFrame =
                engine->OnPhase(engine::FramePhase::EndOfFrame).AddListener([this](const engine::FrameTime&) {
                    UpdateGraphics();
                });
        }
    }
}

void Canvas::UpdateGraphics() {
    if (m_waiting.empty()) {
        return;
    }
    m_updating.swap(m_waiting);
    m_waiting.clear();
    for (engine::ObjectRef<Graphic>& waiting : m_updating) {
        Graphic* graphic = waiting.Get();
        if (graphic == nullptr) {
            continue;
        }
        if (!graphic->IsActiveAndEnabled()) {
            m_waiting.push_back(std::move(waiting));  // rebuilt once it is shown
            continue;
        }
        graphic->m_rebuildQueued = false;
        graphic->Rebuild();
    }
    m_updating.clear();
}

Canvas* Canvas::ParentCanvas() const {
    for (const engine::GameObject* object = GetGameObject().Parent(); object != nullptr;
         object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas()) {
        canvas = parent;
    }
    return canvas;
}

int Canvas::EffectiveSortingOrder() const {
    if (m_overrideSorting) {
        return m_sortingOrder;
    }
    const Canvas* parent = ParentCanvas();
    return parent != nullptr ? parent->EffectiveSortingOrder() : m_sortingOrder;
}

}  // namespace fd::ui
