#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace fd {

class IPlayerProfile;
struct LinksConfigData;

// The player's profile, the server clock and the device's registration: "/v1/user",
// "/v1/user/0", "/v1/auth/web-urls". Main thread only.
class IProfileEndpoints {
public:
    virtual ~IProfileEndpoints() = default;

    // GET "/v1/user", read on a worker by the profile's converter; `profile` is not used.
    virtual void LoadUserProfile(std::shared_ptr<IPlayerProfile> profile,
                                 std::function<void(std::shared_ptr<IPlayerProfile>)> callback) = 0;
    // GET "/v1/user/0". When the answer text is a 64-bit integer the callback gets it: the
    // server's current time in Unix seconds. An answer that is no such integer is logged and, like
    // a failed request, does not call the callback.
    virtual void GetServerTime(std::function<void(std::int64_t serverTime)> callback) = 0;
    // GET "/v1/auth/web-urls": the game's web links, read on a worker.
    virtual void LoadLinksConfigData(std::function<void(LinksConfigData)> onSuccess) = 0;
    // PUT "/v1/user/0" with "token"; `onComplete` is never called.
    virtual void SendFirebaseMessagingToken(const std::string& token, std::function<void()> onComplete) = 0;
};

}  // namespace fd
