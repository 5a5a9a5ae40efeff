#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contracts/app/Subsystem.h"
#include "server/EndpointFamily.h"
#include "vocabulary/IGameService.h"

namespace fd {
namespace ioc {
class Injector;
}
namespace localserver {
class Routes;
}
}  // namespace fd

namespace fd::test::greeting {

// An endpoint family that only this folder knows: GET "/v1/greeting" answers {"text": "..."}.
class IGreetingEndpoints {
public:
    virtual ~IGreetingEndpoints() = default;
    // The callback gets the answer's "text"; an answer without one fails the request.
    virtual void GetGreeting(std::function<void(const std::string& text)> callback) = 0;
};

class GreetingEndpoints final : public IGreetingEndpoints, public EndpointFamily {
public:
    void Inject(ioc::Injector& in) { EndpointFamily::Inject(in); }
    void GetGreeting(std::function<void(const std::string& text)> callback) override;
};

// The folder's game service: its Init asks the server for the greeting, once the energy service
// (which it names in its declaration) has had its own Init. It records its lifecycle calls.
class GreetingService final : public IGameService {
public:
    void Inject(ioc::Injector& in);
    void Init() override;
    void PostInit() override { calls.emplace_back("PostInit"); }
    void Dispose() override { calls.emplace_back("Dispose"); }

    std::vector<std::string> calls;
    std::optional<std::string> greeting;
    IGreetingEndpoints* jGreetingEndpoints = nullptr;
};

// The folder's one registration (declared to the test program by its CMakeLists.txt).
Subsystem GreetingSubsystem();
// Its local server answers, also named by the registration.
void RegisterGreetingAnswers(localserver::Routes& routes);

// What the local server's handler greets with, and the template the folder registers.
inline constexpr const char* kGreeting = "Welcome to the valley";
inline constexpr const char* kGreetingBannerTemplate = "GreetingBanner";

}  // namespace fd::test::greeting
