#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>

namespace fd {

class ConversionContext;
class TypeRelations;

// One entry of the converter registry: decides and reads the object for a declared model type.
// Converters hold no state, so one instance serves every thread once their registry is sealed.
class JsonConverter {
public:
    JsonConverter() = default;
    JsonConverter(const JsonConverter&) = delete;
    JsonConverter& operator=(const JsonConverter&) = delete;
    virtual ~JsonConverter() = default;

    virtual std::string Name() const = 0;
    // Whether this converter reads members declared as `declared`, with the derived types that its
    // registry's `relations` know.
    virtual bool CanConvert(std::type_index declared, const TypeRelations& relations) const = 0;
    // Registers the derived types that members read by this converter may be declared as; called
    // once by the registry that holds it, while the registry is built.
    virtual void RegisterRelations(TypeRelations& /*relations*/) const {}
    // Reads `json` as `declared` within the conversion's `context`: a pointer adjusted to
    // `declared`, or null (JSON null, or no object could be made). Throws JsonSerializationError
    // on failure.
    virtual std::shared_ptr<void> Read(const nlohmann::json& json, std::type_index declared,
                                       ConversionContext& context) const = 0;
};

}  // namespace fd
