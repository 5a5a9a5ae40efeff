/*
 * Feeds the shared touch state from the left mouse button and makes a pinch out of the scroll
 * wheel. Press, hold and release of the button lead to BeginTouch, MoveTouch and ReleaseTouch. A
 * pinch runs from the first non-zero PinchValue until CalculatePitchEnd closes it, and the
 * recorded end time holds back a new one within the same frame.
 */
#include "core/input/MouseInputController.h"

#include "platform/engine/FrameTime.h"
#include "platform/input/PointerInput.h"

namespace fd {

engine::Vector3 MouseInputController::CurrentFingerPosition() const {
    return jPointerInput->MousePosition();
}

void MouseInputController::CheckForTouch(const TouchCallback& callback) {
    if (!jPointerInput->GetMouseButton(input::MouseButton::Left)) {
        return;
    }
    // CheckForTouch runs before CheckForTouchDown, so in the frame of the press it still reports
    // the state from before BeginTouch.
    callback(m_startTouchTime, m_atLeastOneSwipeHappened,
             jPointerInput->IsPointerOverUi(input::PointerInput::kMousePointerId));
}

void MouseInputController::CheckForTouchDown(const TouchDownCallback& callback) {
    if (!jPointerInput->GetMouseButtonDown(input::MouseButton::Left)) {
        return;
    }
    BeginTouch(jPointerInput->MousePosition());
    callback(m_startTouchPosition, jPointerInput->IsPointerOverUi(input::PointerInput::kMousePointerId));
}

void MouseInputController::CheckForTouchRelease(const TouchReleaseCallback& callback) {
    if (!jPointerInput->GetMouseButtonUp(input::MouseButton::Left)) {
        return;
    }
    // The tap signal goes out inside ReleaseTouch, so its listeners run before the callback, which
    // then finds the touch state already reset.
    const bool swipeHappened = ReleaseTouch();
    callback(swipeHappened);
}

double MouseInputController::SceneTime() const {
    return jFrameHooks->Time().time;
}

float MouseInputController::PinchValue() const {
    const float scroll = jPointerInput->GetAxis(input::PointerInput::kScrollWheelAxis);
    return scroll != 0.0f && m_lastPinchEndTime < SceneTime() ? scroll : 0.0f;
}

void MouseInputController::CalculatePinch(const PinchCallback& callback) {
    const float pinch = PinchValue();
    if (pinch != 0.0f) {
        m_isPinchStarted = true;
        callback(pinch);
    }
}

void MouseInputController::CalculatePitchEnd(const PinchEndCallback& callback) {
    // Left Shift keeps a pinch open while the wheel pauses. The wheel must read zero as well, so a
    // pinch cannot end in a frame that still scrolls.
    if (m_isPinchStarted && !jPointerInput->GetKey(input::KeyCode::LeftShift) && PinchValue() == 0.0f) {
        m_isPinchStarted = false;
        m_lastPinchEndTime = SceneTime();
        callback();
    }
}

void MouseInputController::CalculateSwipe(const SwipeCallback& callback) {
    if (!jPointerInput->GetMouseButton(input::MouseButton::Left)) {
        return;
    }
    const engine::Vector3 displacement = MoveTouch(jPointerInput->MousePosition());
    callback(m_currentTouchPosition, displacement);
}

}  // namespace fd
