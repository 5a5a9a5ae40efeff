/*
 * Adds a small greeting feature to the game under test, from the client's request to the local
 * server's answer. GreetingSubsystem bundles the declarations and function pointers that bind the
 * service and its endpoints, register the banner template and add the route. When the service's
 * Init runs, the endpoint family sends GET "/v1/greeting", the route answers with kGreeting, and
 * the parsed text ends up in GreetingService::greeting. Injection has to come before Init, which
 * uses the endpoints pointer at once.
 */
#include "GreetingFamily.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "contracts/server/IServerRequest.h"
#include "localserver/Routes.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ErrorData.h"

namespace fd::test::greeting {

void GreetingEndpoints::GetGreeting(std::function<void(const std::string& text)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/greeting",
        [this, callback = std::move(callback)](const std::string& answer) {
            // With exceptions turned off, a malformed body becomes a discarded value instead of a
            // throw, and the is_object check below rejects it.
            const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
            // The order matters: indexing a const json needs an object that has the key. A body
            // such as {"text": 5} passes the first two checks and is reported by the third.
            if (!json.is_object() || !json.contains("text") || !json["text"].is_string()) {
                RequestData request;
                request.URL = "/v1/greeting";
                // The request itself went through, so the error carries 200 and names the URL; the
                // caller's callback is not run.
                ReportError(std::make_shared<ErrorData>(200, "The greeting has no text", request));
                return;
            }
            if (callback) {
                callback(json["text"].get<std::string>());
            }
        },
        CommonErrorCallback());
}

void GreetingService::Inject(ioc::Injector& in) {
    in(jGreetingEndpoints);
}

void GreetingService::Init() {
    calls.emplace_back("Init");
    // The greeting stays empty until the answer's callback runs, so a reader has to wait for it
    // after Init.
    jGreetingEndpoints->GetGreeting([this](const std::string& text) { greeting = text; });
}

void RegisterGreetingAnswers(localserver::Routes& routes) {
    routes.Add([](const localserver::RouteRequest& request) -> std::optional<localserver::RouteAnswer> {
        // The path must stay equal to the one GetGreeting sends, or this handler gives its request
        // no answer.
        if (request.method != "GET" || request.path != "/v1/greeting") {
            return std::nullopt;
        }
        return localserver::RouteAnswer{200, nlohmann::json{{"text", kGreeting}}.dump()};
    });
}

namespace {

// These arrays have static storage, so they outlive the Subsystem that GreetingSubsystem returns
// by value.
constexpr std::string_view kNeeds[] = {"server"};
// Naming the energy service here puts the greeting service after it in the lifecycle order, so the
// energy request reaches the server first.
constexpr std::string_view kServiceNeeds[] = {"jEnergyService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jGreetingService", kServiceNeeds, &FindGameService<GreetingService>},
};

void Bind(ioc::Context& context) {
    context.GetInjectionBinder().Bind<GreetingService>().ToSingleton();
}

void BindEndpoints(ioc::InjectionBinder& binder) {
    binder.Bind<IGreetingEndpoints>().To<GreetingEndpoints>().ToSingleton();
}

void RegisterTemplates(assets::TemplateRegistry& registry) {
    registry.Register(kGreetingBannerTemplate, [](engine::GameObject& root) { root.CreateChild("Text"); });
}

}  // namespace

Subsystem GreetingSubsystem() {
    Subsystem subsystem;
    subsystem.name = "test/greeting";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    subsystem.templates = &RegisterTemplates;
    subsystem.endpoints = &BindEndpoints;
    subsystem.localServerAnswers = &RegisterGreetingAnswers;
    return subsystem;
}

}  // namespace fd::test::greeting
