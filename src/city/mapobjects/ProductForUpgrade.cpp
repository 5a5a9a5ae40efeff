/*
 * Fills one upgrade requirement from its JSON record, handing each member to the shared ReadMember
 * helper.
 */
#include "city/mapobjects/ProductForUpgrade.h"

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void ProductForUpgrade::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadMember(json, "id", m_productId);
    ReadMember(json, "count", m_count);
    ReadMember(json, "done", m_isLoaded);
}

}  // namespace fd
