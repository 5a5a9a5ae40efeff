/*
 * Fills a language and its entries from JSON. The JSON library finds such converters by
 * argument-dependent lookup, so they have to stay in the namespace of the types they read.
 */
#include "data/localization/LanguageDataJson.h"

#include <string>

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, LanguageObject& value) {
    RequireJsonObject(json, "a language entry");
    ReadMember(json, "type", value.Type);
    ReadMember(json, "key", value.Key);
    ReadMember(json, "val", value.Value);
}

void from_json(const nlohmann::json& json, LanguageData& value) {
    RequireJsonObject(json, "a language");
    ReadMember(json, "lng", value.Name);
    ReadMember(json, "ver", value.Version);
    ReadMember(json, "objs", value.Objects);
}

}  // namespace fd
