/*
 * Answers crop harvests and product purchases, both of which end by adding products to the stock
 * in the profile. Handle recognises the four kinds of request, checks their parameters and, where
 * needed, the city header, and passes plain numbers to Harvest or Purchase. These two read the
 * catalogues through the sources given to Register, settle every refusal first, and only then
 * change a parsed copy of the profile and write it back as text. The class itself keeps no player
 * state, which is why Handle is const and takes the profile by reference.
 */
#include "localserver/FarmAnswers.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "localserver/AnswerHelpers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// The "building_logic_type" a building record must have to be harvested.
constexpr int kCropKind = 6;
constexpr std::string_view kHarvestPrefix = "/v1/factory/agricultural-field/";
constexpr std::string_view kPurchasePath = "/v1/purchase/product";
constexpr std::string_view kPurchasePrefix = "/v1/purchase/product/";
constexpr std::string_view kEventPrefix = "/v1/event/product/";

// Builds a refusal whose body repeats the HTTP status as "code" and "status", with the reason in
// "message".
FarmAnswers::Answer Refused(int status, const std::string& message) {
    return {status,
            Json{{"code", status}, {"status", status}, {"name", "Error"}, {"message", message}, {"type", ""}}
                .dump()};
}

// Narrows only after the range check, so 3000000000 gives no value instead of a wrapped one.
std::optional<int> IntIn(std::string_view text) {
    const std::optional<long long> number = Integer(text);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// For the harvest prefix, "/v1/factory/agricultural-field/42" gives 42. The whole rest of the path
// has to be the number, as it is handed on undivided.
std::optional<int> IdAfter(std::string_view path, std::string_view prefix) {
    if (!path.starts_with(prefix)) {
        return std::nullopt;
    }
    return IntIn(path.substr(prefix.size()));
}

// Whether the header "city-id" names the profile's city.
bool IsPlayersCity(const Headers& headers, const std::string& profileText) {
    const Json profile = Json::parse(profileText, nullptr, false);
    const int city = profile.is_object() && profile.contains("city") && profile["city"].is_object()
                         ? profile["city"].value("id", 0)
                         : 0;
    // Header text that is no int never matches, whatever the profile holds.
    const std::optional<int> sent = IntIn(FindHeader(headers, "city-id"));
    return sent.has_value() && *sent == city;
}

// The "hard_price" of each catalogue product by id.
std::optional<int> HardPriceOf(const Json& products, int productId) {
    const auto list = products.find("products");
    if (list == products.end() || !list->is_array()) {
        return std::nullopt;
    }
    for (const Json& product : *list) {
        if (product.value("id", -1) == productId) {
            // A listed product without a price costs 0, while an unknown product gives no value;
            // Purchase refuses only the latter.
            return product.value("hard_price", 0);
        }
    }
    return std::nullopt;
}

// Creates the stock when the profile has none and replaces one that is no object. Stock keys are
// the product ids as text: with {"12": 3}, crediting 2 of product 12 gives {"12": 5}.
void Credit(Json& profile, int productId, int count) {
    Json& stock = profile["user_products"];
    if (!stock.is_object()) {
        stock = Json::object();
    }
    const std::string key = std::to_string(productId);
    stock[key] = stock.value(key, 0) + count;
}

}  // namespace

std::optional<FarmAnswers::Answer> FarmAnswers::Handle(std::string_view method, std::string_view path,
                                                       const Parameters& parameters, const Headers& headers,
                                                       std::string& profile) const {
    if (method == "PUT" && path.starts_with(kHarvestPrefix)) {
        const std::optional<int> mapId = IdAfter(path, kHarvestPrefix);
        // The path id is tested first, so the comparison cannot succeed by both sides being empty.
        if (!mapId || IntIn(Param(parameters, "id")) != mapId) {
            return Refused(400, "the path and \"id\" must name the same map id");
        }
        if (!IsPlayersCity(headers, profile)) {
            return Refused(400, "header \"city-id\" must name the player's city");
        }
        return Harvest(*mapId, parameters, profile);
    }
    if (method == "POST" && path == kPurchasePath) {
        if (!IsPlayersCity(headers, profile)) {
            return Refused(400, "header \"city-id\" must name the player's city");
        }
        const Json products = Json::parse(Param(parameters, "products"), nullptr, false);
        if (!products.is_object()) {
            return Refused(400, "\"products\" is no JSON object");
        }
        // The whole object is turned into pairs before Purchase runs, so one bad entry refuses the
        // request with nothing bought. {"12": 3, "15": 1} becomes the pairs (12, 3) and (15, 1).
        std::vector<std::pair<int, int>> counts;
        for (const auto& [id, count] : products.items()) {
            const std::optional<int> productId = IntIn(id);
            // Counts are compared as long long, so that one beyond the int range is refused here
            // and not cut down by the narrowing below.
            if (!productId || !count.is_number_integer() || count.get<long long>() < 1 ||
                count.get<long long>() > std::numeric_limits<int>::max()) {
                return Refused(400, "\"products\" holds " + id + ": " + count.dump());
            }
            counts.emplace_back(*productId, count.get<int>());
        }
        return Purchase(counts, true, profile);
    }
    // The trailing slash of the prefix separates this purchase of a single product from the list
    // purchase above, whose path has to match exactly.
    if (method == "PUT" && path.starts_with(kPurchasePrefix)) {
        const std::optional<int> productId = IdAfter(path, kPurchasePrefix);
        const std::optional<int> amount = IntIn(Param(parameters, "amount"));
        if (!productId || IntIn(Param(parameters, "id")) != productId || !amount || *amount < 1) {
            return Refused(400,
                           "the path and \"id\" must name the product, \"amount\" a count of at least 1");
        }
        if (!IsPlayersCity(headers, profile)) {
            return Refused(400, "header \"city-id\" must name the player's city");
        }
        return Purchase({{*productId, *amount}}, true, profile);
    }
    // Event products are credited without a charge, hence the `false`. This form reads only the
    // path and "amount".
    if (method == "POST" && path.starts_with(kEventPrefix)) {
        const std::optional<int> productId = IdAfter(path, kEventPrefix);
        const std::optional<int> amount = IntIn(Param(parameters, "amount"));
        if (!productId || !amount || *amount < 1) {
            return Refused(400, "the path must name the product, \"amount\" a count of at least 1");
        }
        return Purchase({{*productId, *amount}}, false, profile);
    }
    return std::nullopt;
}

// Checks in turn the cell, the building, its kind, its level and its yield, and returns before any
// change when one fails. On success the field's product goes to the stock and the field leaves the
// map.
FarmAnswers::Answer FarmAnswers::Harvest(int mapId, const Parameters& parameters,
                                         std::string& profileText) const {
    // The cell is checked for form only; the building is found by its map id alone.
    if (!IntIn(Param(parameters, "x")) || !IntIn(Param(parameters, "y"))) {
        return Refused(400, "\"x\" and \"y\" must be whole numbers");
    }
    const std::optional<std::string> recordText =
        m_sources.building ? m_sources.building(mapId) : std::optional<std::string>();
    if (!recordText) {
        return Refused(404, "no building " + std::to_string(mapId));
    }
    const Json record = Json::parse(*recordText, nullptr, false);
    const int typeId = record.value("building_id", 0);
    const int level = record.value("building_level", 1);
    if (record.value("building_logic_type", 0) != kCropKind) {
        return Refused(409, "building " + std::to_string(mapId) + " is no crop field");
    }
    const Json catalogue =
        Json::parse(m_sources.catalogue ? m_sources.catalogue() : std::string(), nullptr, false);
    const Json* entry = catalogue.is_discarded() ? nullptr : FindCatalogueEntry(catalogue, typeId, level);
    // A crop is ripe when the catalogue has its level but not the next one. With levels 1 to 3
    // listed, a field of level 3 can be harvested and one of level 2 is refused. An unreadable
    // catalogue has no entry and is refused in the same way.
    if (entry == nullptr || FindCatalogueEntry(catalogue, typeId, level + 1) != nullptr) {
        return Refused(409, "crop " + std::to_string(mapId) + " is not at its last level");
    }
    const Json product = entry->value("product", Json());
    // A missing "product" reads as null and a missing amount as 0, so both are refused before the
    // field is taken away.
    if (!product.is_object() || product.value("amount", 0) < 1) {
        return Refused(409, "crop type " + std::to_string(typeId) + " yields no product");
    }
    Json profile = Json::parse(profileText);
    Credit(profile, product.value("product_id", 0), product.value("amount", 0));
    profileText = profile.dump();
    // Removing the field is what ends its harvest: a repeated request should then find no building
    // and get 404.
    if (m_sources.removeBuilding) {
        m_sources.removeBuilding(mapId);
    }
    return Answer{200, Json{{"quelt_gems", 0}}.dump()};
}

// Prices all products first and credits them afterwards, so an unknown product at the end of the
// list refuses the whole purchase. Two products at 10 and one at 5 cost 25, which leaves 5 of 30
// "premium_coins". Without `charge` the balance is neither tested nor changed, but the products
// must still be in the catalogue.
FarmAnswers::Answer FarmAnswers::Purchase(const std::vector<std::pair<int, int>>& counts, bool charge,
                                          std::string& profileText) const {
    const Json products =
        Json::parse(m_sources.products ? m_sources.products() : std::string(), nullptr, false);
    long long cost = 0;
    for (const auto& [productId, count] : counts) {
        const std::optional<int> price =
            products.is_discarded() ? std::nullopt : HardPriceOf(products, productId);
        if (!price) {
            return Refused(400, "no product " + std::to_string(productId));
        }
        // Widened before multiplying, because a price of 50000 times a count of 100000 is
        // 5000000000, more than an int holds.
        cost += static_cast<long long>(*price) * count;
    }
    Json profile = Json::parse(profileText);
    const long long hard = profile.value("premium_coins", 0LL);
    // Tested before the first credit; a balance equal to the cost is enough, and a profile without
    // the member counts as 0.
    if (charge && hard < cost) {
        return Refused(409, "not enough premium_coins for the products");
    }
    for (const auto& [productId, count] : counts) {
        Credit(profile, productId, count);
    }
    if (charge) {
        profile["premium_coins"] = hard - cost;
    }
    profileText = profile.dump();
    return Answer{200, "{}"};
}

// The route captures this object and `profile` by reference, so both must outlive `routes`. An
// empty result from Handle is passed on as no answer, which leaves the request to other routes.
void FarmAnswers::Register(Routes& routes, std::string& profile, Sources sources) {
    m_sources = std::move(sources);
    routes.Add([this, &profile](const RouteRequest& request) -> std::optional<RouteAnswer> {
        std::optional<Answer> answer =
            Handle(request.method, request.path, request.parameters, request.headers, profile);
        if (!answer) {
            return std::nullopt;
        }
        return RouteAnswer{answer->status, std::move(answer->text)};
    });
}

}  // namespace fd::localserver
