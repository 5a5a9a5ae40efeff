/*
 * Checks how a building category becomes text: a category with a localization key is looked up in
 * the current language, one without gives empty text and a single warning. The fixture holds the
 * languages, so AddLanguage has to come before MakeInitialized, whose result is then handed to
 * each lookup by pointer.
 */
#include "core/localization/LocalizationTestSupport.h"
#include "core/utilities/BuildingsCategoriesExtentions.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace buildings_categories_tests {

// gtest builds a new fixture for each test, so languages added in one test do not reach the other.
class BuildingsCategoriesTest : public ::testing::Test, public test::LocalizationFixture {};

TEST_F(BuildingsCategoriesTest, CategoriesWithKeysAreTranslated) {
    // Entries carry the prefix "Localization/", which LocalizationKey leaves out. The rest must
    // match the key of the category letter for letter.
    AddLanguage("en", {{"Localization/BUILDINGSHOP_LABEL_RESIDETIAL", "Homes"},
                       {"Localization/TRADE_FILTER_SUPPLY", "Food"},
                       {"Localization/SHARED_LABEL_ENERGY", "Energy"}});
    const LocalizationMLS& mls = MakeInitialized("en");
    EXPECT_EQ(BuildingsCategoriesExtentions::ToLocalizationString(BuildingsCategories::Residential, &mls),
              "Homes");
    EXPECT_EQ(BuildingsCategoriesExtentions::ToLocalizationString(BuildingsCategories::FoodSupply, &mls),
              "Food");
    EXPECT_EQ(BuildingsCategoriesExtentions::ToLocalizationString(BuildingsCategories::Energy, &mls),
              "Energy");
    EXPECT_EQ(BuildingsCategoriesExtentions::LocalizationKey(BuildingsCategories::Decorations),
              "BUILDINGSHOP_LABEL_DECORATIONS");
    EXPECT_EQ(BuildingsCategoriesExtentions::LocalizationKey(BuildingsCategories::HQs),
              "BUILDINGSHOP_LABEL_HQ");
}

TEST_F(BuildingsCategoriesTest, CategoriesWithoutKeysWarnAndGiveEmptyText) {
    const LocalizationMLS& mls = MakeInitialized("en");
    // 99 has no name in the enumeration, so the warning shows the number instead.
    for (const auto& [category, name] :
         {std::pair{BuildingsCategories::None, "None"}, std::pair{BuildingsCategories::Titles, "Titles"},
          std::pair{BuildingsCategories::Walls, "Walls"}, std::pair{BuildingsCategories::Roads, "Roads"},
          std::pair{static_cast<BuildingsCategories>(99), "99"}}) {
        // A new capture in each round holds the warnings of that round alone, which is why the
        // count is 1 every time.
        engine::ScopedLogCapture log;
        EXPECT_EQ(BuildingsCategoriesExtentions::ToLocalizationString(category, &mls), "");
        ASSERT_EQ(log.Entries().size(), 1u) << name;
        EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
        EXPECT_EQ(log.Entries()[0].message, std::string("The are no localization key for ") + name);
    }
}

}  // namespace buildings_categories_tests
}  // namespace fd
