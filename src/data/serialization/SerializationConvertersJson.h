#pragma once

// Reading and writing JSON text through the converter registry. Only .cpp files include this
// header, so that model headers stay free of the JSON library.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonWritable.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/JsonWriteContext.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/ioc/TypeName.h"
#include "platform/serialization/JsonParse.h"
#include "vocabulary/Result.h"

namespace fd::serialization_detail {

template <typename T>
concept ReadableByItsOwnFromJson = std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                                   requires(const nlohmann::json& json, T& value) {
    nlohmann::adl_serializer<T>::from_json(json, value);
};

// Removes the members and elements left out as loops.
void DropLeftOut(nlohmann::json& json);

// T's readable name, worked out once: a read through the registry names its declared type for
// every object it reads.
template <typename T>
const std::string& DeclaredName() {
    static const std::string name = ioc::TypeName<T>();
    return name;
}

}  // namespace fd::serialization_detail

// A shared pointer read without a conversion context holds a plain record, read by its own
// from_json (or the registry's converter for a value type, such as bool). Members declared as an
// interface or a polymorphic record are read through the conversion's context (fd::ReadValue with
// a ConversionContext), which the build insists on.
template <typename T>
struct nlohmann::adl_serializer<std::shared_ptr<T>> {
    static void from_json(const nlohmann::json& json, std::shared_ptr<T>& value) {
        static_assert(fd::serialization_detail::ReadableByItsOwnFromJson<T>,
                      "a member that the converters read is read through its conversion's context");
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        fd::ConversionContext plain;
        if (plain.Converters().FindConverter(typeid(T)) == nullptr) {
            auto made = std::make_shared<T>();
            nlohmann::adl_serializer<T>::from_json(json, *made);
            value = std::move(made);
            return;
        }
        value = std::static_pointer_cast<T>(fd::SerializationConverters::Read(
            json, typeid(T), fd::serialization_detail::DeclaredName<T>(), plain));
    }

    // A plain value held by pointer (a list of texts, a settings record) is written as its value. A
    // model held by pointer, which may lead back to an object being written, is written within
    // its writing's context (fd::WriteValue), which leaves such a member out; the library's
    // to_json has no place for that context, so the build refuses it here.
    static void to_json(nlohmann::json& json, const std::shared_ptr<T>& value) {
        static_assert(!std::is_polymorphic_v<T>,
                      "a model held by pointer is written with fd::WriteValue within its JsonWriteContext");
        if (value == nullptr) {
            json = nullptr;
            return;
        }
        json = *value;
    }
};

namespace fd {

// Reading within a conversion's context. A record whose members include injected models or
// polymorphic records has a reader `void Read(const nlohmann::json&, Record&, ConversionContext&)`
// in its own namespace (found by argument-dependent lookup); a plain record keeps its from_json.

template <typename T>
concept ReadWithContext = requires(const nlohmann::json& json, T& value, ConversionContext& context) {
    Read(json, value, context);
};

// Reads a pointer member declared as T: the registry's converter for T decides the class and is
// handed `context`; a type without converter that can be made is read by its own reader.
template <typename T>
void ReadPointer(const nlohmann::json& json, std::shared_ptr<T>& value, ConversionContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        if constexpr (ReadWithContext<T>) {
            if (context.Converters().FindConverter(typeid(T)) == nullptr) {
                auto made = std::make_shared<T>();
                Read(json, *made, context);
                value = std::move(made);
                return;
            }
        } else if constexpr (serialization_detail::ReadableByItsOwnFromJson<T>) {
            if (context.Converters().FindConverter(typeid(T)) == nullptr) {
                auto made = std::make_shared<T>();
                nlohmann::adl_serializer<T>::from_json(json, *made);
                value = std::move(made);
                return;
            }
        }
    }
    value = std::static_pointer_cast<T>(
        SerializationConverters::Read(json, typeid(T), serialization_detail::DeclaredName<T>(), context));
}

namespace serialization_detail {

template <typename T>
struct IsSharedPointer : std::false_type {};
template <typename T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

[[noreturn]] void ThrowNotAnArray(const nlohmann::json& json);

}  // namespace serialization_detail

// Reads `json` into `value` with the members that need it read within `context`: pointers through
// the registry, records by their context reader, lists element by element (a list is replaced,
// never merged); anything else, lists' elements included, by `readOther(json, value)`.
template <typename T, typename ReadOther>
void ReadInContextOr(const nlohmann::json& json, T& value, ConversionContext& context,
                     const ReadOther& readOther) {
    if constexpr (serialization_detail::IsSharedPointer<T>::value) {
        ReadPointer(json, value, context);
    } else if constexpr (ReadWithContext<T>) {
        Read(json, value, context);
    } else if constexpr (serialization_detail::IsVector<T>::value) {
        if (!json.is_array()) {
            serialization_detail::ThrowNotAnArray(json);
        }
        T read;
        read.reserve(json.size());
        for (const nlohmann::json& element : json) {
            typename T::value_type entry{};
            ReadInContextOr(element, entry, context, readOther);
            read.push_back(std::move(entry));
        }
        value = std::move(read);
    } else {
        readOther(json, value);
    }
}

// Converts `json` into `value` as the JSON library would, with the members that need it read
// within `context` (see ReadInContextOr); anything else by its from_json.
template <typename T>
void ReadParsed(const nlohmann::json& json, T& value, ConversionContext& context) {
    ReadInContextOr(json, value, context, [](const nlohmann::json& other, auto& read) {
        nlohmann::adl_serializer<std::remove_cvref_t<decltype(read)>>::from_json(other, read);
    });
}

// `json` read as a T within `context`: the context's form of json.get<T>().
template <typename T>
T ReadAs(const nlohmann::json& json, ConversionContext& context) {
    T value{};
    ReadParsed(json, value, context);
    return value;
}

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

// Converts JSON parsed already into a T with the registry's rules within `context`, as
// DeserializeObject converts a text; for a caller that has looked into the JSON itself and would
// otherwise parse it twice.
template <typename T>
Result<T> DeserializeParsed(const nlohmann::json& json, ConversionContext& context) {
    try {
        if constexpr (std::is_default_constructible_v<T>) {
            T value{};
            ReadParsed(json, value, context);
            return value;
        } else {
            return json.get<T>();
        }
    } catch (const std::exception& error) {
        return serialization_detail::ConversionError(error);
    }
}

// Converts `text` into a T with the registry's rules within `context`. Every failure (bad JSON, a
// bad shape, a missing discriminator) comes back as an Error naming the reason.
template <typename T>
Result<T> DeserializeObject(std::string_view text, ConversionContext& context) {
    // The document goes as soon as it has been read (FreeJson), however the reading ends.
    struct Document {
        nlohmann::json json;
        Document() = default;
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;
        ~Document() { serialization::FreeJson(json); }
    } document;
    try {
        document.json = serialization::ParseJson(text);
    } catch (const std::exception& error) {
        return serialization_detail::ConversionError(error);
    }
    return DeserializeParsed<T>(document.json, context);
}

// The same for readers outside any game context: nothing is made, lines are logged at once.
template <typename T>
Result<T> DeserializeParsed(const nlohmann::json& json) {
    ConversionContext plain;
    return DeserializeParsed<T>(json, plain);
}

template <typename T>
Result<T> DeserializeObject(std::string_view text) {
    ConversionContext plain;
    return DeserializeObject<T>(text, plain);
}

// Writing within a write context. A record whose members include ones held by pointer has a
// writer `void Write(nlohmann::json&, const Record&, JsonWriteContext&)` in its own namespace
// (found by argument-dependent lookup); a plain record keeps its to_json.

template <typename T>
concept WriteWithContext = requires(nlohmann::json& json, const T& value, JsonWriteContext& context) {
    Write(json, value, context);
};

// Writes `value` into `json` within `context`: a pointer as its object (null as null, one that
// is being written already as a left-out member, see DropLeftOut), a model that writes itself by
// its WriteJson, a record by its context writer, a list element by element; anything else by its
// to_json.
template <typename T>
void WriteValue(nlohmann::json& json, const T& value, JsonWriteContext& context) {
    if constexpr (serialization_detail::IsSharedPointer<T>::value) {
        if (value == nullptr) {
            json = nullptr;
            return;
        }
        using Object = typename T::element_type;
        const void* identity = nullptr;
        if constexpr (std::is_polymorphic_v<Object>) {
            identity = dynamic_cast<const void*>(value.get());
        } else {
            identity = value.get();
        }
        if (!context.Enter(identity)) {
            json = nlohmann::json(nlohmann::json::value_t::discarded);  // a loop: left out
            return;
        }
        try {
            WriteValue(json, *value, context);
        } catch (...) {
            context.Leave(identity);
            throw;
        }
        context.Leave(identity);
    } else if constexpr (WriteWithContext<T>) {
        Write(json, value, context);
    } else if constexpr (serialization_detail::IsVector<T>::value) {
        json = nlohmann::json::array();
        for (const auto& element : value) {
            nlohmann::json written;
            WriteValue(written, element, context);
            json.push_back(std::move(written));
        }
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* writable = dynamic_cast<const IJsonWritable*>(&value)) {
            writable->WriteJson(json, context);
            return;
        }
        if constexpr (std::is_abstract_v<T>) {
            throw JsonSerializationError("no JSON writer for " + ioc::TypeName<T>());
        } else {
            json = value;
        }
    } else {
        json = value;
    }
}

// The JSON of `value`, indented by four blanks, members that would loop left out.
template <typename T>
std::string SerializeObject(const T& value) {
    JsonWriteContext context;
    nlohmann::json json;
    WriteValue(json, value, context);
    serialization_detail::DropLeftOut(json);
    return json.dump(4);
}

}  // namespace fd
