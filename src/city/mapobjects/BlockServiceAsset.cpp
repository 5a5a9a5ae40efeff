/*
 * Turns JSON texts into cell lists for both loaders along one path: ReadCells builds a fresh list,
 * and Load moves it into the target member only once the whole text has been read. A bad point
 * halfway through therefore leaves the old list as it was.
 */
#include "city/mapobjects/BlockServiceAsset.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "core/logging/Logging.h"
#include "platform/serialization/JsonNumbers.h"

namespace fd {

namespace {

std::optional<std::vector<engine::Vector2Int>> ReadCells(std::string_view text) {
    // Blank text is no valid JSON, so it is caught before the parser; it counts as success and
    // empties the target list.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return std::vector<engine::Vector2Int>{};
    }
    // With exceptions off, malformed text gives a discarded value, which is no array and so fails
    // the next check instead of throwing.
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_array()) {
        return std::nullopt;
    }
    std::vector<engine::Vector2Int> cells;
    cells.reserve(json.size());
    for (const nlohmann::json& point : json) {
        if (!point.is_object() || !point.contains("x") || !point.contains("y")) {
            return std::nullopt;
        }
        const std::optional<int> x = serialization::IntegerAs<int>(point["x"]);
        const std::optional<int> y = serialization::IntegerAs<int>(point["y"]);
        // One unusable coordinate rejects the whole text, not just its point.
        if (!x || !y) {
            return std::nullopt;
        }
        cells.push_back({*x, *y});
    }
    return cells;
}

bool Load(std::string_view text, std::vector<engine::Vector2Int>& points, std::string_view what) {
    std::optional<std::vector<engine::Vector2Int>> cells = ReadCells(text);
    if (!cells) {
        FD_LOG_ERROR(LoggingChannel::Map, "[BlockServiceAsset] The " + std::string(what) +
                                              " are no array of points with x and y.");
        return false;
    }
    points = std::move(*cells);
    return true;
}

}  // namespace

bool BlockServiceAsset::LoadCliffsFromJson(std::string_view json) {
    return Load(json, CliffPoints, "cliffs");
}

bool BlockServiceAsset::LoadUnplayableZonesJson(std::string_view json) {
    return Load(json, UnplayablePoints, "unplayable zones");
}

}  // namespace fd
