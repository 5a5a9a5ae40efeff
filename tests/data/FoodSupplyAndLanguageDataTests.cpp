/*
 * Reads small JSON texts into the food supply and language records and compares each outcome with
 * one expected line of text. Each table row holds a reader made by Reading, which hides the
 * record's type behind a function that returns a string, so a single loop can run rows of
 * different types. A failed read becomes a text that begins with "error: ", and the loop checks
 * that prefix alone, so the wording of a message is not fixed here.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/foodsupply/FoodSupplyCityInfoJson.h"
#include "data/localization/LanguageDataJson.h"
#include "data/serialization/SerializationConvertersJson.h"

#include <gtest/gtest.h>

namespace fd {
namespace food_supply_and_language_data_tests {

// Packs the parse and the description into one callable; nothing is parsed until the loop calls
// it. The text is captured as a pointer and must outlive the callable, which the string literals
// in the table do.
template <typename T>
std::function<std::string()> Reading(const char* text, std::function<std::string(const T&)> describe) {
    return [text, describe] {
        Result<T> value = DeserializeObject<T>(text);
        return value.Ok() ? describe(value.Value()) : "error: " + value.Error().message;
    };
}

TEST(FoodSupplyAndLanguageDataTest, TheRecordsAreRead) {
    struct Case {
        const char* name;
        std::function<std::string()> read;
        std::string expected;  // "error" for any refusal
    };
    // The late buff end, 4102444800, is above 2147483647, the largest signed 32-bit value, so it
    // would not survive a field of that type.
    const std::vector<Case> cases = {
        {"the food supply state",
         Reading<FoodSupplyCityInfo>(
             R"({"zones": [{"zone_index": 1, "effects": [4, 5]}], "effects": [4], "status_bar": {"calories_to_coin_rate": 0.25, "current_zone": 1, "bar_value": 80, "bar_max_value": 100, "bar_level": 2, "buff_time": 600, "buff_time_end": 1700000600, "additional_reward": [{"reward": {"reward_soft": 50}, "opening_condition": 50}]}})",
             [](const auto& v) {
                 // at(0) throws on an empty list, so a zone or reward that was not read ends the
                 // test instead of reading past the end. std::to_string writes floating-point
                 // values with six decimals, hence 0.250000 in the expected line.
                 const StatusBarData& bar = v.statusBarData;
                 return "zone " + std::to_string(v.zoneSettings.at(0).ZoneIndex) + " effects " +
                        std::to_string(v.zoneSettings.at(0).CityStatusEffectsIds.size()) + " active " +
                        std::to_string(v.activeEffects.size()) + " rate " +
                        std::to_string(bar.coinsPerCalorie) + " bar " + std::to_string(bar.caloriesValue) +
                        "/" + std::to_string(bar.maxCalories) + " level " + std::to_string(bar.barLevel) +
                        " buff " + std::to_string(bar.statusEffectDuration) + " until " +
                        std::to_string(bar.statusEffectEndTimeStamp) + " reward " +
                        std::to_string(bar.additionalRewards.at(0).reward.softCurrencyCount) + " at " +
                        std::to_string(bar.additionalRewards.at(0).openFromPercent) + "%";
             }),
         "zone 1 effects 2 active 1 rate 0.250000 bar 80/100 level 2 buff 600 until 1700000600 reward 50 at "
         "50%"},
        {"a state without a bar",
         Reading<FoodSupplyCityInfo>(R"({"effects": null})",
                                     [](const auto& v) {
                                         // A null effects list and a status_bar that is left out
                                         // are both accepted: the maximum stays 0 and the list
                                         // stays empty, which gives "0 0".
                                         return std::to_string(v.statusBarData.maxCalories) + " " +
                                                std::to_string(v.activeEffects.size());
                                     }),
         "0 0"},
        {"a buff end beyond 32 bits is kept",
         Reading<FoodSupplyCityInfo>(
             R"({"status_bar": {"buff_time_end": 4102444800}})",
             [](const auto& v) { return std::to_string(v.statusBarData.statusEffectEndTimeStamp); }),
         "4102444800"},
        {"an effect id that is no number",
         Reading<FoodSupplyCityInfo>(R"({"effects": ["four"]})", [](const auto&) { return "read"; }),
         "error"},
        {"a language",
         Reading<std::shared_ptr<LanguageData>>(
             R"({"lng": "de-DE", "ver": 4, "objs": [{"type": 1, "key": "OK", "val": "Gut"}]})",
             [](const auto& v) {
                 return v->LanguageName() + " " + std::to_string(v->LanguageVersion()) + " " +
                        v->LanguageObjects().at(0).Key + "=" + v->LanguageObjects().at(0).Value;
             }),
         "de-DE 4 OK=Gut"},
        {"a language entry that is no object",
         Reading<std::shared_ptr<LanguageData>>(R"({"objs": ["OK"]})", [](const auto&) { return "read"; }),
         "error"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string read = test.read();
        if (test.expected == "error") {
            // A search from the back that starts at position 0 can match only at the very
            // beginning, so this is a prefix test: 0 is a match, npos a miss.
            EXPECT_EQ(read.rfind("error: ", 0), 0u) << read;
        } else {
            EXPECT_EQ(read, test.expected);
        }
    }
}

}  // namespace food_supply_and_language_data_tests
}  // namespace fd
