/*
 * Checks localization in layers: the table of key constants, the functions that build keys from
 * ids, and the LocalizationUtils calls that turn a key into text. The constants and builders need
 * no language data. The lookup tests fill a translation table with terms whose text contains their
 * own key, so the returned text reveals which key was asked for. The last tests go through a
 * LocalizationMLS object made by the fixture and cover formatting, its failures and missing keys.
 */
#include <functional>
#include <set>
#include <string>

#include "core/localization/LocalizationKeyConstants.h"
#include "core/localization/LocalizationTestSupport.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/Log.h"
#include "vocabulary/Id_IMapObject.h"

#include <gtest/gtest.h>

namespace fd {
namespace localization_keys_tests {

using Keys = LocalizationKeyConstants;

// The count, the first two entries and the last one are pinned, so adding or removing a member
// anywhere means changing this test too. The order of the entries in between is not checked.
TEST(LocalizationKeyConstantsTest, TableHoldsEveryMemberOnceInDeclarationOrder) {
    const auto members = Keys::Members();
    ASSERT_EQ(members.size(), 319u);
    EXPECT_EQ(members.front().name, "FB_LOGOUT_CONFIRM_MESSAGE");
    EXPECT_EQ(members[1].name, "NOT_AVAILABLE");
    EXPECT_EQ(members.back().name, "CHARACTER_SEED_NAME");
    std::set<std::string_view> names;
    // insert gives false in second when the name is already in the set. EXPECT does not stop the
    // loop, so one run lists all duplicates.
    for (const auto& member : members) {
        EXPECT_TRUE(names.insert(member.name).second) << "twice: " << member.name;
    }
}

// The members whose key differs from their name; every other member's key is its name.
TEST(LocalizationKeyConstantsTest, OnlyTheListedMembersDifferFromTheirNames) {
    // A new constant whose key differs from its name needs a row here; without one it is compared
    // with its own name and fails. The difference can be an added prefix, another wording or only
    // the letter case, as in "Restaurant" and "RESTAURANT".
    const std::map<std::string_view, std::string_view> differing = {
        {"REPAIR_LABEL", "BUTTON_REPAIR_LABEL"},
        {"CLEAR_LABEL", "BUTTON_CLEAR_LABEL"},
        {"MERGE_LABEL", "BUTTON_MERGE_LABEL"},
        {"UPGRADE_LABEL", "BUTTON_UPGRADE_LABEL"},
        {"TAKE_LABEL", "BUTTON_TAKE_LABEL"},
        {"CLAIM_LABEL", "BUTTON_CLAIM_LABEL"},
        {"REVEAL_LABEL", "BUTTON_REVEAL_LABEL"},
        {"INFO_BTN_GO_TO_BUILDING", "UICommon/INFO_BTN_GO_TO"},
        {"WAS_ONLINE_LONG_TIME_AGO_TITLE", "WAS_LONG_TIME_AGO_TITLE"},
        {"WAS_ONLINE_LONG_TIME_AGO_BODY", "WAS_LONG_TIME_AGO_TEXT"},
        {"SEED_FULL_CAPACITY_BODY", "SEED_FULL_CAPACITY_TEXT"},
        {"Restaurant", "RESTAURANT"},
        {"RestaurantChallenge", "RESTAURANT_CHALLENGE"},
        {"RestaurantChallengeAbout", "RESTAURANT_CHALLENGE_ABOUT"},
        {"RestaurantPrize", "RESTAURANT_PRIZE"},
        {"RestaurantBet", "RESTAURANT_BET"},
        {"RestaurantOpponentSearching", "RESTAURANT_OPPONENT_SEARCHING"},
        {"RestaurantSearching", "RESTAURANT_SEARCHING"},
        {"RestaurantPlayer", "RESTAURANT_PLAYER"},
        {"RestaurantOpponentsProgress", "RESTAURANT_OPPONENTS_PROGRESS"},
        {"RestaurantLeaveGame", "RESTAURANT_LEAVE_GAME"},
        {"RestaurantWinner", "RESTAURANT_WINNER"},
        {"RestaurantReplay", "RESTAURANT_REPLAY"},
        {"RestaurantScore", "RESTAURANT_SCORE"},
        {"RestaurantYouWon", "RESTAURANT_YOU_WON"},
        {"RestaurantTryAgain", "RESTAURANT_TRY_AGAIN"},
        {"EVENTS_PURCHASE_WITH_BRIKS", "EVENTS_PURCHASE_WITH_BRICKS"},
        {"TERRAIN_ROADS_HEADER", "Localization/TERRAIN_ROADS_HEADER"},
        {"TERRAIN_TILES_HEADER", "Localization/TERRAIN_TILES_HEADER"},
        {"TERRAIN_WALLS_HEADER", "Localization/TERRAIN_WALLS_HEADER"},
    };
    // Counts the rows that were matched. The loop walks the members, not the rows, so a row naming
    // a constant that no longer exists would go unnoticed without this count.
    std::size_t seen = 0;
    for (const auto& member : Keys::Members()) {
        const auto it = differing.find(member.name);
        if (it == differing.end()) {
            EXPECT_EQ(member.value, member.name);
        } else {
            EXPECT_EQ(member.value, it->second) << member.name;
            ++seen;
        }
    }
    EXPECT_EQ(seen, differing.size()) << "a listed member is missing from the table";
    // Reads two constants directly, one equal to its name and one not, because the loop above sees
    // only the values that the table reports.
    EXPECT_EQ(Keys::NOT_AVAILABLE, "NOT_AVAILABLE");
    EXPECT_EQ(Keys::REPAIR_LABEL, "BUTTON_REPAIR_LABEL");
}

// One call of a key builder with the key it must give. The call is wrapped in a function so that
// it runs inside the test and not while the rows are being set up.
struct BuilderCase {
    const char* name;
    std::function<std::string()> build;
    const char* key;
};

class KeyBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(KeyBuilderTest, BuildsTheKey) {
    // build() returns a std::string, so the comparison with the C string is by text and not by
    // address.
    EXPECT_EQ(GetParam().build(), GetParam().key);
}

// These ids live at namespace scope, which lets the lambdas of both tables use them without a
// capture.
const Id_IMapObjectType kBuilding5{5};
const Id_IMapObjectType kCrop12{12};

// The builders differ in what they return: GetCropKey gives a key with its category,
// "Building/CROP_12_LVL_1", while GetQuestKey gives a bare "OBJECT_QUEST_101" that still needs
// one. A negative id keeps its sign. The "{1}" row shows that braces inside an argument are copied
// as text and not read as another placeholder. The last two rows call Fill directly, with one and
// with two values.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyBuilderTest,
    ::testing::Values(
        BuilderCase{"MapObjectType", [] { return Keys::GetMapObjectTypeKey(24); },
                    "Building/MAP_OBJECT_TYPE_24"},
        BuilderCase{"MapObjectCategory", [] { return Keys::GetMapObjectCategoryKey(3); },
                    "Building/MAP_OBJECT_CATEGORY_3"},
        BuilderCase{"Crop", [] { return Keys::GetCropKey(kCrop12, 1); }, "Building/CROP_12_LVL_1"},
        BuilderCase{"Debris", [] { return Keys::GetDebrisKey(kBuilding5, 3); }, "Building/DEBRIS_5_LVL_3"},
        BuilderCase{"Building", [] { return Keys::GetBuildingKey(kBuilding5); },
                    "Building/OBJECT_BUILDING_5"},
        BuilderCase{"BuildingWithLevel", [] { return Keys::GetBuildingWithLevelKey(kBuilding5, 2); },
                    "Building/OBJECT_BUILDING_5_LVL_2"},
        BuilderCase{"NegativeId", [] { return Keys::GetBuildingKey(Id_IMapObjectType{-7}); },
                    "Building/OBJECT_BUILDING_-7"},
        BuilderCase{"Character", [] { return Keys::GetCharacterKey(9); }, "Localization/CHARACTER_LABEL_9"},
        BuilderCase{"Booster", [] { return Keys::GetBoosterKey(Id<void>{4}); },
                    "Localization/BOOSTER_LABEL_4"},
        BuilderCase{"Orb", [] { return Keys::GetOrbKey("gold"); }, "Localization/ORB_LABEL_gold"},
        BuilderCase{"OrbWithBraces", [] { return Keys::GetOrbKey("{1}"); }, "Localization/ORB_LABEL_{1}"},
        BuilderCase{"ProductSource", [] { return Keys::GetProductSourceKey(2); },
                    "Localization/PRODUCT_SOURCE_LABEL_2"},
        BuilderCase{"SectorType", [] { return Keys::GetSectorTypeKey(3); }, "BUSINESS_SECTOR_TYPE_3"},
        BuilderCase{"Quest", [] { return Keys::GetQuestKey(101); }, "OBJECT_QUEST_101"},
        BuilderCase{"QuestEvent", [] { return Keys::GetQuestEventKey(8); }, "QUEST_EVENT_8"},
        BuilderCase{"AchievementPattern", [] { return Keys::Fill(Keys::Objects::ACHIEVEMENT, "6"); },
                    "Achievments/OBJECT_ACHIEVEMENT_6"},
        BuilderCase{"ConditionPattern",
                    [] { return Keys::Fill(Keys::Objects::CONDTITION_DSCR_ALT, "7", "0"); },
                    "OBJECT_CONDITION_DSCR_7_0"}),
    [](const auto& row) { return std::string(row.param.name); });

// Every lookup of LocalizationUtils against a table that translates each full key to itself
// prefixed with "T:", so the test sees exactly which key was looked up.
class LocalizationUtilsTest : public ::testing::Test, public test::LocalizationFixture {
protected:
    // Adds one language in which the given full keys are translated. Keys not listed stay missing,
    // so a lookup that builds a different key cannot return the expected text.
    void Translate(const std::vector<std::string>& keys, const std::string& code = "en") {
        test::Terms terms;
        for (const std::string& key : keys) {
            terms[key] = "T:" + key;
        }
        AddLanguage(code, terms);
    }
};

using Table = localization::TranslationTable;

// One LocalizationUtils call and the full key it must look up, category included. The table is a
// parameter of the function because it belongs to the fixture, which does not exist yet when the
// rows are created.
struct LookupCase {
    const char* name;
    std::function<std::string(const localization::TranslationTable&)> lookUp;
    const char* fullKey;
};

class LocalizationUtilsLookupTest : public ::testing::TestWithParam<LookupCase>,
                                    public test::LocalizationFixture {};

// The same call runs twice, first against a table without the term and then with it. The first run
// proves that a direct table lookup gives empty text for a missing term and does not hand back the
// key.
TEST_P(LocalizationUtilsLookupTest, LooksUpTheFullKeyInTheTable) {
    const LookupCase& row = GetParam();
    EXPECT_EQ(row.lookUp(m_table), "") << "a missing term gives the empty text";
    // This is the only term in the table, so a call that asks for another key gets no match and
    // fails below.
    AddLanguage("en", {{row.fullKey, std::string("T:") + row.fullKey}});
    // The language is selected on the table itself; these lookups need no LocalizationMLS object.
    m_table.SetCurrentLanguage("en");
    EXPECT_EQ(row.lookUp(m_table), std::string("T:") + row.fullKey);
}

// The rows fix the category that each call puts before its key. Similar calls can differ here:
// GetQuestTitle looks up "Quests/OBJECT_QUEST_5", while GetQuestText looks up
// "Localization/OBJECT_QUEST_5". LocalizeL2 takes a full key and adds nothing, Localize adds
// "Localization/" and LocalizeUI adds "UICommon/".
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationUtilsLookupTest,
    ::testing::Values(
        LookupCase{"LocalizeL2",
                   [](const Table& table) { return LocalizationUtils::LocalizeL2(table, "Building/X"); },
                   "Building/X"},
        LookupCase{"Localize", [](const Table& table) { return LocalizationUtils::Localize(table, "FREE"); },
                   "Localization/FREE"},
        LookupCase{"LocalizeUI",
                   [](const Table& table) { return LocalizationUtils::LocalizeUI(table, "SKIP"); },
                   "UICommon/SKIP"},
        LookupCase{"MapObjectType",
                   [](const Table& table) { return LocalizationUtils::GetMapObjectTypeText(table, 24); },
                   "Building/MAP_OBJECT_TYPE_24"},
        LookupCase{"MapObjectCategory",
                   [](const Table& table) { return LocalizationUtils::GetMapObjectCategoryText(table, 2); },
                   "Building/MAP_OBJECT_CATEGORY_2"},
        LookupCase{"BuildingWithLevel",
                   [](const Table& table) {
                       // The level goes into the key unchanged: 2 gives "LVL_2".
                       return LocalizationUtils::GetBuildingWithLevelText(table, kBuilding5, 2);
                   },
                   "Building/OBJECT_BUILDING_5_LVL_2"},
        LookupCase{"Crop",
                   [](const Table& table) { return LocalizationUtils::GetCropText(table, kCrop12, 1); },
                   "Building/CROP_12_LVL_1"},
        LookupCase{"Debris",
                   [](const Table& table) { return LocalizationUtils::GetDebrisText(table, kBuilding5, 1); },
                   "Building/DEBRIS_5_LVL_1"},
        LookupCase{"Booster", [](const Table& table) { return LocalizationUtils::GetBoosterText(table, 3); },
                   "Localization/BOOSTER_LABEL_3"},
        LookupCase{"Orb", [](const Table& table) { return LocalizationUtils::GetOrbText(table, "gem"); },
                   "Localization/ORB_LABEL_gem"},
        LookupCase{"ProductSource",
                   [](const Table& table) { return LocalizationUtils::GetProductSourceText(table, 4); },
                   "Localization/PRODUCT_SOURCE_LABEL_4"},
        LookupCase{"Character",
                   [](const Table& table) { return LocalizationUtils::GetCharacterName(table, 2); },
                   "Localization/CHARACTER_LABEL_2"},
        LookupCase{"SubCategory",
                   [](const Table& table) {
                       // Despite its name this call returns the translated text, not the key, as
                       // does GetPriceTypeKey in the next row.
                       return LocalizationUtils::GetMapObjectSubCategoryKey(table,
                                                                            BuildingSubCategories::Vip);
                   },
                   "UICommon/BUILDING_SHOP_FILTER_VIP"},
        LookupCase{"PriceTypeName",
                   [](const Table& table) {
                       // The name of the price type is put in upper case, so ListResources becomes
                       // LISTRESOURCES. The sector names further down keep their letter case.
                       return LocalizationUtils::GetPriceTypeKey(table, PriceType::ListResources);
                   },
                   "UICommon/PRICE_TYPE_LISTRESOURCES"},
        LookupCase{"Product", [](const Table& table) { return LocalizationUtils::GetProductText(table, 11); },
                   "Product/OBJECT_PRODUCT_11"},
        LookupCase{"ConditionWithoutTextType",
                   [](const Table& table) { return LocalizationUtils::GetQuestsConditionText(table, 7, -1); },
                   "Quests/OBJECT_CONDITION_DSCR_7"},
        LookupCase{"ConditionWithTextType",
                   [](const Table& table) { return LocalizationUtils::GetQuestsConditionText(table, 7, 0); },
                   "Quests/OBJECT_CONDITION_DSCR_7_0"},
        LookupCase{"NotEnoughSoft",
                   [](const Table& table) {
                       // The price types have their own texts, but the keys follow no single
                       // pattern, so the rows list them one by one.
                       return LocalizationUtils::GetNotEnoughtMoneyText(table, PriceType::Soft);
                   },
                   "UICommon/NEED_SOFT"},
        LookupCase{"NotEnoughHard",
                   [](const Table& table) {
                       // Hard is the exception among the body texts: its key does not start with
                       // NEED_. Its header does, as "NEED_HARD_HEADER".
                       return LocalizationUtils::GetNotEnoughtMoneyText(table, PriceType::Hard);
                   },
                   "UICommon/NOTENOUGHRES_MSG_NOT_ENOUGH_MONEY"},
        LookupCase{"NotEnoughKey",
                   [](const Table& table) {
                       return LocalizationUtils::GetNotEnoughtMoneyText(table, PriceType::Key);
                   },
                   "UICommon/NEED_KEY"},
        LookupCase{"NotEnoughBrick",
                   [](const Table& table) {
                       // The key uses the plural BRICKS although the price type is Brick, so it
                       // cannot be derived from the type's name.
                       return LocalizationUtils::GetNotEnoughtMoneyText(table, PriceType::Brick);
                   },
                   "UICommon/NEED_BRICKS"},
        LookupCase{"NotEnoughEnergy",
                   [](const Table& table) {
                       return LocalizationUtils::GetNotEnoughtMoneyText(table, PriceType::Energy);
                   },
                   "UICommon/NEED_ENERGY"},
        LookupCase{"NotEnoughWorkers",
                   [](const Table& table) {
                       // A price type given as the bare number 65 has no text of its own here and
                       // gets the general one.
                       return LocalizationUtils::GetNotEnoughtMoneyText(table, static_cast<PriceType>(65));
                   },
                   "UICommon/NOT_ENOUGH_CURRENCY_TEXT"},
        LookupCase{"HeaderSoft",
                   [](const Table& table) {
                       return LocalizationUtils::GetNotEnoughtMoneyHeaderText(table, PriceType::Soft);
                   },
                   "UICommon/NEED_SOFT_HEADER"},
        LookupCase{"HeaderHard",
                   [](const Table& table) {
                       return LocalizationUtils::GetNotEnoughtMoneyHeaderText(table, PriceType::Hard);
                   },
                   "UICommon/NEED_HARD_HEADER"},
        LookupCase{"HeaderKey",
                   [](const Table& table) {
                       return LocalizationUtils::GetNotEnoughtMoneyHeaderText(table, PriceType::Key);
                   },
                   "UICommon/NEED_KEY_HEADER"},
        LookupCase{"HeaderBrick",
                   [](const Table& table) {
                       return LocalizationUtils::GetNotEnoughtMoneyHeaderText(table, PriceType::Brick);
                   },
                   "UICommon/NEED_BRICKS_HEADER"},
        LookupCase{"HeaderEnergy",
                   [](const Table& table) {
                       return LocalizationUtils::GetNotEnoughtMoneyHeaderText(table, PriceType::Energy);
                   },
                   "UICommon/NEED_ENERGY_HEADER"},
        LookupCase{"HeaderOther",
                   [](const Table& table) {
                       // None shows the fallback of the header call: the general key with
                       // "_HEADER" at its end.
                       return LocalizationUtils::GetNotEnoughtMoneyHeaderText(table, PriceType::None);
                   },
                   "UICommon/NOT_ENOUGH_CURRENCY_TEXT_HEADER"},
        LookupCase{"SectorName",
                   [](const Table& table) {
                       // The sector's name enters the key exactly as it is spelled in the code,
                       // with its mixed case, so the term in the language data must match that
                       // spelling.
                       return LocalizationUtils::GetNameBusinessSector(table,
                                                                       BusinessSectorsTypes::HeavyIndustry);
                   },
                   "UICommon/BUSINESS_SECTOR_HeavyIndustry"},
        LookupCase{"UnknownSectorNumber",
                   [](const Table& table) {
                       // The number 9 stands for a value without a name. The key then carries the
                       // digits, "BUSINESS_SECTOR_9", and the call does not fail.
                       return LocalizationUtils::GetNameBusinessSector(table,
                                                                       static_cast<BusinessSectorsTypes>(9));
                   },
                   "UICommon/BUSINESS_SECTOR_9"},
        LookupCase{"SectorType",
                   [](const Table& table) { return LocalizationUtils::GetSectorTypeText(table, 3); },
                   "Localization/BUSINESS_SECTOR_TYPE_3"},
        LookupCase{"QuestInfo",
                   [](const Table& table) { return LocalizationUtils::GetQuestInfoDescription(table, 5); },
                   "Quests/QUEST_DESCRIPTION_5"},
        LookupCase{"QuestDescription",
                   [](const Table& table) { return LocalizationUtils::GetQuestDescription(table, 5); },
                   "Localization/OBJECT_QUEST_DSCR_5"},
        LookupCase{"QuestTitle",
                   [](const Table& table) { return LocalizationUtils::GetQuestTitle(table, 5); },
                   "Quests/OBJECT_QUEST_5"},
        LookupCase{"QuestText", [](const Table& table) { return LocalizationUtils::GetQuestText(table, 5); },
                   "Localization/OBJECT_QUEST_5"},
        LookupCase{"QuestEvent",
                   [](const Table& table) { return LocalizationUtils::GetQuestEventText(table, 2); },
                   "Localization/QUEST_EVENT_2"},
        LookupCase{"QuestDialog",
                   [](const Table& table) { return LocalizationUtils::GetQuestDialogText(table, 5); },
                   "Localization/OBJECT_QUEST_MSG_ON_COMPLETE_5"},
        LookupCase{"StoryTitle", [](const Table& table) { return LocalizationUtils::GetStoryTitle(table); },
                   "UICommon/STORY_TASK_TITLE"},
        LookupCase{"StoryFind",
                   [](const Table& table) { return LocalizationUtils::GetStoryButtonFind(table); },
                   "UICommon/STORY_TASK_BUTTON_FIND"},
        LookupCase{
            "Language",
            [](const Table& table) { return LocalizationUtils::GetLanguageText(table, "pt-br", false); },
            "UICommon/LANGUAGE_TYPE_PT-BR"}),
    [](const auto& row) { return std::string(row.param.name); });

// No language is added, so a real lookup would have no text to return; the result can only be the
// category joined to the key.
TEST_F(LocalizationUtilsTest, UITermIsTheFullKeyWithoutLookup) {
    EXPECT_EQ(LocalizationUtils::GetUITerm("SKIP"), "UICommon/SKIP");
}

// The same key gets a different text in each language, which shows from the result alone which
// language was used. The current language stays "en" throughout, so the Arabic text can come only
// from an override.
TEST_F(LocalizationUtilsTest, OverrideLanguageAndArabicLanguageText) {
    Translate({"UICommon/LANGUAGE_TYPE_EN"}, "en");
    m_table.AddLanguage("game", {"Arabic", "ar"}, {{"UICommon/LANGUAGE_TYPE_EN", "إنجليزي"}});
    MakeInitialized("en");
    // The code is put in upper case for the key: "en" gives LANGUAGE_TYPE_EN, just as "pt-br"
    // gives LANGUAGE_TYPE_PT-BR in the table above.
    EXPECT_EQ(LocalizationUtils::GetLanguageText(m_table, "en", false), "T:UICommon/LANGUAGE_TYPE_EN");
    // With true as the last argument the text comes from Arabic, although neither the current
    // language nor the code passed in is "ar".
    EXPECT_EQ(LocalizationUtils::GetLanguageText(m_table, "en", true), "إنجليزي");
    // Here the caller names the override language itself and passes the full key, category
    // included.
    EXPECT_EQ(LocalizationUtils::LocalizeL2WithOverrideLanguage(m_table, "UICommon/LANGUAGE_TYPE_EN", "ar"),
              "إنجليزي");
}

// These calls do two lookups each: the building's name from its own key, then a sentence into
// which that name is placed. Both terms must be present for the expected text to appear.
TEST_F(LocalizationUtilsTest, FormattedTextsGoThroughThePlainKeys) {
    AddLanguage("en", {{"Localization/SHARED_TOOLTIP_GET_FROM", "Get it from {0}"},
                       {"Localization/SHARED_TOOLTIP_GET_FROM_UNLOCKED", "Level {0}: {1}"},
                       {"Localization/TOOLTIP_BTN_GO_TO_BUILDING", "Go to {0}"},
                       {"Building/OBJECT_BUILDING_5", "Bakery"}});
    const LocalizationMLS& mls = MakeInitialized("en");
    EXPECT_EQ(LocalizationUtils::GetProductSourceText(&mls, m_table, kBuilding5), "Get it from Bakery");
    // The level is shown one higher than it is passed: 3 becomes "Level 4". It fills {0}, and the
    // building's name fills {1}.
    EXPECT_EQ(LocalizationUtils::GetProductSourceTextUnlocked(&mls, m_table, 3, kBuilding5),
              "Level 4: Bakery");
    // This call takes the building as a plain number and still arrives at
    // "Building/OBJECT_BUILDING_5".
    EXPECT_EQ(LocalizationUtils::GetProductGoToSourceText(&mls, m_table, 5), "Go to Bakery");
}

// A format that cannot be filled must neither throw nor give a half-filled text: the caller gets
// the translation as it is stored, and the log gets the reason.
TEST_F(LocalizationUtilsTest, BadFormatsAreLoggedAndShowTheUnformattedText) {
    // With the single argument "one", TWO lacks a value for {1}, BROKEN never closes its brace,
    // LONE has a closing brace without an opening one, and WORD has a letter where an index
    // belongs. ESCAPED is valid and is used at the end.
    AddLanguage("en", {{"Localization/TWO", "{0} and {1}"},
                       {"Localization/BROKEN", "{0"},
                       {"Localization/LONE", "a } b"},
                       {"Localization/WORD", "{x}"},
                       {"Localization/ESCAPED", "{{{0}}} {0,4}|{0,-4}|{1:D3}|{2:F1}"}});
    const LocalizationMLS& mls = MakeInitialized("en");
    for (const char* key : {"TWO", "BROKEN", "LONE", "WORD"}) {
        // A new capture for each key, so the count of errors below starts from nothing every time.
        engine::ScopedLogCapture log;
        const std::string shown = LocalizationUtils::Localize(&mls, key, {"one"});
        // The table's own translation is the reference, so the braces must come back untouched.
        EXPECT_EQ(shown, m_table.GetTranslation(std::string("Localization/") + key)) << key;
        int errors = 0;
        bool namesFormat = false;
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.type == engine::LogType::Error) {
                // Only errors are counted; entries of other types do not upset the test. Once the
                // wanted phrase has been found the flag stays true, whichever of the two errors
                // carries it.
                ++errors;
                namesFormat = namesFormat ||
                              entry.message.find("has more arguments than provided.") != std::string::npos;
            }
        }
        EXPECT_EQ(errors, 2) << key << ": the format and the failure";
        // The same phrase is expected for all four keys, also for those whose fault is a stray
        // brace or a letter and not a missing argument.
        EXPECT_TRUE(namesFormat) << key;
    }
    engine::ScopedLogCapture log;
    // Traced from the left: "{{" and "}}" give single braces around "ab"; {0,4} pads on the left
    // to four places and {0,-4} on the right; {1:D3} writes 7 as 007; {2:F1} rounds 2.75 to 2.8.
    // The three spaces after "}" are one from the format and two from the padding.
    EXPECT_EQ(LocalizationUtils::Localize(&mls, "ESCAPED", {"ab", 7, 2.75}), "{ab}   ab|ab  |007|2.8");
    // A valid format must leave the log empty, with no entry of whatever type.
    EXPECT_TRUE(log.Entries().empty());
}

// The LocalizationMLS route answers a missing term with the key itself, where the table route
// gives empty text. The arguments are then filled into that key, so "MISSING_{0}" with 5 becomes
// "MISSING_5".
TEST_F(LocalizationUtilsTest, MlsRouteGivesTheKeyWhenMissing) {
    const LocalizationMLS& mls = MakeInitialized("en");
    EXPECT_EQ(LocalizationUtils::Localize(&mls, "MISSING_{0}", {5}), "MISSING_5");
}

}  // namespace localization_keys_tests
}  // namespace fd
