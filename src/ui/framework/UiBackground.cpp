/*
 * Moves the background's material values from one look to another in a routine that advances once
 * a frame. SetBackground stores the request and either starts the routine or sets m_waiting, which
 * OnEnable consumes; OnDisable turns a running transition back into a waiting one.
 * ApplyStateInternal writes the current look and the material together, so the two stay in step.
 */
#include "ui/framework/UiBackground.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace fd {

namespace {

// The frames a transition waits before it moves: the frame of the request and the next two.
constexpr int kFramesBeforeMoving = 3;

}  // namespace

void UiBackground::Awake() {
    ApplyStateInternal(m_defaultState, true);
}

void UiBackground::OnEnable() {
    // Reads and clears the flag in one step, so the next enable does not start the same request
    // again.
    if (std::exchange(m_waiting, false)) {
        StartTransition();
    }
}

void UiBackground::OnDisable() {
    // The transition stops with the object and goes on when the object is switched on again.
    if (m_transition.IsRunning()) {
        StopRoutine(m_transition);
        // m_requestedState still holds the goal, so OnEnable can start over from it, with the
        // frame wait and the full transition time.
        m_waiting = true;
    }
}

void UiBackground::OnDestroy() {
    m_waiting = false;
    ApplyStateInternal(m_defaultState, true);
}

void UiBackground::SetBackground(const BackgroundMoveState& state) {
    if (!state.isImplemented) {
        return;
    }
    StopRoutine(m_transition);
    m_requestedState = state;
    if (IsBeingDestroyed() || GetGameObject().IsBeingDestroyed()) {
        // The scene is going (the panels close as the game quits): the background goes with it.
        m_waiting = false;
        return;
    }
    if (!GetGameObject().ActiveInHierarchy() || GetEngine() == nullptr) {
        m_waiting = true;
        return;
    }
    StartTransition();
}

void UiBackground::StartTransition() {
    m_transition = StartRoutine(TransitionTo(m_requestedState));
}

void UiBackground::ResetBackground() {
    SetBackground(m_defaultState);
}

// Taken by value, so the routine keeps its own copy across its suspensions; a reference would
// follow later changes of m_requestedState.
engine::Routine UiBackground::TransitionTo(BackgroundMoveState newState) {
    for (int frame = 0; frame < kFramesBeforeMoving; ++frame) {
        co_await engine::NextFrame{};
    }
    // Set only after the wait, so TargetState still gives the previous goal during the first
    // frames.
    m_targetState = std::move(newState);
    // A copy, because each step overwrites m_currentState and the interpolation needs a fixed
    // start.
    const BackgroundMoveState start = m_currentState;
    const float duration = m_targetState.transitionTime;
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, and with it the division by duration.
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        const engine::Engine* engine = GetEngine();
        // Without an engine the whole duration is added, which makes this the last step.
        elapsed += engine != nullptr ? engine->Time().unscaledDeltaTime : duration;
        // The ratio can pass 1: at 0.4 of 0.5 seconds, a frame of 0.2 gives 1.2. The write after
        // the loop sets the exact goal whatever the curve returns.
        const float eased = m_targetState.transitionCurve.Evaluate(elapsed / duration);
        ApplyStateInternal(BackgroundMoveState::Lerp(start, m_targetState, eased), false);
    }
    ApplyStateInternal(m_targetState, false);
}

void UiBackground::ApplyStateInternal(const BackgroundMoveState& state, bool forceAspectRatio) {
    m_currentState = state;
    m_material.Line = {state.lineEnd, state.lineStart, 0.0f, 0.0f};
    m_material.Circle = {state.circleCenter.x, state.circleCenter.y, state.circleLightRadius,
                         state.circleShadowRadius};
    m_material.ShadowColor = state.shadowColor;
    m_material.LightColor = state.lightColor;
    m_material.AspectRatio = forceAspectRatio ? kForcedAspectRatio : ScreenAspectRatio();
}

float UiBackground::ScreenAspectRatio() const {
    ui::Canvas* canvas = GetGameObject().GetComponentInParent<ui::Canvas>(true);
    ui::Canvas* screen = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    const engine::Vector2 size = screen != nullptr ? screen->PixelSize() : ui::Canvas::kDefaultPixelSize;
    return size.y > 0.0f ? size.x / size.y : kForcedAspectRatio;
}

}  // namespace fd
