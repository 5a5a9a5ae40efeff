/*
 * Reads whole game configurations from JSON into GameConfigData and checks the values that come
 * out through its accessors. One large text serves twice: the first test compares its members one
 * after another, and the failure test loads it as the earlier state that a bad second read must
 * leave alone. Smaller texts show what happens to members that are left out, null or of the wrong
 * kind. The clamp of the happiness range is checked on its own, without JSON.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/config/GameConfigData.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"

#include <gtest/gtest.h>

namespace fd {
namespace game_config_data_tests {

// Step 1 stands twice under step_action, first with one action and then with none, so a lookup by
// step id has a choice to make. Step 14 stands only under hint_step_action. Changing a value here
// means changing the first test and the values that the failure test expects to survive.
constexpr const char* kConfiguration = R"({
  "service_cap_limit": {"10": 2, "16": 1},
  "taxes_city_hall_icon_appear": 0.5,
  "food_supply": {"unlock_level": 2, "products": [{"id": 3, "duration": 40, "slot_id": 1}]},
  "ads_limit": 5,
  "timer_config": [
    {"time_from": 0, "time_to": 60, "skip_price": {"type": 21, "id": 0, "amount": 1}},
    {"time_from": 60, "time_to": 3600, "skip_price": {"type": 21, "id": 0, "amount": 5}}
  ],
  "souk": {
    "available_reward_products": [{"id": 2, "product_id": 3, "product_count": 2, "product_price": 4, "is_rare": true}],
    "top_tradeline": [{"id": 1, "unlock_price": 0}, {"id": 2, "unlock_price": 10}],
    "bottom_tradeline": [{"id": 2, "unlock_price": 15}],
    "loot_boxes": [{"type": 0, "special_item_chance": 0.1, "common_item_chance": 0.8, "quelt_bucks_chance": 0.1, "quelt_coins": 3}]
  },
  "tutorial": {
    "steps": [{"step_id": 1, "condition_groups": [{"conditions": []}]}],
    "time_produce": 5,
    "step_action": [
      {"step_id": 1, "action": [{"type": 1, "bss_id": 1, "point": [{"x": 5, "y": 8}], "quest_id": 9,
        "building": [{"id": 2, "level": 1, "building_type": 2, "category_id": [6, 3], "subcategory_id": 1}]}]},
      {"step_id": 1, "action": []}
    ],
    "hint_step_action": [{"step_id": 14, "action": [{"type": 4, "limit": [{"x": 1, "y": 2, "width": 40, "height": 30}],
      "product": [{"id": 1, "slot": 2, "amount": 3, "time_produce": 5, "building_type": 2}]}]}]
  },
  "layout": [{"id": 1, "happiness": 10}],
  "production_boost": [{"status_effect_id": 1, "value_from": 0, "value_to": 49}, {"status_effect_id": 2, "value_from": 50, "value_to": 150}],
  "happiness_boost_levels": {"min": 50, "max": 150},
  "happiness_unlock_level": 3
})";

// Reads the text into a new config whose members still have their defaults, so a test can see what
// the text leaves untouched. Malformed text throws from the parser before ReadJson is reached.
std::unique_ptr<GameConfigData> Read(const std::string& text) {
    auto config = std::make_unique<GameConfigData>();
    ConversionContext plain;
    config->ReadJson(nlohmann::json::parse(text), plain);
    return config;
}

TEST(GameConfigDataTest, ReadsEveryMemberUnderItsKey) {
    GameConfigData config;
    ConversionContext plain;
    config.ReadJson(nlohmann::json::parse(kConfiguration), plain);

    using Caps = std::vector<std::pair<MapObjectintTypes, int>>;
    // The kinds arrive as text keys: "10" becomes School and "16" becomes Police. The pairs are
    // compared as a vector, so their order counts as well.
    EXPECT_EQ(config.ServiceCapLimit(),
              (Caps{{MapObjectintTypes::School, 2}, {MapObjectintTypes::Police, 1}}));
    EXPECT_FLOAT_EQ(config.CollectedCoinsToShow(), 0.5f);
    EXPECT_EQ(config.FoodSupplyConfig().UnlockLevel, 2);
    // ASSERT ends the test when the size is wrong, so that the index below cannot reach past the
    // end; the EXPECT lines let the test go on. The same pairing guards the other lists and
    // pointers.
    ASSERT_EQ(config.FoodSupplyConfig().Products.size(), 1u);
    // The JSON member behind Calories is named duration.
    EXPECT_EQ(config.FoodSupplyConfig().Products[0].Calories, 40);
    EXPECT_EQ(config.FoodSupplyConfig().Products[0].SlotId, 1);
    EXPECT_EQ(config.AdsLimit(), 5);

    ASSERT_NE(config.TimerConfigs(), nullptr);
    ASSERT_EQ(config.TimerConfigs()->size(), 2u);
    const TimerConfig& second = config.TimerConfigs()->at(1);
    EXPECT_FLOAT_EQ(second.TimeFrom, 60.0f);
    EXPECT_FLOAT_EQ(second.TimeTo, 3600.0f);
    ASSERT_NE(second.SkipTimePrice, nullptr);
    EXPECT_EQ(second.SkipTimePrice->Type, WorthType::Hard);
    EXPECT_EQ(second.SkipTimePrice->Amount, 5);

    const SoukConfig& souk = config.SoukConfig();
    ASSERT_EQ(souk.BazaarProducts.size(), 1u);
    EXPECT_EQ(souk.BazaarProducts[0].ProductId, 3);
    EXPECT_EQ(souk.BazaarProducts[0].Count, 2);
    EXPECT_EQ(souk.BazaarProducts[0].Price, 4);
    EXPECT_TRUE(souk.BazaarProducts[0].IsRare);
    ASSERT_EQ(souk.TopTradeline.size(), 2u);
    EXPECT_EQ(souk.TopTradeline[1].UnlockSlotPrice, 10);
    ASSERT_EQ(souk.BottomTradeline.size(), 1u);
    EXPECT_EQ(souk.BottomTradeline[0].SlotId, 2);
    ASSERT_EQ(souk.ChestsConfig.size(), 1u);
    EXPECT_FLOAT_EQ(souk.ChestsConfig[0].CommonItemChance, 0.8f);
    EXPECT_EQ(souk.ChestsConfig[0].QueltCoins, 3);

    const TutorialConfigDate& tutorial = config.TutorialConfigDate();
    ASSERT_EQ(tutorial.Steps.size(), 1u);
    EXPECT_EQ(tutorial.Steps[0].StepId, 1);
    ASSERT_EQ(tutorial.Steps[0].ConditionGroup.size(), 1u);
    EXPECT_EQ(tutorial.ProductionTime, 5);
    // FindHardStep looks through step_action and FindHintStep through hint_step_action.
    const TutorialStepActionData* build = tutorial.FindHardStep(1);
    ASSERT_NE(build, nullptr);
    // The second entry for step 1 has an empty action list, so a size of 1 can come only from the
    // first.
    ASSERT_EQ(build->ActionData.size(), 1u) << "the first entry of the step id wins";
    const TutorialActionData& action = build->ActionData[0];
    EXPECT_EQ(action.ActionType, TutorialActionType::Build);
    EXPECT_EQ(action.BusinessSectorsType, BusinessSectorsTypes::Town);
    EXPECT_EQ(action.QuestId, 9);
    ASSERT_EQ(action.Positions.size(), 1u);
    EXPECT_FLOAT_EQ(action.Positions[0].y, 8.0f);
    ASSERT_EQ(action.BuildingData.size(), 1u);
    EXPECT_EQ(action.BuildingData[0].MapObjectType, MapObjectintTypes::Factory);
    // The order of category_id is kept: 6 gives Crops and 3 gives FoodSupply, in that sequence.
    EXPECT_EQ(
        action.BuildingData[0].Category,
        (std::vector<BuildingsCategories>{BuildingsCategories::Crops, BuildingsCategories::FoodSupply}));
    EXPECT_EQ(action.BuildingData[0].SubCategory, BuildingSubCategories::Common);
    // The two step tables are kept apart: 14 is a hint step, so the lookup among the hard steps
    // finds nothing and returns null.
    EXPECT_EQ(tutorial.FindHardStep(14), nullptr);
    const TutorialStepActionData* hint = tutorial.FindHintStep(14);
    ASSERT_NE(hint, nullptr);
    const TutorialActionData& camera = hint->ActionData.at(0);
    EXPECT_EQ(camera.ActionType, TutorialActionType::MoveCamera);
    EXPECT_EQ(camera.BusinessSectorsType, BusinessSectorsTypes::Global) << "a sector left out is 0";
    ASSERT_EQ(camera.TutorialDragLimit.size(), 1u);
    EXPECT_FLOAT_EQ(camera.TutorialDragLimit[0].height, 30.0f);
    ASSERT_EQ(camera.ProduceProductData.size(), 1u);
    EXPECT_EQ(camera.ProduceProductData[0].Slot, 2);
    EXPECT_EQ(camera.ProduceProductData[0].ProductionTime, 5);

    // The layout list of the JSON is what EditModeData returns.
    EXPECT_EQ(config.EditModeData().size(), 1u);
    ASSERT_EQ(config.ProductionBoostConfig().size(), 2u);
    EXPECT_EQ(config.ProductionBoostConfig()[1].EffectId, 2);
    EXPECT_EQ(config.ProductionBoostConfig()[1].RangeTo, 150);
    EXPECT_EQ(config.HappinessBoostRange().Min, 50);
    EXPECT_EQ(config.HappinessBoostRange().Max, 150);
    EXPECT_EQ(config.HappinessUnlockLevel(), 3);
    EXPECT_EQ(config.DailyBonusInterval(), 86400);
}

// Members left out keep their defaults; the daily bonus interval is fixed whatever the JSON holds.
TEST(GameConfigDataTest, AnEmptyConfigurationHasNoSkipTableAndTheFixedBonusInterval) {
    const auto config = Read(R"({"daily_bonus_interval": 5, "timer_config": null})");
    // A null timer_config counts like a missing one and leaves the pointer null, while an empty
    // list gives a pointer to a table without rows. Callers have to test the pointer before they
    // ask for the size.
    EXPECT_EQ(config->TimerConfigs(), nullptr);
    EXPECT_TRUE(config->ServiceCapLimit().empty());
    EXPECT_TRUE(config->TutorialConfigDate().HardStepActionData.empty());
    EXPECT_EQ(config->DailyBonusInterval(), 86400);
    EXPECT_NE(Read(R"({"timer_config": []})")->TimerConfigs(), nullptr) << "an empty table is a table";
}

// A configuration that cannot be read fails as a whole and leaves the one that was read before.
TEST(GameConfigDataTest, AMemberThatCannotBeReadFailsTheReadAndKeepsTheEarlierValues) {
    // New rows need to be valid JSON, so that the throw comes from ReadJson and not from the
    // parser. The numeric rows lie outside their types: 3000000000 is above 2147483647, the
    // largest 32-bit int, 1e300 is far above the largest float, about 3.4e38, and 4294967296 is 2
    // to the power of 32, which would turn into 0 if it were simply cut to 32 bits.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"not an object", R"([1, 2])"},
        {"an int out of range", R"({"ads_limit": 1e100})"},
        {"an int that is text", R"({"happiness_unlock_level": "three"})"},
        {"a float out of range", R"({"taxes_city_hall_icon_appear": 1e300})"},
        {"a service kind that is no number", R"({"service_cap_limit": {"school": 2}})"},
        {"service caps that are a list", R"({"service_cap_limit": [2]})"},
        {"a service cap out of range", R"({"service_cap_limit": {"10": 3000000000}})"},
        {"skip rows that are an object", R"({"timer_config": {"time_from": 0}})"},
        {"a skip price out of range", R"({"timer_config": [{"skip_price": {"type": 21, "amount": 1e20}}]})"},
        {"a trade line that is an object", R"({"souk": {"top_tradeline": {"id": 1}}})"},
        {"a chest chance that is text", R"({"souk": {"loot_boxes": [{"common_item_chance": "high"}]}})"},
        {"a meal that is a number", R"({"food_supply": {"products": [3]}})"},
        {"a category out of range",
         R"({"tutorial": {"step_action": [{"action": [{"building": [{"category_id": [4294967296]}]}]}]}})"},
        {"tutorial steps that are an object", R"({"tutorial": {"steps": {}}})"},
        {"a tutorial step's switches that are an object",
         R"({"tutorial": {"steps": [{"actions": [{"data": {"bool_switcher": {}}}]}]}})"},
        {"layouts that are an object", R"({"layout": {}})"},
        {"a boost range that is a list", R"({"happiness_boost_levels": [50, 150]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Each row gets its own config, filled from the full text first, so no row depends on how
        // the one before it failed.
        GameConfigData config;
        ConversionContext plain;
        config.ReadJson(nlohmann::json::parse(kConfiguration), plain);
        // Any type derived from std::exception will do, so the test does not fix which error a
        // given row raises.
        EXPECT_THROW(config.ReadJson(nlohmann::json::parse(text), plain), std::exception);
        // The checks reach over several sections, not only the one that failed. A row such as the
        // bad layout does not mention ads_limit at all, yet the 5 must stay: a failed read may
        // neither replace a section nor set it back to its default.
        EXPECT_EQ(config.AdsLimit(), 5);
        EXPECT_EQ(config.ServiceCapLimit().size(), 2u);
        ASSERT_NE(config.TimerConfigs(), nullptr);
        EXPECT_EQ(config.TimerConfigs()->size(), 2u);
        EXPECT_EQ(config.SoukConfig().TopTradeline.size(), 2u);
        EXPECT_EQ(config.HappinessBoostRange().Max, 150);
    }
}

// Both bounds belong to the range: 50 and 150 come back unchanged, 10 is raised to 50 and 400 is
// lowered to 150.
TEST(GameConfigDataTest, TheHappinessRangeClampsToItsBounds) {
    const BoostRange range{50, 150};
    for (const auto& [value, expected] :
         std::vector<std::pair<int, int>>{{10, 50}, {50, 50}, {100, 100}, {150, 150}, {400, 150}}) {
        EXPECT_EQ(range.CheckRange(value), expected) << value;
    }
}

}  // namespace game_config_data_tests
}  // namespace fd
