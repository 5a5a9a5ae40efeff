#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "support/FrameClock.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd {
class IFoodSupplyService;
class IPlayerResources;
}  // namespace fd

namespace fd::test::food_supply {

constexpr std::int64_t kServerTime = 1700000000;
// The sample Town's food supply building, the wheat it cooks with and its soup: recipe 10 (the
// cooking hint's) makes a soup from one wheat, recipe 1 from two; a soup feeds 40 calories and
// cooks at position 2; slot 1 multiplies by 1, slot 2 by 1.5; slot 3 opens for 5 premium coins;
// the bar holds 100 and its buff lasts 3600 s.
constexpr int kFoodSupply = 205;
constexpr int kWheat = 1;
constexpr int kSoup = 20;

// The whole start against the local server at kServerTime with the player at level 2 (the food
// supply's unlock level), the game clock on the frames, until the food supply's data has loaded.
class FoodSupplyGameFixture : public ::testing::Test {
protected:
    // `waitStep` is how far each frame of `WaitFor` moves the game clock.
    explicit FoodSupplyGameFixture(float waitStep);
    ~FoodSupplyGameFixture() override;

    void SetUp() override;

    // Ticks until `done` holds, at most `maxFrames` frames.
    ::testing::AssertionResult WaitFor(const std::function<bool()>& done, int maxFrames = 200000);

    std::unique_ptr<fd::testing::WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::shared_ptr<IFoodSupplyService> foodSupply;
    std::shared_ptr<IPlayerResources> resources;

private:
    float m_waitStep;
};

}  // namespace fd::test::food_supply
