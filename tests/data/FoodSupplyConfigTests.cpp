/*
 * Checks how FoodSupplyConfig finds a meal by its id in the Products list and what each kind of
 * lookup logs. The fixture turns the log channels on and captures the lines of each test, so that
 * Count can tell how often a text was written.
 */
#include <string>

#include "core/logging/Logging.h"
#include "data/config/GameConfigRecords.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace food_supply_config_tests {

class FoodSupplyConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Counts lines, not occurrences: a line that holds the text twice still adds 1.
    std::size_t Count(const std::string& text) const {
        std::size_t count = 0;
        for (const std::string& line : capture.PlainMessages()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::ScopedLogCapture capture;
};

TEST_F(FoodSupplyConfigTest, AMealListedTwiceKeepsItsFirstEntryAndIsLoggedOnce) {
    FoodSupplyConfig config;
    config.Products = {{20, 40, 1}, {21, 50, 2}, {20, 99, 3}};
    ASSERT_NE(config.GetProduct(20), nullptr);
    EXPECT_EQ(config.GetProduct(20)->Calories, 40);
    EXPECT_EQ(config.GetProduct(21)->SlotId, 2);
    EXPECT_TRUE(config.IsFoodSupplyProduct(21));
    // Four lookups have run by now over a list with 20 in first and third place. Building the
    // table anew for each would have logged the repeat again.
    EXPECT_EQ(Count("Food Supply Product [20] contains in FS Product list twice."), 1u)
        << "the lookup is built once";
}

TEST_F(FoodSupplyConfigTest, AnUnknownMealIsNoneAndOnlyTheLookupByMealLogsIt) {
    FoodSupplyConfig config;
    config.Products = {{20, 40, 1}};
    EXPECT_FALSE(config.IsFoodSupplyProduct(3));
    // Checked before GetProduct runs, because that call adds a "not found" line of its own.
    EXPECT_EQ(Count("not found"), 0u);
    EXPECT_EQ(config.GetProduct(3), nullptr);
    EXPECT_EQ(Count("Config for Food SupplyProduct [3] not found in FoodSupplyConfig."), 1u);
}

}  // namespace food_supply_config_tests
}  // namespace fd::test
