#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/serialization/JsonWrite.h"

#include <gtest/gtest.h>

namespace fd::serialization {
namespace {

using Json = nlohmann::json;

// What the library's dump gives: its text, or the message of what it threw.
std::string LibraryText(const Json& document) {
    try {
        return document.dump();
    } catch (const Json::exception& error) {
        return std::string("threw: ") + error.what();
    }
}

std::string OurText(const Json& document) {
    try {
        return DumpJson(document);
    } catch (const Json::exception& error) {
        return std::string("threw: ") + error.what();
    }
}

std::string AllControlCharacters() {
    std::string text;
    for (int c = 0; c < 0x20; ++c) {
        text.push_back(static_cast<char>(c));
    }
    return text + "\x7f\"\\/";
}

TEST(DumpJson, WritesTheLibrarysTextForEveryKindOfValue) {
    const std::vector<Json> documents = {
        Json(),
        Json::object(),
        Json::array(),
        Json(true),
        Json(false),
        Json(0),
        Json(-7),
        Json(std::numeric_limits<std::int64_t>::min()),
        Json(std::numeric_limits<std::uint64_t>::max()),
        Json(0.1),
        Json(-0.0),
        Json(1e300),
        Json(std::nan("")),
        Json(std::numeric_limits<double>::infinity()),
        Json(""),
        Json(AllControlCharacters()),
        Json("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0 \xf4\x8f\xbf\xbf \xef\xbf\xbf end"),
        Json::parse(R"({"b":[1,2,{"c":null,"a":""}],"a":{},"e":[],"d":"x\"y"})"),
        Json{{"key with \"quote\"\n", 1}, {"\xc3\xa9", {1.5, "two", false}}},
        Json::binary({1, 2, 3}),
        Json(Json::value_t::discarded),
        Json(std::string(100000, 'a') + "\n" + std::string(100000, '\x01')),
    };
    for (const Json& document : documents) {
        EXPECT_EQ(OurText(document), LibraryText(document)) << LibraryText(document).substr(0, 200);
    }
}

// Malformed UTF-8 anywhere (a value or a name) fails as the library fails, with its message.
TEST(DumpJson, MalformedUtf8FailsWithTheLibrarysError) {
    const std::vector<std::string> texts = {
        "\x80",              // a continuation byte alone
        "\xc0\x80",          // an overlong NUL
        "\xc1\xbf",          // an overlong two-byte form
        "\xe0\x9f\xbf",      // an overlong three-byte form
        "\xed\xa0\x80",      // a surrogate
        "\xf0\x8f\xbf\xbf",  // an overlong four-byte form
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf5\x80\x80\x80",  // no such lead byte
        "ok\xe2\x82",        // cut short at the end
        "\xe2\x28\xa1",      // a bad second byte
        "\xc3\xa9\xff",      // a good sequence, then a bad byte
    };
    for (const std::string& text : texts) {
        const Json asValue = Json{{"name", {1, text}}};
        const Json asName = Json{{text, 1}};
        for (const Json& document : {Json(text), asValue, asName}) {
            const std::string expected = LibraryText(document);
            ASSERT_EQ(expected.rfind("threw: ", 0), 0u) << "the library accepted a malformed text";
            EXPECT_EQ(OurText(document), expected);
        }
    }
}

// Random bytes, mostly ASCII with control characters, quotes and bytes above 0x7f among them:
// the same text, or the same failure.
TEST(DumpJson, RandomTextsGiveTheLibrarysTextOrItsFailure) {
    std::mt19937 random(20270104);
    const std::string picks =
        std::string("ab \"\\/\n\t\x01\x1f\x7f") + "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8f\xa0";
    std::uniform_int_distribution<std::size_t> pick(0, picks.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> odds(0, 9);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i) {
            text.push_back(odds(random) == 0 ? static_cast<char>(anyByte(random)) : picks[pick(random)]);
        }
        const Json document = Json{{"k", text}, {text, Json::array({text, round})}};
        const std::string expected = LibraryText(document);
        failures += expected.rfind("threw: ", 0) == 0 ? 1 : 0;
        ASSERT_EQ(OurText(document), expected) << "round " << round;
    }
    EXPECT_GT(failures, 100) << "the rounds should hold malformed texts too";
    EXPECT_LT(failures, 2900) << "and well-formed ones";
}

// The shipped settings and the local server's data, read and written again.
TEST(DumpJson, TheGamesOwnFilesWriteAsTheLibraryWritesThem) {
    int files = 0;
    for (const char* folder : {FD_SHIPPED_DATA_DIR, FD_LOCALSERVER_DATA_DIR}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const Json document = Json::parse(text.str(), nullptr, false);
            if (document.is_discarded()) {
                continue;
            }
            ++files;
            EXPECT_EQ(DumpJson(document), document.dump()) << entry.path();
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace fd::serialization
