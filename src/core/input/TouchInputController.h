#pragma once

#include "core/input/InputControllerBase.h"

namespace fd {

// The input controller of touch screens: one finger touches, swipes and taps; two fingers pinch.
class TouchInputController final : public InputControllerBase {
public:
    static constexpr float kDefaultSwipeTolerance = 0.05f;

    TouchInputController() : InputControllerBase(kDefaultSwipeTolerance) {}

    // The first touch's position, or zero without touches.
    engine::Vector3 CurrentFingerPosition() const override;
    // No touch and no pinch to end: every call below returns at once.
    bool HasNothingToReport() const override;
    void CheckForTouch(const TouchCallback& callback) override;
    void CheckForTouchDown(const TouchDownCallback& callback) override;
    void CheckForTouchRelease(const TouchReleaseCallback& callback) override;
    void CalculatePinch(const PinchCallback& callback) override;
    void CalculatePitchEnd(const PinchEndCallback& callback) override;
    void CalculateSwipe(const SwipeCallback& callback) override;

    // Zero unless exactly two touches exist and neither is over the UI; otherwise how much closer
    // the fingers came this frame (distance a frame earlier minus distance now) times the frame
    // time: positive when they move together. Two touches also end any running one-finger touch.
    float PinchValue();
};

}  // namespace fd
