#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "contracts/server/IServerCommunicator.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace server_facade_game_tests {

using fd::testing::WholeGame;

// Whether the running context serves, under every key of the list, the one facade it serves under
// IServerCommunicator; names the first key that does not.
template <typename... Keys>
::testing::AssertionResult ServesTheOneFacade(const WholeGame& game, ServerFacadeKeyList<Keys...>*) {
    const std::shared_ptr<IServerCommunicator> facade = game.Get<IServerCommunicator>();
    if (!facade) {
        return ::testing::AssertionFailure() << "no facade";
    }
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    const auto check = [&](auto* key, auto served) {
        using Key = std::remove_pointer_t<decltype(key)>;
        if (result && served.get() != static_cast<Key*>(facade.get())) {
            result = ::testing::AssertionFailure() << typeid(Key).name() << " is served by another object";
        }
    };
    (check(static_cast<Keys*>(nullptr), game.Get<Keys>()), ...);
    return result;
}

// The classes that call one family inject that family alone; they must reach the same facade the
// rest of the game logs in through, or they would send without the token and miss its errors.
TEST(ServerFacadeGameTest, EveryFamilyServesTheFacadeThatLoggedIn) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    EXPECT_TRUE(ServesTheOneFacade(game, static_cast<ServerFacadeKeys*>(nullptr)));
    const auto session = game.Get<IServerSession>();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->IsAuthorized());
    EXPECT_FALSE(session->AccessToken().empty());
}

}  // namespace server_facade_game_tests
}  // namespace fd::test
