#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/input/UiRaycaster.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
// A finger on the screen is direct; a remote's touch pad gives indirect touches; a pen, stylus ones.
enum class TouchType { Direct, Indirect, Stylus };

// One finger on the screen in the current frame. Positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    engine::Vector2 position;
    engine::Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
enum class KeyCode { LeftShift, LeftControl, Escape };

// A rectangle of the UI that takes pointers, topmost last.
struct UiElement {
    engine::Vector2 min;
    engine::Vector2 max;
    engine::ObjectRef<engine::GameObject> object;
};

// The pointer state of one frame: touches, mouse, keys, the screen size and what of the UI lies
// under a point. The caller feeds it before the frame's Input phase; with frame hooks given, the
// frame's edges (button down/up, scroll) are rolled over at the end of each frame, otherwise the
// caller calls EndFrame itself. Main thread only.
class PointerInput {
public:
    static constexpr int kMousePointerId = -1;
    static constexpr std::string_view kScrollWheelAxis = "Mouse ScrollWheel";
    // The named axes and buttons of navigation (keys, a game pad or a remote). An axis is also a
    // button of the same name, pressed while its key is held.
    static constexpr std::string_view kHorizontalAxis = "Horizontal";
    static constexpr std::string_view kVerticalAxis = "Vertical";
    static constexpr std::string_view kSubmitButton = "Submit";
    static constexpr std::string_view kCancelButton = "Cancel";

    explicit PointerInput(engine::IFrameHooks* hooks = nullptr);

    // Feeding.
    void SetScreenSize(int width, int height);
    void SetTouches(std::vector<Touch> touches) { m_touches = std::move(touches); }
    void SetMousePosition(const engine::Vector3& position) { m_mousePosition = position; }
    void SetMouseButton(MouseButton button, bool held) { m_buttons[Index(button)] = held; }
    void SetScroll(float delta) { m_scroll = delta; }
    void SetKey(KeyCode key, bool held) { m_keys[static_cast<std::size_t>(key)] = held; }
    void SetUiElements(std::vector<UiElement> elements) { m_uiElements = std::move(elements); }
    // A named axis's raw value (-1 to 1) and a named button's state, held until changed.
    void SetAxisRaw(std::string_view axis, float value);
    void SetButton(std::string_view button, bool held);
    // Whether a mouse is attached and touches can come (both by default).
    void SetMousePresent(bool present) { m_mousePresent = present; }
    void SetTouchSupported(bool supported) { m_touchSupported = supported; }
    // The UI system's raycaster, asked before the element list (nullptr: none). Not owned: it must
    // stay alive while set (the UI event system clears itself when it goes).
    void SetUiRaycaster(const IUiRaycaster* raycaster) { m_uiRaycaster = raycaster; }
    const IUiRaycaster* UiRaycaster() const { return m_uiRaycaster; }
    void SetSelectedUiObject(engine::GameObject* object) {
        m_selected = engine::ObjectRef<engine::GameObject>(object);
    }
    // Ends the frame: the held buttons become the previous frame's; the scroll goes back to 0.
    void EndFrame();

    // Reading.
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    // The touch at `index` (0 <= index < TouchCount()); throws std::out_of_range otherwise.
    const Touch& GetTouch(int index) const { return m_touches.at(static_cast<std::size_t>(index)); }
    const engine::Vector3& MousePosition() const { return m_mousePosition; }
    bool GetMouseButton(MouseButton button) const { return m_buttons[Index(button)]; }
    bool GetMouseButtonDown(MouseButton button) const {
        return m_buttons[Index(button)] && !m_previousButtons[Index(button)];
    }
    bool GetMouseButtonUp(MouseButton button) const {
        return !m_buttons[Index(button)] && m_previousButtons[Index(button)];
    }
    bool GetKey(KeyCode key) const { return m_keys[static_cast<std::size_t>(key)]; }
    // The scroll wheel for kScrollWheelAxis; a named axis's value for the others (0 when unset).
    float GetAxis(std::string_view axis) const {
        return axis == kScrollWheelAxis ? m_scroll : GetAxisRaw(axis);
    }
    float GetAxisRaw(std::string_view axis) const;
    bool GetButton(std::string_view button) const;
    // Pressed in this frame, not in the previous one.
    bool GetButtonDown(std::string_view button) const;
    bool MousePresent() const { return m_mousePresent; }
    bool TouchSupported() const { return m_touchSupported; }
    // Whether a named button is held or a named axis is off 0: when not, no button is down and
    // every axis reads 0, so a reader can pass over its look-ups by name.
    bool AnyNamedInput() const { return m_namedHeld != 0 || m_axesOffZero != 0; }

    // The UI objects containing `position`, topmost first: the raycaster's hits, then the live
    // elements of the element list.
    std::vector<engine::GameObject*> RaycastUi(const engine::Vector2& position) const;
    // Whether the pointer (a finger id, or kMousePointerId) is over a UI element now. A pointer
    // the raycaster does not serve (see IUiRaycaster::ServesPointer) is over none of its objects.
    bool IsPointerOverUi(int pointerId) const;
    // The UI object selected in the UI event system, or nullptr.
    engine::GameObject* SelectedUiObject() const { return m_selected.Get(); }

private:
    // The hits at `position`; the raycaster's only when it serves `pointerId` (any: all).
    std::vector<engine::GameObject*> RaycastUi(const engine::Vector2& position,
                                               std::optional<int> pointerId) const;
    static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }

    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
    std::vector<Touch> m_touches;
    engine::Vector3 m_mousePosition;
    std::array<bool, 3> m_buttons{};
    std::array<bool, 3> m_previousButtons{};
    std::array<bool, 3> m_keys{};
    float m_scroll = 0.0f;
    std::map<std::string, float, std::less<>> m_axes;
    std::map<std::string, bool, std::less<>> m_namedButtons;
    std::map<std::string, bool, std::less<>> m_previousNamedButtons;
    int m_namedHeld = 0;    // named buttons held
    int m_axesOffZero = 0;  // named axes whose value is not 0
    bool m_mousePresent = true;
    bool m_touchSupported = true;
    std::vector<UiElement> m_uiElements;
    const IUiRaycaster* m_uiRaycaster = nullptr;
    engine::ObjectRef<engine::GameObject> m_selected;
    signals::ScopedConnection m_endOfFrame;
};

}  // namespace fd::input
