/*
 * Turns polled keyboard, axis, touch and mouse state into events for the UI event system.
 * UpdateModule records the mouse position and the one before it; ShouldActivateModule compares the
 * two and ProcessMouseEvent uses the newer, so it has to run ahead of both. Process then serves
 * the selected object (update, move, submit and cancel) and after that the pointers, with touches
 * taking precedence over the mouse. Between frames the module remembers the last move's direction,
 * time and run length, which set the pace of held navigation.
 */
#include "ui/framework/input/UIStandaloneInputModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"

namespace fd {

namespace {

using engine::Vector2;

// The approximate float comparison with zero of the engine.
bool ApproximatelyZero(float value) {
    // The relative term is always smaller than a nonzero value itself, so the fixed bound decides:
    // only zero and values around 1e-37 pass, and the slightest axis deflection counts as input.
    return std::abs(value) < std::max(1e-6f * std::abs(value), std::numeric_limits<float>::min() * 8.0f);
}

// The mouse buttons other than the left one press as pointers of their own.
constexpr int kRightButtonPointerId = ui::EventSystem::kMousePointerId - 1;
constexpr int kMiddleButtonPointerId = ui::EventSystem::kMousePointerId - 2;

}  // namespace

UIStandaloneInputModule::UIStandaloneInputModule(ui::EventSystem& events, input::PointerInput& input,
                                                 engine::IFrameHooks* hooks)
    : m_events(events), m_input(input), m_hooks(hooks) {
    // The event system is given this pointer, so the destructor has to withdraw it.
    m_events.SetInputModule(this);
}

UIStandaloneInputModule::~UIStandaloneInputModule() {
    // Another module may have been set since; that one must stay.
    if (m_events.InputModule() == this) {
        m_events.SetInputModule(nullptr);
    }
}

double UIStandaloneInputModule::UnscaledTime() const {
    // Without frame hooks (a module driven by hand) time stands still: held navigation moves once.
    return m_hooks != nullptr ? m_hooks->Time().unscaledTime : 0.0;
}

bool UIStandaloneInputModule::ServesPointer(int pointerId) const {
    // Finger 0 is the one finger ProcessTouchEvents forwards.
    return pointerId == 0 || pointerId == input::PointerInput::kMousePointerId;
}

void UIStandaloneInputModule::UpdateModule() {
    // Must run once per frame: a second call would make both positions equal and hide the motion
    // from ShouldActivateModule.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = {m_input.MousePosition().x, m_input.MousePosition().y};
}

bool UIStandaloneInputModule::IsModuleSupported() const {
    return m_ForceModuleActive || m_input.MousePresent() || m_input.TouchSupported();
}

bool UIStandaloneInputModule::ShouldActivateModule() const {
    if (m_ForceModuleActive) {
        return true;
    }
    // With no named button held and every axis at 0 (most frames) nothing named can wake it.
    if (m_input.AnyNamedInput()) {
        if (m_input.GetButtonDown(m_SubmitButton) || m_input.GetButtonDown(m_CancelButton)) {
            return true;
        }
        if (!ApproximatelyZero(m_input.GetAxisRaw(m_HorizontalAxis)) ||
            !ApproximatelyZero(m_input.GetAxisRaw(m_VerticalAxis))) {
            return true;
        }
    }
    // The squared length is enough to tell whether the mouse moved at all.
    const Vector2 moved = m_MousePosition - m_LastMousePosition;
    return moved.x * moved.x + moved.y * moved.y > 0.0f ||
           m_input.GetMouseButtonDown(input::MouseButton::Left) || m_input.TouchCount() > 0;
}

void UIStandaloneInputModule::ActivateModule() {
    // Both positions start equal, so whatever the mouse travelled while the module was inactive
    // does not count as motion.
    m_MousePosition = {m_input.MousePosition().x, m_input.MousePosition().y};
    m_LastMousePosition = m_MousePosition;
    m_events.SetSelected(m_events.CurrentSelected());
}

void UIStandaloneInputModule::DeactivateModule() {
    m_events.SetSelected(nullptr);
}

void UIStandaloneInputModule::Process() {
    // Runs even when navigation events are off. If the selected object uses this event, it gets no
    // move, submit or cancel in the same frame.
    const bool usedEvent = SendUpdateEventToSelectedObject();
    if (m_events.SendNavigationEvents()) {
        if (!usedEvent) {
            const bool moved = SendMoveEventToSelectedObject();
            // A move that was used holds back submit and cancel for this frame.
            if (!moved) {
                SendSubmitEventToSelectedObject();
            }
        }
    }
    // The mouse is read only in frames without any touch, including touches ProcessTouchEvents
    // skips.
    if (!ProcessTouchEvents() && m_input.MousePresent()) {
        ProcessMouseEvent();
    }
}

bool UIStandaloneInputModule::SendUpdateEventToSelectedObject() {
    if (m_events.CurrentSelected() == nullptr) {
        return false;
    }
    ui::BaseEventData data;
    m_events.SendUpdateSelected(data);
    return data.used;
}

Vector2 UIStandaloneInputModule::GetRawMoveVector() const {
    Vector2 move{m_input.GetAxisRaw(m_HorizontalAxis), m_input.GetAxisRaw(m_VerticalAxis)};
    // In the frame the axis goes down, a value still ramping up is raised to full strength, so 0.3
    // becomes 1 and -0.3 becomes -1. Zero stays zero, as it has no direction.
    if (m_input.GetButtonDown(m_HorizontalAxis)) {
        move.x = move.x < 0.0f ? -1.0f : (move.x > 0.0f ? 1.0f : move.x);
    }
    if (m_input.GetButtonDown(m_VerticalAxis)) {
        move.y = move.y < 0.0f ? -1.0f : (move.y > 0.0f ? 1.0f : move.y);
    }
    return move;
}

bool UIStandaloneInputModule::SendMoveEventToSelectedObject() {
    const auto time = static_cast<float>(UnscaledTime());
    const Vector2 movement = GetRawMoveVector();
    if (ApproximatelyZero(movement.x) && ApproximatelyZero(movement.y)) {
        // Back at rest the run is over, so the next move is not held to the long delay before a
        // first repeat.
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    // A positive dot product means less than 90 degrees between this move and the last one sent:
    // right and then up-right are similar, right and then up are not.
    const bool similarDir = movement.x * m_LastMoveVector.x + movement.y * m_LastMoveVector.y > 0.0f;
    // A fresh press always moves; the waits below apply to a held direction.
    bool allow = m_input.GetButtonDown(m_HorizontalAxis) || m_input.GetButtonDown(m_VerticalAxis);
    if (!allow) {
        if (m_InputActionsPerSecond <= 0.0f && !m_loggedNoRepeat) {
            m_loggedNoRepeat = true;
            Logging::LogWarning(LoggingChannel::Ui,
                                "[UIStandaloneInputModule] inputActionsPerSecond is not above 0: "
                                "held navigation does not repeat.");
        }
        // Without a repeat rate a held direction never repeats (1 / 0 is no time to wait for).
        if (m_InputActionsPerSecond <= 0.0f) {
            allow = false;
        } else if (similarDir && m_ConsecutiveMoveCount == 1) {
            // The first repeat waits the longer delay, later ones the regular interval. With a
            // delay of 0.5 and 10 actions per second, moves go out at 0, then just after 0.5, 0.6
            // and 0.7 s.
            allow = time > m_PrevActionTime + m_RepeatDelay;
        } else {
            allow = time > m_PrevActionTime + 1.0f / m_InputActionsPerSecond;
        }
    }
    if (!allow) {
        return false;
    }
    ui::AxisEventData data;
    data.moveVector = movement;
    data.moveDir = ui::DetermineMoveDirection(movement.x, movement.y, kMoveDeadZone);
    // Inside the dead zone there is no direction: nothing is sent, the run ends, and the time and
    // vector of the last real move stay.
    if (data.moveDir != ui::MoveDirection::None) {
        m_events.SendMove(data);
        // A turn starts a new run: the count goes to 0 and then to 1, so the new direction gets
        // its own first-repeat delay.
        if (!similarDir) {
            m_ConsecutiveMoveCount = 0;
        }
        ++m_ConsecutiveMoveCount;
        m_PrevActionTime = time;
        m_LastMoveVector = movement;
    } else {
        m_ConsecutiveMoveCount = 0;
    }
    // Reports whether the move was used, not whether it was sent, so an ignored move still lets
    // Process try submit.
    return data.used;
}

bool UIStandaloneInputModule::SendSubmitEventToSelectedObject() {
    if (m_events.CurrentSelected() == nullptr) {
        return false;
    }
    // Submit and cancel share one event record, so the result is true if either was used.
    ui::BaseEventData data;
    if (m_input.GetButtonDown(m_SubmitButton)) {
        m_events.SendSubmit(data);
    }
    if (m_input.GetButtonDown(m_CancelButton)) {
        m_events.SendCancel(data);
    }
    return data.used;
}

bool UIStandaloneInputModule::ProcessTouchEvents() {
    for (int i = 0; i < m_input.TouchCount(); ++i) {
        const input::Touch touch = m_input.GetTouch(i);
        // Only direct touches of finger 0 become pointer events; further fingers are skipped.
        if (touch.type == input::TouchType::Indirect || touch.fingerId != 0) {
            continue;
        }
        switch (touch.phase) {
            case input::TouchPhase::Began: m_events.PointerDown(touch.position, touch.fingerId); break;
            case input::TouchPhase::Moved:
            case input::TouchPhase::Stationary: m_events.PointerMove(touch.position, touch.fingerId); break;
            case input::TouchPhase::Ended:
            case input::TouchPhase::Canceled: m_events.PointerUp(touch.position, touch.fingerId); break;
        }
    }
    // Counts the skipped touches too, so a second finger alone still keeps the mouse out.
    return m_input.TouchCount() > 0;
}

void UIStandaloneInputModule::ProcessMouseEvent() {
    const Vector2 mouse = m_MousePosition;
    // At most one event per button and frame, the first case that applies. Hovering needs a
    // pointer that is not pressed and a position that differs from the last hover, so a resting
    // mouse sends nothing.
    const auto button = [this, mouse](input::MouseButton which, int pointerId, bool hovers) {
        if (m_input.GetMouseButtonDown(which)) {
            m_events.PointerDown(mouse, pointerId);
        } else if (m_input.GetMouseButtonUp(which)) {
            m_events.PointerUp(mouse, pointerId);
        } else if (m_input.GetMouseButton(which)) {
            m_events.PointerMove(mouse, pointerId);  // drags while held
        } else if (hovers && m_events.Pointer(pointerId) == nullptr && m_lastHover != mouse) {
            m_lastHover = mouse;
            m_events.PointerMove(mouse, pointerId);  // hovers where it moved to
        }
        // A press made by code (Click, Drag, PointerDown) while the polled button is up is not the
        // polled mouse's to move: it ends with its own PointerUp.
    };
    // Only the left button's pointer hovers; otherwise one motion would be reported three times.
    button(input::MouseButton::Left, ui::EventSystem::kMousePointerId, true);
    button(input::MouseButton::Right, kRightButtonPointerId, false);
    button(input::MouseButton::Middle, kMiddleButtonPointerId, false);
    // The wheel is independent of the buttons, so scrolling also works during a drag; it scrolls
    // vertically only.
    if (const float wheel = m_input.GetAxis(input::PointerInput::kScrollWheelAxis);
        !ApproximatelyZero(wheel)) {
        m_events.Scroll(mouse, {0.0f, wheel}, ui::EventSystem::kMousePointerId);
    }
}

}  // namespace fd
