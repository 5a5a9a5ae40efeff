#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/RequestData.h"

namespace fd {

struct ServerSettings;

// Logging in and finding the game server: "/v1/auth/login", "/v1/auth/logout",
// "/v1/user/transition", the server list of the ping settings and "/v1/ping/1". Main thread only.
class ILoginEndpoints {
public:
    using LoginCallback = std::function<void(const std::map<std::string, std::string>& answer)>;
    using ServersCallback = std::function<void(const std::vector<ServerSettings>& servers)>;
    using PingCallback = std::function<void(int milliseconds, const ServerSettings& server)>;

    virtual ~ILoginEndpoints() = default;

    // POST "/v1/auth/login". On success the token is stored, IsAuthorized set, and the callback
    // gets the flat answer plus "isNewUser" (the device id sent: empty for a new player). An
    // answer that is no JSON object or has no "access_token" is a failed request.
    virtual void Authorize(LoginCallback callback) = 0;
    // POST "/v1/auth/logout"; the callback without arguments.
    virtual void Logout(std::function<void()> callback) = 0;
    // GET "/v1/user/transition"; the callback without arguments.
    virtual void MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) = 0;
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
};

}  // namespace fd
