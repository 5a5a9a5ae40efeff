#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/AGameCommand.h"
#include "platform/analytics/AnalyticsValue.h"
#include "vocabulary/ServerSettings.h"

namespace fd {

namespace analytics {
class IFirebaseAnalytics;
}
namespace http {
class IHttpClient;
}
namespace ioc {
class Injector;
}
class IBuildSettings;
class IErrorData;
class IGamePrefs;
class IResourcesAnalytics;
class IPopupManager;
class IServerCommunicator;
class IServerPlayerSettings;
class IServerRequest;
class LinksConfigsHolder;
class LocalizationHolder;
class NetworkSettings;
class SignalReloadApplication;
struct ServerAddressChoice;

// Start-up step that chooses the game server before anything is sent to it. The network settings
// pick the first branch that applies:
//  - master server: the entry stored under "TargetServer", else the answer of a plain GET of the
//    master address followed by the bundle version. A stored entry is pinged first; one that is
//    malformed, not allowed by ServerAddressPolicy, or does not answer is dropped and the master
//    server is asked again. An answer is stored only when it is a well-formed, allowed entry.
//    Waits for the answer; a failure shows the network error popup (resend, reload).
//  - ping choice: every server of the discovery list gets three pings through the request queue;
//    the lowest median wins (ties keep the earlier server) and is stored as the player's server.
//    An empty list keeps the configured server. Waits until every ping has ended.
//  - the player's stored server, or else the configured server: finishes at once.
// Then the web links are asked for (LoadLinksConfigData into the links holder): once the server is
// settled, since the request queue keeps the address of its first request -- after the target
// server is applied, after the ping choice, or at once in the other branches.
// The command never fails its chain: where it cannot go on it stays retained.
class InitializeNetworkCommand final : public AGameCommand {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the name the game uses
    static constexpr const char* MASTER_SERVER_NAME = "TargetServer";
    static constexpr int kPingsPerServer = 3;

    void Inject(ioc::Injector& in);
    void Execute() override;

    // Median of the values (mean of the two middle ones for an even count). False, with 0, for an
    // empty collection (logged).
    static bool GetMedian(const std::vector<int>& values, double& median);
    // An entry the client may use: a name and an allowed game server address; the bundle address
    // may be empty, else it must be allowed too.
    static bool IsUsableServer(const ServerSettings& server);
    // The entry in `text`, when it is a JSON server entry that IsUsableServer accepts.
    static std::optional<ServerSettings> ParseTargetServer(std::string_view text);

    IBuildSettings* jBuildSettings = nullptr;
    IPopupManager* jPopupManager = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    IServerCommunicator* jServerCommunicator = nullptr;
    IServerRequest* jServerRequest = nullptr;
    IServerPlayerSettings* jServerPlayerSettings = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    http::IHttpClient* jHttpClient = nullptr;
    // Optional: without it the web links are not asked for.
    LinksConfigsHolder* jLinksHolder = nullptr;
    LocalizationHolder* jLocalizationHolder = nullptr;
    // The "loading" steps of the ping choice go to it.
    analytics::IFirebaseAnalytics* jFirebaseAnalytics = nullptr;
    // A failed master request is reported to it as "request_error".
    IResourcesAnalytics* jRequestErrorAnalytics = nullptr;
    // Whether the address was given to the process (--server), which the address line then says.
    ServerAddressChoice* jServerChoice = nullptr;

private:
    struct PingState;

    void ConnectToMasterServer();
    void CheckStoredTargetServer(const ServerSettings& stored);
    void RequestMasterServer();
    void OnMasterServerAnswer(bool succeeded, const std::string& text, const std::string& error);
    void ShowMasterServerError();
    void ApplyTargetServer(const ServerSettings& server);
    void LoadLinks();
    // "Server address: <address> (<why>)" after the server lines: the configured server's address
    // or the one given to the process in its place.
    void LogServerAddress(const NetworkSettings& settings) const;
    void UsePlayerServer(const ServerSettings& server);
    void OnServersReceived(const std::vector<ServerSettings>& servers);
    void OnPingAnswer(std::size_t serverIndex, int milliseconds);
    void OnPingFailed(std::size_t serverIndex, const std::shared_ptr<IErrorData>& error);
    void TryChooseServer();
    void ReportLoadingStep(std::vector<analytics::FirebaseParameter> parameters) const;
    std::string MasterAddress() const;

    std::shared_ptr<PingState> m_ping;
    bool m_useCustomServerBefore = false;
};

}  // namespace fd
