#pragma once

namespace fd {

// The developer switches of the debug console. Declared as far as the code built so far uses it.
class IDebugConsoleCommands {
public:
    IDebugConsoleCommands() = default;
    IDebugConsoleCommands(const IDebugConsoleCommands&) = delete;
    IDebugConsoleCommands& operator=(const IDebugConsoleCommands&) = delete;
    virtual ~IDebugConsoleCommands() = default;

    // Makes every population check pass.
    virtual bool ShouldSkipPopulationChecks() const = 0;
    // Leaves free cells unblocked however they are cut off (static and locked cells stay blocked).
    virtual bool ShouldSkipBlockedChecks() const = 0;
};

}  // namespace fd
