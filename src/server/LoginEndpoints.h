#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/server/ILoginEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class IGamePrefs;
class IBuildSettings;
class NetworkSettings;
class ServerCommunicator;
namespace analytics {
class IFirebaseAnalytics;
struct FirebaseParameter;
}  // namespace analytics

// The ILoginEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class LoginEndpoints : public ILoginEndpoints, public EndpointFamily {
public:
    // Binds this family under ILoginEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void Authorize(LoginCallback callback) override;
    void Logout(std::function<void()> callback) override;
    void MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) override;
    void GetAvailableServers(ServersCallback onSuccess) override;
    void GetPing(const ServerSettings& server, PingCallback onSuccess, RequestErrorCallback onFail) override;
    void GetAccessTokenFromResponce(std::string_view data) override;

    // The session whose token and authorised flag a login sets.
    ServerCommunicator* jCore = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;
    // The "loading" steps of server discovery go straight to Firebase Analytics.
    analytics::IFirebaseAnalytics* jFirebaseAnalytics = nullptr;

private:
    struct Discovery;
    void SendDiscovery(const std::shared_ptr<Discovery>& discovery, std::string path,
                       std::optional<RequestHeaders> headers);
    void OnDiscoveryFailed(const std::shared_ptr<Discovery>& discovery,
                           const std::shared_ptr<IErrorData>& error);
    // Reports one "loading" step of server discovery.
    void ReportDiscoveryStep(std::vector<analytics::FirebaseParameter> parameters) const;
};

}  // namespace fd
