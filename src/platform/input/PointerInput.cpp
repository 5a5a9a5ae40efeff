#include "platform/input/PointerInput.h"

#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"

namespace fd::input {

PointerInput::PointerInput(engine::IFrameHooks* hooks) {
    if (hooks != nullptr) {
        m_endOfFrame =
            hooks->OnPhase(engine::FramePhase::EndOfFrame).AddListener([this](const engine::FrameTime&) {
                EndFrame();
            });
    }
}

void PointerInput::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::Log::Error("[Input] The screen size must be positive.");
        return;
    }
    m_screenWidth = width;
    m_screenHeight = height;
}

void PointerInput::EndFrame() {
    m_previousButtons = m_buttons;
    m_scroll = 0.0f;
}

std::vector<engine::GameObject*> PointerInput::RaycastUi(const engine::Vector2& position) const {
    std::vector<engine::GameObject*> hits;
    if (m_uiRaycaster != nullptr) {
        hits = m_uiRaycaster->RaycastUi(position);
    }
    for (auto element = m_uiElements.rbegin(); element != m_uiElements.rend(); ++element) {
        engine::GameObject* object = element->object.Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        if (position.x >= element->min.x && position.x <= element->max.x && position.y >= element->min.y &&
            position.y <= element->max.y) {
            hits.push_back(object);
        }
    }
    return hits;
}

bool PointerInput::IsPointerOverUi(int pointerId) const {
    if (pointerId == kMousePointerId) {
        return !RaycastUi(engine::Vector2(m_mousePosition.x, m_mousePosition.y)).empty();
    }
    for (const Touch& touch : m_touches) {
        if (touch.fingerId == pointerId) {
            return !RaycastUi(touch.position).empty();
        }
    }
    return false;
}

}  // namespace fd::input
