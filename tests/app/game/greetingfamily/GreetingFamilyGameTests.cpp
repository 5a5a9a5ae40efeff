#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GreetingFamily.h"
#include "contracts/server/IErrorData.h"
#include "contracts/server/IServerCommunicator.h"
#include "platform/assets/TemplateRegistry.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test::greeting {
namespace {

using fd::testing::WholeGame;

// The position of `path` among the server's recorded requests; none when it was not asked for.
std::optional<std::size_t> RequestIndex(const WholeGame& game, std::string_view path) {
    const auto requests = game.Requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].path == path) {
            return i;
        }
    }
    return std::nullopt;
}

// This folder's subsystem is declared by its CMakeLists.txt only, yet the whole game runs it: its
// template is registered with the process's, its registration binds the service and the family,
// and its game service gets Init and PostInit in the derived order, after the energy service it
// names, with its request answered by its own handler on the local server.
TEST(GreetingFamilyGameTest, TheFoldersSubsystemRunsInTheWholeGame) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    EXPECT_TRUE(game.Platform().Templates().Has(kGreetingBannerTemplate));

    const std::shared_ptr<GreetingService> service = game.Get<GreetingService>();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return service->greeting.has_value(); }));
    EXPECT_EQ(*service->greeting, kGreeting);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"Init", "PostInit"}));

    // The derived lifecycle order puts it after the service it names, and the server saw the
    // energy service's requests of its Init before the greeting.
    const auto& services = game.Context()->Order().services;
    const auto at = [&services](std::string_view name) {
        return std::find_if(services.begin(), services.end(),
                            [name](const auto* s) { return s->name == name; });
    };
    ASSERT_NE(at("jGreetingService"), services.end());
    ASSERT_NE(at("jEnergyService"), services.end());
    EXPECT_LT(at("jEnergyService"), at("jGreetingService"));
    const std::optional<std::size_t> energy = RequestIndex(game, "/v1/user/energy");
    const std::optional<std::size_t> greeting = RequestIndex(game, "/v1/greeting");
    ASSERT_TRUE(energy.has_value());
    ASSERT_TRUE(greeting.has_value());
    EXPECT_LT(*energy, *greeting);
}

// A family added beside the game's own is handed out by the facade and sends through its session:
// the request carries the login's token, is answered by the handler registered on the local
// server, and a failure reaches the central ErrorReceived, never the caller.
TEST(GreetingFamilyGameTest, AFamilyOfItsOwnIsServedThroughTheGamesSession) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IServerCommunicator> facade = game.Get<IServerCommunicator>();
    ASSERT_NE(facade, nullptr);
    std::vector<std::shared_ptr<IErrorData>> errors;
    const auto listening = facade->ErrorReceived().AddListener(
        [&errors](const std::shared_ptr<IErrorData>& error) { errors.push_back(error); });

    std::optional<std::string> greeting;
    facade->Endpoints<IGreetingEndpoints>().GetGreeting(
        [&greeting](const std::string& text) { greeting = text; });
    ASSERT_TRUE(game.RunUntil([&] { return greeting.has_value(); }));
    EXPECT_EQ(*greeting, kGreeting);
    EXPECT_TRUE(errors.empty());
    const auto requests = game.Server().Requests();
    const auto sent = std::find_if(requests.rbegin(), requests.rend(),
                                   [](const auto& request) { return request.path == "/v1/greeting"; });
    ASSERT_NE(sent, requests.rend());
    EXPECT_TRUE(sent->problems.empty()) << sent->problems.front();
    EXPECT_EQ(sent->status, 200);

    game.Server().FailNext(500, R"({"message": "down"})", "/v1/greeting");
    bool calledBack = false;
    game.Get<IGreetingEndpoints>()->GetGreeting([&calledBack](const std::string&) { calledBack = true; });
    ASSERT_TRUE(game.RunUntil([&] { return !errors.empty(); }));
    EXPECT_FALSE(calledBack);
    EXPECT_NE(errors.front()->URL().find("/v1/greeting"), std::string::npos) << errors.front()->URL();
}

}  // namespace
}  // namespace fd::test::greeting
