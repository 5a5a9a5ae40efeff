#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GreetingFamily.h"
#include "contracts/server/IErrorData.h"
#include "contracts/server/IServerCommunicator.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test::greeting {
namespace {

using fd::testing::WholeGame;

// A game whose context and local server carry this folder's family, by its two registrations.
WholeGame::Options WithTheGreetingFamily() {
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) { RegisterGreetingFamily(context); };
    options.server.families.push_back(&RegisterGreetingAnswers);
    return options;
}

// A family added beside the game's own is handed out by the facade and sends through its session:
// the request carries the login's token, is answered by the handler registered on the local
// server, and a failure reaches the central ErrorReceived, never the caller.
TEST(GreetingFamilyGameTest, AFamilyOfItsOwnIsServedThroughTheGamesSession) {
    WholeGame game(WithTheGreetingFamily());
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
