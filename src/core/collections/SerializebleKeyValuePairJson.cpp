#include "core/collections/SerializebleKeyValuePairJson.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/types/BadInputError.h"

namespace fd {
namespace {

std::string TextMember(const nlohmann::json& json, const char* name, bool allowScalars) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) {
        return {};
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    if (allowScalars && (it->is_number() || it->is_boolean())) {
        return it->dump();
    }
    throw BadInputError(std::string("SerializebleKeyValuePair: \"") + name + "\" is not text: " + it->dump());
}

}  // namespace

void to_json(nlohmann::json& json, const SerializebleKeyValuePair& pair) {
    json = nlohmann::json{{"attribute_name", pair.KeyName}, {"value", pair.KeyValue}};
}

void from_json(const nlohmann::json& json, SerializebleKeyValuePair& pair) {
    if (!json.is_object()) {
        throw BadInputError("SerializebleKeyValuePair: not an object: " + json.dump());
    }
    pair.KeyName = TextMember(json, "attribute_name", false);
    pair.KeyValue = TextMember(json, "value", true);
}

}  // namespace fd
