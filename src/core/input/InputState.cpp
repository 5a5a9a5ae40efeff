/*
 * Answers which input actions are allowed by testing the flag bits of CurrentState, and writes
 * them as text.
 */
#include "core/input/InputState.h"

namespace fd {

InputState InputState::CreateDefault() {
    InputState state;
    state.CurrentState = InputActionType::Tap | InputActionType::LongTap | InputActionType::Drag;
    return state;
}

// Comparing with `request`, not with zero, demands all its flags: with Tap and Drag allowed (5), a
// request for LongTap and Drag (6) gives 4 and fails. A request for None always passes.
bool InputState::IsAvailableType(InputActionType request) const {
    return (CurrentState & request) == request;
}

std::string InputState::ToString() const {
    std::string names;
    const auto add = [&](InputActionType flag, const char* name) {
        if ((CurrentState & flag) == flag) {
            names += names.empty() ? name : std::string(", ") + name;
        }
    };
    add(InputActionType::Tap, "Tap");
    add(InputActionType::LongTap, "LongTap");
    add(InputActionType::Drag, "Drag");
    // Example: 5 gives "Tap, Drag", while 9 has bit 8 left over and gives "9".
    const auto rest = static_cast<std::uint16_t>(CurrentState) & ~std::uint16_t{7};
    if (rest != 0) {
        // Bits without a name are written as the whole number, as an unnamed flag value is.
        names = std::to_string(static_cast<std::uint16_t>(CurrentState));
    }
    return "InputState: Active types:" + (names.empty() ? std::string("None") : names);
}

}  // namespace fd
