#pragma once

// JSON form of TypeReference's stored field: {"_serializedType": "qualified name"}; an absent or
// null member reads as the empty text. The settings-asset serializer calls OnAfterDeserialize after
// reading, which resolves the name. No JSON library code is pulled in here: the functions are
// templates over the JSON type, made where a .cpp that includes <nlohmann/json.hpp> uses them.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/collections/TypeReference.h"

namespace nlohmann {

template <typename T>
struct adl_serializer<fd::TypeReference<T>> {
    template <typename BasicJsonType>
    static void to_json(BasicJsonType& json, const fd::TypeReference<T>& reference) {
        json = BasicJsonType::object();
        json["_serializedType"] = reference._serializedType;
    }

    template <typename BasicJsonType>
    static void from_json(const BasicJsonType& json, fd::TypeReference<T>& reference) {
        reference._serializedType.clear();
        if (!json.is_object()) {
            return;
        }
        const auto it = json.find("_serializedType");
        if (it != json.end() && !it->is_null()) {
            reference._serializedType = it->template get<std::string>();
        }
    }
};

}  // namespace nlohmann
