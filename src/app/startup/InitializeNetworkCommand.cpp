/*
 * Settles which game server the client talks to at start-up, then lets the start-up chain go on.
 * Execute picks a route from the network settings: master server, ping measurement, or the stored
 * or configured server. The first two retain the command and continue in callbacks, which call
 * Release once a server is settled; the third runs straight through. Ping callbacks share one
 * PingState, addressed by server index, and the one that completes the round triggers the choice.
 * A chosen server is written to the settings before the links are requested, and Release comes
 * last.
 */
#include "app/startup/InitializeNetworkCommand.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "analytics/FirebaseAnalyticsProvider.h"
#include "analytics/LoadingAnalytics.h"
#include "app/startup/ServerAddressChoice.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/server/IErrorData.h"
#include "contracts/server/ILoginEndpoints.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "data/resources/IResourcesAnalytics.h"
#include "data/settings/IServerPlayerSettings.h"
#include "data/settings/LinksConfigData.h"
#include "data/settings/LinksConfigsHolder.h"
#include "data/settings/NetworkSettingsJson.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/http/IHttpClient.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "server/ServerAddressPolicy.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

constexpr int kDefaultTimeoutSeconds = 10;

}  // namespace

// Tally of one ping round, created anew in OnServersReceived. The two vectors run in parallel:
// pings[i] holds the times for servers[i]. The round is over when responses plus failures equals
// the server count times kPingsPerServer, so two servers need six endings, for example five
// answers and one failure.
struct InitializeNetworkCommand::PingState {
    std::vector<ServerSettings> servers;
    std::vector<std::vector<int>> pings;  // per server, in answer order
    int responses = 0;
    int failures = 0;
};

void InitializeNetworkCommand::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jPopupManager)(jNetworkSettings)(jSignalReloadApplication)(jServerCommunicator)(jServerRequest)(jServerPlayerSettings)(jGamePrefs)(jHttpClient);
    in(jFirebaseAnalytics)(jRequestErrorAnalytics)(jLinksHolder)(jLocalizationHolder)(jServerChoice);
}

void InitializeNetworkCommand::Execute() {
    AGameCommand::Execute();
    NetworkSettings& settings = *jNetworkSettings;
    FD_LOG(LoggingChannel::Network,
           std::string("Server Use Custom Server: ") + TrueFalse(settings.UseCustomServer()));
    FD_LOG(LoggingChannel::Network,
           std::string("Server Choose Server By Ping: ") + TrueFalse(settings.ChooseServerDependOnPing()));
    FD_LOG(LoggingChannel::Network, "Server Name: " + settings.CurrentServerName());
    LogServerAddress(settings);

    if (settings.UseMasterServer()) {
        FD_LOG(LoggingChannel::Network, "Will connect to master server...");
        Retain();
        // The links follow once the target server is applied.
        ConnectToMasterServer();
        return;
    }
    if (settings.ChooseServerDependOnPing()) {
        FD_LOG(LoggingChannel::Network, "Will try to detect a custom server based on ping...");
        // Remembered before the flag is switched on, because OnServersReceived puts it back when
        // the list holds no usable server.
        m_useCustomServerBefore = settings.UseCustomServer();
        settings.UseCustomServer(true);
        Retain();
        jServerCommunicator->Endpoints<ILoginEndpoints>().GetAvailableServers(
            WhileRunning([this](const std::vector<ServerSettings>& servers) { OnServersReceived(servers); }));
        return;
    }
    if (jServerPlayerSettings->HasServerNameAndUrl()) {
        if (const std::optional<ServerSettings> stored = jServerPlayerSettings->Server();
            stored && IsUsableServer(*stored)) {
            UsePlayerServer(*stored);
        } else {
            // A stored server that cannot be used would send every request nowhere: forget it.
            FD_LOG_ERROR(LoggingChannel::Network,
                         "The stored player server is not a usable server entry; it is removed.");
            jServerPlayerSettings->Server(std::nullopt);
            jServerRequest->CurrentServerName(settings.CurrentServerName());
        }
    } else {
        jServerRequest->CurrentServerName(settings.CurrentServerName());
    }
    // Runs after whichever branch was taken above, so with the custom server flag on, the name
    // held in the settings is the last one written to jServerRequest.
    if (settings.UseCustomServer()) {
        jServerRequest->CurrentServerName(settings.CurrentServerName());
    }
    LoadLinks();
}

void InitializeNetworkCommand::LogServerAddress(const NetworkSettings& settings) const {
    const std::string address = settings.ServerAddress().empty() ? "none" : settings.ServerAddress();
    std::string why;
    // The emptiness test is needed because two empty strings would compare equal and be reported
    // as a given address.
    if (!jServerChoice->givenAddress.empty() && jServerChoice->givenAddress == settings.ServerAddress()) {
        why = (jServerChoice->givenBy.empty() ? std::string("given to the game")
                                              : "given by " + jServerChoice->givenBy) +
              ", in place of the address of the configured server \"" + settings.CurrentServerName() + "\"";
    } else {
        why = "the address of the configured server \"" + settings.CurrentServerName() + "\"";
    }
    FD_LOG(LoggingChannel::Network, "Server address: " + address + " (" + why + ")");
}

// The callback captures the holder and not this, because callers may Release the command right
// after this call while the links arrive later. The holder has to outlive the request.
void InitializeNetworkCommand::LoadLinks() {
    LinksConfigsHolder* holder = jLinksHolder;
    jServerCommunicator->Endpoints<IProfileEndpoints>().LoadLinksConfigData(
        [holder](const LinksConfigData& links) { holder->SetLinks(links); });
}

bool InitializeNetworkCommand::GetMedian(const std::vector<int>& values, double& median) {
    if (values.empty()) {
        FD_LOG_ERROR(LoggingChannel::Network, "Empty collection. Can not get median from server pings");
        median = 0.0;
        return false;
    }
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // For {40, 90, 50} the sorted list is {40, 50, 90} and middle is 1, giving 50. For {40, 90}
    // middle is also 1, so elements 0 and 1 are averaged to 65. Converting to double before adding
    // keeps the sum from overflowing int.
    const std::size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1) {
        median = sorted[middle];
    } else {
        median = (static_cast<double>(sorted[middle - 1]) + static_cast<double>(sorted[middle])) * 0.5;
    }
    return true;
}

bool InitializeNetworkCommand::IsUsableServer(const ServerSettings& server) {
    if (server.Name.empty() || !ServerAddressPolicy::IsAllowed(server.GameServerUrl)) {
        return false;
    }
    return server.AssetBundlesUrl.empty() || ServerAddressPolicy::IsAllowed(server.AssetBundlesUrl);
}

// Checks the shape, converts, then applies IsUsableServer, with nullopt for a failure at each
// stage. It serves both the stored text and a fresh answer, so text saved by OnMasterServerAnswer
// meets the same tests when a later start reads it.
std::optional<ServerSettings> InitializeNetworkCommand::ParseTargetServer(std::string_view text) {
    const nlohmann::json json = serialization::ParseJsonOrDiscarded(text);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    for (const char* key : {"name", "url"}) {
        // The contains test has to come before the lookup: json is const, and operator[] on a
        // const object with an absent key is undefined behaviour in nlohmann::json. An entry such
        // as {"name": "a", "url": 5} stops here.
        if (!json.contains(key) || !json[key].is_string()) {
            return std::nullopt;
        }
    }
    if (json.contains("asset_bundles_url") && !json["asset_bundles_url"].is_string()) {
        return std::nullopt;
    }
    ServerSettings server;
    // The conversion can still throw on a field that the checks above do not cover; that counts as
    // a bad entry too.
    try {
        server = json.get<ServerSettings>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (!IsUsableServer(server)) {
        return std::nullopt;
    }
    return server;
}

void InitializeNetworkCommand::ConnectToMasterServer() {
    if (engine::PlayerPrefs::HasKey(MASTER_SERVER_NAME)) {
        const std::string storedText = engine::PlayerPrefs::GetString(MASTER_SERVER_NAME);
        if (const std::optional<ServerSettings> stored = ParseTargetServer(storedText)) {
            CheckStoredTargetServer(*stored);
            return;
        }
        FD_LOG_ERROR(
            LoggingChannel::Network,
            "The stored target server is not a usable server entry; asking the master server again.");
        // Deleting and saving at once keeps the bad text from being read again at the next start,
        // even if the master request then fails.
        engine::PlayerPrefs::DeleteKey(MASTER_SERVER_NAME);
        engine::PlayerPrefs::Save();
    }
    RequestMasterServer();
}

// A stored target server is used only once it answers: an entry that has stopped working would
// otherwise hold every later start.
void InitializeNetworkCommand::CheckStoredTargetServer(const ServerSettings& stored) {
    // Both callbacks hold a copy of the entry, since the reference points at a local of
    // ConnectToMasterServer that is gone once that method returns. The measured time is ignored:
    // an answer of whatever speed is enough.
    jServerCommunicator->Endpoints<ILoginEndpoints>().GetPing(
        stored, WhileRunning([this, stored](int, const ServerSettings&) { ApplyTargetServer(stored); }),
        WhileRunning([this, stored](const std::shared_ptr<IErrorData>& error) {
            FD_LOG_WARNING(LoggingChannel::Network,
                           "Stored target server " + stored.Name + " did not answer (" +
                               (error ? std::to_string(error->HttpErrorCode()) : std::string("no error")) +
                               "); it is dropped and the master server is asked again.");
            // The failed ping is cleared and sending resumed before moving on, because the links
            // are still to be requested through the server communicator. The master request itself
            // goes through jHttpClient.
            jServerRequest->ClearRequestInProcess();
            jServerRequest->ContinueSendingRequests();
            engine::PlayerPrefs::DeleteKey(MASTER_SERVER_NAME);
            engine::PlayerPrefs::Save();
            RequestMasterServer();
        }));
}

// No separator is put between the two parts, so the configured URL has to end in one itself:
// "base/" with bundle version 120 gives "base/120".
std::string InitializeNetworkCommand::MasterAddress() const {
    return jNetworkSettings->MasterServerUrl() + std::to_string(jBuildSettings->BundleVersion());
}

void InitializeNetworkCommand::RequestMasterServer() {
    if (jNetworkSettings->MasterServerUrl().empty()) {
        FD_LOG_ERROR(LoggingChannel::Network, "Master server URL is empty!");
        // With no address to ask, the settings stay as configured, and Release lets the start go
        // on.
        LoadLinks();
        Release();
        return;
    }
    const std::string address = MasterAddress();
    http::HttpRequest request;
    request.method = http::HttpMethod::Get;
    request.url = address;
    const int timeoutSeconds = jNetworkSettings->NetworkTimeoutRequestTime() > 0
                                   ? jNetworkSettings->NetworkTimeoutRequestTime()
                                   : kDefaultTimeoutSeconds;
    request.timeout = std::chrono::seconds(timeoutSeconds);
    jHttpClient->Send(request, WhileRunning([this](const http::HttpResponse& response) {
                          OnMasterServerAnswer(response.Succeeded(), response.BodyText(),
                                               response.ErrorText());
                      }));
    FD_LOG(LoggingChannel::Network, "Requested master server by url: " + address);
}

// Both failure exits leave the command retained, so the chain waits until the popup's resend leads
// back to RequestMasterServer or the application reloads.
void InitializeNetworkCommand::OnMasterServerAnswer(bool succeeded, const std::string& text,
                                                    const std::string& error) {
    if (!succeeded) {
        FD_LOG_ERROR(LoggingChannel::Network, "Master server request failed: " + error);
        jRequestErrorAnalytics->SendRequestError("Connection Error",
                                                 "Requested master server by url: " + MasterAddress());
        ShowMasterServerError();
        return;
    }
    const std::optional<ServerSettings> server = ParseTargetServer(text);
    if (!server) {
        // Not stored: a bad answer would otherwise be used on every later start.
        FD_LOG_ERROR(LoggingChannel::Network, "Master server answered no usable server entry (" +
                                                  std::to_string(text.size()) + " bytes); it is not saved.");
        ShowMasterServerError();
        return;
    }
    FD_LOG(LoggingChannel::Network, "Master server " + text + " saved");
    // The text is stored as received, not rebuilt from the parsed entry.
    engine::PlayerPrefs::SetString(MASTER_SERVER_NAME, text);
    engine::PlayerPrefs::Save();
    ApplyTargetServer(*server);
}

// Resend works through this command, while the reload callback captures just the signal pointer
// and so does not depend on the command still being there.
void InitializeNetworkCommand::ShowMasterServerError() {
    std::string title;
    if (const LocalizationMLS* localization = jLocalizationHolder->Get()) {
        title = localization->GetText("POORCONNECTION_LABEL_ERROR");
    }
    SignalReloadApplication* reload = jSignalReloadApplication;
    auto settings = std::make_shared<NetworkErrorPopupSettings>(
        std::move(title), "Localization/POORCONNECTION_MSG_RESTART_GAME",
        WhileRunning([this] { RequestMasterServer(); }), [reload] { reload->Dispatch(); });
    jPopupManager->Show(std::move(settings), {});
}

// Common end of the master server route, for a stored entry that answered and for a fresh one.
// Release matches the Retain in Execute.
void InitializeNetworkCommand::ApplyTargetServer(const ServerSettings& server) {
    jNetworkSettings->ServerSettings(server);
    FD_LOG(LoggingChannel::Network, "Set Target Server: " + server.GameServerUrl);
    LoadLinks();
    Release();
}

// Runs inside Execute on the route without Retain, hence no Release here. Name and address go to
// both the settings and jServerRequest so that the two agree.
void InitializeNetworkCommand::UsePlayerServer(const ServerSettings& server) {
    if (jNetworkSettings->CurrentServerName() != server.Name) {
        jNetworkSettings->CurrentServerName(server.Name);
    }
    jServerRequest->CurrentServerName(server.Name);
    jServerRequest->ServerUrl(server.GameServerUrl);
    jNetworkSettings->ServerSettings(server);
    FD_LOG(LoggingChannel::Network, "Found custom server in the player prefs: " + server.Name + "!");
}

// Starts the ping round. Unusable entries are filtered out first, so indexes refer to
// m_ping->servers and not to the received list: if entry 0 of three is skipped, received entry 2
// has index 1.
void InitializeNetworkCommand::OnServersReceived(const std::vector<ServerSettings>& servers) {
    m_ping = std::make_shared<PingState>();
    for (const ServerSettings& server : servers) {
        if (IsUsableServer(server)) {
            m_ping->servers.push_back(server);
        } else {
            FD_LOG_WARNING(LoggingChannel::Network,
                           "Skipping unusable server entry \"" + server.Name + "\".");
        }
    }
    if (m_ping->servers.empty()) {
        // Nothing to measure: stay on the configured server rather than wait for ever.
        FD_LOG_WARNING(LoggingChannel::Network, "The server list is empty; using the configured server " +
                                                    jNetworkSettings->CurrentServerName() + ".");
        // Undoes the flag set in Execute. No ping is sent on this path, so no callback will follow
        // and Release has to happen here.
        jNetworkSettings->UseCustomServer(m_useCustomServerBefore);
        jServerRequest->CurrentServerName(jNetworkSettings->CurrentServerName());
        jServerRequest->ServerUrl(jNetworkSettings->ServerAddress());
        Release();
        return;
    }
    // One empty list per server has to exist before the first ping is sent, because OnPingAnswer
    // indexes into pings without a bounds check.
    m_ping->pings.assign(m_ping->servers.size(), {});
    const std::vector<ServerSettings> list = m_ping->servers;
    for (std::size_t index = 0; index < list.size(); ++index) {
        for (int attempt = 0; attempt < kPingsPerServer; ++attempt) {
            ReportLoadingStep(
                {{"step", "before_ping"}, {"stage", "ping_server"}, {"url", list[index].GameServerUrl}});
            jServerCommunicator->Endpoints<ILoginEndpoints>().GetPing(
                list[index], WhileRunning([this, index](int milliseconds, const ServerSettings&) {
                    OnPingAnswer(index, milliseconds);
                }),
                WhileRunning(
                    [this, index](const std::shared_ptr<IErrorData>& error) { OnPingFailed(index, error); }));
        }
    }
}

// The time is stored before TryChooseServer runs, because this may be the answer that completes
// the round and the median must include it.
void InitializeNetworkCommand::OnPingAnswer(std::size_t serverIndex, int milliseconds) {
    ReportLoadingStep({{"step", "ping"},
                       {"stage", "response"},
                       {"status", "success"},
                       {"url", m_ping->servers[serverIndex].GameServerUrl},
                       {"ping", std::to_string(milliseconds)}});
    ++m_ping->responses;
    m_ping->pings[serverIndex].push_back(milliseconds);
    TryChooseServer();
}

// A null error is reported as code 0 with an empty message. A failed ping adds no time to the
// server's list, so a server with one failure is judged on its other two answers.
void InitializeNetworkCommand::OnPingFailed(std::size_t serverIndex,
                                            const std::shared_ptr<IErrorData>& error) {
    const std::string message = error ? error->ErrorMessage() : std::string();
    ReportLoadingStep({{"step", "ping"},
                       {"stage", "response"},
                       {"status", "error"},
                       {"url", m_ping->servers[serverIndex].GameServerUrl},
                       {"error_code", static_cast<std::int64_t>(error ? error->HttpErrorCode() : 0)},
                       {"error_message", message}});
    ++m_ping->failures;
    const int serverCount = static_cast<int>(m_ping->servers.size());
    // True on the last ping when none was answered: with two servers, at the sixth failure. There
    // is nothing to choose from, so the error goes to the communicator and the command stays
    // retained.
    if (m_ping->failures == serverCount * kPingsPerServer) {
        FD_LOG_ERROR(LoggingChannel::Network, "servers " + std::to_string(serverCount) + " * attempts " +
                                                  std::to_string(kPingsPerServer) + " == fail" +
                                                  std::to_string(m_ping->failures));
        jServerCommunicator->OnRequestError(error);
        return;
    }
    // Sending is resumed before TryChooseServer, since other pings may still be waiting and a
    // completed round requests the links.
    jServerRequest->ClearRequestInProcess();
    jServerRequest->ContinueSendingRequests();
    TryChooseServer();
}

void InitializeNetworkCommand::TryChooseServer() {
    const int serverCount = static_cast<int>(m_ping->servers.size());
    // With two servers and one failure the target is 6 - 1 = 5 responses. After four answers 4 !=
    // 5 and the round goes on; the fifth answer passes.
    if (m_ping->responses != serverCount * kPingsPerServer - m_ping->failures) {
        return;
    }
    std::optional<std::size_t> best;
    double bestPing = 9999999.0;
    for (std::size_t index = 0; index < m_ping->servers.size(); ++index) {
        double median = 0.0;
        if (!GetMedian(m_ping->pings[index], median)) {
            continue;
        }
        // The first server with a median is taken whatever its value, so the starting bestPing
        // sets no upper limit. Servers without an answer were skipped above.
        if (!best || median < bestPing) {
            best = index;
            bestPing = median;
        }
    }
    if (!best) {
        return;  // every ping failed: the central error handling has the last failure
    }
    const ServerSettings server = m_ping->servers[*best];
    // The cast drops the fraction: answers of 40 and 45 give a median of 42.5 and a reported ping
    // of 42. The comparison above used the full value.
    const int ping = static_cast<int>(bestPing);
    jServerPlayerSettings->Server(server);
    jGamePrefs->Save();
    jNetworkSettings->ServerSettings(server);
    jNetworkSettings->CurrentServerName(server.Name);
    jServerRequest->CurrentServerName(server.Name);
    jServerRequest->ServerUrl(server.GameServerUrl);
    jServerRequest->Ping(ping);
    LoadLinks();
    FD_LOG(LoggingChannel::Network, server.GameServerUrl + " - ping: " + std::to_string(ping));
    ReportLoadingStep({{"step", "ping"}, {"stage", "finish"}, {"url", jServerRequest->ServerUrl()}});
    Release();
}

// Expects the step name as the first parameter and splits it off: step "ping" followed by stage
// "response" is reported as step "ping" with the stage left in the list. The key of that first
// entry is not checked, and std::get throws std::bad_variant_access if its value is not a string.
void InitializeNetworkCommand::ReportLoadingStep(std::vector<analytics::FirebaseParameter> parameters) const {
    if (parameters.empty()) {
        return;
    }
    const std::string step = std::get<std::string>(parameters.front().value);
    parameters.erase(parameters.begin());
    FirebaseAnalyticsProvider firebase(*jFirebaseAnalytics);
    LoadingAnalytics::ReportStep(firebase, *jGamePrefs, step, std::move(parameters));
}

}  // namespace fd
