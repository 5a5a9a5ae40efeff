#pragma once

#include <concepts>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/logging/LoggingChannel.h"
#include "platform/engine/Log.h"
#include "vocabulary/TextForm.h"

namespace fd {

// The game's channel-filtered logger. A message is written to the engine log only when its
// channel shares a flag with the active mask, as
//   "<color=#" + colour + "><b>[" + channel name + "]</b></color> " + text
// where the colour comes from the colour table for exactly that channel value ("000000" when the
// table has none, as for every combined channel) and the text is ToText(message) ("null" for a
// missing message). Exceptions are written bare, without prefix.
//
// Game code logs through the FD_LOG... macros below, so that builds without ENABLE_LOG drop the
// calls together with the building of their messages, and an inactive channel costs one test of
// the mask. An active line is built once: a text message (a string, string view or literal) is not
// copied before the prefix is put in front of it, and the finished entry is handed to the engine
// log without another copy. Process-wide state, main thread only; no lock is taken.
class Logging final {
public:
    // Channel -> colour as six hexadecimal digits without "#".
    using ColorTable = std::map<LoggingChannel, std::string>;

    static constexpr std::string_view kDefaultColor = "000000";
    static constexpr std::string_view kPrefsChannelsKey = "LoggerChannels";
    static constexpr std::string_view kEnableLogDefine = "ENABLE_LOG";

    // The active mask; None until Initialize or SetChannels runs.
    static LoggingChannel ActiveChannels();
    // Replaces the active mask for the current run only; the stored mask is left alone.
    static void ActiveChannels(LoggingChannel mask);
    // Whether a message on `channel` would be written now.
    static bool IsActive(LoggingChannel channel);

    // Replaces the colour table by `colors`, then activates the mask stored under
    // "LoggerChannels" (All when there is none) through SetChannels, which stores it back.
    static void Initialize(const ColorTable& colors);
    // Sets the active mask and stores it as an integer under "LoggerChannels".
    static void SetChannels(LoggingChannel activeChannels);

    // Informational, warning and error entries. Both argument orders behave the same.
    template <typename M>
    static void Log(LoggingChannel channel, const M& message, const engine::Object* context = nullptr) {
        if (IsActive(channel)) {
            Write(engine::LogType::Log, channel, TextOf(message), context);
        }
    }
    template <typename M>
    requires(!std::same_as<M, LoggingChannel>) static void Log(const M& message, LoggingChannel channel,
                                                               const engine::Object* context = nullptr) {
        Log(channel, message, context);
    }

    template <typename M>
    static void LogWarning(LoggingChannel channel, const M& message,
                           const engine::Object* context = nullptr) {
        if (IsActive(channel)) {
            Write(engine::LogType::Warning, channel, TextOf(message), context);
        }
    }
    template <typename M>
    requires(!std::same_as<M, LoggingChannel>) static void LogWarning(
        const M& message, LoggingChannel channel, const engine::Object* context = nullptr) {
        LogWarning(channel, message, context);
    }

    template <typename M>
    static void LogError(LoggingChannel channel, const M& message, const engine::Object* context = nullptr) {
        if (IsActive(channel)) {
            Write(engine::LogType::Error, channel, TextOf(message), context);
        }
    }
    template <typename M>
    requires(!std::same_as<M, LoggingChannel>) static void LogError(const M& message, LoggingChannel channel,
                                                                    const engine::Object* context = nullptr) {
        LogError(channel, message, context);
    }

    // Writes the exception object itself to the engine's exception log, without prefix or context.
    // In a catch block pass std::current_exception(), which keeps the exception's own type.
    static void LogException(std::exception_ptr exception, LoggingChannel channel);
    static void LogException(LoggingChannel channel, std::exception_ptr exception);

private:
    // The message as text: a view of a text message, else ToText's.
    template <typename M>
    static auto TextOf(const M& message) {
        if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::string_view> ||
                      (std::is_array_v<M> &&
                       std::is_same_v<std::remove_cv_t<std::remove_extent_t<M>>, char>)) {
            return std::string_view(message);
        } else {
            return ToText(message);
        }
    }

    static void Write(engine::LogType type, LoggingChannel channel, std::string_view text,
                      const engine::Object* context);
};

}  // namespace fd

// Logging macros for game code. With ENABLE_LOG defined (the shipped configuration) each one
// evaluates its channel once, tests it against the active mask and only then evaluates the
// message, so a message on an inactive channel is never built. Without ENABLE_LOG the call and
// its arguments are removed; they are still compiled, so logging code cannot rot. An optional
// engine context may follow the message: FD_LOG(channel, message, context).
#ifdef ENABLE_LOG
#define FD_LOG_CALL_(function, channel, ...)                    \
    do {                                                        \
        const ::fd::LoggingChannel fdLogChannel = (channel);    \
        if (::fd::Logging::IsActive(fdLogChannel)) {            \
            ::fd::Logging::function(fdLogChannel, __VA_ARGS__); \
        }                                                       \
    } while (false)
#else
#define FD_LOG_CALL_(function, channel, ...)                 \
    do {                                                     \
        if constexpr (false) {                               \
            ::fd::Logging::function((channel), __VA_ARGS__); \
        }                                                    \
    } while (false)
#endif

#define FD_LOG(channel, ...) FD_LOG_CALL_(Log, channel, __VA_ARGS__)
#define FD_LOG_WARNING(channel, ...) FD_LOG_CALL_(LogWarning, channel, __VA_ARGS__)
#define FD_LOG_ERROR(channel, ...) FD_LOG_CALL_(LogError, channel, __VA_ARGS__)
#define FD_LOG_EXCEPTION(exception, channel) FD_LOG_CALL_(LogException, channel, exception)
