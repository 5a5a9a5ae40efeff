#pragma once

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"

namespace fd {

// A tap: its duration in milliseconds and the UI object selected at its end (or nullptr).
using TapSignal = signals::Signal<float, engine::GameObject*>;

// Turns the raw pointer state of one frame into the questions of the city's input layer checker,
// which calls, each frame and in this order: CheckForTouch, CheckForTouchDown,
// CheckForTouchRelease, CalculatePinch, CalculatePitchEnd, CalculateSwipe. Each callback runs
// inside the call, or not at all. Main thread only.
class IInputController {
public:
    using TouchCallback = std::function<void(double startTime, bool swipeHappened, bool overUi)>;
    using TouchDownCallback = std::function<void(const engine::Vector3& position, bool overUi)>;
    using TouchReleaseCallback = std::function<void(bool swipeHappened)>;
    using PinchCallback = std::function<void(float pinch)>;
    using PinchEndCallback = std::function<void()>;
    using SwipeCallback =
        std::function<void(const engine::Vector3& position, const engine::Vector3& displacement)>;

    IInputController() = default;
    IInputController(const IInputController&) = delete;
    IInputController& operator=(const IInputController&) = delete;
    virtual ~IInputController() = default;

    virtual engine::Vector3 CurrentTouchPosition() const = 0;
    virtual engine::Vector3 CurrentFingerPosition() const = 0;
    virtual TapSignal& OnTapSignal() = 0;
    // True when none of the calls below would do anything this frame (no touch, no pinch to
    // end), so a poll may pass over them; a controller that cannot tell says false.
    virtual bool HasNothingToReport() const { return false; }
    virtual void CheckForTouch(const TouchCallback& callback) = 0;
    virtual void CheckForTouchDown(const TouchDownCallback& callback) = 0;
    virtual void CheckForTouchRelease(const TouchReleaseCallback& callback) = 0;
    virtual void CalculatePinch(const PinchCallback& callback) = 0;
    virtual void CalculatePitchEnd(const PinchEndCallback& callback) = 0;
    virtual void CalculateSwipe(const SwipeCallback& callback) = 0;
    // The map moved under a held finger: its release is no tap.
    virtual void OnMapMovedUnderTouch() = 0;
};

}  // namespace fd
