/*
 * Holds ParseJson and ParseJsonOrDiscarded to what the library's parser does: the same document
 * for valid text, and the same error or a discarded value for invalid text. The library is run
 * first on the same input, and its result is the expectation. Alike does the comparing, as == on
 * documents is too lenient about number types. The last test covers FreeJson, which must leave
 * null behind for shallow, deep and plain documents.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/serialization/JsonParse.h"

#include <gtest/gtest.h>

namespace fd::serialization {
namespace {

using Json = nlohmann::json;

// Whether two documents are alike to the last detail the library keeps: the type of every value
// (an unsigned, a signed and a floating-point 1 compare equal as numbers), member order, texts.
::testing::AssertionResult Alike(const Json& read, const Json& expected, const std::string& where = "$") {
    if (read.type() != expected.type()) {
        return ::testing::AssertionFailure()
               << where << ": " << read.type_name() << " (" << read.dump() << ") where the library reads "
               << expected.type_name() << " (" << expected.dump() << ")";
    }
    if (read.is_object()) {
        // The sizes must agree before the walk, because other is advanced beside it without an end
        // check of its own.
        if (read.size() != expected.size()) {
            return ::testing::AssertionFailure()
                   << where << ": " << read.size() << " members, not " << expected.size();
        }
        auto other = expected.begin();
        for (auto it = read.begin(); it != read.end(); ++it, ++other) {
            if (it.key() != other.key()) {
                return ::testing::AssertionFailure()
                       << where << ": member " << it.key() << ", not " << other.key();
            }
            // The path grows with each level, so a difference deep inside is reported as, for
            // example, $.c.z[2].y. The first difference ends the comparison.
            if (auto inner = Alike(it.value(), other.value(), where + "." + it.key()); !inner) {
                return inner;
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (read.is_array()) {
        if (read.size() != expected.size()) {
            return ::testing::AssertionFailure()
                   << where << ": " << read.size() << " elements, not " << expected.size();
        }
        for (std::size_t i = 0; i < read.size(); ++i) {
            // Recurses once per nesting level, so Nested(5000) takes this call 5000 deep.
            if (auto inner = Alike(read[i], expected[i], where + "[" + std::to_string(i) + "]"); !inner) {
                return inner;
            }
        }
        return ::testing::AssertionSuccess();
    }
    if (read.is_number_float()) {
        // Bit for bit: NaN does not occur, infinities and the sign of zero must match.
        const double a = read.get<double>();
        const double b = expected.get<double>();
        if (std::memcmp(&a, &b, sizeof a) != 0) {
            return ::testing::AssertionFailure() << where << ": " << a << ", not " << b;
        }
        return ::testing::AssertionSuccess();
    }
    // Objects, arrays and floating-point numbers have returned by now and the types are known to
    // be equal, so plain comparison is exact for the rest.
    if (read != expected) {
        return ::testing::AssertionFailure() << where << ": " << read.dump() << ", not " << expected.dump();
    }
    return ::testing::AssertionSuccess();
}

// Nested(3) gives [[[1]]]; the text is twice the depth plus one character long.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ParseJson, ReadsWhatTheLibraryReadsAlike) {
    // The nested rows step across 400 levels and then go far beyond, so that the depth at which
    // reading is handed over cannot show in the result.
    const std::vector<std::string> texts{
        "{}",
        "[]",
        "null",
        "true",
        "false",
        "0",
        "-0",
        "7",
        "-7",
        "1.5",
        "-0.0",
        "2e3",
        "2E-3",
        "1.25e+2",
        "18446744073709551615",  // the largest unsigned
        "18446744073709551616",  // one more: a double
        "9223372036854775807",
        "-9223372036854775808",
        "-9223372036854775809",  // below the signed range: a double
        "1e-400",
        "4.9406564584124654e-324",
        "0.1",
        "123456789.123456789e-5",
        R"("")",
        R"("plain")",
        R"("quote \" backslash \\ slash \/ \b\f\n\r\t")",
        R"("\u0041\u00e9\u20ac")",
        R"("\ud83d\ude00 and \u0000 inside")",
        "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
        R"({"b":1,"a":2,"c":{"z":[1,2,{"y":null}]}})",
        R"({"same":1,"other":2,"same":[3]})",  // a repeated name: the later value in the first place
        R"({"a":1,"b":{"x":1},"c":2,"d":3,"b":[4],"d":{"e":5}})",  // sorted names, then repeated ones
        " \t\r\n{ \"spaced\" : [ 1 , 2 ] } \n",
        "\xEF\xBB\xBF{\"after\":\"a byte order mark\"}",
        R"([1,-1,1.0,"1",true,null,[],{}])",
        R"({"\u0061b":"escaped name","a\"b":1})",
        Nested(399),
        Nested(400),
        Nested(401),
        Nested(5000),  // deep ones go to the library
        R"([{"id":113,"art_id":3,"position":{"x":12,"y":-4},"level":2,"price":{"cost_soft":100.5}}])",
    };
    for (const std::string& text : texts) {
        // Cut to 80 characters because the deepest text is 10001 long.
        SCOPED_TRACE(text.substr(0, 80));
        const Json expected = Json::parse(text);
        EXPECT_TRUE(Alike(ParseJson(text), expected));
        // Both entry points must agree on valid text; they differ in how they report a failure.
        EXPECT_TRUE(Alike(ParseJsonOrDiscarded(text), expected));
    }
}

TEST(ParseJson, RefusesWhatTheLibraryRefusesWithItsOwnError) {
    // The text with a NUL inside is given its length of 12, since the conversion would otherwise
    // stop at the NUL. Nested(450) is 901 characters long, so cutting it to 900 drops the last
    // bracket and leaves one array open.
    const std::vector<std::string> texts{
        "",
        " ",
        "{",
        "}",
        "[1,]",
        "[1 2]",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":1,}",
        "{a:1}",
        "{\"a\":1]",
        "tru",
        "nul",
        "falsey",
        "01",
        "-",
        "-a",
        "1.",
        ".5",
        "1e",
        "1e+",
        "+1",
        "0x10",
        "NaN",
        "Infinity",
        "\"open",
        "\"bad \\x escape\"",
        "\"\\u12\"",
        "\"\\ud83d alone\"",
        "\"\\ude00 low first\"",
        "\"\\ud83d\\u0041\"",
        "\"tab\there\"",
        std::string("\"nul\0inside\"", 12),
        "\"\xC3\x28\"",
        "\"\xE0\x80\xAF overlong\"",
        "\"\xED\xA0\x80 surrogate\"",
        "\"\xF4\x90\x80\x80 too high\"",
        "\"\xFF\"",
        "\xEF\xBB{}",
        "{} {}",
        "[1] x",
        "1 2",
        Nested(450).substr(0, 900),
        "1e400",
        "-1e400",
        "[1e309]",
        "\"trailing\\\"",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        std::string expectedMessage;
        // Stays 0 when the library's error is not a parse_error. 1e400, for example, is refused as
        // out of range, and that kind of error carries no byte position.
        std::size_t expectedByte = 0;
        try {
            [[maybe_unused]] const Json read = Json::parse(text);
            // Leaves the test at once: a text that the library accepts does not belong in this
            // list.
            FAIL() << "the library reads it";
        } catch (const Json::exception& error) {
            expectedMessage = error.what();
            if (const auto* parse = dynamic_cast<const Json::parse_error*>(&error)) {
                expectedByte = parse->byte;
            }
        }
        try {
            (void)ParseJson(text);
            ADD_FAILURE() << "read";
        } catch (const Json::exception& error) {
            // The library's message names the kind of error and, for a parse error, the place, so
            // equal texts already demand the same diagnosis.
            EXPECT_EQ(error.what(), expectedMessage);
            const auto* parse = dynamic_cast<const Json::parse_error*>(&error);
            // An error of another kind counts as 0 here too, so a parse_error in place of an
            // out-of-range error shows up when it carries a position.
            EXPECT_EQ(parse != nullptr ? parse->byte : 0, expectedByte);
        }
        // Must report the failure through its result; an exception from this call would end the
        // test as failed.
        EXPECT_TRUE(ParseJsonOrDiscarded(text).is_discarded());
    }
}

TEST(ParseJson, ReadsEveryShippedJsonFileAlike) {
    int files = 0;
    for (const char* root : {FD_SHIPPED_DATA_DIR, FD_LOCALSERVER_DATA_DIR}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            SCOPED_TRACE(entry.path().string());
            // Read with exceptions off, like the function under test, so a file that does not
            // parse gives a discarded value and does not throw.
            const Json expected = Json::parse(text.str(), nullptr, false);
            EXPECT_TRUE(Alike(ParseJsonOrDiscarded(text.str()), expected));
            ++files;
        }
    }
    // Keeps the test from passing when the directories hold next to no JSON files.
    EXPECT_GT(files, 100);
}

TEST(FreeJson, LeavesNullWhateverTheDocumentHolds) {
    // Shallow and deep (past the depth it empties itself, the library frees the rest), mixed
    // containers, and a document that is already a plain value.
    for (const std::string& text :
         {std::string(R"({"a":[1,{"b":"a text long enough to be held apart","c":[[],{}]}],"d":null})"),
          Nested(5000), std::string(R"("plain")"), std::string("[]")}) {
        SCOPED_TRACE(text.substr(0, 40));
        Json document = ParseJson(text);
        FreeJson(document);
        EXPECT_TRUE(document.is_null());
        // The document is null by now; freeing it again must change nothing.
        FreeJson(document);
        EXPECT_TRUE(document.is_null());
    }
}

}  // namespace
}  // namespace fd::serialization
