#pragma once

#include <exception>
#include <string_view>

#include "platform/engine/Color.h"

namespace fd {

// Debug-channel logging for injected code. Callers pass the text form of their message
// (fd::ToText for objects); `isTest`, the colour and `stackFrame` are accepted for the callers'
// sake and have no effect.
class IDebug {
public:
    virtual ~IDebug() = default;

    virtual void Log(std::string_view message, bool isTest = false) = 0;
    virtual void Log(std::string_view message, const engine::Color& color, bool isTest = false) = 0;
    virtual void LogError(std::string_view message, bool isTest = false, int stackFrame = 0) = 0;
    virtual void LogWarning(std::string_view message, bool isTest = false) = 0;
    virtual void LogException(std::exception_ptr exception) = 0;
};

}  // namespace fd
