/*
 * Passes each call on to the logging macros with the Debug channel fixed, and drops the test flag,
 * colour and stack frame.
 */
#include "core/logging/Debug.h"

#include <utility>

#include "core/logging/Logging.h"

namespace fd {

void Debug::Log(std::string_view message, bool /*isTest*/) {
    FD_LOG(LoggingChannel::Debug, message);
}

void Debug::Log(std::string_view message, const engine::Color& /*color*/, bool /*isTest*/) {
    FD_LOG(LoggingChannel::Debug, message);
}

void Debug::LogError(std::string_view message, bool /*isTest*/, int /*stackFrame*/) {
    FD_LOG_ERROR(LoggingChannel::Debug, message);
}

void Debug::LogWarning(std::string_view message, bool /*isTest*/) {
    FD_LOG_WARNING(LoggingChannel::Debug, message);
}

void Debug::LogException(std::exception_ptr exception) {
    FD_LOG_EXCEPTION(std::move(exception), LoggingChannel::Debug);
}

}  // namespace fd
