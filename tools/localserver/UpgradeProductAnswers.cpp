/*
 * Handles the delivery of an upgrade product by charging the profile and then marking the
 * building's entry as done. The building record and the profile both arrive as JSON text, are
 * changed as parsed copies, and are written back only after PayPrice has accepted. Returning
 * std::nullopt passes the request on, while any RouteAnswer settles it.
 */
#include "localserver/UpgradeProductAnswers.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/AnswerHelpers.h"
#include "localserver/CityAnswers.h"
#include "localserver/Numbers.h"
#include "localserver/UpgradePrice.h"

namespace fd::localserver {
namespace {

using Json = nlohmann::json;

std::optional<RouteAnswer> Deliver(const RouteRequest& request, CityAnswers& city, std::string& profile) {
    static constexpr std::string_view kPrefix = "/v1/user/building/";
    if (request.method != "PUT" || !request.path.starts_with(kPrefix) ||
        Param(request.parameters, "action") != "upgrade_products") {
        return std::nullopt;
    }
    const std::optional<int> mapId = Int32(request.path.substr(kPrefix.size()));
    const std::optional<int> productId = Int32(Param(request.parameters, "product_id"));
    const std::optional<std::string> record = mapId ? city.FindBuilding(*mapId) : std::nullopt;
    // An unreadable map id, an unknown building and an unreadable product id all pass the request
    // on instead of answering an error.
    if (!record || !productId) {
        return std::nullopt;
    }
    const Json building = Json::parse(*record, nullptr, false);
    Json entries =
        building.is_object() ? building.value("products_for_upgrade", Json::array()) : Json::array();
    if (!entries.is_array()) {
        return RouteAnswer{200, "{}"};
    }
    for (Json& entry : entries) {
        // Entries already done are skipped, so two open entries for one product take two requests.
        if (entry.is_object() && entry.value("id", -1) == *productId && !entry.value("done", false)) {
            // The delivered products leave the warehouse, as they leave the client's.
            Json stored = Json::parse(profile, nullptr, false);
            // Type 3 makes PayPrice look only at "cost_resources". Product 2 with "count" 3
            // becomes {"2": 3}; a missing "count" becomes 0 and takes nothing.
            const Json price = {{"cost_type", 3},
                                {"cost_resources", {{std::to_string(*productId), entry.value("count", 0)}}}};
            if (!stored.is_object()) {
                return ErrorAnswer(500, "the profile cannot be read");
            }
            if (const std::optional<std::string> shortage = PayPrice(stored, price)) {
                return ErrorAnswer(
                    409, "the delivery to building " + std::to_string(*mapId) + " is not paid: " + *shortage);
            }
            // Reached only when paid; a shortage has returned above with the profile text and the
            // city untouched.
            profile = stored.dump();
            // `entry` refers into `entries`, so the dump below carries the new mark along with the
            // unchanged entries.
            entry["done"] = true;
            city.SetBuildingMember(*mapId, "products_for_upgrade", entries.dump());
            break;
        }
    }
    return RouteAnswer{200, "{}"};
}

}  // namespace

void RegisterUpgradeProductAnswers(Routes& routes, CityAnswers& city, std::string& profile) {
    // City and profile are held by reference and must outlive the routes.
    routes.Add([&city, &profile](const RouteRequest& request) { return Deliver(request, city, profile); });
}

}  // namespace fd::localserver
