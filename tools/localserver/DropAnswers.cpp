/*
 * Answers a drop request by turning one product of the player's stock into a building on the map.
 * The registered route hands each request to Drop, which looks up the product, the sent cell and
 * the catalogue building first, then pays on a parsed copy of the profile, and only after that
 * writes the profile back and places the building. That order keeps the refusals free of side
 * effects. The profile text and the building answers are shared by reference with the rest of the
 * server.
 */
#include "localserver/DropAnswers.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "localserver/AnswerHelpers.h"
#include "localserver/BuildingAnswers.h"
#include "localserver/Numbers.h"
#include "localserver/UpgradePrice.h"

namespace fd::localserver {
namespace {

using Json = nlohmann::json;

constexpr int kSoftWorth = 20;
constexpr int kHardWorth = 21;

// Takes both shapes of list text: a bare array, or an object holding the array under `key`. Text
// that does not parse is neither of them and gives an empty list, so a missing source ends as "not
// found" in the caller.
Json ListOf(const std::string& text, const char* key) {
    const Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_array()) {
        return parsed;
    }
    return parsed.is_object() ? parsed.value(key, Json::array()) : Json::array();
}

// Returns a copy of the first match, so the result does not depend on the lifetime of `list`.
std::optional<Json> Find(const Json& list, const char* key, int id) {
    for (const Json& entry : list) {
        if (entry.is_object() && entry.value(key, -1) == id) {
            return entry;
        }
    }
    return std::nullopt;
}

std::optional<RouteAnswer> Drop(const RouteRequest& request, std::string& profile, BuildingAnswers& buildings,
                                const DropSources& sources) {
    if (request.method != "POST" || request.path != "/v1/user/product/drop") {
        return std::nullopt;
    }
    const std::optional<int> productId = Int32(Param(request.parameters, "product_id"));
    const Json products = ListOf(sources.products ? sources.products() : std::string(), "products");
    const std::optional<Json> product = productId ? Find(products, "id", *productId) : std::nullopt;
    if (!product || !product->contains("building") || !(*product)["building"].is_object()) {
        return ErrorAnswer(400, "the product " + Param(request.parameters, "product_id") +
                                    " stands for no building that could be dropped");
    }
    const Json positions = Json::parse(Param(request.parameters, "position"), nullptr, false);
    if (!positions.is_array() || positions.empty() || !positions[0].is_object()) {
        return ErrorAnswer(400, "the drop names no \"position\"");
    }
    // Only the first position counts; further entries of the list are not read.
    const Json& cell = positions[0];
    const int typeId = (*product)["building"].value("building_id", 0);
    const int level = (*product)["building"].value("level", 1);
    const Json catalogue = ListOf(sources.catalogue ? sources.catalogue() : std::string(), "buildings");
    std::optional<Json> building;
    // Type and level must both match. The loop runs to the end, so the last of several equal
    // entries is taken.
    for (const Json& entry : catalogue) {
        if (entry.is_object() && entry.value("building_id", -1) == typeId &&
            entry.value("building_level", -1) == level) {
            building = entry;
        }
    }
    if (!building) {
        return ErrorAnswer(400,
                           "no building " + std::to_string(typeId) + " of level " + std::to_string(level));
    }
    Json stored = Json::parse(profile, nullptr, false);
    if (!stored.is_object()) {
        return ErrorAnswer(500, "the profile cannot be read");
    }
    // One of the product and its drop price, both or neither.
    Json price = {{"cost_type", 3}, {"cost_resources", {{std::to_string(*productId), 1}}}};
    // Without a usable first entry, or with another worth type, the price stays one piece of the
    // product. For product 12 and a first entry of type 20 and amount 50 it becomes "cost_type" 5,
    // "cost_resources" {"12": 1}, "cost_soft" 50.
    const Json drop = product->value("drop_price", Json::array());
    if (drop.is_array() && !drop.empty() && drop[0].is_object()) {
        const int amount = drop[0].value("amount", 0);
        const int type = drop[0].value("type", 0);
        if (type == kSoftWorth) {
            price["cost_type"] = 5;
            price["cost_soft"] = amount;
        } else if (type == kHardWorth) {
            price["cost_type"] = 6;
            price["cost_hard"] = amount;
        }
    }
    // The payment works on `stored`, not on the profile text, so returning here leaves the
    // player's profile as it was.
    if (const std::optional<std::string> shortage = PayPrice(stored, price)) {
        return ErrorAnswer(
            409, "the drop of product " + std::to_string(*productId) + " is not paid: " + *shortage);
    }
    profile = stored.dump();
    const int mapId = buildings.Place(typeId, building->value("building_logic_type", 0), level,
                                      cell.value("x", 0), cell.value("y", 0), cell.value("sector_id", 1));
    return RouteAnswer{200, Json{{"id", mapId}}.dump()};
}

}  // namespace

// The route keeps references to `profile` and `buildings`, so both must outlive `routes`; the
// sources are moved into the route itself.
void RegisterDropAnswers(Routes& routes, std::string& profile, BuildingAnswers& buildings,
                         DropSources sources) {
    routes.Add([&profile, &buildings, sources = std::move(sources)](const RouteRequest& request) {
        return Drop(request, profile, buildings, sources);
    });
}

}  // namespace fd::localserver
