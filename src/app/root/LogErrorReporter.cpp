/*
 * Sorts engine log entries into small ring buffers by marker text and collects errors in one
 * growing string. OnEnable registers the sink that feeds HandleLog, and OnDisable removes it. The
 * getters turn the rings into masked text on demand.
 */
#include "app/root/LogErrorReporter.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace fd {

// Empties the slots but keeps their number, which Add needs for its modulo.
void LogErrorReporter::Ring::Clear() {
    for (std::string& line : m_lines) {
        line.clear();
    }
    m_index = 0;
}

void LogErrorReporter::Ring::Add(std::string_view line) {
    m_lines[m_index].assign(line);
    m_index = (m_index + 1) % m_lines.size();
}

std::string LogErrorReporter::Ring::Text(const LogLineMask& mask) const {
    std::string text;
    for (const std::string& line : m_lines) {
        if (!line.empty()) {
            text += mask.Mask(line);
            text += '\n';
        }
    }
    return text;
}

void LogErrorReporter::OnEnable() {
    m_auth.Clear();
    m_server.Clear();
    m_droplet.Clear();
    // The flag keeps a second enable from adding a second sink, which would record each entry
    // twice.
    if (!m_listening) {
        m_sink = engine::Log::AddSink([this](const engine::LogEntry& entry) { HandleLog(entry); });
        m_listening = true;
    }
}

void LogErrorReporter::OnDisable() {
    if (m_listening) {
        engine::Log::RemoveSink(m_sink);
        m_listening = false;
    }
}

void LogErrorReporter::HandleLog(const engine::LogEntry& entry) {
    // What this handler logs itself (a routine that cannot start) is not reported again.
    if (m_inHandler) {
        return;
    }
    m_inHandler = true;
    const bool auth = entry.message.find(kAuthMarker) != std::string::npos;
    const bool droplet = entry.message.find(kDropletMarker) != std::string::npos;
    const bool server = entry.message.find(kServerMarker) != std::string::npos;
    const bool error = entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception;
    if (auth || droplet || server || error) {
        // The rings mask their lines when they are read: most lines they keep are passed on unread.
        if (auth) {
            m_auth.Add(entry.message);
        }
        // The tests are independent: one entry can go into several rings and the error text as
        // well.
        if (droplet) {
            m_droplet.Add(entry.message);
        }
        if (server) {
            m_server.Add(entry.message);
        }
        if (error) {
            // A disabled reporter starts no routine, but the error text below is still kept.
            if (IsActiveAndEnabled()) {
                StartRoutine(ScreenshotRoutine());
            }
            m_logErrors += '\n';
            m_logErrors += m_mask.Mask(entry.message);
        }
    }
    m_inHandler = false;
}

engine::Routine LogErrorReporter::ScreenshotRoutine() {
    // A count and not a flag, as several errors can wait for the end of the same frame.
    ++m_pendingScreenshots;
    co_await engine::WaitForEndOfFrame{};
    const engine::Engine* engine = GetEngine();
    m_screenshot = ErrorScreenshot{engine != nullptr ? engine->Time().frameCount : 0};
    --m_pendingScreenshots;
}

std::string LogErrorReporter::GetLogString() const {
    return GetLogAuth() + "\nLast [Network] logs:\n" + GetLogServer() + "\nLast [Droplet] logs:\n" +
           GetLogDroplet() + "\n" + m_logErrors;
}

}  // namespace fd
