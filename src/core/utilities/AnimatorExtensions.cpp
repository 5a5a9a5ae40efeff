/*
 * Checks an animator's current state, either once or as a routine that suspends until a named
 * state is reached. WaitState puts its one name in a list and awaits WaitStates, whose predicate
 * asks IsInState about the names until one matches. The animator is watched through an ObjectRef
 * while waiting, so its destruction ends the wait.
 */
#include "core/utilities/AnimatorExtensions.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/engine/Object.h"

namespace fd {

bool AnimatorExtensions::IsInState(const engine::Animator& animator, std::string_view stateName,
                                   int layerIndex) {
    return animator.IsCurrentState(stateName, layerIndex);
}

engine::Routine AnimatorExtensions::WaitState(const engine::Animator& animator, std::string stateName,
                                              int layerIndex) {
    std::vector<std::string> names;
    names.push_back(std::move(stateName));
    engine::Routine inner = WaitStates(animator, std::move(names), layerIndex);
    co_await inner;
}

engine::Routine AnimatorExtensions::WaitStates(const engine::Animator& animator,
                                               std::vector<std::string> stateNames, int layerIndex) {
    // Named locals of the routine frame rather than temporaries inside the co_await expression:
    // g++ 12 destroys a lambda temporary there twice.
    const engine::ObjectRef<const engine::Animator> watched(&animator);
    const std::vector<std::string> names = std::move(stateNames);
    // The captured references point at locals in the coroutine frame, which stay alive while the
    // routine is suspended.
    const std::function<bool()> inState = [&watched, &names, layerIndex] {
        const engine::Animator* current = watched.Get();
        // With an empty list any_of is false, so the wait then ends only when the animator is
        // gone.
        return current == nullptr || std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                   return IsInState(*current, name, layerIndex);
               });
    };
    engine::WaitUntil wait(inState);
    co_await std::move(wait);
}

}  // namespace fd
