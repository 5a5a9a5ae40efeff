#pragma once

#include "platform/engine/Color.h"

namespace fd::ui_colors {

// The colours the UI templates built in code give their pictures, chosen so that the labels'
// default white reads on every one of them: a popup's full-screen backdrop dims what lies behind
// it, panels and windows are dark slate, buttons a strong blue, toggles a grey box with a light
// green checkmark, badges red.
inline constexpr engine::Color kBackdrop{0.05f, 0.07f, 0.10f, 0.82f};
inline constexpr engine::Color kPanel{0.16f, 0.19f, 0.25f, 1.0f};
inline constexpr engine::Color kButton{0.16f, 0.45f, 0.78f, 1.0f};
inline constexpr engine::Color kToggle{0.32f, 0.35f, 0.40f, 1.0f};
inline constexpr engine::Color kCheckmark{0.55f, 0.90f, 0.45f, 1.0f};
// The inactive look of a button.
inline constexpr engine::Color kButtonDisabled{0.38f, 0.40f, 0.44f, 1.0f};
// A badge that counts what waits for the player (claims, news) on a button.
inline constexpr engine::Color kBadge{0.80f, 0.22f, 0.20f, 1.0f};
// A faint light tint over an area something may be dropped on: what lies under it shows through.
inline constexpr engine::Color kDropTarget{1.0f, 1.0f, 1.0f, 0.12f};

}  // namespace fd::ui_colors
