#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RuntimePlatform.h"
#include "platform/signals/Signal.h"
#include "vocabulary/RequestData.h"
#include "vocabulary/SelectWorld.h"

namespace fd {

class IErrorData;
class IMapBuildingsSkipData;
class IPlayerProfile;
class IUserLevelsData;
class WorthData;
struct ActiveTimersData;
struct LocalNotificationData;
struct LinksConfigData;
struct MaintenanceData;
struct MigrationReward;
struct PlayerUpdateResponse;
struct ServerSettings;
struct ShortCityData;
struct TimersData;

// Every failed request of the common route, for the central error handling.
class ErrorReceivedSignal : public signals::Signal<std::shared_ptr<IErrorData>> {};

// The game server facade: one operation per REST endpoint. Every operation sends through the
// serial request queue and never retries; its result reaches the caller only through the
// callback it passes, on the main thread. A failed request is reported to the central error
// handling (ErrorReceived) unless the operation names its own error callback, and never calls the
// success callback. A callback may be empty: the request is sent all the same. Main thread only.
class IServerCommunicator {
public:
    using LoginCallback = std::function<void(const std::map<std::string, std::string>& answer)>;
    using ServersCallback = std::function<void(const std::vector<ServerSettings>& servers)>;
    using PingCallback = std::function<void(int milliseconds, const ServerSettings& server)>;
    using EtagsCallback = std::function<void(const std::map<std::string, std::string>& etags)>;
    using WorthList = std::vector<std::shared_ptr<WorthData>>;

    IServerCommunicator() = default;
    IServerCommunicator(const IServerCommunicator&) = delete;
    IServerCommunicator& operator=(const IServerCommunicator&) = delete;
    virtual ~IServerCommunicator() = default;

    // The login token, empty until the first accepted login; every request carries it.
    virtual const std::string& AccessToken() const = 0;
    virtual void AccessToken(std::string value) = 0;
    // True once a login answer has been accepted; never set back.
    virtual bool IsAuthorized() const = 0;
    virtual ErrorReceivedSignal& ErrorReceived() = 0;
    // The common error callback: raises ErrorReceived, nothing else.
    virtual void OnRequestError(const std::shared_ptr<IErrorData>& errorData) = 0;
    // Empties the request queue (application reload).
    virtual void StopAndClearServerQueue() = 0;
    // The same, for the debug console.
    virtual void ClearQueue() = 0;

    // --- Login, social accounts and server discovery ---

    // POST "/v1/auth/login". On success the token is stored, IsAuthorized set, and the callback
    // gets the flat answer plus "isNewUser" (the device id sent: empty for a new player). An
    // answer that is no JSON object or has no "access_token" is a failed request.
    virtual void Authorize(LoginCallback callback) = 0;
    // POST "/v1/auth/logout"; the callback without arguments.
    virtual void Logout(std::function<void()> callback) = 0;
    // GET "/v1/user/transition"; the callback without arguments.
    virtual void MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) = 0;
    // POST "/v1/user/social-networking". The callback gets the answer read as a short city record
    // when it names a city; otherwise the answer's "access_token" (when present) replaces the token
    // and the callback gets what was read, or none when the answer could not be read.
    virtual void BindSocialNetwork(const std::string& socialNetwrokType, const std::string& socialId,
                                   SelectWorld world,
                                   std::function<void(std::shared_ptr<ShortCityData>)> callback) = 0;
    // PUT "/v1/user/social-networking/{social id, escaped}"; the answer may replace the token.
    // `callbackAction` is never called.
    virtual void BindDeviceIdToSocialNetwork(const std::string& socialNetwrokType,
                                             const std::string& socialId,
                                             std::function<void()> callbackAction = {}) = 0;
    // POST (connecting) or DELETE (disconnecting) "/v1/user/social-networking" for the Play Games
    // account. After the callback, an answer that differs from the stored device id becomes the
    // device id and the application is reloaded under it.
    virtual void ConnectGameCenter(bool isConnect, std::function<void()> onSuccessCallback) = 0;
    // Asks the configured ping settings in order for the game server list; an entry that fails
    // passes to the next, then to the reserve servers; only when all fail is the last error
    // raised on ErrorReceived. Entries whose address is not allowed are logged and skipped.
    virtual void GetAvailableServers(ServersCallback onSuccess) = 0;
    // GET "/v1/ping/1" on the server's own address; the callback gets the elapsed milliseconds.
    // A failure goes to `onFail` only, and stays in process for the caller to clear.
    virtual void GetPing(const ServerSettings& server, PingCallback onSuccess,
                         RequestErrorCallback onFail) = 0;
    // Replaces the token with the answer's "access_token" when it has one.
    virtual void GetAccessTokenFromResponce(std::string_view data) = 0;
    // GET "/v1/user/migration/reward", read on a worker.
    virtual void GetMigrationRewards(std::function<void(MigrationReward)> callback) = 0;
    // POST "/v1/user/migration/apply", read on a worker.
    virtual void ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)> callback) = 0;

    // --- Balance cache ---

    // GET "/v1/game/cache" with "etags" = the JSON of key -> cached ETag; the callback gets the
    // announced key -> ETag map.
    virtual void LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                                       EtagsCallback callback) = 0;
    // True when a cached balance request for the path will go to the network.
    virtual bool HashWillChange(std::string_view url) const = 0;

    // --- Profile, clock, timers and miscellaneous ---

    // GET "/v1/user", read on a worker by the profile's converter; `profile` is not used.
    virtual void LoadUserProfile(std::shared_ptr<IPlayerProfile> profile,
                                 std::function<void(std::shared_ptr<IPlayerProfile>)> callback) = 0;
    // GET "/v1/game/level", cached by ETag, read on a worker into a new level table;
    // `userLevelsData` is not used.
    virtual void LoadUserLevels(std::shared_ptr<IUserLevelsData> userLevelsData,
                                std::function<void(std::shared_ptr<IUserLevelsData>)> callback) = 0;
    // GET "/v1/user/0". When the answer text is a 64-bit integer the callback gets it: the
    // server's current time in Unix seconds. An answer that is no such integer is logged and, like
    // a failed request, does not call the callback.
    virtual void GetServerTime(std::function<void(std::int64_t serverTime)> callback) = 0;
    // GET "/v1/user/timers": the player's running timers, read on a worker.
    virtual void GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) = 0;
    // GET "/v1/game/timers": the timer configurations, read on a worker.
    virtual void GetTimersData(std::function<void(std::vector<TimersData>)> callback) = 0;
    // GET "/v1/auth/web-urls": the game's web links, read on a worker.
    virtual void LoadLinksConfigData(std::function<void(LinksConfigData)> onSuccess) = 0;
    // POST "/v1/user/timers/skip/{timer id}" with the absolute map id and "for_free" 1 or 0.
    virtual void SkipTimer(int idTimer, std::int64_t mapId, bool free) = 0;
    // POST "/v1/user/timers/finish/{timer id}" with the absolute map id.
    virtual void ConfirmTimer(int idTimer, std::int64_t mapId) = 0;
    // Reports the start to analytics, then POST "/v1/user/timers/start/{timer id}" with
    // "action_data" = `data`.
    virtual void StartTimer(int idTimer, const std::string& data) = 0;
    // GET "/v1/notification/reward": the maintenance notice, read at once.
    virtual void GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) = 0;
    // GET "/v1/notification": the local notification plan, read at once.
    virtual void GetLocalNotificationsConfig(
        std::function<void(const std::vector<LocalNotificationData>&)> callback) = 0;
    // GET "/v1/game/asset-bundles": platform -> bundle hash, read on a worker. Platforms this
    // build does not know are left out.
    virtual void LoadAssetBundleHashes(
        std::function<void(std::map<engine::RuntimePlatform, std::uint32_t>)> onSuccess) = 0;
    // PUT "/v1/user/0" with "token"; `onComplete` is never called.
    virtual void SendFirebaseMessagingToken(const std::string& token, std::function<void()> onComplete) = 0;
    // POST "/v1/purchase/offer/restore" ("push_reward" = "1" only when claiming): one reward list
    // per restored purchase, read on a worker.
    virtual void RestoreIAP(std::function<void(std::vector<WorthList>)> onSuccessCallback, bool claim) = 0;
    // Nothing is sent.
    virtual void IndicationWatchCategory(int categoryId) = 0;
    virtual void IndicationWatchBuilding(int buildingId) = 0;
    // Nothing is sent: the callback gets `data` back at once.
    virtual void LoadMapBuildingsPremiumSkipData(
        std::shared_ptr<IMapBuildingsSkipData> data,
        std::function<void(std::shared_ptr<IMapBuildingsSkipData>)> callback) = 0;
};

}  // namespace fd
