/*
 * Brings a whole game up to the point where the food supply's data is loaded, with a clock the
 * tests can step, and offers a bounded wait. The constructor prepares the game, clock and server
 * values, and SetUp then starts the game and fetches the services.
 */
#include "FoodSupplyGameFixture.h"

#include <chrono>

#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"

namespace fd::test::food_supply {

using fd::testing::WholeGame;

FoodSupplyGameFixture::FoodSupplyGameFixture(float waitStep) : m_waitStep(waitStep) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    // The clock is still null when this lambda is created, because it needs the engine of a game
    // built from these options. The lambda therefore has to run later, during the start in SetUp.
    options.rebind = [this](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        // The player accepted data collection: the events reach the analytics back ends.
        context.BuildSettings->EnableLiveAnalytics(true);
    };
    game = std::make_unique<WholeGame>(options);
    clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
    game->Server().SetServerTime(kServerTime);
    game->Server().SetPlayerLevel(2);
}

FoodSupplyGameFixture::~FoodSupplyGameFixture() = default;

void FoodSupplyGameFixture::SetUp() {
    ASSERT_TRUE(game->StartUntilReady());
    foodSupply = game->Get<IFoodSupplyService>();
    resources = game->Get<IPlayerResources>();
    ASSERT_NE(foodSupply, nullptr);
    ASSERT_TRUE(WaitFor([this] { return foodSupply->IsDataLoaded(); }));
}

::testing::AssertionResult FoodSupplyGameFixture::WaitFor(const std::function<bool()>& done, int maxFrames) {
    // A wall-clock limit stands beside the frame limit, so slow frames cannot stretch a failing
    // wait without end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int frame = 0; frame < maxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
        if (done()) {
            return ::testing::AssertionSuccess();
        }
        game->Tick(m_waitStep);
    }
    // Checks once more, since the last tick may have met the condition after the loop's final
    // test.
    return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << game->LogText();
}

}  // namespace fd::test::food_supply
