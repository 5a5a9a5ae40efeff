#include "server/MServerRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "contracts/app/root/IUserDataEraser.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/server/IServerSession.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/MaintenancePanelSettings.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/utilities/Utils.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/prefs/IGamePrefs.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/settings/IServerPlayerSettings.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "player/IPlayerResources.h"
#include "server/ErrorData.h"
#include "server/IClientEnvironment.h"
#include "server/IServerTransport.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/RequestEncoding.h"
#include "server/ServerResponseCodes.h"
#include "vocabulary/MaintenanceData.h"
#include "vocabulary/MaintenanceDataJson.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/RewardsJson.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

// Known secret values shorter than this are not masked by value: they would mask ordinary text.
constexpr std::size_t kShortestKnownSecret = 4;

// Longest answer text a log line shows.
constexpr std::size_t kMaxLoggedAnswer = 1000;
// The headers every request carries (AppendCommonHeaders).
constexpr std::size_t kCommonHeaderCount = 20;

bool SameHeaderName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The decoded text of a compressed answer: quoted Base64 of gzip data. The quotes around the
// text are skipped without a copy; quotes inside it (which Base64 never holds) are removed from a
// copy, as they always were.
Result<std::string> DecodeCompressedAnswer(std::string_view body) {
    while (!body.empty() && body.front() == '"') {
        body.remove_prefix(1);
    }
    while (!body.empty() && body.back() == '"') {
        body.remove_suffix(1);
    }
    if (body.find('"') == std::string_view::npos) {
        return Utils::DecompressGZip(body);
    }
    std::string base64(body);
    base64.erase(std::remove(base64.begin(), base64.end(), '"'), base64.end());
    return Utils::DecompressGZip(base64);
}

// Where `value` (not empty) first stands in `text` at or after `from`, or npos. A whole answer is
// searched for each known value before its line is built, so this is memmem's search rather than
// a comparison at every place that holds the value's first character.
std::size_t FindValue(std::string_view text, std::string_view value, std::size_t from) {
    if (from > text.size() || text.size() - from < value.size()) {
        return std::string_view::npos;
    }
    const void* found = ::memmem(text.data() + from, text.size() - from, value.data(), value.size());
    return found == nullptr ? std::string_view::npos
                            : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

// The answer as a log line shows it: secret members masked, cut after kMaxLoggedAnswer characters
// ("..." marks the cut). The masking reads no further into the answer than the line shows.
std::string AnswerForLog(std::string_view answer) {
    return RequestEncoding::MaskAnswerForLog(answer, kMaxLoggedAnswer);
}

}  // namespace

// What the reading of a cached balance answer decides for its cache record, once. A fresh answer
// (200, 201, 616) that was read is kept with the ETag announced when it came; one that cannot be
// read leaves the record as it was. A kept answer (current, or confirmed by a 304) that was read
// has that ETag confirmed; one that cannot be read is dropped with its ETag, so that the next
// request for the path fetches it whole. Only read answers are ever kept: a start never serves an
// answer from the cache that no start could read.
class CachedAnswerReport {
public:
    static std::shared_ptr<CachedAnswerReport> Fresh(std::shared_ptr<LocalRequestData> record,
                                                     std::string path, std::string answer) {
        auto report = std::make_shared<CachedAnswerReport>(std::move(record), std::move(path));
        report->m_fresh = true;
        report->m_answer = std::move(answer);
        return report;
    }
    // `saveDropped` writes the local data file once the answer has been dropped: a reload reads
    // the file anew, and must not find the answer there again.
    static std::shared_ptr<CachedAnswerReport> Kept(std::shared_ptr<LocalRequestData> record,
                                                    std::string path, std::function<void()> saveDropped) {
        auto report = std::make_shared<CachedAnswerReport>(std::move(record), std::move(path));
        report->m_keptChecksum = report->m_record->AnswerSecretHash;
        report->m_saveDropped = std::move(saveDropped);
        return report;
    }

    CachedAnswerReport(std::shared_ptr<LocalRequestData> record, std::string path)
        : m_record(std::move(record)), m_path(std::move(path)), m_hash(m_record->PreloadedHash) {}

    void Decide(bool read) {
        if (m_decided) {
            return;
        }
        m_decided = true;
        LocalRequestData& record = *m_record;
        if (m_fresh) {
            if (read) {
                record.Url = m_path;
                record.Hash = m_hash;
                record.Store(std::move(m_answer));
            }
            m_answer.clear();
            return;
        }
        // A record whose answer has been replaced meanwhile is not this answer's any more.
        if (record.AnswerSecretHash != m_keptChecksum) {
            return;
        }
        if (read) {
            record.Hash = m_hash;
            return;
        }
        record.Hash.clear();
        record.Store({});
        FD_LOG_WARNING(LoggingChannel::Network, "[Server] The cached answer of " +
                                                    RequestEncoding::PathForLog(m_path) +
                                                    " could not be read; it is dropped and fetched again.");
        if (m_saveDropped) {
            m_saveDropped();
        }
    }

private:
    std::shared_ptr<LocalRequestData> m_record;
    std::string m_path;
    // The ETag announced for the path when the answer came.
    std::string m_hash;
    bool m_fresh = false;
    std::string m_answer;
    std::int32_t m_keptChecksum = 0;
    std::function<void()> m_saveDropped;
    bool m_decided = false;
};

MServerRequest::MServerRequest() : m_self(std::make_shared<MServerRequest*>(this)) {}

MServerRequest::~MServerRequest() = default;

void MServerRequest::Inject(ioc::Injector& in) {
    in(jTransport)(jServerCommunicator)(jNetworkSettings)(jTimerManager)(jPopupManager)(jGamePrefs)(jSignalReloadApplication)(jServerPlayerSettings)(jBuildSettings)(jClientEnvironment)(jLocalDataManager)(jFrameHooks)(jStringSerializer);
    in.IfBound(jPlayerExperience).IfBound(jPlayerResources).IfBound(jUserDataEraser);
}

void MServerRequest::SendRequest(RequestMethod requestMethod, std::optional<RequestParameters> parameters,
                                 std::string url, RequestCompleteDelegate successCallback,
                                 RequestErrorCallback requestErrorCallback,
                                 std::optional<RequestHeaders> headers) {
    auto request = std::make_shared<RequestData>();
    request->Method = requestMethod;
    request->Parameters = parameters ? std::move(parameters) : RequestParameters{};
    request->URL = std::move(url);
    request->SuccessCallback = std::move(successCallback);
    request->RequestErrorCallback = std::move(requestErrorCallback);
    request->Headers = std::move(headers);
    Enqueue(std::move(request));
}

void MServerRequest::SendRequest(RequestMethod requestMethod, std::string url,
                                 LazyRequestParameters parameters, RequestCompleteDelegate successCallback,
                                 RequestErrorCallback requestErrorCallback,
                                 std::optional<RequestHeaders> headers,
                                 std::function<std::string()> urlAdditionalParams) {
    auto request = std::make_shared<RequestData>();
    request->Method = requestMethod;
    request->LazyParametrs = std::move(parameters);
    request->URL = std::move(url);
    request->UrlAdditionalParams = std::move(urlAdditionalParams);
    request->SuccessCallback = std::move(successCallback);
    request->RequestErrorCallback = std::move(requestErrorCallback);
    request->Headers = std::move(headers);
    Enqueue(std::move(request));
}

void MServerRequest::SendRequestCustomServer(RequestMethod requestMethod, std::string url, std::string server,
                                             RequestCompleteDelegate successCallback,
                                             RequestErrorCallback requestErrorCallback,
                                             bool ignoreCheckingPoorConnection) {
    auto request = std::make_shared<RequestData>();
    request->Method = requestMethod;
    request->Parameters = RequestParameters{};
    request->URL = std::move(url);
    request->CustomServer = std::move(server);
    request->SuccessCallback = std::move(successCallback);
    request->RequestErrorCallback = std::move(requestErrorCallback);
    request->IgnoreCheckingPoorConnection = ignoreCheckingPoorConnection;
    Enqueue(std::move(request));
}

void MServerRequest::SendRequestHash(RequestMethod requestMethod, std::optional<RequestParameters> parameters,
                                     std::string url, RequestCompleteDelegate successCallback,
                                     RequestErrorCallback requestErrorCallback) {
    if (url.empty()) {
        FD_LOG(LoggingChannel::Network, "Request url is null or empty.");
        return;
    }
    auto request = std::make_shared<RequestData>();
    request->Method = requestMethod;
    request->Parameters = parameters ? std::move(parameters) : RequestParameters{};
    request->URL = std::move(url);
    request->SuccessCallback = std::move(successCallback);
    request->RequestErrorCallback = std::move(requestErrorCallback);
    request->UTC0 = jTimerManager->CurrentTime();
    m_hashRequestsQueue.push_back(std::move(request));
    TrySend();
}

std::shared_ptr<LocalReuqestDataKeeper> MServerRequest::LocalRequestDataKeeper() const {
    return jLocalDataManager ? jLocalDataManager->GetData<LocalReuqestDataKeeper>() : nullptr;
}

void MServerRequest::Enqueue(std::shared_ptr<RequestData> request) {
    request->UTC0 = jTimerManager->CurrentTime();
    FD_LOG(LoggingChannel::Network, MaskKnownSecrets("<b><color=#9966ff>Request Added:</color> " +
                                                     std::string(ToString(request->Method)) + " " +
                                                     RequestEncoding::PathForLog(request->URL) + "</b>"));
    m_requestQueue.push_back(std::move(request));
    TrySend();
}

void MServerRequest::ResendLastRequest() {
    if (!m_inProcess) {
        return;
    }
    m_inProcess->hashRoutine = false;
    m_inProcess->sentIfNoneMatch = false;
    m_inProcess->record.reset();
    StartSend();
}

void MServerRequest::ResendFailedRequest(const std::shared_ptr<RequestData>& request) {
    if (!request) {
        return;
    }
    if (m_inProcess && m_inProcess->request == request) {
        ResendLastRequest();
        return;
    }
    const auto queued = [&request](const std::deque<std::shared_ptr<RequestData>>& queue) {
        return std::find(queue.begin(), queue.end(), request) != queue.end();
    };
    if (queued(m_requestQueue) || queued(m_hashRequestsQueue)) {
        return;
    }
    // It left the slot: it goes next, behind whatever holds the slot now (never instead of it).
    m_requestQueue.push_front(request);
    TrySend(true);
}

void MServerRequest::ResendRequest(std::shared_ptr<RequestData> requestData) {
    if (requestData) {
        m_requestQueue.push_back(std::move(requestData));
        TrySend();
    }
    m_isMaintenance = false;
}

void MServerRequest::ClaimRequestOutOfQueueSend(RequestCompleteDelegate successCallback, int id) {
    auto request = std::make_shared<RequestData>();
    request->Method = RequestMethod::GET;
    request->Parameters = RequestParameters{};
    request->URL = kClaimPath + std::to_string(id);
    request->SuccessCallback = std::move(successCallback);
    request->UTC0 = 0;
    m_claimQueue.push_back(std::move(request));
    TrySend();
}

void MServerRequest::StopAndClearRequestQueue() {
    // The hash queue is not touched.
    m_requestQueue.clear();
    m_claimQueue.clear();
    m_inProcess.reset();
}

void MServerRequest::ClearRequestInProcess() {
    m_inProcess.reset();
}

void MServerRequest::ContinueSendingRequests() {
    TrySend();
}

void MServerRequest::Restart() {
    StopAndClearRequestQueue();
}

void MServerRequest::TrySend(bool ordinaryFirst) {
    if (m_inProcess) {
        return;
    }
    Slot slot;
    const auto takeOrdinary = [this, &slot] {
        slot.request = std::move(m_requestQueue.front());
        m_requestQueue.pop_front();
    };
    const auto takeHash = [this, &slot] {
        slot.request = std::move(m_hashRequestsQueue.front());
        slot.hashRoutine = true;
        m_hashRequestsQueue.pop_front();
    };
    if (!m_claimQueue.empty()) {
        slot.request = std::move(m_claimQueue.front());
        slot.isClaim = true;
        m_claimQueue.pop_front();
    } else if (ordinaryFirst && !m_requestQueue.empty()) {
        takeOrdinary();
    } else if (!m_hashRequestsQueue.empty()) {
        takeHash();
    } else if (!m_requestQueue.empty()) {
        takeOrdinary();
    } else {
        return;
    }
    m_inProcess = std::move(slot);
    StartSend();
}

std::string MServerRequest::BaseAddress(const RequestData& request) {
    if (!request.CustomServer.empty()) {
        return request.CustomServer;
    }
    if (m_serverUrl.empty() && jNetworkSettings) {
        if (jNetworkSettings->UseCustomServer()) {
            const auto stored = jServerPlayerSettings ? jServerPlayerSettings->ServerUrl() : std::nullopt;
            if (stored && !stored->empty()) {
                m_serverUrl = *stored;
            } else {
                m_serverUrl = jNetworkSettings->ServerAddress();
                FD_LOG(LoggingChannel::Saves,
                       "Not found custom server url in PlayerPrefs. Set Server Url: " + m_serverUrl);
            }
        } else {
            m_serverUrl = jNetworkSettings->ServerAddress();
        }
    }
    return m_serverUrl;
}

MServerRequest::KnownSecretValues MServerRequest::KnownSecrets() const {
    return {jServerCommunicator ? jServerCommunicator->AccessToken() : std::string(),
            jGamePrefs ? jGamePrefs->DeviceId() : std::string()};
}

bool MServerRequest::ContainsKnownSecret(std::string_view text, const KnownSecretValues& secrets) {
    for (const std::string& secret : secrets) {
        if (secret.size() >= kShortestKnownSecret && FindValue(text, secret, 0) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::string MServerRequest::MaskKnownSecrets(std::string line, const KnownSecretValues& secrets) {
    // By value as well as by key: the device id may travel under other names (a Play Games id
    // taken from it, a plain-text answer). Very short values would mask ordinary text.
    for (const std::string& secret : secrets) {
        if (secret.size() < kShortestKnownSecret) {
            continue;
        }
        for (std::size_t at = FindValue(line, secret, 0); at != std::string::npos;
             at = FindValue(line, secret, at + SecretMask::kMask.size())) {
            line.replace(at, secret.size(), SecretMask::kMask);
        }
    }
    return line;
}

void MServerRequest::AppendCommonHeaders(const RequestData& request, TransportHeaders& headers) {
    static const std::string kNoToken;
    // Read in place: nothing below changes the session's token.
    const std::string& token = jServerCommunicator ? jServerCommunicator->AccessToken() : kNoToken;
    if (!token.empty()) {
        headers.emplace_back("access-token", token);
    }
    m_lastRequestId = jClientEnvironment->NewUuid();
    headers.emplace_back("request-id", m_lastRequestId);
    headers.emplace_back("client-version", jClientEnvironment->ClientVersion());
    headers.emplace_back("device_id", jGamePrefs->DeviceId());
    headers.emplace_back("time", std::to_string(request.UTC0));
    headers.emplace_back("bundle-version", std::to_string(jBuildSettings->BundleVersion()));
    headers.emplace_back("build-source", jClientEnvironment->BuildSource());
    headers.emplace_back("device-model", jClientEnvironment->DeviceModel());
    headers.emplace_back("device-type", jClientEnvironment->DeviceType());
    // Without the player's models (nothing loaded yet) the player holds nothing.
    const auto experience = [this](int (IPlayerExperience::*read)() const) {
        return std::to_string(jPlayerExperience != nullptr ? (jPlayerExperience->*read)() : 0);
    };
    const auto currency = [this](int (IPlayerResources::*read)() const) {
        return std::to_string(jPlayerResources != nullptr ? (jPlayerResources->*read)() : 0);
    };
    headers.emplace_back("client-exp", experience(&IPlayerExperience::CurrentExperience));
    headers.emplace_back("gold", currency(&IPlayerResources::KeyCurrency));
    headers.emplace_back("hard", currency(&IPlayerResources::HardCurrency));
    headers.emplace_back("soft", currency(&IPlayerResources::SoftCurrency));
    headers.emplace_back("level", experience(&IPlayerExperience::CurrentLevel));
    headers.emplace_back("firebase-analytic-id", jClientEnvironment->FirebaseAnalyticId());
    headers.emplace_back("millis", std::to_string(jClientEnvironment->UtcMilliseconds()));
    headers.emplace_back("time-offset", std::to_string(jGamePrefs->TimeOffset()));
    headers.emplace_back("hash", RequestEncoding::RequestHash(token, request.UTC0));
}

void MServerRequest::StartSend() {
    const std::uint64_t attempt = ++m_lastAttempt;
    m_inProcess->attempt = attempt;
    const std::shared_ptr<RequestData> request = m_inProcess->request;

    // The path suffix and the lazy values are computed together, after the frame's wait: both may
    // depend on answers of earlier requests (a temporary map id replaced by the server's once the
    // answer that names it has been delivered), and a request must not go to one id's path with
    // another id in its fields. A throwing one fails the request before anything is sent.
    if (!m_inProcess->hashRoutine && jFrameHooks) {
        std::weak_ptr<MServerRequest*> weak = m_self;
        rx::FrameScheduler(*jFrameHooks, rx::TimeKind::Unscaled)
            .Schedule(0.0,
                      [weak, attempt]() {
                          const auto self = weak.lock();
                          if (self && (*self)->IsCurrent(attempt)) {
                              (*self)->BuildPathAndSend(attempt);
                          }
                      })
            .Forget();
        return;
    }
    BuildPathAndSend(attempt);
}

void MServerRequest::BuildPathAndSend(std::uint64_t attempt) {
    std::string path;
    try {
        path = m_inProcess->request->GetURL();
    } catch (const std::exception& exception) {
        ReportError(attempt, 0, std::string("Request could not be built: ") + exception.what());
        return;
    } catch (...) {
        ReportError(attempt, 0, "Request could not be built.");
        return;
    }
    BuildAndSend(attempt, std::move(path));
}

void MServerRequest::BuildAndSend(std::uint64_t attempt, std::string path) {
    const std::shared_ptr<RequestData> request = m_inProcess->request;
    RequestParameters parameters;
    try {
        if (request->Parameters) {
            parameters = *request->Parameters;
        } else if (request->LazyParametrs) {
            for (const auto& [key, lazy] : *request->LazyParametrs) {
                parameters.emplace_back(key, lazy.GetValue());
            }
        }
    } catch (const std::exception& exception) {
        ReportError(attempt, 0, std::string("Request could not be built: ") + exception.what());
        return;
    } catch (...) {
        ReportError(attempt, 0, "Request could not be built.");
        return;
    }

    const bool hashRoutine = m_inProcess->hashRoutine;
    if (hashRoutine) {
        const auto keeper = LocalRequestDataKeeper();
        m_inProcess->record = keeper ? keeper->GetLocalRequestData(path) : nullptr;
        m_inProcess->recordPath = path;
        if (m_inProcess->record && m_inProcess->record->IsCurrent()) {
            // A copy: the record keeps its answer, and the handler may change the record.
            std::string cached = m_inProcess->record->Answer;
            const AnswerResult handled =
                CallSuccess(*request, std::move(cached),
                            CachedAnswerReport::Kept(m_inProcess->record, path, SaveLocalDataLater()));
            if (!handled.IsOk()) {
                FD_LOG_ERROR(LoggingChannel::Network,
                             std::string("[Server] Cached answer handling failed for ") +
                                 RequestEncoding::PathForLog(path) + ": " + handled.Reason());
                ReportError(attempt, ServerResponseCodes::SuccessOK, handled.Reason());
                return;
            }
            if (IsCurrent(attempt)) {
                m_inProcess.reset();
            }
            TrySend(true);
            return;
        }
        request->UTC0 = jTimerManager->CurrentTime();
    }

    TransportRequest wire;
    // The content type, the common headers, the request's own and an "If-None-Match".
    wire.headers.reserve(kCommonHeaderCount + 2 + (request->Headers ? request->Headers->size() : 0));
    const std::string base = BaseAddress(*request);
    wire.url = base + path;
    const std::string parameterString = RequestEncoding::ParameterString(parameters);
    switch (request->Method) {
        case RequestMethod::GET:
            wire.method = "GET";
            if (!parameters.empty()) {
                // Joined to a query the path carries already.
                wire.url += (path.find('?') == std::string::npos ? "?" : "&") + parameterString;
            }
            wire.headers.emplace_back("Content-Type", "text/plain");
            break;
        case RequestMethod::POST:
            wire.method = "POST";
            wire.body = parameters.empty() ? std::string() : parameterString;
            wire.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
            break;
        case RequestMethod::PUT:
            wire.method = "PUT";
            wire.body = parameterString;
            break;
        case RequestMethod::DELETE:
            wire.method = "DELETE";
            wire.body = parameterString;
            break;
        default:
            // No such verb: a programming error, reported as a failed request so nothing is lost.
            ReportError(attempt, 0, "requestMethod out of range");
            return;
    }
    AppendCommonHeaders(*request, wire.headers);
    if (request->Headers) {
        for (const auto& extra : *request->Headers) {
            // A named reference, not a structured binding: lambdas capture it on every compiler.
            const auto& name = extra.first;
            const auto& value = extra.second;
            const auto same =
                std::find_if(wire.headers.begin(), wire.headers.end(),
                             [&name](const auto& header) { return SameHeaderName(header.name, name); });
            if (same != wire.headers.end()) {
                same->value = value;
            } else {
                wire.headers.emplace_back(name, value);
            }
        }
    }
    if (hashRoutine && m_inProcess->record && m_inProcess->record->IsIntact() &&
        !m_inProcess->record->Hash.empty()) {
        // Only an intact cached answer may be confirmed by a 304: a damaged one is fetched whole.
        std::string etag = m_inProcess->record->Hash;
        etag.erase(std::remove(etag.begin(), etag.end(), '"'), etag.end());
        wire.headers.emplace_back("If-None-Match", std::move(etag));
        m_inProcess->sentIfNoneMatch = true;
    }
    wire.timeoutSeconds = jNetworkSettings ? jNetworkSettings->NetworkTimeoutRequestTime() : 10;

    if (!hashRoutine && Logging::IsActive(LoggingChannel::Network)) {
        // Secrets of the path's query and of the parameters are masked. The parameters follow the
        // address as a query would, joined to one the path has already.
        const std::string pathForLog = RequestEncoding::PathForLog(path);
        std::string line = "<color=#9966ff><b>Request Sent:</b></color> <b><color=#9966ff>" + wire.method +
                           "</color> " + base + pathForLog + "</b>";
        if (!parameters.empty()) {
            line += pathForLog.find('?') == std::string::npos ? "?" : "&";
            line += RequestEncoding::ParameterStringForLog(parameters);
        }
        FD_LOG(LoggingChannel::Network, MaskKnownSecrets(std::move(line)));
    }

    m_inProcess->startedAt = jClientEnvironment->MonotonicMilliseconds();
    std::weak_ptr<MServerRequest*> weak = m_self;
    jTransport->Send(std::move(wire), [weak, attempt](TransportResponse&& response) {
        if (const auto self = weak.lock()) {
            (*self)->OnTransportAnswer(attempt, std::move(response));
        }
    });
    if (!hashRoutine && IsCurrent(attempt)) {
        m_responseSent.Dispatch(request);
    }
}

void MServerRequest::OnTransportAnswer(std::uint64_t attempt, TransportResponse&& response) {
    if (!IsCurrent(attempt)) {
        FD_LOG(LoggingChannel::Network, "[Server] Answer dropped: its request is no longer in process.");
        return;
    }
    if (jNetworkSettings && jNetworkSettings->SimulateNetwork() && jFrameHooks) {
        // A slow network, for trying the game's waiting states: the answer is held back.
        std::weak_ptr<MServerRequest*> weak = m_self;
        rx::FrameScheduler(*jFrameHooks, rx::TimeKind::Unscaled)
            .Schedule(jNetworkSettings->SimulateNetworkDelay(),
                      [weak, attempt, response = std::move(response)]() mutable {
                          const auto self = weak.lock();
                          if (!self) {
                              return;
                          }
                          if (!(*self)->IsCurrent(attempt)) {
                              FD_LOG(LoggingChannel::Network,
                                     "[Server] Answer dropped: its request is no longer in process.");
                              return;
                          }
                          (*self)->HandleTransportAnswer(attempt, std::move(response));
                      })
            .Forget();
        return;
    }
    HandleTransportAnswer(attempt, std::move(response));
}

void MServerRequest::HandleTransportAnswer(std::uint64_t attempt, TransportResponse&& response) {
    const std::shared_ptr<RequestData> request = m_inProcess->request;
    request->Duration =
        static_cast<float>(std::floor(jClientEnvironment->MonotonicMilliseconds() - m_inProcess->startedAt));
    request->StatusCode = static_cast<std::int32_t>(response.statusCode);

    // The body moves on: into ServerAnswer when it is the answer as it came, or, for a compressed
    // answer, into RawAnswer beside its decoded text.
    std::string decodeError;
    if (response.hasHeaders) {
        if (response.Header("Compress-Enable") == "1") {
            request->CompressionIsEnabled = true;
            Result<std::string> decoded = DecodeCompressedAnswer(response.body);
            if (decoded.Ok()) {
                request->ServerAnswer = std::move(decoded).Value();
            } else {
                decodeError = "Answer could not be decoded: " + decoded.Error().message;
                request->ServerAnswer.clear();
            }
            request->RawAnswer = std::move(response.body);
        } else {
            request->ServerAnswer = std::move(response.body);
            request->RawAnswer.clear();
        }
    }

    if (Logging::IsActive(LoggingChannel::Network)) {
        LogReceived(*request);
    }
    m_responseReceived.Dispatch(request);
    if (!IsCurrent(attempt)) {
        return;
    }
    if (!decodeError.empty()) {
        ReportError(attempt, request->StatusCode, decodeError);
        return;
    }
    if (m_inProcess->hashRoutine) {
        OnHashAnswer(attempt, response.error);
        return;
    }
    HandleAnswer(attempt, response.error);
    if (request->StatusCode == ServerResponseCodes::ServerMaintenance && !m_isMaintenance &&
        IsCurrent(attempt)) {
        // The notice is read on a worker; the request holds the queue until its step has run. A
        // notice that cannot be read still runs the step (as a plain maintenance notice), so the
        // game never waits for a popup that does not come.
        std::weak_ptr<MServerRequest*> weak = m_self;
        jStringSerializer->DeserializeAnswer<MaintenanceData>(
            request->ServerAnswer,
            [weak, attempt](MaintenanceData data) {
                if (const auto self = weak.lock()) {
                    (*self)->RunMaintenance(attempt, data);
                }
            },
            [weak, attempt](const DeserializationFailure&) {
                if (const auto self = weak.lock()) {
                    (*self)->RunMaintenance(attempt, MaintenanceData{});
                }
            },
            request->URL);
    }
}

void MServerRequest::LogReceived(const RequestData& request) const {
    const KnownSecretValues secrets = KnownSecrets();
    std::string log = "<b><color=#9966ff>Request Received:</color> <color=#b3b300>" +
                      std::string(ToString(request.Method)) + "</color> " +
                      RequestEncoding::PathForLog(request.URL) + " </b> Code:<b>" +
                      std::to_string(request.StatusCode) + "</b> ";
    if (request.Duration > 0) {
        const char* colour =
            request.Duration >= 500 ? "#FF0000" : (request.Duration >= 250 ? "#FF4500" : "#008000");
        log += " <b><color=" + std::string(colour) +
               ">Time: " + std::to_string(static_cast<long long>(request.Duration)) + " ms</color></b> ";
    }
    log += request.CompressionIsEnabled ? "Text Decompressed: " : "Text: ";
    const bool failed = request.StatusCode == 0 ||
                        (request.StatusCode >= 400 && !ServerResponseCodes::IsSuccess(request.StatusCode));
    // A failed answer is not shown: error bodies may echo what was sent.
    if (failed) {
        log += "(" + std::to_string(request.ReceivedAnswer().size()) + " bytes)";
    } else if (ContainsKnownSecret(request.ServerAnswer, secrets)) {
        // Known values are masked before the line is cut, so that no cut leaves a part of one.
        log += AnswerForLog(MaskKnownSecrets(request.ServerAnswer, secrets));
    } else {
        log += AnswerForLog(request.ServerAnswer);
    }
    FD_LOG(LoggingChannel::Network, MaskKnownSecrets(std::move(log), secrets));
}

std::function<void()> MServerRequest::SaveLocalDataLater() const {
    return [weak = std::weak_ptr<MServerRequest*>(m_self)] {
        const auto self = weak.lock();
        if (self && (*self)->jLocalDataManager != nullptr) {
            (*self)->jLocalDataManager->SaveData();
        }
    };
}

std::function<void(bool read)> MServerRequest::TakeAnswerReadReport() {
    std::shared_ptr<CachedAnswerReport> report = std::move(m_offeredReport);
    m_offeredReport.reset();
    if (report == nullptr) {
        return {};
    }
    return [report = std::move(report)](bool read) { report->Decide(read); };
}

AnswerResult MServerRequest::CallSuccess(RequestData& request, std::string&& answer,
                                         const std::shared_ptr<CachedAnswerReport>& report) {
    std::shared_ptr<CachedAnswerReport> outer = std::exchange(m_offeredReport, report);
    AnswerResult handled = AnswerResult::Ok();
    try {
        // A handler that takes the answer over gets the text moved in; any other one reads it.
        handled = request.SuccessCallback(std::move(answer));
    } catch (const std::exception& exception) {
        // Handlers report a refused answer by their result; one that throws is a fault of its
        // own, and the game goes on as for a refusal.
        handled = AnswerResult::Failed(AnswerFailureReason(exception));
    }
    const bool taken = report != nullptr && m_offeredReport != report;
    m_offeredReport = std::move(outer);
    if (report != nullptr && !taken) {
        report->Decide(handled.IsOk());
    }
    return handled;
}

void MServerRequest::HandleAnswer(std::uint64_t attempt, const std::string& networkError,
                                  bool servedFromCache, const std::shared_ptr<CachedAnswerReport>& report) {
    const std::shared_ptr<RequestData> request = m_inProcess->request;
    const std::int32_t status = request->StatusCode;
    if (status == 0) {
        ReportError(attempt, 0, networkError.empty() ? "No answer" : networkError);
        return;
    }
    if (!servedFromCache && !ServerResponseCodes::IsAnswer(status)) {
        // A redirect, an interim or any other status that is no success is this request's error,
        // before its handler could read the body as an answer.
        ReportError(attempt, status, networkError.empty() ? "HTTP " + std::to_string(status) : networkError);
        return;
    }
    if (!ServerResponseCodes::IsUniqueCode(status)) {
        // The asynchronous model route takes the text over: no copy, and ServerAnswer is empty
        // after it; any other handler reads ServerAnswer in place.
        const AnswerResult handled =
            !request->CustomServer.empty()
                ? CallSuccess(*request, std::to_string(static_cast<long long>(request->Duration)), nullptr)
                : CallSuccess(*request, std::move(request->ServerAnswer), report);
        if (!handled.IsOk()) {
            FD_LOG_ERROR(LoggingChannel::Network, std::string("[Server] Answer handling failed for ") +
                                                      RequestEncoding::PathForLog(request->URL) + ": " +
                                                      handled.Reason());
            if (IsCurrent(attempt)) {
                ReportError(attempt, status, handled.Reason());
            }
            return;
        }
        if (IsCurrent(attempt)) {
            m_inProcess.reset();
        }
    }
    TrySend();
}

void MServerRequest::OnHashAnswer(std::uint64_t attempt, const std::string& networkError) {
    const std::shared_ptr<RequestData> request = m_inProcess->request;
    const std::shared_ptr<LocalRequestData> record = m_inProcess->record;
    const std::int32_t status = request->StatusCode;
    if (status == ServerResponseCodes::SuccessOK || status == ServerResponseCodes::SuccessCreated ||
        status == ServerResponseCodes::LogicGiftError) {
        // Kept with its ETag once it has been read, never before (see CachedAnswerReport).
        std::shared_ptr<CachedAnswerReport> report =
            record ? CachedAnswerReport::Fresh(record, m_inProcess->recordPath, request->ServerAnswer)
                   : nullptr;
        HandleAnswer(attempt, networkError, false, report);
        return;
    }
    if (status == ServerResponseCodes::RedirectionNotModified) {
        if (!record || !m_inProcess->sentIfNoneMatch) {
            ReportError(attempt, status, "Not modified, but no cached answer was offered");
            return;
        }
        request->ServerAnswer = record->Answer;
        HandleAnswer(attempt, networkError, true,
                     CachedAnswerReport::Kept(record, m_inProcess->recordPath, SaveLocalDataLater()));
        return;
    }
    ReportError(attempt, status, networkError.empty() ? "HTTP " + std::to_string(status) : networkError);
}

void MServerRequest::ReportError(std::uint64_t attempt, std::int32_t statusCode, std::string message) {
    if (!IsCurrent(attempt)) {
        return;
    }
    const std::shared_ptr<RequestData> request = m_inProcess->request;
    const bool isClaim = m_inProcess->isClaim;
    auto error = std::make_shared<ErrorData>(statusCode, std::move(message), *request);
    error->Request(request);
    // The report goes to logs and analytics: a credential in the path's query stays out of it.
    error->URL(RequestEncoding::PathForLog(error->URL()));
    // The answer itself is not logged: it may carry what the player must not see in a log.
    FD_LOG_WARNING(LoggingChannel::Network,
                   "[Server] Request failed: " + std::string(ToString(request->Method)) + " " + error->URL() +
                       " Code: " + std::to_string(statusCode) + ", " + error->ErrorMessage() + ", answer " +
                       std::to_string(request->ReceivedAnswer().size()) + " bytes");
    if (isClaim) {
        // A claim has no error callback: it is dropped so that the queue moves on.
        m_inProcess.reset();
        TrySend();
        return;
    }
    if (request->RequestErrorCallback) {
        try {
            request->RequestErrorCallback(error);
        } catch (const std::exception& exception) {
            FD_LOG_ERROR(LoggingChannel::Network,
                         std::string("[Server] Error callback failed: ") + exception.what());
        }
    }
}

void MServerRequest::RunMaintenance(std::uint64_t attempt, const MaintenanceData& data) {
    if (data.Action != MaintenanceData::kServerSwitch) {
        ShowMaintenance(attempt, data);
        return;
    }
    const int previous = ServerSwitchesInARow();
    if (previous >= kMaxServerSwitchesInARow) {
        FD_LOG_WARNING(LoggingChannel::Network, "[Server] The server asks for a server switch again after " +
                                                    std::to_string(previous) +
                                                    " in a row; the game waits in maintenance instead.");
        MaintenanceData notice = data;
        notice.Action = MaintenanceData::kMaintenance;
        if (notice.Title.empty()) {
            notice.Title = "Localization/ERROR_MAINTENANCE_TITLE";
        }
        if (notice.Message.empty()) {
            notice.Message = "Localization/ERROR_MAINTENANCE_DESCRIPTION";
        }
        ShowMaintenance(attempt, notice);
        return;
    }
    const int next = previous + 1;
    const double delay = previous == 0 ? 0.0 : kFirstServerSwitchDelaySeconds * std::pow(2.0, previous - 1);
    if (delay <= 0.0 || jFrameHooks == nullptr) {
        SwitchServer(next);
        return;
    }
    FD_LOG(LoggingChannel::Network, "[Server] Server switch " + std::to_string(next) +
                                        " in a row: the game reloads in " +
                                        std::to_string(static_cast<int>(delay)) + " s.");
    std::weak_ptr<MServerRequest*> weak = m_self;
    m_serverSwitchDelay.Set(
        rx::FrameScheduler(*jFrameHooks, rx::TimeKind::Unscaled).Schedule(delay, [weak, attempt, next] {
            const auto self = weak.lock();
            // A queue cleared meanwhile (a reload already under way) has nothing left to switch.
            if (self && (*self)->IsCurrent(attempt)) {
                (*self)->SwitchServer(next);
            }
        }));
}

int MServerRequest::ServerSwitchesInARow() const {
    const int count = jGamePrefs->GetInt(kServerSwitchCountKey);
    if (count <= 0) {
        return 0;
    }
    std::int64_t last = 0;
    try {
        last = std::stoll(jGamePrefs->GetString(kServerSwitchTimeKey));
    } catch (const std::exception&) {
        return 0;  // no time of the last switch: a new row
    }
    const std::int64_t now = jClientEnvironment->UtcMilliseconds() / 1000;
    // The device clock may have been set back: the distance counts, not its sign.
    const std::int64_t elapsed = now >= last ? now - last : last - now;
    return elapsed <= kServerSwitchWindowSeconds ? count : 0;
}

void MServerRequest::SwitchServer(int switchesInARow) {
    const std::string deviceId = jGamePrefs->DeviceId();
    if (jUserDataEraser != nullptr) {
        jUserDataEraser->DeleteLocalData();
    } else {
        jGamePrefs->DeleteAll();
    }
    jGamePrefs->DeviceId(deviceId);
    jGamePrefs->SetBool(kAuthorizeWithRewardKey, true);
    jGamePrefs->SetInt(kServerSwitchCountKey, switchesInARow);
    jGamePrefs->SetString(kServerSwitchTimeKey, std::to_string(jClientEnvironment->UtcMilliseconds() / 1000));
    jGamePrefs->Save();
    if (jSignalReloadApplication) {
        jSignalReloadApplication->Dispatch();
    }
}

void MServerRequest::ShowMaintenance(std::uint64_t attempt, const MaintenanceData& data) {
    if (IsCurrent(attempt)) {
        m_inProcess.reset();
    }
    m_isMaintenance = true;
    if (jPopupManager && !jPopupManager->IsPopupActive<MaintenancePanelSettings>()) {
        auto settings = std::make_shared<MaintenancePanelSettings>();
        settings->Data = data;
        jPopupManager->Show(std::move(settings), {});
    }
}

}  // namespace fd
