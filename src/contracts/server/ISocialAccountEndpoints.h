#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vocabulary/SelectWorld.h"

namespace fd {

struct ShortCityData;

// The player's social and Play Games accounts: "/v1/user/social-networking". Main thread only.
class ISocialAccountEndpoints {
public:
    virtual ~ISocialAccountEndpoints() = default;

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
};

}  // namespace fd
