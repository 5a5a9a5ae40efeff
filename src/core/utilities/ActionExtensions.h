#pragma once

#include <functional>
#include <utility>

namespace fd {

// Raising callbacks only when they are set.
class ActionExtensions final {
public:
    ActionExtensions() = delete;

    // Calls `action` with `args` when it is set; does nothing otherwise.
    template <typename... Params, typename... Args>
    static void SafeRaise(const std::function<void(Params...)>& action, Args&&... args) {
        if (action) {
            action(std::forward<Args>(args)...);
        }
    }
};

}  // namespace fd
