#pragma once

#include <functional>
#include <string>

#include "server/EndpointFamily.h"

namespace fd {
class FarrowdaleGameContext;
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

// The family's registration in the game context, and its handler on the local server.
void RegisterGreetingFamily(FarrowdaleGameContext& context);
void RegisterGreetingAnswers(localserver::Routes& routes);

// What the local server's handler greets with.
inline constexpr const char* kGreeting = "Welcome to the valley";

}  // namespace fd::test::greeting
