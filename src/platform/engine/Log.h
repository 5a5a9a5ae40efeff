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

// The engine's process-wide log. Entries go to every installed sink in installation order; with no
// sink installed they are written to standard error. Main thread only.
class Log final {
public:
    static void Write(const LogEntry& entry);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Exception(const std::exception_ptr& exception, const Object* context = nullptr);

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
