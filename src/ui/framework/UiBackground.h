#pragma once

#include <array>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "ui/framework/IUiBackground.h"

namespace fd {

// The parameters of the background's material, as its shader reads them. The engine draws
// nothing, so they are kept here to be read.
struct BackgroundMaterial {
    // "_Line": (line end, line start, 0, 0).
    std::array<float, 4> Line{};
    // "_Circle": (centre x, centre y, light radius, shadow radius).
    std::array<float, 4> Circle{};
    engine::Color ShadowColor;  // "_ShadowColor"
    engine::Color LightColor;   // "_LightColor"
    float AspectRatio = 0.0f;   // "_AspectRatio"
};

// The full-screen background behind the HUD and the panels: moves its material between looks by
// a timed, eased transition (see SetBackground). Put it inside the UI's canvas: the root canvas's
// pixel size is the screen whose ratio the material gets.
//
// When it wakes, and again when it is destroyed, it writes its resting look with the 16:9 ratio;
// every write of a transition uses the live screen ratio. Main thread only.
class UiBackground final : public engine::CloneableComponent<UiBackground>, public IUiBackground {
public:
    static constexpr float kForcedAspectRatio = 16.0f / 9.0f;

    UiBackground() = default;
    UiBackground(const UiBackground& other)
        : CloneableComponent(other), m_defaultState(other.m_defaultState) {}

    // The resting look (scene content; set before the object wakes).
    void SetDefaultState(const BackgroundMoveState& state) { m_defaultState = state; }
    const BackgroundMoveState& DefaultState() const { return m_defaultState; }

    // Ignored when `state` is not implemented (a running transition goes on). Otherwise the running
    // transition stops and a new one starts: it waits three frames (this one and the next two), then
    // moves from the look written last to `state` over the state's transition time (unscaled
    // time, eased by the state's curve) and ends on `state` itself. A time of 0 or less writes
    // `state` at once on that fourth step. While the object is switched off no transition can run:
    // the transition to the look asked last starts when the object is switched on again (switching
    // it off stops a running one, which starts afresh from the look it had reached). While the
    // object is being destroyed nothing starts.
    void SetBackground(const BackgroundMoveState& state) override;
    // SetBackground with the resting look.
    void ResetBackground() override;

    // The look written last (between two looks while a transition runs), the one the transition
    // moves to, and whether one runs.
    const BackgroundMoveState& CurrentState() const { return m_currentState; }
    const BackgroundMoveState& TargetState() const { return m_targetState; }
    bool IsMoving() const { return m_transition.IsRunning(); }
    const BackgroundMaterial& Material() const { return m_material; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartTransition();
    engine::Routine TransitionTo(BackgroundMoveState newState);
    void ApplyStateInternal(const BackgroundMoveState& state, bool forceAspectRatio);
    float ScreenAspectRatio() const;

    BackgroundMoveState m_defaultState;
    BackgroundMoveState m_currentState;
    BackgroundMoveState m_targetState;
    BackgroundMaterial m_material;
    // The look the running (or waiting) transition ends on.
    BackgroundMoveState m_requestedState;
    engine::RoutineHandle m_transition;
    // A transition to m_requestedState waits for the object to be switched on.
    bool m_waiting = false;
};

}  // namespace fd
