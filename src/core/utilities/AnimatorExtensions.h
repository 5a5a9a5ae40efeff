#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Routine.h"

namespace fd {

class AnimatorExtensions final {
public:
    AnimatorExtensions() = delete;

    // True when the current state of `layerIndex` of `animator` is named `stateName`.
    static bool IsInState(const engine::Animator& animator, std::string_view stateName, int layerIndex = 0);

    // Routines that finish on the first frame where the layer is in the state (or in any of the
    // states). Checked from the frame after the start on; a routine whose animator is destroyed
    // while it waits finishes at once.
    static engine::Routine WaitState(const engine::Animator& animator, std::string stateName,
                                     int layerIndex = 0);
    static engine::Routine WaitStates(const engine::Animator& animator, std::vector<std::string> stateNames,
                                      int layerIndex = 0);
};

}  // namespace fd
