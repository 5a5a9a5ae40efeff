/*
 * Turns JSON into cliff cells and sectors; each overload demands an object first, and both stay in
 * the namespace of their types, where nlohmann's argument-dependent lookup finds them.
 */
#include "player/CliffSectorDataJson.h"

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, CliffData& value) {
    RequireJsonObject(json, "a cliff cell");
    ReadMember(json, "x", value.x);
    ReadMember(json, "y", value.y);
    ReadMember(json, "type", value.BlockReason);
}

void from_json(const nlohmann::json& json, CliffSectorData& value) {
    RequireJsonObject(json, "a sector's cliffs");
    ReadMember(json, "bss_id", value.BusinessSectorsTypes);
    ReadMember(json, "cliffs", value.CliffData);
}

}  // namespace fd
