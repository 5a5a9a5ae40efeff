/*
 * Reads price ranges from JSON into LotRange and writes them back, row by row: missing and null
 * members become 0, while a member of the wrong type or a value that is not an object throws.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "player/EnergyDataJson.h"

#include <gtest/gtest.h>

namespace fd::testing {
namespace lot_range_json_tests {

// A price range as the server writes it: what is read, and whether it writes back the same.
TEST(LotRangeJsonTest, ReadsItsMembersAndRefusesOnesOfTheWrongKind) {
    const struct {
        const char* name;
        const char* json;
        std::optional<LotRange> read;  // none: the read fails
    } kRows[] = {
        {"whole", R"({"from": 1, "to": 5, "value": 20})", LotRange{1, 5, 20}},
        {"members missing", R"({"to": 5})", LotRange{0, 5, 0}},
        {"members null", R"({"from": null, "to": 5, "value": null})", LotRange{0, 5, 0}},
        {"a text where a number goes", R"({"from": "x", "to": 5, "value": 20})", std::nullopt},
        {"not an object", R"([1, 5, 20])", std::nullopt},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const nlohmann::json json = nlohmann::json::parse(row.json);
        if (!row.read.has_value()) {
            // Any standard exception will do; the cast discards the result, which is of no
            // interest here.
            EXPECT_THROW(static_cast<void>(json.get<LotRange>()), std::exception);
            continue;
        }
        const LotRange read = json.get<LotRange>();
        EXPECT_EQ(read, *row.read);
        EXPECT_EQ(nlohmann::json(read).get<LotRange>(), read) << "written back and read again";
    }
    // Compares the written JSON itself. The round trip above would also pass if reader and writer
    // agreed on wrong member names.
    EXPECT_EQ(nlohmann::json(LotRange{1, 5, 20}),
              nlohmann::json::parse(R"({"from": 1, "to": 5, "value": 20})"));
}

}  // namespace lot_range_json_tests
}  // namespace fd::testing
