/*
 * Answers the request that splits one building into two of the level below. Register keeps
 * pointers to the building family and the profile text and adds Handle to the routes; Handle picks
 * out splits by method, path and action and gives no answer to other requests. Split works in two
 * halves: first the checks, on parsed copies, then the writes, which charge the profile, take the
 * old building away and place the new ones. A new check belongs in the first half, since nothing
 * here undoes a write.
 */
#include "localserver/SplitAnswers.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "localserver/AnswerHelpers.h"
#include "localserver/BuildingAnswers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPrefix = "/v1/user/building/";

// The wallet's member of each price type (soft and hard currency).
constexpr std::array<std::pair<int, const char*>, 2> kWallet{{{20, "quelt_coins"}, {21, "premium_coins"}}};

int SplitInt(const Json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// The catalogue's entry of (type, level); null when it has none.
const Json* Entry(const Json& catalogue, int typeId, int level) {
    if (!catalogue.is_object() || !catalogue.contains("buildings") || !catalogue["buildings"].is_array()) {
        return nullptr;
    }
    for (const Json& entry : catalogue["buildings"]) {
        if (entry.is_object() && SplitInt(entry, "building_id", -1) == typeId &&
            SplitInt(entry, "building_level", -1) == level) {
            // Points into `catalogue`, so the caller's document must outlive the pointer; a second
            // entry of the same type and level is never reached.
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void SplitAnswers::Register(Routes& routes, BuildingAnswers& buildings, std::string& profile,
                            Sources sources) {
    m_buildings = &buildings;
    m_profile = &profile;
    m_sources = std::move(sources);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> SplitAnswers::Handle(const RouteRequest& request) {
    if (request.method != "PUT" || !request.path.starts_with(kPrefix) ||
        Param(request.parameters, "action") != "split") {
        return std::nullopt;
    }
    const std::optional<int> mapId = Int32(request.path.substr(kPrefix.size()));
    if (!mapId) {
        return ErrorAnswer(400, "the map id of the path is no number");
    }
    // A pending refusal is used up by the first split whose map id is a number, before its other
    // parameters are looked at; std::exchange empties it, so the split after that is worked
    // normally.
    if (m_refusal) {
        const std::string message = *std::exchange(m_refusal, std::nullopt);
        return ErrorAnswer(500, message);
    }
    return Split(*mapId, request);
}

RouteAnswer SplitAnswers::Split(int mapId, const RouteRequest& request) {
    const std::optional<int> sector = Int32(Param(request.parameters, "bss_id"));
    if (!sector || !Int32(Param(request.parameters, "source_x")) ||
        !Int32(Param(request.parameters, "source_y"))) {
        return ErrorAnswer(400, "\"source_x\", \"source_y\" and \"bss_id\" must be numbers");
    }
    const Json points = Json::parse(Param(request.parameters, "points"), nullptr, false);
    if (!points.is_array()) {
        return ErrorAnswer(400, "\"points\" is no JSON list of cells");
    }
    std::vector<std::pair<int, int>> cells;
    for (const Json& point : points) {
        if (!point.is_object() || !point.contains("x") || !point.contains("y") ||
            !point["x"].is_number_integer() || !point["y"].is_number_integer()) {
            return ErrorAnswer(400, "a point of \"points\" is no cell {\"x\", \"y\"}");
        }
        cells.emplace_back(point["x"].get<int>(), point["y"].get<int>());
    }
    // Without a finder, or when it returns none, the text becomes "null", which parses to no
    // object and ends in the 404 below.
    const std::optional<std::string> found =
        m_sources.findBuilding ? m_sources.findBuilding(mapId) : std::optional<std::string>();
    const Json record = Json::parse(found.value_or("null"), nullptr, false);
    if (!record.is_object()) {
        return ErrorAnswer(404, "building " + std::to_string(mapId) + " stands nowhere");
    }
    if (SplitInt(record, "business_sector_id", -1) != *sector) {
        return ErrorAnswer(409, "building " + std::to_string(mapId) + " does not stand in sector " +
                                    std::to_string(*sector));
    }
    const int typeId = SplitInt(record, "building_id", 0);
    const int level = SplitInt(record, "building_level", 1);
    if (level < 2) {
        return ErrorAnswer(409, "building " + std::to_string(mapId) + " is at level " +
                                    std::to_string(level) + ": there is no level below to split it into");
    }
    const Json catalogue =
        Json::parse(m_sources.catalogue ? m_sources.catalogue() : std::string(), nullptr, false);
    // Both pointers look into `catalogue`, which therefore has to stay a named local while they
    // are used. An unreadable catalogue gives two nulls and so the 409 below.
    const Json* entry = Entry(catalogue, typeId, level);
    const Json* below = Entry(catalogue, typeId, level - 1);
    const Json* config =
        entry != nullptr && entry->contains("split_config") ? &(*entry)["split_config"] : nullptr;
    if (config == nullptr || !config->is_object() || !config->contains("price") ||
        !(*config)["price"].is_array() || (*config)["price"].empty() || below == nullptr) {
        return ErrorAnswer(409, "building type " + std::to_string(typeId) + " at level " +
                                    std::to_string(level) + " cannot be split");
    }
    if (cells.size() != 2) {
        return ErrorAnswer(409, "a split needs two cells, " + std::to_string(cells.size()) + " were sent");
    }
    Json profile = Json::parse(*m_profile, nullptr, false);
    if (!profile.is_object()) {
        return ErrorAnswer(500, "the player's profile is unreadable");
    }
    // The first price the wallet holds is paid, once.
    const char* member = nullptr;
    int amount = 0;
    // The order of the price list decides, not the size of the amounts. With prices of 500 of type
    // 20 and 5 of type 21 and a wallet of 300 "quelt_coins" and 9 "premium_coins", the first entry
    // fails, the second sets `member` and `amount`, and 4 "premium_coins" are left.
    for (const Json& price : (*config)["price"]) {
        if (!price.is_object()) {
            continue;
        }
        for (const auto& [type, name] : kWallet) {
            if (SplitInt(price, "type", -1) == type &&
                profile.value(name, 0) >= SplitInt(price, "amount", 0)) {
                member = name;
                amount = SplitInt(price, "amount", 0);
                break;
            }
        }
        if (member != nullptr) {
            break;
        }
    }
    if (member == nullptr) {
        return ErrorAnswer(409, "the wallet pays no price of the split of building " + std::to_string(mapId));
    }
    profile[member] = profile.value(member, 0) - amount;
    *m_profile = profile.dump();
    // Runs before the Place calls below, so that the split building is taken away before its
    // successors arrive.
    if (m_sources.removeBuilding) {
        m_sources.removeBuilding(mapId);
    }
    // The catalogue entry of the lower level decides the logic type; the record of the split
    // building fills in when that entry has none.
    const int kind = SplitInt(*below, "building_logic_type", SplitInt(record, "building_logic_type", 0));
    Json answer = Json::array();
    // Copy numbers: the first building takes the split one's, the second the next.
    int instance = SplitInt(record, "instance_index", 0);
    for (const auto& [x, y] : cells) {
        const int made = m_buildings->Place(typeId, kind, level - 1, x, y, *sector, instance);
        // A copy number of 3 gives 3 and 4; 0 stays 0 for both buildings.
        instance = instance > 0 ? instance + 1 : 0;
        answer.push_back({{"model", Json::parse(m_buildings->RecordText(made))}});
    }
    return RouteAnswer{200, answer.dump()};
}

}  // namespace fd::localserver
