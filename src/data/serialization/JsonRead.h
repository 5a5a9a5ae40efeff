#pragma once

// Readers of single values in the server's forms, and the member rule of every model: a member
// whose JSON value is null or absent keeps its current value; anything else replaces it. Only
// .cpp files include this header.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/types/CoreTypesJson.h"
#include "data/helpers/PriceType.h"
#include "data/serialization/SerializationConvertersJson.h"

namespace fd {

// The server's booleans: true/false as JSON or as text in any letter case with blanks around;
// otherwise true only when the value's text is exactly "1" (the number or the string). So 0, 2
// and "yes" are false. Objects and arrays fail.
bool ReadLenientBool(const nlohmann::json& json);

// A price code, which must be a JSON integer within 32 bits ("TokenType != Integer" otherwise),
// through PriceUtility::GetPriceType.
PriceType ReadPriceType(const nlohmann::json& json);

inline void ReadValue(const nlohmann::json& json, bool& value) {
    value = ReadLenientBool(json);
}

inline void ReadValue(const nlohmann::json& json, PriceType& value) {
    value = ReadPriceType(json);
}

template <typename T>
void ReadValue(const nlohmann::json& json, T& value) {
    nlohmann::adl_serializer<T>::from_json(json, value);
}

template <typename T>
void ReadMember(const nlohmann::json& object, std::string_view key, T& member) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    ReadValue(*it, member);
}

}  // namespace fd
