#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "data/serialization/IJsonReadable.h"
#include "data/serialization/JsonConverter.h"
#include "data/serialization/TypeRelations.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/TypeName.h"

namespace fd {

namespace creation_converter_detail {

// JSON null?
bool IsNull(const nlohmann::json& json);
// Fails unless `json` is an object.
void RequireObject(const nlohmann::json& json, std::string_view typeName);
// Fills `target` from `json`; any failure is raised again as "Can't parse json for object [...".
void Fill(IJsonReadable* target, const nlohmann::json& json, std::string_view typeName,
          ConversionContext& context);
bool HasMember(const nlohmann::json& json, std::string_view name);
// The pointer adjusted from `base` to `declared`; throws when the object is not a `declared`.
// The casters come from the converter registry of `context`.
std::shared_ptr<void> CastTo(std::shared_ptr<void> object, std::type_index declared, std::type_index base,
                             std::string_view typeName, ConversionContext& context);

}  // namespace creation_converter_detail

// A converter that separates choosing the object from filling it: a derived converter decides the
// object for a JSON object (Create); the base fills it through IJsonReadable. Serves T (as a rule
// an interface) and every type that its registry's TypeRelations know as deriving from T. A member always
// receives a new object. When Create yields no object the member becomes null.
template <typename T>
class JsonCreationConverter : public JsonConverter {
public:
    bool CanConvert(std::type_index declared, const TypeRelations& relations) const override {
        return relations.IsAssignable(declared, typeid(T));
    }

    std::shared_ptr<void> Read(const nlohmann::json& json, std::type_index declared,
                               ConversionContext& context) const override {
        if (creation_converter_detail::IsNull(json)) {
            return nullptr;
        }
        const std::string& typeName = ShortName();
        creation_converter_detail::RequireObject(json, typeName);
        std::shared_ptr<T> object = Create(declared, json, context);
        if (object == nullptr) {
            return nullptr;
        }
        // A cross-cast between the interfaces of a class with virtual bases: remembered by class,
        // since a city's map objects are of a few dozen classes.
        creation_converter_detail::Fill(engine::CachedDynamicCast<IJsonReadable>(object.get()), json,
                                        typeName, context);
        return creation_converter_detail::CastTo(std::static_pointer_cast<void>(object), declared, typeid(T),
                                                 typeName, context);
    }

    // Whether the JSON object has a member of that name, whatever its value.
    static bool IsContainsProperty(const nlohmann::json& json, std::string_view name) {
        return creation_converter_detail::HasMember(json, name);
    }

protected:
    // The object to fill for `json`, made within the conversion's `context`, or null.
    virtual std::shared_ptr<T> Create(std::type_index declared, const nlohmann::json& json,
                                      ConversionContext& context) const = 0;

    // T's name without its namespaces, worked out once (every object read names it).
    static const std::string& ShortName() {
        static const std::string name = [] {
            const std::string full = ioc::TypeName<T>();
            const std::size_t colon = full.rfind(':');
            return colon == std::string::npos ? full : full.substr(colon + 1);
        }();
        return name;
    }
};

}  // namespace fd
