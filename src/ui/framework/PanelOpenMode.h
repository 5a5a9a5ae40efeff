#pragma once

namespace fd {

// The open rule of a panel, as flags: Solo closes the other non-default panels, Displace closes
// the last panel shown, Reopen closes the panel itself before it shows again. Simple and None do
// nothing.
enum class PanelOpenMode : int { None = 0, Reopen = 1, Simple = 2, Displace = 4, Solo = 8 };

constexpr PanelOpenMode operator|(PanelOpenMode a, PanelOpenMode b) {
    return static_cast<PanelOpenMode>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(PanelOpenMode mode, PanelOpenMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

}  // namespace fd
