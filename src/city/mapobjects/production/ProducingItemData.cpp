/*
 * Implements a recipe's copy, its check against the player's stock and its reading from JSON.
 */
#include "city/mapobjects/production/ProducingItemData.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "data/serialization/ValueReadersJson.h"
#include "player/IPlayerResources.h"
#include "vocabulary/Id.h"

namespace fd {

ProducingItemData::ProducingItemData(ProductAmounts incoming, int product, int amount, float producingTime)
    : m_incoming(std::move(incoming)), m_product(product), m_amount(amount), m_producingTime(producingTime) {}

std::shared_ptr<IProducingItemData> ProducingItemData::Clone() const {
    // A slot gets such a copy for its run, so changing the run's ProducingTime leaves the
    // building's recipe as it was.
    return std::make_shared<ProducingItemData>(m_incoming, m_product, m_amount, m_producingTime);
}

IProducingItemData::ProductAmounts ProducingItemData::GetNotEnoughProductsList(
    const IPlayerResources& resources) const {
    ProductAmounts missing;
    for (const auto& [product, amount] : m_incoming) {
        const int have = resources.GetProductCount(Id<Product>(product));
        if (have < amount) {
            // Lists the shortfall, not the full need: 5 needed and 2 in stock give 3. A stock of
            // zero or below counts as none, so the whole amount is missing. An empty result means
            // that the inputs suffice.
            missing.emplace_back(product, have > 0 ? amount - have : amount);
        }
    }
    return missing;
}

std::shared_ptr<ProducingItemData> ReadProducingItem(const nlohmann::json& json) {
    RequireJsonObject(json, "a recipe");
    auto recipe = std::make_shared<ProducingItemData>();
    const auto incoming = json.find("incoming_goods");
    // An absent or null member means a recipe without inputs.
    if (incoming != json.end() && !incoming->is_null()) {
        if (!incoming->is_object()) {
            throw JsonSerializationError(std::string("\"incoming_goods\" is not a JSON object but ") +
                                         incoming->type_name());
        }
        for (const auto& [key, value] : incoming->items()) {
            int product = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), product);
            // The whole key must be a number that fits an int: "12" passes, while "12a", an empty
            // key or an overflowing number throws. The half-read recipe is then dropped, and the
            // caller decides what to keep.
            if (error != std::errc() || end != key.data() + key.size()) {
                throw JsonSerializationError("the input product id \"" + key + "\" is no integer");
            }
            recipe->m_incoming.emplace_back(product, ReadInteger<int>(value));
        }
    }
    ReadMember(json, "out_coming_good", recipe->m_product);
    ReadMember(json, "amount", recipe->m_amount);
    ReadMember(json, "producing_time", recipe->m_producingTime);
    return recipe;
}

}  // namespace fd
