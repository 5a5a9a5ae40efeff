#include <memory>
#include <string>
#include <typeinfo>

#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IEditModeEndpoints.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/server/ILoginEndpoints.h"
#include "contracts/server/IMigrationEndpoints.h"
#include "contracts/server/INotificationEndpoints.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/ISocialAccountEndpoints.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/server/ITimerEndpoints.h"
#include "server/EndpointFamily.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace server_facade_game_tests {

using fd::testing::WholeGame;

// Whether the facade hands out, as `Family`, the object the context binds under that key, and
// whether that family sends through the facade's own session.
template <typename Family>
::testing::AssertionResult HandsOutItsFamily(const WholeGame& game, IServerCommunicator& facade) {
    const std::shared_ptr<Family> bound = game.Get<Family>();
    if (!bound) {
        return ::testing::AssertionFailure() << typeid(Family).name() << " is not bound";
    }
    Family* handedOut = facade.EndpointsIfBound<Family>();
    if (handedOut != bound.get()) {
        return ::testing::AssertionFailure() << "the facade hands out another " << typeid(Family).name();
    }
    const auto* family = dynamic_cast<const EndpointFamily*>(handedOut);
    if (family == nullptr || family->jSession != &facade) {
        return ::testing::AssertionFailure() << typeid(Family).name() << " sends through another session";
    }
    return ::testing::AssertionSuccess();
}

// The classes that call one family inject that family alone; each family must send through the
// session the rest of the game logs in through, or its requests would go without the token and
// their errors miss the central handling.
TEST(ServerFacadeGameTest, EveryFamilySendsThroughTheSessionThatLoggedIn) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const std::shared_ptr<IServerCommunicator> facade = game.Get<IServerCommunicator>();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(game.Get<IServerSession>().get(), static_cast<IServerSession*>(facade.get()));
    EXPECT_TRUE(HandsOutItsFamily<ILoginEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<ISocialAccountEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IMigrationEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IBalanceEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IProfileEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<ITimerEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<INotificationEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IStoreEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IEventBaseDataProvider>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IBuildingEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<ICityMapEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IEditModeEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IQuestEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<IProductionEndpoints>(game, *facade));
    EXPECT_TRUE(HandsOutItsFamily<ICityLifeEndpoints>(game, *facade));
    EXPECT_TRUE(facade->IsAuthorized());
    EXPECT_FALSE(facade->AccessToken().empty());
}

}  // namespace server_facade_game_tests
}  // namespace fd::test
