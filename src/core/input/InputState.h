#pragma once

#include <string>

#include "core/input/InputEnums.h"

namespace fd {

// Which input actions are allowed now.
class InputState {
public:
    InputActionType CurrentState = InputActionType::None;

    // Tap, LongTap and Drag allowed (7).
    static InputState CreateDefault();
    // True when every flag of `request` is allowed.
    bool IsAvailableType(InputActionType request) const;
    // "InputState: Active types:" followed by the allowed flags' names ("Tap, Drag"; "None").
    std::string ToString() const;
};

}  // namespace fd
