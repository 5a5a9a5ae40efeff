#pragma once

// JSON form of KeyValueList's stored fields: {"_serializedKeys": [...], "_serializedValues": [...]},
// an absent array being left out (and read back as absent, as is null). Element types convert
// through their own nlohmann converters. The settings-asset serializer calls OnBeforeSerialize
// before writing and OnAfterDeserialize after reading; these converters only move the stored
// fields. No JSON library code is pulled in here: the functions are templates over the JSON type,
// made where a .cpp that includes <nlohmann/json.hpp> uses them.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "core/collections/KeyValueList.h"

namespace nlohmann {

template <typename TKey, typename TValue>
struct adl_serializer<fd::KeyValueList<TKey, TValue>> {
    template <typename BasicJsonType>
    static void to_json(BasicJsonType& json, const fd::KeyValueList<TKey, TValue>& list) {
        json = BasicJsonType::object();
        if (list._serializedKeys) {
            json["_serializedKeys"] = *list._serializedKeys;
        }
        if (list._serializedValues) {
            json["_serializedValues"] = *list._serializedValues;
        }
    }

    template <typename BasicJsonType>
    static void from_json(const BasicJsonType& json, fd::KeyValueList<TKey, TValue>& list) {
        list._serializedKeys = ReadArray<TKey>(json, "_serializedKeys");
        list._serializedValues = ReadArray<TValue>(json, "_serializedValues");
    }

private:
    template <typename T, typename BasicJsonType>
    static std::optional<std::vector<T>> ReadArray(const BasicJsonType& json, const char* name) {
        if (!json.is_object()) {
            return std::nullopt;
        }
        const auto it = json.find(name);
        if (it == json.end() || it->is_null()) {
            return std::nullopt;
        }
        return it->template get<std::vector<T>>();
    }
};

}  // namespace nlohmann
