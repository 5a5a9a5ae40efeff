/*
 * Answers two GET requests about the city map: the house upgrade list, and the removal of a chest,
 * whose id goes into a set. Load checks the list once and keeps its text, so Handle sends it
 * without parsing it again.
 */
#include "localserver/MapContentAnswers.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {

constexpr std::string_view kChestPrefix = "/v1/user/locked-sector/chest/";

std::optional<int> ChestId(std::string_view text) {
    // At most nine digits keep the value inside a 32-bit int: 999999999 still fits, while a longer
    // text could overflow the multiplication below.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
    }
    return value;
}

}  // namespace

bool MapContentAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "house-upgrades.json", text, error)) {
        return false;
    }
    // Parsing with exceptions off turns broken text into a discarded value, which is no array
    // either, so one test covers both cases.
    if (!nlohmann::json::parse(text, nullptr, false).is_array()) {
        error = dir + "/house-upgrades.json is no JSON list";
        return false;
    }
    m_houseUpgrades = text;
    return true;
}

void MapContentAnswers::Register(Routes& routes) {
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> MapContentAnswers::Handle(const RouteRequest& request) {
    if (request.method != "GET") {
        return std::nullopt;
    }
    if (request.path == "/v1/game/building/upgrades") {
        return RouteAnswer{200, m_houseUpgrades};
    }
    if (request.path.starts_with(kChestPrefix)) {
        // The whole rest of the path must be digits: "12" gives 12, while an empty rest, "-1" or
        // "12/" is refused.
        const std::optional<int> id = ChestId(request.path.substr(kChestPrefix.size()));
        if (!id) {
            return ErrorAnswer(400, "the chest id is no number");
        }
        m_removedChests.insert(*id);
        return RouteAnswer{200, "{}"};
    }
    return std::nullopt;
}

}  // namespace fd::localserver
