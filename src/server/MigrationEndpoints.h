#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/IMigrationEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The IMigrationEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class MigrationEndpoints : public IMigrationEndpoints, public EndpointFamily {
public:
    // Binds this family under IMigrationEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void GetMigrationRewards(std::function<void(MigrationReward)> callback) override;
    void ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)> callback) override;
};

}  // namespace fd
