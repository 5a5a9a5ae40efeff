/*
 * Feeds small CSV and JSON texts to the language readers and compares the resulting languages,
 * entries and log messages. In the CSV form the first line is a title that is skipped, the second
 * names one language per column after a blank cell, and later rows hold a key followed by its
 * texts. Most CSV tests pass a string straight to the parser, and one goes through a real file.
 * The JSON tests cover the same language record built from text, from a data interface and by
 * hand.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/data/ILanguageData.h"
#include "core/localization/MLSFileReader.h"
#include "core/localization/MLSLanguage.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace m_l_s_file_reader_tests {

// Adds no state; it gives the plain tests and the table-driven field tests a common base.
class MLSFileReaderTest : public ::testing::Test {
protected:
};

// Reduces a language to key and text pairs for comparison. It also expects String as the type of
// the entries it visits, so use it on CSV results; the JSON test, which has an entry of type None,
// compares whole objects instead.
std::vector<std::pair<std::string, std::string>> Entries(const MLSLanguage& language) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const MLSObject& entry : language.LanguageObjects) {
        EXPECT_EQ(entry.ObjectType, EMLSObjectType::String);
        entries.emplace_back(entry.Key, entry.Value);
    }
    return entries;
}

using EntryList = std::vector<std::pair<std::string, std::string>>;

// The quoted "Mar,haba" stays one cell despite its comma, and the line feed at the end does not
// start another, empty row.
TEST_F(MLSFileReaderTest, ReadsOneLanguagePerColumn) {
    const auto languages =
        MLSFileReader::CSVContainerRead("Title,ignored\n, en , ar\nHELLO,Hello,\"Mar,haba\"\n");
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].LngName, "en") << "names are trimmed";
    EXPECT_EQ(languages[1].LngName, "ar");
    ASSERT_TRUE(languages[1].LanguageCulture.has_value());
    EXPECT_EQ(languages[1].LanguageCulture->englishName, "Arabic");
    EXPECT_EQ(Entries(languages[0]), (EntryList{{"HELLO", "Hello"}}));
    EXPECT_EQ(Entries(languages[1]), (EntryList{{"HELLO", "Mar,haba"}})) << "a final line feed adds nothing";
}

struct FieldCase {
    const char* name;
    const char* row;  // the value row after "t\n,en\n"
    const char* key;
    const char* text;
};

class MLSFileReaderFieldTest : public MLSFileReaderTest, public ::testing::WithParamInterface<FieldCase> {};

// The fixed header declares a single language, so the row under test must come out as exactly one
// entry. A field split or joined wrongly changes the key, the text or the number of entries.
TEST_P(MLSFileReaderFieldTest, ReadsTheField) {
    const auto languages = MLSFileReader::CSVContainerRead(std::string("t\n,en\n") + GetParam().row);
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(Entries(languages[0]), (EntryList{{GetParam().key, GetParam().text}}));
}

// Carriage returns vanish inside and outside quotes, while a quoted line feed is kept. A quote in
// the middle of a field also switches quoting on and off: ab"c,d"e reads as "abc,de", its comma
// being text. A quote left open runs to the end of the input and still yields its field. "K,"
// gives an entry with empty text, unlike a row that lacks the column altogether.
INSTANTIATE_TEST_SUITE_P(
    Table, MLSFileReaderFieldTest,
    ::testing::Values(FieldCase{"DoubledQuote", "K,\"say \"\"hi\"\"\"", "K", "say \"hi\""},
                      FieldCase{"LineFeedInQuotes", "K,\"one\ntwo\"", "K", "one\ntwo"},
                      FieldCase{"CarriageReturnsDropped", "K\r,\"a\r\nb\"\r\n", "K", "a\nb"},
                      FieldCase{"QuoteInsideUnquotedField", "K,ab\"c,d\"e", "K", "abc,de"},
                      FieldCase{"QuoteAsLastCharacter", "K,\"open", "K", "open"},
                      FieldCase{"EmptyText", "K,", "K", ""},
                      FieldCase{"Utf8Text", "K,\"مرحبا 👋\"", "K", "مرحبا 👋"}),
    [](const auto& row) { return std::string(row.param.name); });

// Row A has no cell for "ar", so that language gets no entry for A, and nothing is logged about
// it. Row B has five cells where a key and two languages take three, so two are dropped with one
// warning. The warning's line number starts at 1 and counts the title line.
TEST_F(MLSFileReaderTest, ShortRowsFillTheFirstLanguagesAndLongRowsDropTheExtraColumns) {
    engine::ScopedLogCapture log;
    const auto languages = MLSFileReader::CSVContainerRead("t\n,en,ar\nA,a\nB,b,bb,extra,more\n");
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(Entries(languages[0]), (EntryList{{"A", "a"}, {"B", "b"}}));
    EXPECT_EQ(Entries(languages[1]), (EntryList{{"B", "bb"}}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_NE(log.Entries()[0].message.find("[MLSFileReader] Line 4 has 2 column(s) more"), std::string::npos)
        << log.Entries()[0].message;
}

// A name that matches no culture costs the language its culture, not its entries.
TEST_F(MLSFileReaderTest, UnknownCultureKeepsTheLanguageWithoutCulture) {
    auto languages = MLSFileReader::CSVContainerRead("t\n,xx-YY\nA,a");
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_FALSE(languages[0].LanguageCulture.has_value());
    EXPECT_EQ(languages[0].GenerateListOfKeys(), (std::vector<std::string>{"A"}));
}

// The text is 9 characters long and its first line ends after 2, so the first report is 2/9. The
// last must be 1.0 even though the text does not end in a line feed.
TEST_F(MLSFileReaderTest, ReportsProgressUpToTheWholeText) {
    std::vector<float> reported;
    const MLSFileReader::Progress progress = [&reported](float fraction) { reported.push_back(fraction); };
    const std::string text = "t\n,en\nA,a";
    MLSFileReader::CSVContainerRead(text, progress);
    const std::size_t afterFirst = reported.size();
    MLSFileReader::CSVContainerRead(text);
    EXPECT_EQ(reported.size(), afterFirst) << "a read without a progress callback reports to none";
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
    EXPECT_FLOAT_EQ(reported.front(), 2.0f / static_cast<float>(text.size())) << "after the first line feed";
}

// Failures come back as std::nullopt with one log entry, not as an exception. The blocks give each
// failure its own capture, so the counts do not add up across them.
TEST_F(MLSFileReaderTest, FileAndTypeFailuresAreLoggedAndGiveNothing) {
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(
            MLSFileReader::ReadLanguadesFormString("t\n,en\n", static_cast<MLSFileReader::EMLSFileType>(3)),
            std::nullopt);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0], "MLSFileReader::ReadLanguadesFormString, return NULL!");
    }
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(MLSFileReader::ReadLanguadesFormFile("/nonexistent/fd/langs.csv",
                                                       MLSFileReader::EMLSFileType::CSV),
                  std::nullopt);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    const auto path =
        std::filesystem::temp_directory_path() /
        ("fd-mls-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".csv");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. Binary mode keeps the line feeds as written on every platform.
    std::ofstream(path, std::ios::binary) << "t\n,en\nA,a\n";
    const auto read = MLSFileReader::ReadLanguadesFormFile(path, MLSFileReader::EMLSFileType::CSV);
    // Removed before the assertions, because a failed ASSERT returns from the test at once and
    // would leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(Entries((*read)[0]), (EntryList{{"A", "a"}}));
}

// Reads a record, checks that an object survives the trip to JSON and back, then tries malformed
// records. "typ" 1 maps to String and 0 to None, and a missing "val" becomes empty text rather
// than an error.
TEST(MLSLanguageTest, JsonRecordRoundTripAndBadRecords) {
    // No fixture sets the log mask here, so the test opens all channels itself before it counts
    // log entries.
    Logging::ActiveChannels(LoggingChannel::All);
    const auto language = MLSLanguage::FromJsonText(
        R"({"lng": "pt-BR", "ver": 4, "objs": [{"typ": 1, "key": "A", "val": "a"}, {"typ": 0, "key": "B"}]})");
    ASSERT_TRUE(language.Ok()) << language.Error().message;
    EXPECT_EQ(language.Value().LngName, "pt-BR");
    EXPECT_EQ(language.Value().LngVersion, 4);
    ASSERT_TRUE(language.Value().LanguageCulture.has_value());
    EXPECT_EQ(language.Value().LanguageCulture->englishName, "Portuguese (Brazil)");
    ASSERT_EQ(language.Value().LanguageObjects.size(), 2u);
    EXPECT_EQ(language.Value().LanguageObjects[0], (MLSObject{EMLSObjectType::String, "A", "a"}));
    EXPECT_EQ(language.Value().LanguageObjects[1], (MLSObject{EMLSObjectType::None, "B", ""}));

    const MLSObject object{EMLSObjectType::String, "K", "v"};
    EXPECT_EQ(object.ToJson(), nlohmann::json::parse(R"({"typ": 1, "key": "K", "val": "v"})"));
    EXPECT_EQ(MLSObject::FromJson(object.ToJson()).Value(), object);

    // The records fail at different depths: invalid JSON, a root that is no object, wrong types
    // for single fields, a version of 99999999999 that exceeds a 32-bit int, and bad elements
    // within "objs". A failure must log exactly one error, so a reader that reports it again at an
    // outer level would fail.
    for (const char* bad : {"not json", "[]", R"({"lng": 5})", R"({"lng": "en", "ver": "x"})",
                            R"({"lng": "en", "ver": 99999999999})", R"({"lng": "en", "objs": {}})",
                            R"({"lng": "en", "objs": [{"typ": "one"}]})", R"({"lng": "en", "objs": [3]})",
                            R"({"lng": "en", "objs": [{"key": 7}]})"}) {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(MLSLanguage::FromJsonText(bad).Ok()) << bad;
        ASSERT_EQ(log.Entries().size(), 1u) << bad;
        EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error) << bad;
    }
}

// Supplies fixed language data through the interface. The accessors return references to its
// members, so the object has to outlive any use of them.
class FakeLanguageData final : public ILanguageData {
public:
    const std::string& LanguageName() const override { return m_name; }
    int LanguageVersion() const override { return 2; }
    const std::vector<LanguageObject>& LanguageObjects() const override { return m_objects; }

    std::string m_name = "es";
    std::vector<LanguageObject> m_objects{{1, "X", "x"}, {1, "Y", "y"}};
};

TEST(MLSLanguageTest, BuiltFromLanguageDataAndByHand) {
    const FakeLanguageData data;
    MLSLanguage language(data);
    EXPECT_EQ(language.LngName, "es");
    EXPECT_EQ(language.LngVersion, 2);
    EXPECT_TRUE(language.LanguageCulture.has_value());
    EXPECT_EQ(language.GenerateListOfKeys(), (std::vector<std::string>{"X", "Y"}));
    // The next key list must be X, Y, Z; appending to the list from the call before would give X,
    // Y, X, Y, Z.
    language.Add(EMLSObjectType::String, "Z", "z");
    EXPECT_EQ(language.GenerateListOfKeys(), (std::vector<std::string>{"X", "Y", "Z"}))
        << "cleared, then refilled";

    MLSLanguage byName("  uk \t");
    EXPECT_EQ(byName.LngName, "uk");
    EXPECT_TRUE(byName.LanguageObjects.empty());
    byName.LngName = "nowhere";
    // The culture is held apart from the name, so changing LngName by hand calls for this update;
    // a name without a culture leaves the field empty.
    byName.CultureUpdate();
    EXPECT_FALSE(byName.LanguageCulture.has_value());
}

}  // namespace m_l_s_file_reader_tests
}  // namespace fd
