#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/ServerSettings.h"
#include "server/IServerCommunicator.h"
#include "server/RequestData.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBuildSettings;
class IGamePrefs;
class ILocalDataManager;
class IServerRequest;
class NetworkSettings;

// The server facade. Each operation builds its request on the common route: ordered parameters,
// a "/v1/" path, a success handler that turns the answer into the caller's value, and
// OnRequestError as the error callback; it sends through the request queue and never retries.
// A failure never reaches the caller's callback. Main thread only.
class ServerCommunicator : public IServerCommunicator {
public:
    void Inject(ioc::Injector& in);

    const std::string& AccessToken() const override { return m_accessToken; }
    void AccessToken(std::string value) override { m_accessToken = std::move(value); }
    bool IsAuthorized() const override { return m_isAuthorized; }
    ErrorReceivedSignal& ErrorReceived() override { return m_errorReceived; }
    void OnRequestError(const std::shared_ptr<IErrorData>& errorData) override;
    void StopAndClearServerQueue() override;
    void ClearQueue() override;

    void GetServerTime(std::function<void(std::int64_t serverTime)> callback) override;

    // Login and discovery.
    using LoginCallback = std::function<void(const std::map<std::string, std::string>& answer)>;
    using ServersCallback = std::function<void(const std::vector<ServerSettings>& servers)>;
    using PingCallback = std::function<void(int milliseconds, const ServerSettings& server)>;

    // POST "/v1/auth/login". On success the token is stored, IsAuthorized set, and the callback
    // gets the flat answer plus "isNewUser" (the device id sent: empty for a new player). An
    // answer without "access_token" is a failed request.
    void Authorize(LoginCallback callback);
    void Logout(std::function<void()> callback);
    void MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback);
    // PUT "/v1/user/social-networking/{social id, escaped}"; the answer may replace the token.
    void BindDeviceIdToSocialNetwork(const std::string& socialNetwrokType, const std::string& socialId);
    // Asks the configured ping settings in order for the game server list; an entry that fails
    // passes to the next, then to the reserve servers; only when all fail is the last error
    // raised on ErrorReceived. Entries whose address is not allowed (ServerAddressPolicy) are
    // logged and skipped.
    void GetAvailableServers(ServersCallback onSuccess);
    // GET "/v1/ping/1" on the server's own address; the callback gets the elapsed milliseconds.
    // A failure goes to `onFail` only, and stays in process for the caller to clear.
    void GetPing(const ServerSettings& server, PingCallback onSuccess, RequestErrorCallback onFail);
    // Replaces the token with the answer's "access_token" when it has one.
    void GetAccessTokenFromResponce(std::string_view data);

    // ETag cache.
    // GET "/v1/game/cache" with "etags" = the JSON of key -> cached ETag; the callback gets the
    // announced key -> ETag map.
    void LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                               std::function<void(const std::map<std::string, std::string>& etags)> callback);
    // True when a cached balance request for the path will go to the network.
    bool HashWillChange(std::string_view url) const;

    // Timers and miscellaneous.
    void SkipTimer(int idTimer, std::int64_t mapId, bool free);
    void ConfirmTimer(int idTimer, std::int64_t mapId);
    void StartTimer(int idTimer, const std::string& data);
    void SendFirebaseMessagingToken(const std::string& token, std::function<void()> onComplete);
    void IndicationWatchCategory(int categoryId);
    void IndicationWatchBuilding(int buildingId);

    // The value under `key` of an answer that is one flat JSON object, as text (numbers and
    // booleans in their JSON form); none when the key is missing or the text is no such object.
    static std::optional<std::string> GetResponseValue(std::string_view response, std::string_view key);
    // Lower-case hexadecimal MD5 of the bytes of `text`.
    static std::string Md5Sum(std::string_view text);

    IServerRequest* jServerRequest = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    ILocalDataManager* jLocalDataManager = nullptr;

protected:
    // The common error callback bound to this facade.
    RequestErrorCallback CommonErrorCallback();

    std::string m_accessToken;
    bool m_isAuthorized = false;

private:
    struct Discovery;
    void SendDiscovery(const std::shared_ptr<Discovery>& discovery, std::string path,
                       std::optional<RequestHeaders> headers);
    void OnDiscoveryFailed(const std::shared_ptr<Discovery>& discovery,
                           const std::shared_ptr<IErrorData>& error);

    ErrorReceivedSignal m_errorReceived;
};

}  // namespace fd
