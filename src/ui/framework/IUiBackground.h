#pragma once

#include "ui/framework/BackgroundMoveState.h"

namespace fd {

// The full-screen UI background behind the panels. The UI manager moves it to the look of the
// top-most panel, and resets it when the HUD or no panel look is on top. Main thread only.
class IUiBackground {
public:
    IUiBackground() = default;
    IUiBackground(const IUiBackground&) = delete;
    IUiBackground& operator=(const IUiBackground&) = delete;
    virtual ~IUiBackground() = default;

    // Moves to `state`; a look that is not implemented is ignored.
    virtual void SetBackground(const BackgroundMoveState& state) = 0;
    // Moves back to the resting look.
    virtual void ResetBackground() = 0;
};

}  // namespace fd
