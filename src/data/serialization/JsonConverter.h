#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>

namespace fd {

class ConversionContext;

// One entry of the converter registry: decides and reads the object for a declared model type.
// Converters hold no state, so one instance serves every thread.
class JsonConverter {
public:
    JsonConverter() = default;
    JsonConverter(const JsonConverter&) = delete;
    JsonConverter& operator=(const JsonConverter&) = delete;
    virtual ~JsonConverter() = default;

    virtual std::string Name() const = 0;
    // Whether this converter reads members declared as `declared`.
    virtual bool CanConvert(std::type_index declared) const = 0;
    // Reads `json` as `declared` within the conversion's `context`: a pointer adjusted to
    // `declared`, or null (JSON null, or no object could be made). Throws JsonSerializationError
    // on failure.
    virtual std::shared_ptr<void> Read(const nlohmann::json& json, std::type_index declared,
                                       ConversionContext& context) const = 0;
};

}  // namespace fd
