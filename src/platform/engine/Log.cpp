/*
 * The severity helpers all build a LogEntry and pass it to Write(const LogEntry&), which drops it
 * while the log is off, prints it when no sink is listed, and otherwise calls the sinks in turn.
 * They share one process-wide state without a lock. Since a sink may call back into the log,
 * removal during a write only zeroes a token, and the outermost write erases the marked entries.
 * ScopedLogCapture is a sink bound to an object's lifetime.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/engine/RichText.h"

namespace fd::engine {
namespace {

struct SinkEntry {
    int token;  // 0 once removed
    LogSink sink;
};

struct LogState {
    // Each sink has its own place, so that one added while another is being called moves no
    // sink; one removed then is only marked, and dropped once no entry is being written.
    std::vector<std::unique_ptr<SinkEntry>> sinks;
    // Starts at 1 because 0 marks a removed entry.
    int nextToken = 1;
    // A depth rather than a flag: a sink that logs raises it from 1 to 2, and the inner write's
    // end brings it back to 1, so nothing is erased while the outer loop still walks the list by
    // index.
    int writing = 0;  // entries being written (a sink may write one)
    bool removed = false;
    bool enabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* TypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

}  // namespace

void Log::Write(const LogEntry& entry) {
    LogState& state = State();
    if (!state.enabled) {
        return;
    }
    if (state.sinks.empty()) {
        WriteToConsole(entry);
        return;
    }
    ++state.writing;
    // Sinks added from here on hear the next entry.
    const std::size_t count = state.sinks.size();
    for (std::size_t i = 0; i < count; ++i) {
        SinkEntry& sink = *state.sinks[i];
        // Tested just before each call, so a sink removed by an earlier sink during this same
        // entry is skipped.
        if (sink.token != 0) {
            sink.sink(entry);
        }
    }
    if (--state.writing == 0 && state.removed) {
        state.removed = false;
        std::erase_if(state.sinks, [](const std::unique_ptr<SinkEntry>& e) { return e->token == 0; });
    }
}

void Log::Info(std::string_view message, const Object* context) {
    Write({LogType::Log, std::string(message), nullptr, context});
}

void Log::Write(LogType type, std::string&& message, const Object* context) {
    Write({type, std::move(message), nullptr, context});
}

void Log::Warning(std::string_view message, const Object* context) {
    Write({LogType::Warning, std::string(message), nullptr, context});
}

void Log::Error(std::string_view message, const Object* context) {
    Write({LogType::Error, std::string(message), nullptr, context});
}

ConsoleStyle Log::ConsoleStyleFor(int fd) {
    return isatty(fd) != 0 && std::getenv("NO_COLOR") == nullptr ? ConsoleStyle::Terminal
                                                                 : ConsoleStyle::Plain;
}

void Log::WriteToConsole(const LogEntry& entry) {
    // Decided once, at the first console write; later changes to NO_COLOR or a redirected standard
    // error have no effect.
    static const ConsoleStyle style = ConsoleStyleFor(STDERR_FILENO);
    std::string line = "[";
    line += TypeName(entry.type);
    line += "] ";
    line += RenderForConsole(entry.message, style);
    line += '\n';
    // Written by length in one call, so a zero byte inside the message does not cut the line
    // short.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Exception(const std::exception_ptr& exception, const Object* context) {
    // Stays in place for a null pointer and for a thrown value that is not a std::exception.
    std::string text = "unknown exception";
    if (exception) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            text = e.what();
        } catch (...) {
        }
    }
    Write({LogType::Exception, std::move(text), exception, context});
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    return State().enabled;
}

int Log::AddSink(LogSink sink) {
    LogState& state = State();
    const int token = state.nextToken++;
    state.sinks.push_back(std::make_unique<SinkEntry>(SinkEntry{token, std::move(sink)}));
    return token;
}

// Between writes the entry is erased at once. During one it keeps its slot, because erasing would
// shift later sinks under the running loop and could destroy the function being executed. An
// unknown or already removed token matches nothing.
void Log::RemoveSink(int token) {
    LogState& state = State();
    if (token == 0) {
        return;
    }
    if (state.writing > 0) {
        // The sink may be the one being called: it stays in place, unheard, until the write ends.
        for (const std::unique_ptr<SinkEntry>& entry : state.sinks) {
            if (entry->token == token) {
                entry->token = 0;
                state.removed = true;
            }
        }
        return;
    }
    std::erase_if(state.sinks, [token](const std::unique_ptr<SinkEntry>& e) { return e->token == token; });
}

ScopedLogCapture::ScopedLogCapture() {
    // The sink holds this object's address, which stays valid because the class cannot be copied
    // or moved. Captured entries keep their context as a bare pointer, which does not keep that
    // object alive.
    m_token = Log::AddSink([this](const LogEntry& entry) { m_entries.push_back(entry); });
}

// Runs before m_entries is destroyed, so no later entry can reach a dead list.
ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(m_token);
}

std::vector<std::string> ScopedLogCapture::Messages() const {
    std::vector<std::string> messages;
    messages.reserve(m_entries.size());
    for (const LogEntry& entry : m_entries) {
        messages.push_back(entry.message);
    }
    return messages;
}

std::vector<std::string> ScopedLogCapture::PlainMessages() const {
    std::vector<std::string> messages;
    messages.reserve(m_entries.size());
    for (const LogEntry& entry : m_entries) {
        messages.push_back(StripRichText(entry.message));
    }
    return messages;
}

}  // namespace fd::engine
