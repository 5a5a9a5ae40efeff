#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/prefs/LogLineMask.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace fd {

// The screen as captured at the end of the frame of an error. The headless engine draws nothing,
// so the capture records which frame it shows.
struct ErrorScreenshot {
    std::int64_t frame = 0;
};

// Keeps what a problem report needs, while enabled: the last login request lines (4), the last
// Network channel lines (32), the last item-drop request lines (8), every error of the run, and a
// screenshot taken at the end of the frame of the latest error. Every line is masked (LogLineMask)
// before it leaves the reporter: a report carries no tokens, device id or whole server answers. The
// rings keep their lines as logged and mask them when they are read, so the many lines that a ring
// passes on before any report cost nothing, and a secret value given to the mask later is masked in
// the lines kept before it too; an error line is masked as it comes.
//
// Enabling empties the rings and starts listening to the engine log; disabling stops listening.
// The error text lasts for the whole life of the reporter. Main thread only.
class LogErrorReporter final : public engine::Component {
public:
    static constexpr std::size_t kAuthLines = 4;
    static constexpr std::size_t kServerLines = 32;
    static constexpr std::size_t kDropletLines = 8;
    static constexpr std::string_view kAuthMarker = "/v1/auth/login";
    static constexpr std::string_view kServerMarker = "[Network]";
    static constexpr std::string_view kDropletMarker = "v1/user/droplet/add-item";
    static constexpr std::string_view kErrorsHeader = "Log Errors:";

    // The engine log callback.
    void HandleLog(const engine::LogEntry& entry);

    // Each ring's non-empty lines in slot order, each followed by "\n".
    std::string GetLogAuth() const { return m_auth.Text(m_mask); }
    std::string GetLogServer() const { return m_server.Text(m_mask); }
    std::string GetLogDroplet() const { return m_droplet.Text(m_mask); }
    const std::string& GetLogErrors() const { return m_logErrors; }
    std::optional<ErrorScreenshot> GetLastScreenshotError() const { return m_screenshot; }
    bool IsTackingScreenShot() const { return m_pendingScreenshots > 0; }
    // The attachment of a problem report: the three rings and the errors.
    std::string GetLogString() const;

    // Masks the lines of every later report; give it values that must never be reported (the device id).
    LogLineMask& Mask() { return m_mask; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    class Ring {
    public:
        explicit Ring(std::size_t size) : m_lines(size) {}
        void Clear();
        void Add(std::string_view line);
        // The kept lines, each masked by `mask`.
        std::string Text(const LogLineMask& mask) const;

    private:
        std::vector<std::string> m_lines;
        std::size_t m_index = 0;
    };

    engine::Routine ScreenshotRoutine();

    Ring m_auth{kAuthLines};
    Ring m_server{kServerLines};
    Ring m_droplet{kDropletLines};
    std::string m_logErrors{kErrorsHeader};
    std::optional<ErrorScreenshot> m_screenshot;
    LogLineMask m_mask;
    int m_pendingScreenshots = 0;
    int m_sink = 0;
    bool m_listening = false;
    bool m_inHandler = false;
};

}  // namespace fd
