/*
 * Feeds the shared touch state from the touch screen, choosing the gesture by the number of
 * touches. Exactly one touch drives BeginTouch, MoveTouch and ReleaseTouch according to its phase;
 * exactly two drive the pinch. The pinch flag lasts across frames, so that its end can be reported
 * after fingers have been lifted.
 */
#include "core/input/TouchInputController.h"

#include <cmath>

#include "platform/engine/FrameTime.h"
#include "platform/input/PointerInput.h"

namespace fd {

namespace {

engine::Vector3 Flat(const engine::Vector2& position) {
    return engine::Vector3(position.x, position.y, 0.0f);
}

float Distance(const engine::Vector2& a, const engine::Vector2& b) {
    const engine::Vector2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

engine::Vector3 TouchInputController::CurrentFingerPosition() const {
    return jPointerInput->TouchCount() > 0 ? Flat(jPointerInput->GetTouch(0).position)
                                           : engine::Vector3::Zero();
}

// The pinch flag matters here: after both fingers lift in one frame there are no touches left, yet
// CalculatePitchEnd still has to run and report the end.
bool TouchInputController::HasNothingToReport() const {
    return jPointerInput->TouchCount() == 0 && !m_isPinchStarted;
}

void TouchInputController::CheckForTouch(const TouchCallback& callback) {
    if (jPointerInput->TouchCount() != 1) {
        return;
    }
    bool overUi = false;
    for (int i = 0; i < jPointerInput->TouchCount(); ++i) {
        overUi = overUi || jPointerInput->IsPointerOverUi(jPointerInput->GetTouch(i).fingerId);
    }
    callback(m_startTouchTime, m_atLeastOneSwipeHappened, overUi);
}

void TouchInputController::CheckForTouchDown(const TouchDownCallback& callback) {
    if (jPointerInput->TouchCount() != 1 || jPointerInput->GetTouch(0).phase != input::TouchPhase::Began) {
        return;
    }
    const input::Touch& touch = jPointerInput->GetTouch(0);
    BeginTouch(Flat(touch.position));
    // The touch-down asks the UI by a raycast at the touch position, whereas CheckForTouch asks by
    // finger id.
    callback(m_startTouchPosition, !jPointerInput->RaycastUi(touch.position).empty());
}

void TouchInputController::CheckForTouchRelease(const TouchReleaseCallback& callback) {
    if (jPointerInput->TouchCount() != 1 || jPointerInput->GetTouch(0).phase != input::TouchPhase::Ended) {
        return;
    }
    const bool swipeHappened = ReleaseTouch();
    callback(swipeHappened);
}

float TouchInputController::PinchValue() {
    if (jPointerInput->TouchCount() != 2) {
        return 0.0f;
    }
    // Done before the UI test, so a second finger clears the touch time even when the pinch itself
    // is refused. The position and the swipe flag stay as they are.
    m_startTouchTime = kNoTouchTime;
    const input::Touch& first = jPointerInput->GetTouch(0);
    const input::Touch& second = jPointerInput->GetTouch(1);
    if (jPointerInput->IsPointerOverUi(first.fingerId) || jPointerInput->IsPointerOverUi(second.fingerId)) {
        return 0.0f;
    }
    // Taking each finger's movement off its position gives where it was a frame earlier. Fingers
    // 300 pixels apart before and 290 now, with a frame time of 0.02, give 10 * 0.02 = 0.2.
    const float before =
        Distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
    const float now = Distance(first.position, second.position);
    return (before - now) * jFrameHooks->Time().deltaTime;
}

void TouchInputController::CalculatePinch(const PinchCallback& callback) {
    const float pinch = PinchValue();
    if (pinch != 0.0f) {
        m_isPinchStarted = true;
        callback(pinch);
    }
}

void TouchInputController::CalculatePitchEnd(const PinchEndCallback& callback) {
    // A third finger makes PinchValue zero but does not end the pinch; that takes fewer than two
    // touches. The flag is cleared first, so the end is reported once.
    if (m_isPinchStarted && jPointerInput->TouchCount() < 2) {
        m_isPinchStarted = false;
        callback();
    }
}

void TouchInputController::CalculateSwipe(const SwipeCallback& callback) {
    if (jPointerInput->TouchCount() != 1) {
        return;
    }
    const input::Touch& touch = jPointerInput->GetTouch(0);
    // Stationary counts too, so a finger held still keeps calling back with a zero displacement.
    // The Began frame is left to CheckForTouchDown and the Ended frame to CheckForTouchRelease.
    if (touch.phase != input::TouchPhase::Moved && touch.phase != input::TouchPhase::Stationary) {
        return;
    }
    const engine::Vector3 displacement = MoveTouch(Flat(touch.position));
    callback(m_currentTouchPosition, displacement);
}

}  // namespace fd
