/*
 * Converts the core value types to and from JSON and turns input of the wrong shape into
 * BadInputError. Vector2F reads its members through FloatMember. IntValue and the EnumValue
 * template share IntegerValueMemberFromJson, which refuses numbers outside a range, while ids go
 * through IdFromJson and IdFromScalar, which cut numbers to 32 bits instead. The readers assign
 * their target only after parsing has succeeded, so a throw leaves the old value in place.
 */
#include "core/types/CoreTypesJson.h"

#include <optional>
#include <string>

#include "platform/serialization/JsonNumbers.h"

namespace fd {
namespace {

using nlohmann::json;

// The input as it was written, for the error message.
std::string Show(const json& value) {
    return value.dump();
}

float FloatMember(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) {
        return 0.0f;
    }
    // Only an absent member defaults to 0; one that is present but null is not a number and
    // throws.
    if (!it->is_number()) {
        throw BadInputError(std::string("Vector2F member \"") + name + "\" is not a number: " + Show(object));
    }
    const std::optional<float> value = serialization::FiniteFloat(*it);
    if (!value) {
        throw BadInputError(std::string("Vector2F member \"") + name +
                            "\" is outside the range of a float: " + Show(object));
    }
    return *value;
}

// `whole` serves only the error message, so that a bad "value" member is shown together with the
// object around it.
std::int32_t IdFromScalar(const json& value, const json& whole) {
    // True for signed and unsigned storage, false for a fraction or 5.0. The number 4294967295
    // keeps the bits 0xFFFFFFFF and becomes the id -1, the same id as the number -1.
    if (value.is_number_integer()) {
        // Signed and unsigned alike: keep the low 32 bits.
        const auto bits = value.is_number_unsigned() ? static_cast<std::uint32_t>(value.get<std::uint64_t>())
                                                     : static_cast<std::uint32_t>(value.get<std::int64_t>());
        return static_cast<std::int32_t>(bits);
    }
    if (value.is_string()) {
        const auto parsed = Id<void>::Parse(value.get_ref<const std::string&>());
        if (!parsed.Ok()) {
            throw BadInputError(parsed.Error().message);
        }
        return parsed.Value().Value();
    }
    throw BadInputError("an id must be an integer or a decimal text: " + Show(whole));
}

}  // namespace

void to_json(json& out, const Vector2F& value) {
    out = json{{"x", value.X}, {"y", value.Y}};
}

void from_json(const json& in, Vector2F& value) {
    if (!in.is_object()) {
        throw BadInputError("Vector2F must be an object with \"x\" and \"y\": " + Show(in));
    }
    value = Vector2F(FloatMember(in, "x"), FloatMember(in, "y"));
}

void to_json(json& out, const IntValue& value) {
    out = json{{"value", value.Value()}};
}

void from_json(const json& in, IntValue& value) {
    const std::int64_t number = core_types_json_detail::IntegerValueMemberFromJson(
        in, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "IntValue");
    value = IntValue(static_cast<int>(number));
}

namespace core_types_json_detail {

std::int32_t IdFromJson(const json& in) {
    if (in.is_object()) {
        const auto it = in.find("value");
        // An object is unwrapped once: a "value" that is itself an object reaches IdFromScalar and
        // throws.
        return it == in.end() ? 0 : IdFromScalar(*it, in);
    }
    return IdFromScalar(in, in);
}

std::int64_t IntegerValueMemberFromJson(const json& in, std::int64_t min, std::int64_t max,
                                        const char* typeName) {
    if (!in.is_object()) {
        throw BadInputError(std::string(typeName) + " must be an object with \"value\": " + Show(in));
    }
    const auto it = in.find("value");
    if (it == in.end()) {
        return 0;
    }
    if (!it->is_number_integer()) {
        throw BadInputError(std::string(typeName) + " \"value\" is not an integer: " + Show(in));
    }
    // Unsigned numbers are compared as unsigned, because 18446744073709551615 read as a signed
    // 64-bit number would be -1 and pass the range check. The cast of `max` relies on it not being
    // negative.
    const bool tooLarge = it->is_number_unsigned()
                              ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                              : it->get<std::int64_t>() > max;
    // The lower bound is tested for signed storage only; an unsigned number cannot lie below a
    // `min` of zero or less.
    if (tooLarge || (!it->is_number_unsigned() && it->get<std::int64_t>() < min)) {
        throw BadInputError(std::string(typeName) + " overflow: \"value\" is outside the range " +
                            std::to_string(min) + ".." + std::to_string(max) + ": " + Show(in));
    }
    return it->get<std::int64_t>();
}

}  // namespace core_types_json_detail
}  // namespace fd
