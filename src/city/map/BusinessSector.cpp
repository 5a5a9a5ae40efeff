/*
 * Reads a sector's id and name straight into its fields, ignoring the conversion context.
 */
#include "city/map/BusinessSector.h"

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void BusinessSector::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadMember(json, "id", m_type);
    ReadMember(json, "name", m_name);
}

}  // namespace fd
