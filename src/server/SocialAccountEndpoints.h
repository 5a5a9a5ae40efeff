#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/ILoginEndpoints.h"
#include "contracts/server/ISocialAccountEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class IGamePrefs;
class SignalReloadApplication;

// The ISocialAccountEndpoints family on the common route (see EndpointFamily): each operation builds its
// request (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class SocialAccountEndpoints : public ISocialAccountEndpoints, public EndpointFamily {
public:
    // Binds this family under ISocialAccountEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void BindSocialNetwork(const std::string& socialNetwrokType, const std::string& socialId,
                           SelectWorld world,
                           std::function<void(std::shared_ptr<ShortCityData>)> callback) override;
    void BindDeviceIdToSocialNetwork(const std::string& socialNetwrokType, const std::string& socialId,
                                     std::function<void()> callbackAction = {}) override;
    void ConnectGameCenter(bool isConnect, std::function<void()> onSuccessCallback) override;

    IGamePrefs* jGamePrefs = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    // Reads the token a binding answer may carry.
    ILoginEndpoints* jLogin = nullptr;
};

}  // namespace fd
