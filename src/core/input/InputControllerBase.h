#pragma once

#include <limits>

#include "core/input/IInputController.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace input {
class PointerInput;
}

class IClockEnvironment;

// What the touch and the mouse controller share: the state of one touch from touch-down through
// swipe frames to release, and the tap rule. A release dispatches OnTapSignal unless some frame's
// movement since the previous frame exceeded the swipe tolerance (or the map moved under the
// finger): a slow creep over a long distance is still a tap. Times are the frames' unscaled time
// in seconds; kNoTouchTime when no touch runs.
class InputControllerBase : public ioc::View, public IInputController {
public:
    static constexpr double kNoTouchTime = std::numeric_limits<double>::lowest();

    void Inject(ioc::Injector& in) override;

    engine::Vector3 CurrentTouchPosition() const override { return m_currentTouchPosition; }
    TapSignal& OnTapSignal() override { return m_onTapSignal; }
    void OnMapMovedUnderTouch() override { m_atLeastOneSwipeHappened = true; }

    // Squared length of `delta` greater than the tolerance squared.
    bool DidMoveEnough(const engine::Vector3& delta) const;

    float SwipeTolerance() const { return m_swipeTolerance; }
    void SetSwipeTolerance(float tolerance) { m_swipeTolerance = tolerance; }
    double StartTouchTime() const { return m_startTouchTime; }
    bool IsPinchStarted() const { return m_isPinchStarted; }

    input::PointerInput* jPointerInput = nullptr;
    IClockEnvironment* jClockEnvironment = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;

protected:
    explicit InputControllerBase(float swipeTolerance) : m_swipeTolerance(swipeTolerance) {}

    void Start() override { ResetTouch(); }

    double Now() const;
    void BeginTouch(const engine::Vector3& position);
    // Dispatches the tap when no swipe happened, resets, and reports whether one had.
    bool ReleaseTouch();
    // Moves the touch to `position`; returns the map displacement since the previous call.
    engine::Vector3 MoveTouch(const engine::Vector3& position);
    void ResetTouch();

    float m_swipeTolerance;
    engine::Vector3 m_currentTouchPosition;
    engine::Vector3 m_startTouchPosition;
    double m_startTouchTime = kNoTouchTime;
    bool m_atLeastOneSwipeHappened = false;
    bool m_isPinchStarted = false;
    TapSignal m_onTapSignal;
};

}  // namespace fd
