#pragma once

#include "core/input/InputControllerBase.h"

namespace fd {

// The input controller of the editor and desktop builds: the left mouse button touches, drags and
// taps; the scroll wheel pinches (ended once the wheel stops while left Shift is up).
class MouseInputController final : public InputControllerBase {
public:
    static constexpr float kDefaultSwipeTolerance = 0.02f;

    MouseInputController() : InputControllerBase(kDefaultSwipeTolerance) {}

    engine::Vector3 CurrentFingerPosition() const override;
    void CheckForTouch(const TouchCallback& callback) override;
    void CheckForTouchDown(const TouchDownCallback& callback) override;
    void CheckForTouchRelease(const TouchReleaseCallback& callback) override;
    void CalculatePinch(const PinchCallback& callback) override;
    void CalculatePitchEnd(const PinchEndCallback& callback) override;
    void CalculateSwipe(const SwipeCallback& callback) override;

    // The scroll wheel while it turns, from the frame after the last pinch ended; else 0.
    float PinchValue() const;

private:
    double SceneTime() const;

    double m_lastPinchEndTime = -1.0;
};

}  // namespace fd
