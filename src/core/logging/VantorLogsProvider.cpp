/*
 * Picks the engine log call that matches an entry's severity. The two overloads meet in the
 * middle: text at exception severity is wrapped in an exception object, while an exception at
 * another severity is reduced to its text and passed to the text overload.
 */
#include "core/logging/VantorLogsProvider.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace fd {
namespace {

std::string ExceptionText(const std::exception_ptr& exception) {
    // Rethrowing a null pointer is undefined, so it is answered before the try. An exception_ptr
    // offers no direct access to its object, hence the rethrow.
    if (!exception) {
        return "null";
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void VantorLogsProvider::WriteToConsole(std::string_view message, engine::LogType type,
                                        const engine::Object* context) const {
    switch (type) {
        case engine::LogType::Error: engine::Log::Error(message, context); return;
        case engine::LogType::Warning: engine::Log::Warning(message, context); return;
        case engine::LogType::Log: engine::Log::Info(message, context); return;
        case engine::LogType::Exception:
            engine::Log::Exception(std::make_exception_ptr(std::runtime_error(std::string(message))),
                                   context);
            return;
        case engine::LogType::Assert: return;
    }
}

void VantorLogsProvider::WriteToConsole(std::exception_ptr exception, engine::LogType type,
                                        const engine::Object* context) const {
    if (type == engine::LogType::Exception) {
        engine::Log::Exception(std::move(exception), context);
        return;
    }
    // The temporary string lives until the call returns, long enough for the view made from it.
    WriteToConsole(ExceptionText(exception), type, context);
}

}  // namespace fd
