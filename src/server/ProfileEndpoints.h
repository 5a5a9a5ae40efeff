#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/IProfileEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The IProfileEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class ProfileEndpoints : public IProfileEndpoints, public EndpointFamily {
public:
    // Binds this family under IProfileEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void LoadUserProfile(std::shared_ptr<IPlayerProfile> profile,
                         std::function<void(std::shared_ptr<IPlayerProfile>)> callback) override;
    void GetServerTime(std::function<void(std::int64_t serverTime)> callback) override;
    void LoadLinksConfigData(std::function<void(LinksConfigData)> onSuccess) override;
    void SendFirebaseMessagingToken(const std::string& token, std::function<void()> onComplete) override;
};

}  // namespace fd
