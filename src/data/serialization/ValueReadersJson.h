#pragma once

// Readers of single values in the server's forms, and the member rule of every model: a member
// whose JSON value is null or absent keeps its current value; anything else replaces it. Only
// .cpp files include this header.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/types/CoreTypesJson.h"
#include "data/serialization/JsonCreationConverter.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "platform/serialization/JsonNumbers.h"
#include "vocabulary/PriceType.h"

namespace fd {

// Fails, naming `what` ("a swap rule"), unless `json` is an object: a record read member by
// member needs one.
inline void RequireJsonObject(const nlohmann::json& json, std::string_view what) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string(what) + " is not a JSON object but " + json.type_name());
    }
}

// Fails unless `json` is of the JSON kind a whole record or list is read from, as the model
// converters refuse one: "Error reading LinksConfigData: expected a JSON object, got array". A
// record read member by member would take a list or a plain value for one without members, and a
// wrong answer would pass as an empty one.
inline void RequireObjectFor(const nlohmann::json& json, std::string_view typeName) {
    creation_converter_detail::RequireObject(json, typeName);
}
inline void RequireArrayFor(const nlohmann::json& json, std::string_view typeName) {
    if (!json.is_array()) {
        throw JsonSerializationError("Error reading " + std::string(typeName) +
                                     ": expected a JSON array, got " + json.type_name());
    }
}

// The member `key` of `object`, or nullptr when it has none (or is not an object). Looked up in
// the object's own map: the JSON value's find wraps the same search in iterators that add about a
// third to it, and a model reads tens of members, a grown city's map tens of thousands of models.
inline const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto& members = object.get_ref<const nlohmann::json::object_t&>();
    const auto found = members.find(key);
    return found != members.end() ? &found->second : nullptr;
}

// The member `key` of `object` when it is there and not null; nullptr otherwise (the member rule
// above keeps the current value then).
inline const nlohmann::json* FindSetMember(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = FindMember(object, key);
    return member != nullptr && !member->is_null() ? member : nullptr;
}

// The server's booleans: true/false as JSON or as text in any letter case with blanks around;
// otherwise true only when the value's text is exactly "1" (the number or the string). So 0, 2
// and "yes" are false. Objects and arrays fail.
bool ReadLenientBool(const nlohmann::json& json);

// A price code, which must be a JSON integer within 32 bits ("TokenType != Integer" otherwise),
// through PriceUtility::GetPriceType.
PriceType ReadPriceType(const nlohmann::json& json);

// An integer of type T: a JSON number within T's range (a floating-point one truncated toward
// zero), or a JSON boolean as 1 or 0. A number outside the range ("experience": 1e100 for an int)
// and every other kind of value are conversion errors; no out-of-range number is ever converted.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) T ReadInteger(const nlohmann::json& json) {
    if (json.is_boolean()) {
        return static_cast<T>(json.get<bool>() ? 1 : 0);
    }
    if (!json.is_number()) {
        throw JsonSerializationError(std::string("an integer cannot be read from a JSON ") +
                                     json.type_name());
    }
    const std::optional<T> value = serialization::IntegerAs<T>(json);
    if (!value) {
        throw JsonSerializationError("a number is outside the range of its " + std::to_string(sizeof(T) * 8) +
                                     "-bit integer field");
    }
    return *value;
}

// A float or double: a finite JSON number within the type's range, or a JSON boolean as 1 or 0;
// anything else is a conversion error.
template <typename T>
requires std::is_floating_point_v<T> T ReadFloatingPoint(const nlohmann::json& json) {
    if (json.is_boolean()) {
        return json.get<bool>() ? T(1) : T(0);
    }
    if (!json.is_number()) {
        throw JsonSerializationError(std::string("a number cannot be read from a JSON ") + json.type_name());
    }
    std::optional<T> value;
    if constexpr (std::is_same_v<T, float>) {
        value = serialization::FiniteFloat(json);
    } else {
        const std::optional<double> wide = serialization::FiniteDouble(json);
        value = wide ? std::optional<T>(static_cast<T>(*wide)) : std::nullopt;
    }
    if (!value) {
        throw JsonSerializationError("a number is outside the range of its floating-point field");
    }
    return *value;
}

inline void ReadValue(const nlohmann::json& json, bool& value) {
    value = ReadLenientBool(json);
}

inline void ReadValue(const nlohmann::json& json, PriceType& value) {
    value = ReadPriceType(json);
}

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void ReadValue(const nlohmann::json& json,
                                                                           T& value) {
    value = ReadInteger<T>(json);
}

template <typename T>
requires std::is_floating_point_v<T>
void ReadValue(const nlohmann::json& json, T& value) {
    value = ReadFloatingPoint<T>(json);
}

// An enumeration without a JSON form of its own: its number, range-checked as its underlying type.
template <typename T>
requires std::is_enum_v<T>
void ReadValue(const nlohmann::json& json, T& value) {
    value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json));
}

template <typename T>
void ReadValue(const nlohmann::json& json, T& value) {
    nlohmann::adl_serializer<T>::from_json(json, value);
}

template <typename T>
void ReadMember(const nlohmann::json& object, std::string_view key, T& member) {
    const nlohmann::json* found = FindSetMember(object, key);
    if (found == nullptr) {
        return;
    }
    ReadValue(*found, member);
}

// A list member: null or absent keeps the list as it is; otherwise it must be a JSON array, each
// entry read by ReadValue.
template <typename T>
void ReadListMember(const nlohmann::json& object, std::string_view key, std::vector<T>& list) {
    const nlohmann::json* found = FindSetMember(object, key);
    if (found == nullptr) {
        return;
    }
    if (!found->is_array()) {
        throw JsonSerializationError("\"" + std::string(key) + "\" is not a JSON array but " +
                                     found->type_name());
    }
    std::vector<T> read;
    read.reserve(found->size());
    for (const nlohmann::json& entry : *found) {
        T value{};
        ReadValue(entry, value);
        read.push_back(std::move(value));
    }
    list = std::move(read);
}

// A list member of records held by shared pointers, each made anew and read by ReadValue; null or
// absent keeps the list as it is, anything else than a JSON array is refused.
template <typename T>
void ReadSharedListMember(const nlohmann::json& object, std::string_view key,
                          std::vector<std::shared_ptr<T>>& list) {
    const nlohmann::json* found = FindSetMember(object, key);
    if (found == nullptr) {
        return;
    }
    if (!found->is_array()) {
        throw JsonSerializationError("\"" + std::string(key) + "\" is not a JSON array but " +
                                     found->type_name());
    }
    std::vector<std::shared_ptr<T>> read;
    read.reserve(found->size());
    for (const nlohmann::json& entry : *found) {
        auto value = std::make_shared<T>();
        ReadValue(entry, *value);
        read.push_back(std::move(value));
    }
    list = std::move(read);
}

// The same rules within a conversion's context, for members that are injected models, polymorphic
// records or records that hold them: pointers through the registry, records by their context
// reader, lists element by element; any other member as ReadValue reads it.
template <typename T>
void ReadValue(const nlohmann::json& json, T& value, ConversionContext& context) {
    ReadInContextOr(json, value, context,
                    [](const nlohmann::json& other, auto& read) { ReadValue(other, read); });
}

template <typename T>
void ReadMember(const nlohmann::json& object, std::string_view key, T& member, ConversionContext& context) {
    const nlohmann::json* found = FindSetMember(object, key);
    if (found == nullptr) {
        return;
    }
    ReadValue(*found, member, context);
}

template <typename T>
void ReadListMember(const nlohmann::json& object, std::string_view key, std::vector<T>& list,
                    ConversionContext& context) {
    const nlohmann::json* found = FindSetMember(object, key);
    if (found == nullptr) {
        return;
    }
    if (!found->is_array()) {
        throw JsonSerializationError("\"" + std::string(key) + "\" is not a JSON array but " +
                                     found->type_name());
    }
    ReadValue(*found, list, context);
}

}  // namespace fd
