/*
 * Checks a translation table filled from a folder of JSON files, from JSON text, from direct calls
 * or by a startup loader. The table holds sources in the order they were added, each with its
 * languages and their terms. A lookup uses the current language, or the override given with the
 * request, and yields nullopt when no term is found. Bad input must return false with a reason and
 * add no language. A last test covers the ordering and exact lookup of the culture list.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/localization/CultureInfo.h"
#include "platform/localization/TranslationTable.h"

#include <gtest/gtest.h>

namespace fd::localization {
namespace translation_table_tests {

// A fresh folder under the system's temporary folder, removed with the fixture.
class TempFolder {
public:
    // Joins the name, the run's random seed and the current test's name, so tests using the same
    // prefix get separate folders. The same seed gives the same path again, so leftovers are
    // removed first. current_test_info is null outside a running test, so create this only inside
    // one.
    explicit TempFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the folder while the other object was still using it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Binary mode writes the bytes as given, with no line-ending conversion. The temporary stream
    // closes at the end of the statement, so the file is complete before the table reads it.
    void Write(const std::string& fileName, const std::string& text) const {
        std::ofstream(m_path / fileName, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

TEST(TranslationTableTest, LoadsAFolderAndSwitchesByCode) {
    TempFolder folder("fd-lang");
    // The two language files cover both defaults: en.json has no code and takes it from the file
    // name, while ar.json has no name. The text file must be skipped without failing the load.
    folder.Write("en.json", R"({"name": "English", "terms": {"UICommon/SKIP": "Skip"}})");
    folder.Write("ar.json", R"({"code": "ar", "terms": {"UICommon/SKIP": "تخطي"}})");
    folder.Write("notes.txt", "not a language");

    TranslationTable table;
    std::string error;
    ASSERT_TRUE(table.LoadFolder(folder.Path(), &error)) << error;
    EXPECT_TRUE(table.IsInitialized());

    ASSERT_EQ(table.Sources().size(), 1u);
    const auto& languages = table.Sources()[0].languages;
    ASSERT_EQ(languages.size(), 2u);
    // Files are read in name order; the name defaults to the code.
    EXPECT_EQ(languages[0].code, "ar");
    EXPECT_EQ(languages[0].name, "ar");
    EXPECT_EQ(languages[1].code, "en");
    EXPECT_EQ(languages[1].name, "English");

    EXPECT_EQ(table.GetTranslation("UICommon/SKIP"), std::nullopt) << "no current language yet";
    table.SetCurrentLanguage("en");
    EXPECT_EQ(table.GetTranslation("UICommon/SKIP"), "Skip");
    table.SetCurrentLanguage("ar");
    EXPECT_EQ(table.GetTranslation("UICommon/SKIP"), "تخطي");
    EXPECT_EQ(table.GetTranslation("UICommon/MISSING"), std::nullopt);

    // The current language is "ar" at this point, so "Skip" can only come from the override.
    TermLookup inEnglish;
    inEnglish.overrideLanguage = "en";
    EXPECT_EQ(table.GetTranslation("UICommon/SKIP", inEnglish), "Skip");
    EXPECT_EQ(table.CurrentLanguage(), "ar") << "an override does not switch the table";
    TermLookup byName;
    byName.overrideLanguage = "English";
    EXPECT_EQ(table.GetTranslation("UICommon/SKIP", byName), "Skip") << "an override may name the language";
}

// The name becomes part of the test's name and the text is what gets loaded.
struct BadFileCase {
    const char* name;
    const char* text;
};

class TranslationTableBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(TranslationTableBadFileTest, RejectsTheFileWholeWithAReason) {
    TranslationTable table;
    std::string error;
    EXPECT_FALSE(table.LoadLanguageText("memory", GetParam().text, "en", &error));
    EXPECT_FALSE(error.empty());
    table.SetCurrentLanguage("en");
    // The TermNotText row has a valid A/B ahead of the faulty A/C, so finding A/B here would mean
    // the file had been taken in part.
    EXPECT_EQ(table.GetTranslation("A/B"), std::nullopt);
    // Either no source or a source without languages is accepted. The empty test comes first and
    // guards the index.
    EXPECT_TRUE(table.Sources().empty() || table.Sources()[0].languages.empty());
}

// The last argument turns each row's name into the test's suffix, so names must be unique and
// contain only letters, digits or underscores. The EmptyCode row shows that an empty code is an
// error and does not fall back to the "en" passed by the caller.
INSTANTIATE_TEST_SUITE_P(
    Files, TranslationTableBadFileTest,
    ::testing::Values(BadFileCase{"NotJson", "{\"terms\": {"}, BadFileCase{"NotAnObject", "[1, 2]"},
                      BadFileCase{"NoTerms", R"({"code": "en"})"},
                      BadFileCase{"TermsNotObject", R"({"terms": ["A/B"]})"},
                      BadFileCase{"TermNotText", R"({"terms": {"A/B": "ok", "A/C": 5}})"},
                      BadFileCase{"CodeNotText", R"({"code": 1, "terms": {}})"},
                      BadFileCase{"EmptyCode", R"({"code": "", "terms": {}})"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TranslationTableTest, AFolderThatCannotBeReadIsAFailure) {
    TranslationTable table;
    std::string error;
    EXPECT_FALSE(table.LoadFolder(std::filesystem::temp_directory_path() / "fd-no-such-folder-xyz", &error));
    EXPECT_NE(error.find("cannot read language folder"), std::string::npos) << error;
}

TEST(TranslationTableTest, ABadFileInAFolderNamesTheFile) {
    TempFolder folder("fd-lang-bad");
    // The file names matter: "en.json" sorts before "es.json", so the good file has been read by
    // the time the bad one fails.
    folder.Write("en.json", R"({"terms": {"A/B": "b"}})");
    folder.Write("es.json", "garbage");
    TranslationTable table;
    std::string error;
    EXPECT_FALSE(table.LoadFolder(folder.Path(), &error));
    EXPECT_NE(error.find("es.json"), std::string::npos) << error;
    table.SetCurrentLanguage("en");
    EXPECT_EQ(table.GetTranslation("A/B"), "b") << "files read before the bad one stay";
}

TEST(TranslationTableTest, EarlierSourcesWinAndLanguagesAreListedPerSource) {
    TranslationTable table;
    table.AddLanguage("base", {"English", "en"}, {{"A/X", "base"}});
    // A/X is in both sources and the one added first wins, while A/Y is missing from "base" and so
    // is found in "patch". The next call reuses the name "patch", which adds a second language to
    // that source and leaves two sources in total.
    table.AddLanguage("patch", {"English", "en"}, {{"A/X", "patch"}, {"A/Y", "only patch"}});
    table.AddLanguage("patch", {"Arabic", "ar"}, {{"A/X", "ar"}});
    table.SetCurrentLanguage("en");
    EXPECT_EQ(table.GetTranslation("A/X"), "base");
    EXPECT_EQ(table.GetTranslation("A/Y"), "only patch");
    ASSERT_EQ(table.Sources().size(), 2u);
    EXPECT_EQ(table.Sources()[1].languages.size(), 2u);
}

TEST(TranslationTableTest, InitializeRunsTheStartupLoaderOnce) {
    TranslationTable table;
    int runs = 0;
    table.SetStartupLoader([&runs](TranslationTable& loading) {
        ++runs;
        loading.AddLanguage("start", {"English", "en"}, {{"A/B", "b"}});
    });
    EXPECT_FALSE(table.IsInitialized());
    table.Initialize();
    // The table already counts as initialized, so this second call must not run the loader again.
    table.Initialize();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(table.IsInitialized());

    table.Clear();
    EXPECT_FALSE(table.IsInitialized());
    EXPECT_TRUE(table.Sources().empty());
    // With no loader left to run, the count stays at 1.
    table.Initialize();
    EXPECT_EQ(runs, 1) << "Clear forgets the loader";
}

TEST(CultureInfoTest, NeutralCultureComesFirstForItsEnglishName) {
    const auto cultures = GetCultures();
    // The order is by plain string comparison, where a prefix comes first: "pt" sorts before
    // "pt-BR". The find_if below returns the first match, so it relies on this order to reach the
    // neutral culture.
    EXPECT_TRUE(std::is_sorted(cultures.begin(), cultures.end(),
                               [](const CultureInfo& a, const CultureInfo& b) { return a.name < b.name; }));
    const auto portuguese = std::find_if(cultures.begin(), cultures.end(),
                                         [](const CultureInfo& c) { return c.englishName == "Portuguese"; });
    ASSERT_NE(portuguese, cultures.end());
    EXPECT_EQ(portuguese->name, "pt");
    for (const char* name : {"en", "ar", "pt", "es", "uk", "es-US", "pt-BR"}) {
        EXPECT_NE(FindCulture(name), nullptr) << name;
    }
    EXPECT_EQ(FindCulture("xx"), nullptr);
    EXPECT_EQ(FindCulture("EN"), nullptr) << "names match exactly";
}

}  // namespace translation_table_tests
}  // namespace fd::localization
