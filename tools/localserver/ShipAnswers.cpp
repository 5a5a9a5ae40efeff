/*
 * Answers the seaport requests from three pieces of state: the ship list kept as JSON text, the
 * last order index of each ship and the skip count of each order. Load fills the first two, and
 * Register has to hand over the profile and the callbacks before a send or skip arrives, since
 * those use them. Send and Skip find the order in the ship text and check their input before they
 * change anything. The map and the timers are reached only through the callbacks, while the
 * profile is a JSON text rewritten in place.
 */
#include "localserver/ShipAnswers.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// Takes a number only when it fills the whole text: "12" gives 12, while "12x" stops after two of
// its three characters and gives none. std::stoi throws for text without digits and for values
// beyond int, and both end as none too.
std::optional<int> ShipIntegerText(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A missing key and a value that is no integer both read as 0, so a caller cannot tell them from a
// real 0.
int ShipIntOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

struct FoundOrder {
    int shipId = 0;
    Json order;
};

// The first order with the id wins, in the order of the ship list. The result holds a copy of the
// order, because the tree parsed here ends with the call, and the ship id comes from the record
// around it.
std::optional<FoundOrder> FindShipOrder(const std::string& shipsText, int orderId) {
    const Json ships = Json::parse(shipsText, nullptr, false);
    for (const Json& ship : ships.is_array() ? ships : Json::array()) {
        const Json orders = ship.value("orders", Json::array());
        for (const Json& order : orders.is_array() ? orders : Json::array()) {
            if (ShipIntOf(order, "id") == orderId) {
                return FoundOrder{ShipIntOf(ship, "id"), order};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool ShipAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "ship.json", text, error)) {
        return false;
    }
    const Json data = Json::parse(text, nullptr, false);
    if (!data.is_object() || !data.contains("ships") || !data["ships"].is_array()) {
        error = dir + "/ship.json has no list of ships";
        return false;
    }
    m_ships = data["ships"].dump();
    // A later row for the same ship replaces an earlier one, so LastOrdersText lists one row per
    // ship, by rising ship id.
    for (const Json& last : data.value("last_orders", Json::array())) {
        m_lastIndex[ShipIntOf(last, "ship_id")] = ShipIntOf(last, "index");
    }
    return true;
}

void ShipAnswers::Register(Routes& routes, std::string& profile, Sources sources) {
    m_profile = &profile;
    m_sources = std::move(sources);
    // The route keeps `this`, so the object must stay at its address for as long as the routes are
    // used.
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::string ShipAnswers::LastOrdersText() const {
    Json list = Json::array();
    for (const auto& [shipId, index] : m_lastIndex) {
        list.push_back({{"ship_id", shipId}, {"index", index}});
    }
    return list.dump();
}

int ShipAnswers::SkipsOf(int orderId) const {
    const auto found = m_skips.find(orderId);
    return found == m_skips.end() ? 0 : found->second;
}

std::optional<RouteAnswer> ShipAnswers::Handle(const RouteRequest& request) {
    if (request.path == "/v1/game/ship" && request.method == "GET") {
        return RouteAnswer{200, m_ships};
    }
    if (request.path == "/v1/user/ship" && request.method == "GET") {
        return RouteAnswer{200, LastOrdersText()};
    }
    if (request.path == "/v1/user/ship/send" && request.method == "POST") {
        return Send(request);
    }
    if (request.path == "/v1/user/ship/skip" && request.method == "POST") {
        return Skip(request);
    }
    return std::nullopt;
}

RouteAnswer ShipAnswers::Send(const RouteRequest& request) {
    const std::optional<int> orderId = ShipIntegerText(Param(request.parameters, "ship_order_id"));
    const Json items = Json::parse(Param(request.parameters, "item_collection"), nullptr, false);
    const Json placed = Json::parse(Param(request.parameters, "reward"), nullptr, false);
    // Text that does not parse becomes a discarded value, which is neither object, array nor null,
    // and is refused here. A "reward" of JSON null passes and places nothing.
    if (!orderId || !items.is_object() || !(placed.is_array() || placed.is_null())) {
        return ErrorAnswer(400, "the ship order's parameters are no number or no JSON");
    }
    const std::optional<FoundOrder> found = FindShipOrder(m_ships, *orderId);
    if (!found) {
        return ErrorAnswer(404, "no ship order " + std::to_string(*orderId));
    }
    const Json buildings = items.value("buildings", Json::array());
    std::vector<int> taken;
    for (const Json& building : buildings.is_array() ? buildings : Json::array()) {
        // Every building is looked up before the first one is removed, so a miss on the third
        // leaves the first two standing.
        const std::optional<int> mapId =
            m_sources.findBuildingAt(ShipIntOf(building, "bss_id"), ShipIntOf(building, "building_id"),
                                     ShipIntOf(building, "x"), ShipIntOf(building, "y"));
        if (!mapId) {
            return ErrorAnswer(409, "a building handed over stands nowhere");
        }
        taken.push_back(*mapId);
    }
    for (const int mapId : taken) {
        m_sources.removeBuilding(mapId);
    }
    Json profile = Json::parse(*m_profile, nullptr, false);
    if (profile.is_object()) {
        for (const Json& item : found->order.value("reward", Json::array())) {
            const int type = ShipIntOf(item, "type");
            // Only these two reward types change the profile. A reward of type 20 and amount 50
            // turns 100 "quelt_coins" into 150; a missing member counts from 0.
            const char* member = type == 20 ? "quelt_coins" : type == 21 ? "premium_coins" : nullptr;
            if (member != nullptr) {
                profile[member] = profile.value(member, 0) + ShipIntOf(item, "amount");
            }
        }
        *m_profile = profile.dump();
    }
    Json made = Json::array();
    // Runs after the removals, so the buildings handed over are already off the map when the new
    // ones are placed.
    for (const Json& building : placed.is_array() ? placed : Json::array()) {
        made.push_back({{"model", Json::parse(m_sources.place(
                                      ShipIntOf(building, "building_id"),
                                      ShipIntOf(building, "building_level"), ShipIntOf(building, "x"),
                                      ShipIntOf(building, "y"), ShipIntOf(building, "bss_id")))}});
    }
    // Keeps the order's "index", not its id, because that is what the last orders answer carries.
    m_lastIndex[found->shipId] = ShipIntOf(found->order, "index");
    m_sources.startTimer(6, found->shipId);
    // Placing follows the request's order and only the answer is turned round: A, B, C placed are
    // answered as C, B, A.
    Json reversed = Json::array();
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        reversed.push_back(*it);
    }
    return RouteAnswer{200, reversed.dump()};
}

RouteAnswer ShipAnswers::Skip(const RouteRequest& request) {
    const std::optional<int> orderId = ShipIntegerText(Param(request.parameters, "ship_order_id"));
    if (!orderId) {
        return ErrorAnswer(400, "the skipped ship order is no number");
    }
    const std::optional<FoundOrder> found = FindShipOrder(m_ships, *orderId);
    if (!found) {
        return ErrorAnswer(404, "no ship order " + std::to_string(*orderId));
    }
    m_lastIndex[found->shipId] = ShipIntOf(found->order, "index");
    // An order not skipped before starts at 0, so its first skip makes 1. Skips count per order,
    // while the last index is kept per ship.
    ++m_skips[*orderId];
    m_sources.startTimer(7, found->shipId);
    return RouteAnswer{200, "{}"};
}

}  // namespace fd::localserver
