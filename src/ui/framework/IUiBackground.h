#pragma once

namespace fd {

// The look the full-screen UI background takes while a panel is on top of the UI.
struct BackgroundMoveState {
    bool Enabled = false;
    float Line = 0.0f;
    float Circle = 0.0f;

    friend bool operator==(const BackgroundMoveState&, const BackgroundMoveState&) = default;
};

// The full-screen UI background behind the panels. The UI manager moves it to the look of the
// top-most panel, and resets it when the HUD or no panel look is on top. Main thread only.
class IUiBackground {
public:
    IUiBackground() = default;
    IUiBackground(const IUiBackground&) = delete;
    IUiBackground& operator=(const IUiBackground&) = delete;
    virtual ~IUiBackground() = default;

    virtual void SetBackground(const BackgroundMoveState& state) = 0;
    virtual void ResetBackground() = 0;
};

}  // namespace fd
