/*
 * Plays the food supply against the local server: cooking with the hint open and then done, and
 * feeding, the buff and a slot unlock. Requests are started through the service and their answers
 * awaited with WaitFor, whose zero step lets frames pass without using up the buff. RunSeconds
 * moves game time and server time on together when a test needs time to pass.
 */
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FoodSupplyGameFixture.h"
#include "city/production/FoodSupplyService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

#include <gtest/gtest.h>

namespace fd::test::food_supply_game_tests {

using fd::testing::Parameter;
using fd::testing::WholeGame;

using namespace fd::test::food_supply;

// The food supply's whole start; waits move the frames without moving the clock.
class FoodSupplyGameTest : public FoodSupplyGameFixture {
public:
    FoodSupplyGameTest() : FoodSupplyGameFixture(0.0f) {}

    // Sets the server's clock to the game's, which runs on the frames.
    void SyncServerClock() {
        // The cast drops the fraction: with 12.7 seconds on the game clock the server is set to
        // kServerTime + 12.
        game->Server().SetServerTime(kServerTime +
                                     static_cast<std::int64_t>(game->Engine().Time().unscaledTime));
    }

    // Runs the game clock on by `seconds`, the server's clock with it.
    void RunSeconds(int seconds) {
        // Goes in steps of one second rather than one jump, so code that runs per frame sees each
        // second pass.
        for (int second = 0; second < seconds; ++second) {
            // The server is set to the second the coming tick will reach, so a request answered
            // during that tick does not see a server one second behind. With 3.0 seconds elapsed
            // it reads kServerTime + 4 before the tick.
            game->Server().SetServerTime(kServerTime +
                                         static_cast<std::int64_t>(game->Engine().Time().unscaledTime) + 1);
            game->Tick(1.0f);
        }
    }

    int Count(int product) const { return resources->GetProductCount(Id<Product>(product)); }

    // Cooks by the recipe and runs until the answer; what the warehouse held of the meal at once.
    int CookAndAnswer(int recipeId) {
        bool done = false;
        foodSupply->CookFoodSupplyProduct(kFoodSupply, recipeId, [&done] { done = true; });
        // Read before any frame runs, so it shows what the cooking call did by itself, without the
        // server's answer.
        const int atOnce = Count(kSoup);
        // EXPECT is used because ASSERT cannot return from a function that yields a value.
        EXPECT_TRUE(WaitFor([&done] { return done; }));
        return atOnce;
    }
};

// While the cooking hint is open the tutorial data and the tutorial cooking are used; once it is
// done the next load asks for the normal data and cooking is the normal request.
TEST_F(FoodSupplyGameTest, TheCookingHintChoosesTheTutorialOrTheNormalRequests) {
    EXPECT_EQ(game->RequestCount("/v1/tutorial/food-supply"), 1u);
    EXPECT_EQ(game->RequestCount("/v1/game/food-supply"), 0u);
    EXPECT_EQ(game->RequestCount("/v1/user/food-supply/status"), 1u);
    // The size is asserted before the first element is read, so an empty list ends the test
    // instead of being indexed.
    ASSERT_EQ(foodSupply->GetRecipesData().size(), 1u);
    EXPECT_EQ(foodSupply->GetRecipesData()[0].RecipeId, 10);
    EXPECT_EQ(foodSupply->MaxAvailableCalories(), 100);
    EXPECT_FALSE(foodSupply->IsFilled());

    const int wheat = Count(kWheat);
    const int soup = Count(kSoup);
    EXPECT_EQ(CookAndAnswer(10), soup + 1) << "the meal enters the warehouse before the answer";
    const auto tutorialCooking = game->RequestsTo("GET", "/v1/tutorial/food-supply/cooking");
    ASSERT_EQ(tutorialCooking.size(), 1u);
    EXPECT_EQ(Parameter(tutorialCooking[0], "recipe_id"), "10");
    EXPECT_EQ(Count(kWheat), wheat - 1);

    game->Get<IHintTutorial>()->UpdateStepsStatus({{HintType::CookFoodSupplyHint, true}});
    // The level is already 2; the signal is sent to make the service load its data again, now that
    // the hint is marked done.
    game->Get<IPlayerExperience>()->LevelChanged().Dispatch(2);
    // The tutorial data held one recipe, so a count of three shows that the normal data has
    // replaced it.
    ASSERT_TRUE(WaitFor([this] { return foodSupply->GetRecipesData().size() == 3u; }));
    EXPECT_EQ(game->RequestCount("/v1/game/food-supply"), 1u);
    // Still the one request from the start: the reload did not go to the tutorial address again.
    EXPECT_EQ(game->RequestCount("/v1/tutorial/food-supply"), 1u);

    EXPECT_EQ(CookAndAnswer(1), soup + 2);
    const auto cooking = game->RequestsTo("POST", "/v1/user/food-supply/cooking");
    ASSERT_EQ(cooking.size(), 1u);
    EXPECT_EQ(Parameter(cooking[0], "recipe_id"), "1");
    // One wheat went on the tutorial soup and two on this one, 1 + 2 = 3 below the starting count.
    EXPECT_EQ(Count(kWheat), wheat - 3) << "the recipe's two wheat go on the answer";
    EXPECT_EQ(Count(kSoup), soup + 2);
}

// Two soups fed into slots 1 and 2 make 40 + 60 calories: the bar fills, the buff runs for an hour
// and the bar shows its time left; unlocking slot 3 charges its 5 premium coins once.
TEST_F(FoodSupplyGameTest, FeedingFillsTheBarStartsTheBuffAndASlotUnlockChargesOnce) {
    // The hint is still open here, so recipe 10 is available, and two rounds give one soup for
    // each slot to be fed.
    CookAndAnswer(10);
    CookAndAnswer(10);
    ASSERT_EQ(Count(kSoup), 2);
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const std::shared_ptr<IMapObject> building = town->GetMapObject(Id_IMapObject(kFoodSupply));
    ASSERT_NE(building, nullptr);

    // Keeping every flag in order lets one comparison prove that the buff was switched on exactly
    // once and not switched off.
    std::vector<bool> activations;
    int filled = 0;
    signals::ScopedConnection activated = foodSupply->StatusEffectActivated().AddListener(
        [&activations](bool on) { activations.push_back(on); });
    signals::ScopedConnection full = foodSupply->FoodSupplyBarFilled().AddListener([&filled] { ++filled; });
    bool fed = false;
    // The game clock has moved on since the constructor set the server's time. Levelling them just
    // before the feeding makes the buff's 3600 seconds count from the same moment on both sides.
    SyncServerClock();
    // Each pair is a slot and the product put in it, which becomes the JSON object checked below,
    // with the slot numbers as string keys.
    foodSupply->FeedCitizens(*building, {{1, kSoup}, {2, kSoup}}, [&fed] { fed = true; });
    EXPECT_EQ(Count(kSoup), 0) << "the meals leave the warehouse before the answer";
    ASSERT_TRUE(WaitFor([&fed] { return fed; }));
    const auto feeding = game->RequestsTo("POST", "/v1/user/food-supply/feeding");
    ASSERT_EQ(feeding.size(), 1u);
    EXPECT_EQ(Parameter(feeding[0], "building_id"), "205");
    EXPECT_EQ(Parameter(feeding[0], "meals"), R"({"1":20,"2":20})");
    EXPECT_TRUE(foodSupply->IsFilled());
    EXPECT_EQ(foodSupply->CurrentCalories(), 100);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(activations, (std::vector<bool>{true}));
    const auto service = game->Get<FoodSupplyService>();
    ASSERT_NE(service->StatusEffectEndTimer(), nullptr);
    EXPECT_EQ(foodSupply->StatusEffectTotalTime(), 3600);
    // Once the buff runs the bar shows time left rather than calories, so it reads 1.0 while
    // nearly all of the 3600 seconds remain.
    EXPECT_NEAR(foodSupply->ProgressBarAmount(), 1.0f, 0.001f);
    EXPECT_EQ(game->FirebaseEvents("food_supply_cook").size(), 2u) << "each meal cooked is reported";
    EXPECT_EQ(game->FirebaseEvents("food_supply_feed").size(), 1u) << "the feeding is reported";

    const int hard = resources->HardCurrency();
    int unlocked = 0;
    foodSupply->UnlockFoodSupplySlot(kFoodSupply, 3, [&unlocked] { ++unlocked; });
    ASSERT_TRUE(WaitFor([&unlocked] { return unlocked == 1; }));
    // Extra frames after the answer give a repeated charge or request time to appear; a second
    // charge would leave the balance at hard - 10.
    game->RunFrames(5);
    EXPECT_EQ(resources->HardCurrency(), hard - 5);
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/food-supply/feeding/unlock-slot").size(), 1u);
    // The list counts from zero, so slot 3 is at index 2.
    EXPECT_FALSE(foodSupply->GetSlotsData()[2].IsLocked);
    EXPECT_EQ(game->FirebaseEvents("unlock_slot").size(), 1u) << "the slot's unlock is reported";
    // The server's stored profile has to agree with the client's balance. The default of -1 makes
    // a missing field fail the comparison.
    EXPECT_EQ(nlohmann::json::parse(game->Server().StoredProfile()).value("premium_coins", -1), hard - 5);

    // With 2700 of 3600 seconds gone, 900 / 3600 = 0.25 remains. The tolerance of 0.001 equals 3.6
    // seconds of the buff, which leaves room for small steps taken since the feeding.
    RunSeconds(2700);
    EXPECT_NEAR(foodSupply->ProgressBarAmount(), 0.25f, 0.001f) << "900 s left of 3600";
}

}  // namespace fd::test::food_supply_game_tests
