#pragma once

// JSON form of the stored fields of VantorSerializedDictionary and of its named subclasses:
// {"_keyData": [...], "_valueData": [...]}. An absent or null list reads as empty. Element types
// convert through their own nlohmann converters. The settings-asset serializer calls
// OnBeforeSerialize before writing and OnAfterDeserialize after reading; these converters only move
// the stored fields. No JSON library code is pulled in here: the functions are templates over the
// JSON type, made where a .cpp that includes <nlohmann/json.hpp> uses them.

#include <nlohmann/json_fwd.hpp>
#include <type_traits>
#include <vector>

#include "core/collections/VantorSerializedDictionary.h"

namespace nlohmann {

template <typename D>
struct adl_serializer<D, std::enable_if_t<fd::SerializedDictionary<D>>> {
    template <typename BasicJsonType>
    static void to_json(BasicJsonType& json, const D& dictionary) {
        json = BasicJsonType::object();
        json["_keyData"] = dictionary._keyData;
        json["_valueData"] = dictionary._valueData;
    }

    template <typename BasicJsonType>
    static void from_json(const BasicJsonType& json, D& dictionary) {
        dictionary._keyData = ReadList<typename D::key_type>(json, "_keyData");
        dictionary._valueData = ReadList<typename D::mapped_type>(json, "_valueData");
    }

private:
    template <typename T, typename BasicJsonType>
    static std::vector<T> ReadList(const BasicJsonType& json, const char* name) {
        if (!json.is_object()) {
            return {};
        }
        const auto it = json.find(name);
        if (it == json.end() || it->is_null()) {
            return {};
        }
        return it->template get<std::vector<T>>();
    }
};

}  // namespace nlohmann
