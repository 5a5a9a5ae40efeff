#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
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
    for (const engine::GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace fd::ui
