#pragma once

// Reading and writing JSON text through the converter registry. Only .cpp files include this
// header, so that model headers stay free of the JSON library.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>

#include "data/serialization/IJsonWritable.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/ioc/TypeName.h"
#include "vocabulary/Result.h"

namespace fd::serialization_detail {

template <typename T>
concept ReadableByItsOwnFromJson = std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                                   requires(const nlohmann::json& json, T& value) {
    nlohmann::adl_serializer<T>::from_json(json, value);
};

// The objects being written by the current thread's Serialize, to leave out members that would
// lead back to one of them.
std::unordered_set<const void*>& ObjectsBeingWritten();

// Removes the members and elements left out as loops.
void DropLeftOut(nlohmann::json& json);

template <typename T>
void WriteObject(nlohmann::json& json, const T& value) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* writable = dynamic_cast<const IJsonWritable*>(&value)) {
            writable->WriteJson(json);
            return;
        }
    }
    if constexpr (std::is_abstract_v<T>) {
        throw JsonSerializationError("no JSON writer for " + ioc::TypeName<T>());
    } else {
        json = value;
    }
}

}  // namespace fd::serialization_detail

// Members declared as shared pointers go through the registry: the converter for the declared
// type decides the class. A type without converter is read by its own from_json when it can be
// constructed; an interface without one fails with the missing-converter hint.
template <typename T>
struct nlohmann::adl_serializer<std::shared_ptr<T>> {
    static void from_json(const nlohmann::json& json, std::shared_ptr<T>& value) {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        if constexpr (fd::serialization_detail::ReadableByItsOwnFromJson<T>) {
            if (fd::SerializationConverters::FindConverter(typeid(T)) == nullptr) {
                auto made = std::make_shared<T>();
                nlohmann::adl_serializer<T>::from_json(json, *made);
                value = std::move(made);
                return;
            }
        }
        value = std::static_pointer_cast<T>(
            fd::SerializationConverters::Read(json, typeid(T), fd::ioc::TypeName<T>()));
    }

    static void to_json(nlohmann::json& json, const std::shared_ptr<T>& value) {
        if (value == nullptr) {
            json = nullptr;
            return;
        }
        auto& writing = fd::serialization_detail::ObjectsBeingWritten();
        const void* identity = nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            identity = dynamic_cast<const void*>(value.get());
        } else {
            identity = value.get();
        }
        if (!writing.insert(identity).second) {
            json = nlohmann::json(nlohmann::json::value_t::discarded);  // a loop: left out
            return;
        }
        try {
            fd::serialization_detail::WriteObject(json, *value);
        } catch (...) {
            writing.erase(identity);
            throw;
        }
        writing.erase(identity);
    }
};

namespace fd {

namespace serialization_detail {

// The error of a failed conversion: a parse error by its position only (the library's message
// quotes the input), any other by its processed message.
inline Error ConversionError(const std::exception& error) {
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        return Error{"not valid JSON at byte " + std::to_string(parse->byte)};
    }
    return Error{SerializationConverters::ProcessErrorMessage(error.what())};
}

}  // namespace serialization_detail

// Converts JSON parsed already into a T with the registry's rules, as DeserializeObject converts a
// text; for a caller that has looked into the JSON itself and would otherwise parse it twice.
template <typename T>
Result<T> DeserializeParsed(const nlohmann::json& json) {
    try {
        if constexpr (std::is_default_constructible_v<T>) {
            T value{};
            nlohmann::adl_serializer<T>::from_json(json, value);
            return value;
        } else {
            return json.get<T>();
        }
    } catch (const std::exception& error) {
        return serialization_detail::ConversionError(error);
    }
}

// Converts `text` into a T with the registry's rules. Every failure (bad JSON, a bad shape, a
// missing discriminator) comes back as an Error naming the reason.
template <typename T>
Result<T> DeserializeObject(std::string_view text) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const std::exception& error) {
        return serialization_detail::ConversionError(error);
    }
    return DeserializeParsed<T>(json);
}

// The JSON of `value`, indented by four blanks, members that would loop left out.
template <typename T>
std::string SerializeObject(const T& value) {
    nlohmann::json json = value;
    serialization_detail::DropLeftOut(json);
    return json.dump(4);
}

}  // namespace fd
