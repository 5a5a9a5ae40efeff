#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/types/AGameCommand.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace localization {
class TranslationTable;
}

namespace ioc {
class Injector;
}
namespace engine {
class IFrameHooks;
}

class IErrorData;
class IPopupManager;
class IQueltAnalytics;
class IServerSession;
class IServerRequest;
class LocalizationHolder;
class NetworkSettings;
class RequestData;
class SignalOnRequestError;
class SignalReloadApplication;

// The one place every failed game server request ends: a log line, an analytics event and, by the
// status code, an immediate resend, a popup offering to resend or reload, the dual-connection or
// the game-over popup. It also watches the last ten answers and, when their median duration
// reaches the configured latency, declares the connection poor, empties the request queue and
// offers a reload. Started by the start-up chain; it finishes at once and stays subscribed for as
// long as the context lives. Main thread only.
class NetworkErrorHandlerCommand final : public AGameCommand {
public:
    static constexpr std::size_t MAX_LAST_REQUESTS_STACK_COUNT = 10;  // NOLINT(readability-identifier-naming)
    // A failed GET with status 100 or 302 is resent at once this many times in a row at most,
    // waiting longer each time; then it gets the no-connection popup.
    static constexpr int kMaxSilentResends = 3;
    static constexpr double kFirstResendDelaySeconds = 0.5;

    ~NetworkErrorHandlerCommand() override;

    void Inject(ioc::Injector& in);
    void Execute() override;
    void Release() override;

    void OnResponseReceived(const std::shared_ptr<RequestData>& requestData);
    void OnErrorReceived(const std::shared_ptr<IErrorData>& errorData);
    bool IsPoorConnection();
    // The median of the kept durations in seconds (the upper middle value).
    float GetAverageRequestsDuration() const;
    // Sends the failed request again; without one named, the request in process.
    void OnTryContinueClicked(const std::shared_ptr<RequestData>& failed = nullptr);
    void OnReloadClicked();

    std::size_t KeptAnswers() const { return m_lastReceivedRequests.size(); }

    IServerRequest* jServerRequest = nullptr;
    IServerSession* jServerCommunicator = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    SignalOnRequestError* jSignalOnRequestError = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IPopupManager* jPopupManager = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    // Paces the silent resends; without it they go at once.
    engine::IFrameHooks* jFrameHooks = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    LocalizationHolder* jLocalizationHolder = nullptr;

private:
    void ShowNetworkError(std::string title, std::string messageTerm, std::shared_ptr<RequestData> failed);
    void ResendSilently(std::shared_ptr<RequestData> failed);
    void Resend(const std::shared_ptr<RequestData>& failed);
    // The text of a key of the multi-language text system (the key itself before it is ready).
    std::string Text(const std::string& key) const;

    struct Kept {
        float duration = 0.0f;
        std::string url;
    };
    std::deque<Kept> m_lastReceivedRequests;  // newest first
    signals::Connection m_responseConnection;
    signals::Connection m_errorConnection;
    int m_silentResends = 0;
};

}  // namespace fd
