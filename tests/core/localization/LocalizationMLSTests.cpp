/*
 * Checks how LocalizationMLS picks its start language, changes it, returns texts and reports
 * problems. The start language depends on the stored choice, the device, the build's settings and
 * the component's own flags, so the tests prepare these before the object is created, since it may
 * initialise at once. A chosen language has to show up in the object, in the stored preferences
 * and in the translation table alike. The rest covers the holder of the current object, quitting,
 * Arabic characters and the repair of rich-text tags.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/localization/LocalizationMLS.h"
#include "core/localization/LocalizationTestSupport.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace localization_m_l_s_tests {

using test::LocalizationFixture;

// Searches for a part of a message, so a test need not repeat the whole text. An empty log gives
// false.
bool LogContains(const engine::ScopedLogCapture& log, const std::string& part) {
    for (const std::string& message : log.Messages()) {
        if (message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// One way the start language can be chosen.
struct StartCase {
    const char* name;
    // Without a value the test writes nothing there, which leaves the decision to the device.
    std::optional<std::string> stored;  // under "mls_def_lang" before start
    std::string systemLanguage;         // the device's language name
    std::string uiCulture;              // the device's interface culture
    std::vector<std::string> build;     // the build's languages
    std::vector<std::string> tableLanguages;
    // The two English switches come from different places: this one is set in the build settings,
    // the next one on the component.
    bool forceEnglish;
    bool useOnlyEnglish;
    bool useDefault;
    std::string defaultLanguage;
    // Compared with the object, the stored preference and the table.
    std::string expected;
};

// The rows show which source wins. The device culture "es-US" is taken when build and table both
// have it; "es-MX" is in neither, so the name "Spanish" gives "es". The English switches and the
// default-language flag override a stored "ar". A stored "uk" that the build lacks gives "en", or,
// if the build has no "en" either, its first language: {"ar", "pt"} gives "ar".
const StartCase kStartCases[] = {
    {"StoredChoiceWins", "ar", "English", "en", {"en", "ar"}, {"en", "ar"}, false, false, false, "en", "ar"},
    {"DeviceCultureOfferedByBuildAndTable",
     std::nullopt,
     "Spanish",
     "es-US",
     {"en", "es", "es-US"},
     {"en", "es", "es-US"},
     false,
     false,
     false,
     "en",
     "es-US"},
    {"DeviceLanguageNameGivesNeutralCode",
     std::nullopt,
     "Spanish",
     "es-MX",
     {"en", "es", "es-US"},
     {"en", "es", "es-US"},
     false,
     false,
     false,
     "en",
     "es"},
    {"CultureNotInTableFallsToLanguageName",
     std::nullopt,
     "Portuguese",
     "pt-BR",
     {"en", "pt", "pt-BR"},
     {"en", "pt"},
     false,
     false,
     false,
     "en",
     "pt"},
    {"UnknownDeviceLanguageGivesEnglish",
     std::nullopt,
     "Unknown",
     "",
     {"en", "ar"},
     {"en"},
     false,
     false,
     false,
     "en",
     "en"},
    {"UnmatchedDeviceLanguageGivesEnglish",
     std::nullopt,
     "Klingon",
     "tlh",
     {"en", "ar"},
     {"en"},
     false,
     false,
     false,
     "en",
     "en"},
    {"StoredOutsideSupportedCulturesGivesEnglish",
     "de",
     "English",
     "en",
     {"en", "de"},
     {"en"},
     false,
     false,
     false,
     "en",
     "en"},
    {"ForcedEnglishIgnoresStoredArabic",
     "ar",
     "Arabic",
     "ar",
     {"en", "ar"},
     {"en", "ar"},
     true,
     false,
     false,
     "en",
     "en"},
    {"OnlyEnglishSetting", "ar", "Arabic", "ar", {"en", "ar"}, {"en", "ar"}, false, true, false, "en", "en"},
    {"DefaultLanguageSetting",
     "ar",
     "Arabic",
     "ar",
     {"en", "pt"},
     {"en", "pt"},
     false,
     false,
     true,
     "pt",
     "pt"},
    {"BuildWithoutTheLanguageTakesEnglish",
     "uk",
     "English",
     "en",
     {"en", "ar"},
     {"en"},
     false,
     false,
     false,
     "en",
     "en"},
    {"BuildWithoutEnglishTakesItsFirst",
     "uk",
     "English",
     "en",
     {"ar", "pt"},
     {"ar"},
     false,
     false,
     false,
     "en",
     "ar"},
};

class LocalizationStartTest : public ::testing::TestWithParam<StartCase>, public LocalizationFixture {};

TEST_P(LocalizationStartTest, ChoosesStoresAndAnnouncesTheStartLanguage) {
    const StartCase& row = GetParam();
    // Preference, device and build settings must be in place before MakeLocalization below,
    // because the language is chosen during that call.
    if (row.stored) {
        engine::PlayerPrefs::SetString("mls_def_lang", *row.stored);
    }
    localization::DeviceLanguage::Set(row.systemLanguage, row.uiCulture);
    m_buildSettings.AvailableLanguages(row.build);
    m_buildSettings.ForceEnglishLanguage(row.forceEnglish);
    for (const std::string& code : row.tableLanguages) {
        AddLanguage(code, {{"Localization/HELLO", "hello in " + code}});
    }

    // The counters are declared before the connection group, so they outlive the listeners that
    // refer to them.
    int changes = 0;
    int inits = 0;
    engine::ScopedLogCapture log;
    signals::ConnectionGroup listening;
    // The function runs on the new object before it initialises. Flags set after MakeLocalization
    // returned would come too late, and listeners added then would count nothing.
    LocalizationMLS& mls = MakeLocalization([&](LocalizationMLS& created) {
        created.InitOnAwake = true;
        created.UseDeviceLanguageOnStart = true;
        created.UseOnlyEnglish = row.useOnlyEnglish;
        created.UseDefaultLanguage = row.useDefault;
        created.DefaultLanguage = row.defaultLanguage;
        listening += created.OnChangedLanguage.AddListener([&] { ++changes; });
        listening += created.OnInited.AddListener([&] { ++inits; });
    });

    ASSERT_TRUE(mls.IsInited()) << "InitOnAwake initialises on registration";
    EXPECT_EQ(mls.jBuildSettings, &m_buildSettings);
    EXPECT_EQ(mls.Language(), row.expected);
    // The result is written back even if it replaces another choice: a stored "de" or "uk" is "en"
    // afterwards.
    EXPECT_EQ(engine::PlayerPrefs::GetString("mls_def_lang"), row.expected);
    EXPECT_EQ(m_table.CurrentLanguage(), row.expected);
    EXPECT_EQ(mls.IsRtlLanguage(), row.expected == "ar");
    // The start announces the language exactly once, also when it equals the stored one.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(inits, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, LocalizationStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& row) { return std::string(row.param.name); });

class LocalizationMLSTest : public ::testing::Test, public LocalizationFixture {};

TEST_F(LocalizationMLSTest, DeviceLanguageProblemsAreLogged) {
    LocalizationMLS& mls = MakeLocalization([](LocalizationMLS&) {});
    {
        // Each block has its own capture, so a message of the first case cannot satisfy the
        // second.
        engine::ScopedLogCapture log;
        localization::DeviceLanguage::Set("Unknown", "");
        EXPECT_EQ(mls.GetSystemLanguage(), "Unknown");
        EXPECT_TRUE(LogContains(log, "The system language of this application is Unknown"));
    }
    {
        engine::ScopedLogCapture log;
        localization::DeviceLanguage::Set("Klingon", "tlh");
        // An unmatched device language yields this sentence in place of a language name, so
        // callers must not take the result for a name unchecked.
        EXPECT_EQ(mls.GetSystemLanguage(), "System Language not found!");
        EXPECT_TRUE(LogContains(log, "A system language of this application is could not be found!"));
    }
}

// An object that was not initialised returns empty text, not the key, even for a term the table
// has. It also leaves the preferences untouched.
TEST_F(LocalizationMLSTest, WithoutInitOnAwakeNothingIsChosenAndTextsAreEmpty) {
    AddLanguage("en", {{"Localization/HELLO", "Hello"}});
    LocalizationMLS& mls = MakeLocalization([](LocalizationMLS&) {});
    EXPECT_FALSE(mls.IsInited());
    EXPECT_EQ(mls.GetText("HELLO"), "");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("mls_def_lang"));
}

TEST_F(LocalizationMLSTest, GetTextLooksUpPlainKeysAndReturnsTheKeyWhenMissing) {
    // "HELLO" exists in two categories, which proves that GetText looks under "Localization/". The
    // spaces and capitals in BOLD are deliberate and matter for the last two checks.
    AddLanguage("en", {{"Localization/HELLO", "Hello"},
                       {"Localization/EMPTY", ""},
                       {"Localization/BOLD", "< B>Big</ B> < i>x</ I>"},
                       {"UICommon/HELLO", "wrong category"}});
    LocalizationMLS& mls = MakeInitialized("en");
    EXPECT_EQ(mls.GetText("HELLO"), "Hello");

    engine::ScopedLogCapture log;
    EXPECT_EQ(mls.GetText("NOPE"), "NOPE");
    EXPECT_TRUE(LogContains(log, "Invalid Key: [NOPE] for language: en\nGameObject: Localization"));
    log.Clear();
    EXPECT_EQ(mls.GetText("EMPTY"), "EMPTY") << "an empty translation counts as missing";
    EXPECT_TRUE(LogContains(log, "Invalid Key: [EMPTY]"));
    // Empties the capture so that the next check sees only what the repeated request logs.
    log.Clear();
    EXPECT_EQ(mls.GetText("NOPE"), "NOPE") << "asked again, still the key";
    EXPECT_FALSE(LogContains(log, "Invalid Key")) << "a missing key is logged once, not at each refresh";
    // Choosing the language that is already active is enough to make the missing key be reported
    // again.
    mls.ChangeLanguage("en");
    EXPECT_EQ(mls.GetText("NOPE"), "NOPE");
    EXPECT_TRUE(LogContains(log, "Invalid Key: [NOPE]")) << "a change of language reports it again";

    // The second argument turns the tag repair on; with false the stored text comes back as it is.
    EXPECT_EQ(mls.GetText("BOLD", true), "<b>Big</b> <i>x</i>");
    EXPECT_EQ(mls.GetText("BOLD", false), "< B>Big</ B> < i>x</ I>");
}

TEST_F(LocalizationMLSTest, ChangeLanguageAppliesOnlyWhatTheBuildOffers) {
    m_buildSettings.AvailableLanguages({"en", "ar"});
    LocalizationMLS& mls = MakeInitialized("en");
    int changes = 0;
    const signals::ScopedConnection listening = mls.OnChangedLanguage.AddListener([&] { ++changes; });

    mls.ChangeLanguage("ar");
    EXPECT_EQ(mls.Language(), "ar");
    EXPECT_TRUE(mls.IsRtlLanguage());
    EXPECT_EQ(engine::PlayerPrefs::GetString("mls_def_lang"), "ar");

    // A language the build does not offer is not ignored: the object moves from "ar" to "en",
    // stores that and announces it, which is why two changes are counted.
    mls.ChangeLanguage("de");
    EXPECT_EQ(mls.Language(), "en");
    EXPECT_FALSE(mls.IsRtlLanguage());
    EXPECT_EQ(engine::PlayerPrefs::GetString("mls_def_lang"), "en");
    EXPECT_EQ(changes, 2);

    // An empty list means no restriction, so "pt" is accepted although it was not offered before.
    m_buildSettings.AvailableLanguages({});
    mls.ChangeLanguage("pt");
    EXPECT_EQ(mls.Language(), "pt") << "a build listing no language restricts nothing";
}

TEST_F(LocalizationMLSTest, TheContextsHolderFollowsTheRegisteredLanguageObject) {
    EXPECT_EQ(m_holder.Get(), nullptr);
    LocalizationMLS& first = MakeLocalization([](LocalizationMLS&) {});
    EXPECT_EQ(m_holder.Get(), &first);
    LocalizationMLS& second = MakeLocalization([](LocalizationMLS&) {});
    EXPECT_EQ(m_holder.Get(), &second) << "the latest registration is held";
    // The older object goes first. Clearing the holder whenever some object leaves would lose the
    // newer one, so only the held object's own departure may empty it.
    engine::DestroyImmediate(&first.GetGameObject());
    EXPECT_EQ(m_holder.Get(), &second) << "an older object leaving keeps the newer one";
    engine::DestroyImmediate(&second.GetGameObject());
    EXPECT_EQ(m_holder.Get(), nullptr);
}

TEST_F(LocalizationMLSTest, QuittingTheApplicationSetsIsQuittingOnItsOwnLanguageObjectOnly) {
    LocalizationMLS& mls = MakeLocalization([](LocalizationMLS&) {});
    EXPECT_FALSE(mls.IsQuitting());
    // Only the object that exists at this moment may be marked.
    m_engine.App().Quit();
    EXPECT_TRUE(mls.IsQuitting());

    // The flag is the quitting object's own: a language object made afterwards (as a restarted
    // game makes its own) starts without it.
    const LocalizationMLS& later = MakeLocalization([](LocalizationMLS&) {});
    EXPECT_FALSE(later.IsQuitting());
}

TEST(LocalizationMLSStatic, IsArabicCharCoversExactlyTheArabicBlocks) {
    struct Row {
        char32_t glyph;
        bool arabic;
    };
    // The rows sit on both sides of the limits. Arabic are 0600 to 06FF, 0750 to 077F, FB50 to
    // FC3F and FE70 to FEFC, with both ends included.
    const Row rows[] = {{0x05FF, false}, {0x0600, true},  {0x06FF, true},  {0x0700, false}, {0x074F, false},
                        {0x0750, true},  {0x077F, true},  {0x0780, false}, {0xFB4F, false}, {0xFB50, true},
                        {0xFC3F, true},  {0xFC40, false}, {0xFE6F, false}, {0xFE70, true},  {0xFEFC, true},
                        {0xFEFD, false}, {U'a', false}};
    for (const Row& row : rows) {
        // The cast makes a failure print the code point as a hexadecimal number.
        EXPECT_EQ(LocalizationMLS::IsArabicChar(row.glyph), row.arabic)
            << std::hex << static_cast<int>(row.glyph);
    }
    EXPECT_TRUE(LocalizationMLS::CheckIsRtlLanguage("ar"));
    // Only the exact code "ar" counts as right to left; a regional form such as "ar-SA" does not.
    EXPECT_FALSE(LocalizationMLS::CheckIsRtlLanguage("ar-SA"));
    EXPECT_FALSE(LocalizationMLS::CheckIsRtlLanguage("en"));
}

struct RichTextCase {
    const char* name;
    const char* in;
    const char* out;
};

class ClearRichTextTest : public ::testing::TestWithParam<RichTextCase> {};

TEST_P(ClearRichTextTest, NormalisesMistypedTags) {
    EXPECT_EQ(LocalizationMLS::ClearRichText(GetParam().in), GetParam().out);
}

// Spaces inside known tags are dropped and capitals lowered, "del color" closings become plain
// "</color>", and both spellings of the line-break tag become a newline. The text "< 5" keeps its
// space, so the repair must match whole tags and not just a bracket followed by a space.
INSTANTIATE_TEST_SUITE_P(
    Table, ClearRichTextTest,
    ::testing::Values(RichTextCase{"ColorCapital", "<Color = # ff0000>x", "<color=#ff0000>x"},
                      RichTextCase{"ColorLower", "<color = # 00ff00>x", "<color=#00ff00>x"},
                      RichTextCase{"CloseColor", "</ color></ Color>", "</color></color>"},
                      RichTextCase{"CloseDelColor", "</ del color></ Del Color></ Del color>",
                                   "</color></color></color>"},
                      RichTextCase{"Bold", "< b>< B>x</ b></ B>", "<b><b>x</b></b>"},
                      RichTextCase{"Italic", "< i>< I>x</ i></ I>", "<i><i>x</i></i>"},
                      RichTextCase{"LineBreaks", "a<br>b<BR>c", "a\nb\nc"},
                      RichTextCase{"Untouched", "<b>fine</b> < 5", "<b>fine</b> < 5"},
                      RichTextCase{"Empty", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace localization_m_l_s_tests
}  // namespace fd
