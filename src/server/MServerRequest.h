#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "contracts/server/IServerRequest.h"
#include "platform/rx/Disposable.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace http {
struct HttpHeader;
}

class CachedAnswerReport;
class IBuildSettings;
class ILocalDataManager;
class LocalReuqestDataKeeper;
class LocalRequestData;
class IClientEnvironment;
class IGamePrefs;
class IPlayerExperience;
class IPlayerResources;
class IPopupManager;
class IServerSession;
class IServerPlayerSettings;
class IServerTransport;
class IStringSerializer;
class IUserDataEraser;
struct MaintenanceData;
namespace engine {
class IFrameHooks;
}
class ITimerManager;
class NetworkSettings;
class SignalReloadApplication;
struct TransportResponse;

// The request queue over IServerTransport.
//
// One request is in process at a time; it leaves the slot when its answer has been handed to its
// success callback, or when the queue is cleared. A failure (no answer, a status that is neither a
// 2xx one nor a success code -- a redirect as well as a 4xx --, an answer that cannot be decoded, a
// request whose lazy parameters or path suffix throw) calls the request's error callback once,
// with a report naming the request, and keeps the request in process, so later requests wait until
// it is resent or the queue is cleared. Nothing is retried by itself.
// Answers of an attempt that is no longer the one in process (after a clear or a resend) are
// dropped. Main thread only; the transport must not call back inside Send.
//
// A status 700 answer starts the maintenance handling once its notice has been read. A notice
// with the action "server_switch" erases the player's data on this device but the device id, sets
// "authorize_with_reward" and reloads the game; its request stays in process. Switches that follow
// each other within kServerSwitchWindowSeconds count as one row, kept in the preferences across
// the reloads: the first goes at once, each further one waits twice as long as the one before
// (kFirstServerSwitchDelaySeconds for the second), and once kMaxServerSwitchesInARow have been
// made the notice is shown as a maintenance popup instead, whose button restarts the game, so that
// a server that keeps asking cannot drive the game round a loop of reloads. Any other notice frees
// the slot and shows the maintenance popup once.
class MServerRequest final : public IServerRequest {
public:
    static constexpr const char* kAuthorizeWithRewardKey = "authorize_with_reward";
    static constexpr const char* kClaimPath = "/v1/notification/claim/";
    // Device-scoped: the switches made in the current row, and when the last one was made (Unix
    // seconds of the device clock, as text).
    static constexpr const char* kServerSwitchCountKey = "server_switch_count";
    static constexpr const char* kServerSwitchTimeKey = "server_switch_time";
    static constexpr int kMaxServerSwitchesInARow = 3;
    static constexpr double kFirstServerSwitchDelaySeconds = 2.0;
    static constexpr std::int64_t kServerSwitchWindowSeconds = 600;

    MServerRequest();
    ~MServerRequest() override;

    void Inject(ioc::Injector& in);

    const std::string& CurrentServerName() const override { return m_currentServerName; }
    void CurrentServerName(std::string value) override { m_currentServerName = std::move(value); }
    const std::string& ServerUrl() const override { return m_serverUrl; }
    void ServerUrl(std::string value) override { m_serverUrl = std::move(value); }
    int Ping() const override { return m_ping; }
    void Ping(int value) override { m_ping = value; }
    const std::string& LastRequestId() const override { return m_lastRequestId; }

    ResponseSentSignal& ResponseSent() override { return m_responseSent; }
    ResponseReceivedSignal& ResponseReceived() override { return m_responseReceived; }

    void SendRequest(RequestMethod requestMethod, std::optional<RequestParameters> parameters,
                     std::string url, RequestCompleteDelegate successCallback,
                     RequestErrorCallback requestErrorCallback,
                     std::optional<RequestHeaders> headers = std::nullopt) override;
    void SendRequest(RequestMethod requestMethod, std::string url, LazyRequestParameters parameters,
                     RequestCompleteDelegate successCallback, RequestErrorCallback requestErrorCallback,
                     std::optional<RequestHeaders> headers,
                     std::function<std::string()> urlAdditionalParams) override;
    void SendRequestCustomServer(RequestMethod requestMethod, std::string url, std::string server,
                                 RequestCompleteDelegate successCallback,
                                 RequestErrorCallback requestErrorCallback,
                                 bool ignoreCheckingPoorConnection) override;

    void SendRequestHash(RequestMethod requestMethod, std::optional<RequestParameters> parameters,
                         std::string url, RequestCompleteDelegate successCallback,
                         RequestErrorCallback requestErrorCallback) override;
    void ResendLastRequest() override;
    void ResendFailedRequest(const std::shared_ptr<RequestData>& request) override;
    void ResendRequest(std::shared_ptr<RequestData> requestData) override;
    void ClaimRequestOutOfQueueSend(RequestCompleteDelegate successCallback, int id) override;
    void StopAndClearRequestQueue() override;
    void ClearRequestInProcess() override;
    void ContinueSendingRequests() override;
    void Restart() override;
    bool IsRequestInProcess() const override { return m_inProcess.has_value(); }
    std::function<void(bool read)> TakeAnswerReadReport() override;

    // The ETag cache records of the local data file; null without a local data manager or keeper.
    std::shared_ptr<LocalReuqestDataKeeper> LocalRequestDataKeeper() const;

    bool IsMaintenance() const { return m_isMaintenance; }
    std::shared_ptr<RequestData> RequestInProcess() const override {
        return m_inProcess ? m_inProcess->request : nullptr;
    }
    std::size_t QueuedCount() const { return m_requestQueue.size() + m_claimQueue.size(); }

    IServerTransport* jTransport = nullptr;
    IServerSession* jServerCommunicator = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    // Read for the player headers when bound; a game without them sends zeros (the player holds
    // nothing before the profile has loaded).
    IPlayerExperience* jPlayerExperience = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IServerPlayerSettings* jServerPlayerSettings = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    IClientEnvironment* jClientEnvironment = nullptr;
    // The frame source of the send routine's one-frame wait and of the simulated network delay.
    // Bound in the game; code that wires the queue by hand without it builds each request at once
    // and never delays answers.
    engine::IFrameHooks* jFrameHooks = nullptr;
    // Reads the maintenance notice of a status 700 answer on a worker.
    IStringSerializer* jStringSerializer = nullptr;
    ILocalDataManager* jLocalDataManager = nullptr;
    // Erases the player's data (the preferences and the local data file) for a server switch; when
    // it is not bound, only the preferences are deleted.
    IUserDataEraser* jUserDataEraser = nullptr;

private:
    struct Slot {
        std::shared_ptr<RequestData> request;
        bool isClaim = false;
        // Sent by the cached-balance routine (cleared by a resend).
        bool hashRoutine = false;
        bool sentIfNoneMatch = false;
        // The cache record of the path (`recordPath`), when it has one.
        std::shared_ptr<LocalRequestData> record;
        std::string recordPath;
        std::uint64_t attempt = 0;
        double startedAt = 0.0;
    };

    void Enqueue(std::shared_ptr<RequestData> request);
    // Claims first, then the hash queue and the ordinary queue (ordinary first when asked).
    void TrySend(bool ordinaryFirst = false);
    void OnHashAnswer(std::uint64_t attempt, const std::string& networkError);
    // Waits one frame (ordinary routine), then BuildPathAndSend.
    void StartSend();
    // Computes the path (with its suffix), then BuildAndSend.
    void BuildPathAndSend(std::uint64_t attempt);
    // Computes the parameters, builds the request with its headers and hands it to the transport.
    void BuildAndSend(std::uint64_t attempt, std::string path);
    // Reads, logs and handles an answer (after the simulated network delay, when set).
    void HandleTransportAnswer(std::uint64_t attempt, TransportResponse&& response);
    void OnTransportAnswer(std::uint64_t attempt, TransportResponse&& response);
    // The "Request Received" line; built only while the Network channel is active.
    void LogReceived(const RequestData& request) const;
    // `servedFromCache`: a 304 of a cached balance request whose kept answer stands in for the body.
    // `report`: what the reading of a cached balance answer decides for its record (see
    // TakeAnswerReadReport); decided here by the handler's result unless the handler takes it.
    void HandleAnswer(std::uint64_t attempt, const std::string& networkError, bool servedFromCache = false,
                      const std::shared_ptr<CachedAnswerReport>& report = nullptr);
    // Writes the local data file when called, while this queue lives.
    std::function<void()> SaveLocalDataLater() const;
    // Calls the success callback of `request` with `answer`; a handler that throws counts as one
    // that refused the answer. `report` is offered to the handler while it runs.
    AnswerResult CallSuccess(RequestData& request, std::string&& answer,
                             const std::shared_ptr<CachedAnswerReport>& report);
    void ReportError(std::uint64_t attempt, std::int32_t statusCode, std::string message);
    void RunMaintenance(std::uint64_t attempt, const MaintenanceData& data);
    void ShowMaintenance(std::uint64_t attempt, const MaintenanceData& data);
    // The server switches made in the current row (0 when the last one is too long ago).
    int ServerSwitchesInARow() const;
    void SwitchServer(int switchesInARow);
    bool IsCurrent(std::uint64_t attempt) const { return m_inProcess && m_inProcess->attempt == attempt; }
    std::string BaseAddress(const RequestData& request);
    // Appends the headers every request carries to `headers`.
    void AppendCommonHeaders(const RequestData& request, std::vector<http::HttpHeader>& headers);
    // The access token and the device id, as known now.
    using KnownSecretValues = std::array<std::string, 2>;
    KnownSecretValues KnownSecrets() const;
    // `line` with every occurrence of the access token and the stored device id masked.
    std::string MaskKnownSecrets(std::string line) const {
        return MaskKnownSecrets(std::move(line), KnownSecrets());
    }
    static std::string MaskKnownSecrets(std::string line, const KnownSecretValues& secrets);
    static bool ContainsKnownSecret(std::string_view text, const KnownSecretValues& secrets);

    std::deque<std::shared_ptr<RequestData>> m_requestQueue;
    std::deque<std::shared_ptr<RequestData>> m_hashRequestsQueue;
    // Out-of-queue claims: sent before every queued request, never over the one in process.
    std::deque<std::shared_ptr<RequestData>> m_claimQueue;
    std::optional<Slot> m_inProcess;
    // The report offered to the success callback running now (TakeAnswerReadReport).
    std::shared_ptr<CachedAnswerReport> m_offeredReport;
    std::uint64_t m_lastAttempt = 0;
    bool m_isMaintenance = false;
    std::string m_serverUrl;
    std::string m_currentServerName;
    int m_ping = 0;
    std::string m_lastRequestId;
    ResponseSentSignal m_responseSent;
    ResponseReceivedSignal m_responseReceived;
    // A server switch waiting for its delay; dropped with the queue.
    rx::SerialDisposable m_serverSwitchDelay;
    // Completions of the transport hold a weak reference, so an answer after destruction is dropped.
    std::shared_ptr<MServerRequest*> m_self;
};

}  // namespace fd
