/*
 * Compares DumpJson with the library's own dump(), which serves as the reference: equal bytes
 * where a document can be written, an equal type_error text where it cannot. The expected results
 * are computed during the run, so none are written out by hand. The inputs are picked values,
 * malformed texts in several positions, and the JSON files below two data directories set at build
 * time.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/serialization/JsonDump.h"

#include <gtest/gtest.h>

namespace fd::serialization {
namespace {

using Json = nlohmann::json;

TEST(DumpJson, WritesWhatTheLibraryWritesByteForByte) {
    std::string controls;
    // Built in a loop because the range starts with NUL, at which a conversion from a plain string
    // literal would stop.
    for (int c = 0; c < 0x20; ++c) {
        controls.push_back(static_cast<char>(c));
    }
    const std::vector<Json> documents{
        Json(),
        Json::object(),
        Json::array(),
        true,
        false,
        0,
        -1,
        42,
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::uint64_t>::max(),
        0.1,
        -0.0,
        1.5e300,
        5e-324,
        100.0,
        3.0f,
        "",
        "plain",
        controls + "\x7F after the controls",
        "quote \" backslash \\ slash / tab \t",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
        Json::parse(R"({"b":[1,-2,3.25,{"c":null}],"a":{"":"empty name","x\"y":"\u0001"}})"),
        Json::parse(R"([{"answer":"{\"id\":1,\"name\":\"town\",\"list\":[1,2]}","hash":"06ee"}])"),
        Json(Json::value_t::discarded),
        Json::binary({1, 2, 3}),
    };
    for (const Json& document : documents) {
        SCOPED_TRACE(document.dump());
        EXPECT_EQ(DumpJson(document), document.dump());
    }
}

TEST(DumpJson, RefusesTextsThatAreNotUtf8WithTheLibrarysError) {
    for (const std::string bad :
         {"\xFF", "cut \xC3", "\xC3\x28", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        // Tries the bad text as the root, a member's value, a member's name and an array element.
        // The library reads double braces around a pair that starts with a text as an object.
        for (const Json& document : {Json(bad), Json{{"key", bad}}, Json{{bad, 1}}, Json::array({1, bad})}) {
            std::string expected;
            try {
                (void)document.dump();
                // FAIL leaves the whole test, as there is no library error to compare with;
                // ADD_FAILURE below records the fault and goes on.
                FAIL() << "the library writes it";
            } catch (const Json::type_error& error) {
                expected = error.what();
            }
            try {
                (void)DumpJson(document);
                ADD_FAILURE() << "written";
            } catch (const Json::type_error& error) {
                EXPECT_EQ(error.what(), expected);
            }
        }
    }
}

TEST(DumpJson, WritesEveryShippedJsonFileAsTheLibraryDoes) {
    int files = 0;
    for (const char* root : {FD_SHIPPED_DATA_DIR, FD_LOCALSERVER_DATA_DIR}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            // With exceptions off, a file that does not parse becomes a discarded value, and the
            // comparison still runs on it.
            const Json document = Json::parse(text.str(), nullptr, false);
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(DumpJson(document), document.dump());
            // A document that holds another as text, as the local data holds the answers it keeps.
            const Json holder{{"kind", "LocalRequestData"}, {"answer", text.str()}};
            EXPECT_EQ(DumpJson(holder), holder.dump());
            ++files;
        }
    }
    // Directories with few or no JSON files would otherwise let the loops pass with almost nothing
    // compared.
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace fd::serialization
