#pragma once

#include "core/logging/IDebug.h"

namespace fd {

// The IDebug of the game: forwards to Logging on the Debug channel, as informational, error,
// warning and exception entries, without context. Holds no state; in builds without ENABLE_LOG
// it writes nothing.
class Debug final : public IDebug {
public:
    void Log(std::string_view message, bool isTest = false) override;
    void Log(std::string_view message, const engine::Color& color, bool isTest = false) override;
    void LogError(std::string_view message, bool isTest = false, int stackFrame = 0) override;
    void LogWarning(std::string_view message, bool isTest = false) override;
    void LogException(std::exception_ptr exception) override;
};

}  // namespace fd
