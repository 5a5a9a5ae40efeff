#pragma once

#include <nlohmann/json_fwd.hpp>

namespace fd {

class ConversionContext;

// A model that creation converters fill after choosing it: ReadJson reads the members of one
// JSON object into the object in place. Members whose JSON value is null or absent keep their
// current value; lists and objects present in the JSON replace the current ones. Throws
// JsonSerializationError (or the JSON library's errors) on a bad shape. Members that are injected
// models or polymorphic records are read through `context`, the conversion's own.
class IJsonReadable {
public:
    IJsonReadable() = default;
    IJsonReadable(const IJsonReadable&) = default;
    IJsonReadable& operator=(const IJsonReadable&) = default;
    virtual ~IJsonReadable() = default;

    virtual void ReadJson(const nlohmann::json& json, ConversionContext& context) = 0;
};

}  // namespace fd
