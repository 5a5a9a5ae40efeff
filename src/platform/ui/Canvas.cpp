#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"

namespace fd::ui {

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
