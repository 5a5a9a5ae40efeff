/*
 * Carries one touch from BeginTouch through MoveTouch to ReleaseTouch, on behalf of the derived
 * controllers that read the device. MoveTouch measures the movement since the previous call and
 * may set the swipe flag; ReleaseTouch reads that flag to choose between a tap signal and none,
 * then clears the touch state.
 */
#include "core/input/InputControllerBase.h"

#include "core/clock/IClockEnvironment.h"
#include "core/input/InputTools.h"
#include "platform/engine/FrameTime.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void InputControllerBase::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jPointerInput)(jClockEnvironment)(jFrameHooks);
}

// Touch times are the frame's unscaled time: a held touch lasts as many frames as it is held,
// whatever the device's clock does meanwhile (and tests step it frame by frame).
double InputControllerBase::Now() const {
    return jFrameHooks->Time().unscaledTime;
}

bool InputControllerBase::DidMoveEnough(const engine::Vector3& delta) const {
    return engine::Vector3::Dot(delta, delta) > m_swipeTolerance * m_swipeTolerance;
}

void InputControllerBase::BeginTouch(const engine::Vector3& position) {
    m_startTouchPosition = position;
    m_currentTouchPosition = position;
    m_startTouchTime = Now();
    m_atLeastOneSwipeHappened = false;
}

bool InputControllerBase::ReleaseTouch() {
    const bool swipeHappened = m_atLeastOneSwipeHappened;
    if (!swipeHappened) {
        // The duration is taken and dispatched before ResetTouch overwrites the start time, so
        // listeners still see the position of the touch that ended.
        const auto milliseconds = static_cast<float>((Now() - m_startTouchTime) * 1000.0);
        m_onTapSignal.Dispatch(milliseconds, jPointerInput->SelectedUiObject());
    }
    ResetTouch();
    return swipeHappened;
}

engine::Vector3 InputControllerBase::MoveTouch(const engine::Vector3& position) {
    m_currentTouchPosition = position;
    const engine::Vector3 displacement = InputTools::ConvertDisplacement(
        m_startTouchPosition - m_currentTouchPosition, static_cast<float>(jPointerInput->ScreenWidth()),
        static_cast<float>(jPointerInput->ScreenHeight()));
    // The first movement over the tolerance restarts the touch time, so from then on
    // StartTouchTime() tells when the drag began; later movements leave it alone.
    if (!m_atLeastOneSwipeHappened && DidMoveEnough(displacement)) {
        m_atLeastOneSwipeHappened = true;
        m_startTouchTime = Now();
    }
    // Advancing the start makes the next displacement cover one call, not the whole drag.
    m_startTouchPosition = m_currentTouchPosition;
    return displacement;
}

void InputControllerBase::ResetTouch() {
    m_startTouchPosition = engine::Vector3::Zero();
    m_currentTouchPosition = engine::Vector3::Zero();
    m_atLeastOneSwipeHappened = false;
    m_startTouchTime = kNoTouchTime;
}

}  // namespace fd
