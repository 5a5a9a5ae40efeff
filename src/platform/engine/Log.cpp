#include "platform/engine/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/engine/RichText.h"

namespace fd::engine {
namespace {

struct SinkEntry {
    int token;
    LogSink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextToken = 1;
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
    return "Log";
}

}  // namespace

void Log::Write(const LogEntry& entry) {
    LogState& state = State();
    if (!state.enabled) {
        return;
    }
    if (state.sinks.empty()) {
        std::fprintf(stderr, "[%s] %s\n", TypeName(entry.type), entry.message.c_str());
        return;
    }
    // A sink may add or remove sinks; walk a copy.
    const std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& sink : sinks) {
        sink.sink(entry);
    }
}

void Log::Info(std::string_view message, const Object* context) {
    Write({LogType::Log, std::string(message), nullptr, context});
}

void Log::Warning(std::string_view message, const Object* context) {
    Write({LogType::Warning, std::string(message), nullptr, context});
}

void Log::Error(std::string_view message, const Object* context) {
    Write({LogType::Error, std::string(message), nullptr, context});
}

void Log::Exception(const std::exception_ptr& exception, const Object* context) {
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
    state.sinks.push_back({token, std::move(sink)});
    return token;
}

void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const SinkEntry& e) { return e.token == token; });
}

ScopedLogCapture::ScopedLogCapture() {
    m_token = Log::AddSink([this](const LogEntry& entry) { m_entries.push_back(entry); });
}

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
