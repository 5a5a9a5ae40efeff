/*
 * Keeps the pointer, button and axis state of the current frame and answers queries about it,
 * including which UI objects lie under a point. Setters change the current values at once;
 * EndFrame then copies the buttons into the "previous" state, and a press counts as new while the
 * two differ. Input must therefore be set and read before EndFrame runs in that frame. UI queries
 * combine an optional raycaster with a list of registered screen rectangles.
 */
#include "platform/input/PointerInput.h"

#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"

namespace fd::input {

// With null hooks nothing is subscribed, so the owner has to call EndFrame itself, or a held
// button keeps reading as newly pressed.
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
    // Most frames change no named button: the last frame's copy then stays as it is.
    if (m_previousNamedButtons != m_namedButtons) {
        m_previousNamedButtons = m_namedButtons;
    }
    // Scroll lasts one frame, while axes and buttons keep their values until they are set again.
    m_scroll = 0.0f;
}

void PointerInput::SetAxisRaw(std::string_view axis, float value) {
    const auto it = m_axes.find(axis);
    const bool wasOff = it != m_axes.end() && it->second != 0.0f;
    if (it != m_axes.end()) {
        it->second = value;
    } else {
        m_axes.emplace(std::string(axis), value);
    }
    // Counts the axes that are not zero by the change alone: 0 to 0.5 adds 1, 0.5 to -1 adds 0, -1
    // to 0 takes 1 away.
    m_axesOffZero += static_cast<int>(value != 0.0f) - static_cast<int>(wasOff);
}

void PointerInput::SetButton(std::string_view button, bool held) {
    const auto it = m_namedButtons.find(button);
    const bool wasHeld = it != m_namedButtons.end() && it->second;
    if (it != m_namedButtons.end()) {
        it->second = held;
    } else {
        m_namedButtons.emplace(std::string(button), held);
    }
    m_namedHeld += static_cast<int>(held) - static_cast<int>(wasHeld);
}

float PointerInput::GetAxisRaw(std::string_view axis) const {
    const auto it = m_axes.find(axis);
    return it != m_axes.end() ? it->second : 0.0f;
}

bool PointerInput::GetButton(std::string_view button) const {
    const auto it = m_namedButtons.find(button);
    return it != m_namedButtons.end() && it->second;
}

// A button missing from the last frame's copy counts as not held. One pressed and released between
// two EndFrame calls reads false after the release.
bool PointerInput::GetButtonDown(std::string_view button) const {
    // Most frames hold no named button: one search of the buttons held, none of the last frame's.
    if (!GetButton(button)) {
        return false;
    }
    const auto before = m_previousNamedButtons.find(button);
    return before == m_previousNamedButtons.end() || !before->second;
}

std::vector<engine::GameObject*> PointerInput::RaycastUi(const engine::Vector2& position) const {
    return RaycastUi(position, std::nullopt);
}

std::vector<engine::GameObject*> PointerInput::RaycastUi(const engine::Vector2& position,
                                                         std::optional<int> pointerId) const {
    std::vector<engine::GameObject*> hits;
    // Without a pointer id the raycaster is asked unconditionally; the rectangles below are tested
    // for any pointer.
    if (m_uiRaycaster != nullptr && (!pointerId || m_uiRaycaster->ServesPointer(*pointerId))) {
        hits = m_uiRaycaster->RaycastUi(position);
    }
    // Runs backwards so that later entries come first, after the raycaster's hits. Edges count as
    // inside.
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
        return !RaycastUi(engine::Vector2(m_mousePosition.x, m_mousePosition.y), pointerId).empty();
    }
    // A finger with no current touch is over nothing.
    for (const Touch& touch : m_touches) {
        if (touch.fingerId == pointerId) {
            return !RaycastUi(touch.position, pointerId).empty();
        }
    }
    return false;
}

}  // namespace fd::input
