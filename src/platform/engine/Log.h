#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fd::engine {

class Object;

// Severity of an engine log entry.
enum class LogType { Error, Assert, Warning, Log, Exception };

// One entry of the engine log. For LogType::Exception, `exception` holds the exception and
// `message` its what() text.
struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::exception_ptr exception;
    const Object* context = nullptr;
};

using LogSink = std::function<void(const LogEntry&)>;

enum class ConsoleStyle;

// The engine's process-wide log. Entries go to every installed sink in installation order; with no
// sink installed they are written to the console (WriteToConsole). Main thread only.
//
// Writing an entry copies nothing: the sinks are called where they are kept. A sink may add or
// remove sinks, also itself, while it is called: a sink added then first hears the next entry, and
// a removed one hears nothing more, not even the rest of the current entry.
class Log final {
public:
    static void Write(const LogEntry& entry);
    // An entry of that severity that takes the text over, so that a finished line is not copied
    // again.
    static void Write(LogType type, std::string&& message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Exception(const std::exception_ptr& exception, const Object* context = nullptr);

    // The engine's console writer: "[<severity>] <message>" on standard error, the markup of the
    // message shown as terminal colours and bold when standard error is a terminal and NO_COLOR is
    // not set, and removed otherwise (see RenderForConsole). The entry itself keeps its text.
    static void WriteToConsole(const LogEntry& entry);
    // Terminal when the stream `fd` is a terminal and NO_COLOR is not set (whatever its value), else
    // Plain.
    static ConsoleStyle ConsoleStyleFor(int fd);

    // Switches the whole log on or off (on by default); while off nothing reaches the sinks.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Returns a token for RemoveSink.
    static int AddSink(LogSink sink);
    static void RemoveSink(int token);
};

// Captures the engine log for the lifetime of the object; tests read `Entries()`.
class ScopedLogCapture final {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    // Messages only, in order.
    std::vector<std::string> Messages() const;
    // Messages without their rich-text markup (see StripRichText), in order.
    std::vector<std::string> PlainMessages() const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    int m_token = 0;
};

}  // namespace fd::engine
