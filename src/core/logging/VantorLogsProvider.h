#pragma once

#include <exception>
#include <string_view>

#include "platform/engine/Log.h"

namespace fd {

// Hands finished log entries to the engine log by severity: Error, Warning and Log to the
// engine's error, warning and ordinary log, Exception to its exception log; Assert writes
// nothing. The context goes with the entry.
class VantorLogsProvider {
public:
    void WriteToConsole(std::string_view message, engine::LogType type,
                        const engine::Object* context = nullptr) const;
    // The exception severity takes the exception object itself. Given another severity, the
    // exception's text is written at that severity; given a text, the exception severity
    // carries it as a std::runtime_error, so nothing is lost either way.
    void WriteToConsole(std::exception_ptr exception, engine::LogType type,
                        const engine::Object* context = nullptr) const;
};

}  // namespace fd
