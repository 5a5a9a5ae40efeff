#include "GreetingFamily.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/server/IServerRequest.h"
#include "localserver/Routes.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ErrorData.h"

namespace fd::test::greeting {

void GreetingEndpoints::GetGreeting(std::function<void(const std::string& text)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/greeting",
        [this, callback = std::move(callback)](const std::string& answer) {
            const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
            if (!json.is_object() || !json.contains("text") || !json["text"].is_string()) {
                RequestData request;
                request.URL = "/v1/greeting";
                ReportError(std::make_shared<ErrorData>(200, "The greeting has no text", request));
                return;
            }
            if (callback) {
                callback(json["text"].get<std::string>());
            }
        },
        CommonErrorCallback());
}

void RegisterGreetingFamily(FarrowdaleGameContext& context) {
    context.GetInjectionBinder().Bind<IGreetingEndpoints>().To<GreetingEndpoints>().ToSingleton();
}

void RegisterGreetingAnswers(localserver::Routes& routes) {
    routes.Add([](const localserver::RouteRequest& request) -> std::optional<localserver::RouteAnswer> {
        if (request.method != "GET" || request.path != "/v1/greeting") {
            return std::nullopt;
        }
        return localserver::RouteAnswer{200, nlohmann::json{{"text", kGreeting}}.dump()};
    });
}

}  // namespace fd::test::greeting
