#pragma once

// JSON forms of the core value types. Only .cpp files include this header, so that the value
// type headers stay free of the JSON library.
//
// Readers throw fd::BadInputError, naming the bad input, when the data has the wrong shape. A
// member that is absent from an object keeps its default value (0), as with every field the
// game reads from the server.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/types/BadInputError.h"
#include "core/types/EnumValue.h"
#include "vocabulary/Id.h"
#include "vocabulary/IntValue.h"
#include "vocabulary/Vector2F.h"

namespace fd {

// {"x": X, "y": Y}.
void to_json(nlohmann::json& json, const Vector2F& value);
void from_json(const nlohmann::json& json, Vector2F& value);

// {"value": n}; n must be an integer within the 32-bit range.
void to_json(nlohmann::json& json, const IntValue& value);
void from_json(const nlohmann::json& json, IntValue& value);

namespace core_types_json_detail {

// An id as the server writes it: a number (low 32 bits kept), a decimal text, or an object whose
// "value" member is one of these.
std::int32_t IdFromJson(const nlohmann::json& json);

// The integer member "value" of an object (0 when absent), checked against [min, max].
std::int64_t IntegerValueMemberFromJson(const nlohmann::json& json, std::int64_t min, std::int64_t max,
                                        const char* typeName);

}  // namespace core_types_json_detail

// Written as {"value": n}; read from {"value": n}, a bare number or a bare decimal text.
template <typename T>
void to_json(nlohmann::json& json, const Id<T>& id) {
    json = nlohmann::json{{"value", id.Value()}};
}

template <typename T>
void from_json(const nlohmann::json& json, Id<T>& id) {
    id = Id<T>(core_types_json_detail::IdFromJson(json));
}

// {"value": n} with n the number of the enumeration value; n must fit the underlying type.
template <typename T>
void to_json(nlohmann::json& json, const EnumValue<T>& value) {
    json = nlohmann::json{{"value", static_cast<std::underlying_type_t<T>>(value.Value())}};
}

template <typename T>
void from_json(const nlohmann::json& json, EnumValue<T>& value) {
    using Underlying = std::underlying_type_t<T>;
    static_assert(sizeof(Underlying) <= sizeof(std::int32_t),
                  "EnumValue reads enumerations of up to 32 bits");
    const std::int64_t number = core_types_json_detail::IntegerValueMemberFromJson(
        json, std::numeric_limits<Underlying>::min(), std::numeric_limits<Underlying>::max(), "EnumValue");
    value = EnumValue<T>(static_cast<T>(static_cast<Underlying>(number)));
}

}  // namespace fd
