/*
 * Reads and writes a building's unlock list; the list hands its context down so that its items are
 * converted too.
 */
#include "data/helpers/ProductsToUnlock.h"

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void ProductsToUnlockItem::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadMember(json, "product_id", m_productId);
    ReadMember(json, "count", m_count);
}

void ProductsToUnlockItem::WriteJson(nlohmann::json& json, JsonWriteContext& /*context*/) const {
    // Replaces whatever the caller's value held before the members are set.
    json = nlohmann::json::object();
    // Writes the bare underlying value of the id, not the typed wrapper.
    json["product_id"] = m_productId.Value();
    json["count"] = m_count;
}

void ProductsToUnlock::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    ReadMember(json, "products_both", m_products, context);
}

void ProductsToUnlock::WriteJson(nlohmann::json& json, JsonWriteContext& context) const {
    json = nlohmann::json::object();
    WriteValue(json["products_both"], m_products, context);
}

}  // namespace fd
