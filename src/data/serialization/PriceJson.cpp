/*
 * Fills a Price from a JSON object, member by member and straight into `value`, so a read that
 * throws midway leaves the earlier members already changed.
 */
#include "data/serialization/PriceJson.h"

#include <charconv>
#include <string>
#include <system_error>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

namespace {

// The whole key must be consumed: "12" gives 12, while "12a" stops early, "+5" and " 5" do not
// parse, and a number beyond int reports an error.
int ReadProductId(const std::string& key) {
    int id = 0;
    const char* const end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, id);
    if (key.empty() || error != std::errc() || stop != end) {
        throw JsonSerializationError("\"cost_resources\": the product id \"" + key +
                                     "\" is not a whole number");
    }
    return id;
}

}  // namespace

void from_json(const nlohmann::json& json, Price& value) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string("a price cannot be read from a JSON ") + json.type_name());
    }
    ReadMember(json, "cost_soft", value.SoftPrice);
    ReadMember(json, "cost_hard", value.HardPrice);
    ReadMember(json, "cost_gold", value.KeysPrice);
    ReadMember(json, "cost_bricks", value.BrickPrice);
    ReadMember(json, "cost_energy", value.EnergyPrice);
    const auto resources = json.find("cost_resources");
    if (resources != json.end() && !resources->is_null()) {
        if (!resources->is_object()) {
            throw JsonSerializationError(std::string("\"cost_resources\" cannot be read from a JSON ") +
                                         resources->type_name());
        }
        // Collected aside and moved in after the loop, so a bad entry leaves ProductsPrice as it
        // was. {"17": 3} becomes the pair (17, 3), and an empty object replaces the old list with
        // an empty one.
        Price::ProductAmounts products;
        for (const auto& [key, amount] : resources->items()) {
            products.emplace_back(ReadProductId(key), ReadInteger<int>(amount));
        }
        value.ProductsPrice = std::move(products);
    }
    ReadMember(json, "cost_type", value.PriceType);
}

}  // namespace fd
