#include "data/serialization/SerializationConverters.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/logging/Logging.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/JsonCreationConverter.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/internal/BuiltInConverters.h"

namespace fd {
namespace {

constexpr std::string_view kAbstractMessage =
    "Type is an interface or abstract class and cannot be instantated.";
constexpr std::string_view kHint =
    "Looks like you forgot to write a converter for the interface named below in the SerializationConverters "
    "class.\n You should create nested converter class inherited from "
    "JsonCreationConverter<InterfaceNamedFromBelow> in the SerializationConverters class. \n\n";
struct Registry {
    std::mutex mutex;
    std::map<std::string, SerializationConverters::Factory, std::less<>> registrations;
    // Made while the program starts; a Reset puts them back.
    std::map<std::string, SerializationConverters::Factory, std::less<>> startup;
    bool built = false;
    std::vector<std::unique_ptr<JsonConverter>> converters;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool IsKnownName(std::string_view name) {
    for (const std::string_view known : SerializationConverters::Order()) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

const std::vector<std::unique_ptr<JsonConverter>>& Built() {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    if (!registry.built) {
        std::map<std::string, SerializationConverters::Factory, std::less<>> factories =
            serialization_internal::BuiltInConverterFactories();
        for (auto& [name, factory] : registry.registrations) {
            factories.insert_or_assign(name, factory);
        }
        for (const std::string_view name : SerializationConverters::Order()) {
            const auto it = factories.find(name);
            if (it != factories.end() && it->second) {
                registry.converters.push_back(it->second());
            }
        }
        registry.built = true;
    }
    return registry.converters;
}

}  // namespace

const std::vector<std::string_view>& SerializationConverters::Order() {
    static const std::vector<std::string_view> order = {
        "ProfileConverter",
        "ConverterIMapObject",
        "MapObjectsDataConverter",
        "ProductsDataContainerConverter",
        "BusinessSectorsDataConverter",
        "CityMapConverter",
        "GlobalCityMapConverter",
        "CitiesDataConverter",
        "ProducingGoodConverter",
        "ProduceSlotConverter",
        "ProductsForRepairItemConverter",
        "ProductForUpgradeConverter",
        "ProductsForRepairConverter",
        "ConditionConverter",
        "AwardActionsConverter",
        "QuestDataConverter",
        "DailyBonusBalanceDataConverter",
        "QuestConverter",
        "UserQuestDataConverter",
        "QuestBalanceDataConverter",
        "SoftCurrencyBundlesDataConverter",
        "AchievementsDataConverter",
        "UserAchievementConverter",
        "UserAchievementsDataConverter",
        "BoolConverter",
        "PriceTypeConverter",
        "GameConfigDataContainerConverter",
        "CityAreaDataContainerConverter",
        "SectorAreaContainerConverter",
        "MarketplaceBaseItemConverter",
        "MarketplaceCategoryConverter",
        "MarketplaceDataConverter",
        "MarketplaceItemConverter",
        "MarketplaceUserDataConverter",
    };
    return order;
}

bool SerializationConverters::RegisterConverter(std::string_view name, Factory factory) {
    Registry& registry = TheRegistry();
    std::string refusal;
    {
        const std::lock_guard lock(registry.mutex);
        if (!IsKnownName(name)) {
            refusal = "Detected an invalid json converter " + std::string(name);
        } else if (registry.built) {
            refusal = "The converter " + std::string(name) + " was registered after the first conversion";
        } else {
            registry.registrations.insert_or_assign(std::string(name), std::move(factory));
            return true;
        }
    }
    FD_LOG_ERROR(LoggingChannel::Core, refusal);
    return false;
}

bool SerializationConverters::RegisterStartupConverter(std::string_view name, Factory factory) {
    if (!RegisterConverter(name, factory)) {
        return false;
    }
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.startup.insert_or_assign(std::string(name), std::move(factory));
    return true;
}

const std::vector<std::unique_ptr<JsonConverter>>& SerializationConverters::Converters() {
    return Built();
}

const JsonConverter* SerializationConverters::FindConverter(std::type_index declared) {
    for (const std::unique_ptr<JsonConverter>& converter : Built()) {
        if (converter->CanConvert(declared)) {
            return converter.get();
        }
    }
    return nullptr;
}

std::shared_ptr<void> SerializationConverters::Read(const nlohmann::json& json, std::type_index declared,
                                                    const std::string& declaredName,
                                                    ConversionContext& context) {
    if (json.is_null()) {
        return nullptr;
    }
    const JsonConverter* converter = FindConverter(declared);
    if (converter == nullptr) {
        throw JsonSerializationError(ProcessErrorMessage(
            "Could not create an instance of type " + declaredName + ". " + std::string(kAbstractMessage)));
    }
    return converter->Read(json, declared, context);
}

std::string SerializationConverters::ProcessErrorMessage(const std::string& message) {
    if (message.find(kAbstractMessage) != std::string::npos && message.find(kHint) == std::string::npos) {
        return std::string(kHint) + message;
    }
    return message;
}

Result<std::map<std::string, std::string>> SerializationConverters::DeserializeObjectWithoutConverters(
    std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return Error{"not valid JSON"};
    }
    if (!json.is_object()) {
        return Error{ProcessErrorMessage("expected a JSON object of texts")};
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (value.is_null()) {
            values.emplace(key, std::string());
        } else if (value.is_primitive()) {
            values.emplace(key, value.dump());
        } else {
            return Error{ProcessErrorMessage("the member '" + key + "' is not a text")};
        }
    }
    return values;
}

void SerializationConverters::Reset() {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.registrations = registry.startup;
    registry.converters.clear();
    registry.built = false;
}

namespace creation_converter_detail {

bool IsNull(const nlohmann::json& json) {
    return json.is_null();
}

void RequireObject(const nlohmann::json& json, std::string_view typeName) {
    if (!json.is_object()) {
        throw JsonSerializationError("Error reading " + std::string(typeName) +
                                     ": expected a JSON object, got " + std::string(json.type_name()));
    }
}

void Fill(IJsonReadable* target, const nlohmann::json& json, std::string_view typeName,
          ConversionContext& context) {
    try {
        if (target == nullptr) {
            throw JsonSerializationError("the object made for " + std::string(typeName) +
                                         " cannot be filled from JSON");
        }
        target->ReadJson(json, context);
    } catch (const std::exception& error) {
        throw JsonSerializationError("Can't parse json for object [" + std::string(typeName) + " json:[" +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson) +
                                     "].\nException:" + error.what());
    }
}

bool HasMember(const nlohmann::json& json, std::string_view name) {
    return json.is_object() && json.contains(name);
}

std::shared_ptr<void> CastTo(std::shared_ptr<void> object, std::type_index declared, std::type_index base,
                             std::string_view typeName) {
    if (declared == base) {
        return object;
    }
    const TypeRelations::Caster caster = TypeRelations::CasterFor(declared, base);
    std::shared_ptr<void> cast = caster ? caster(object) : nullptr;
    if (cast == nullptr) {
        throw JsonSerializationError("Unable to cast the object made for " + std::string(typeName) + " to " +
                                     ioc::TypeName(declared));
    }
    return cast;
}

}  // namespace creation_converter_detail

namespace serialization_detail {

void ThrowNotAnArray(const nlohmann::json& json) {
    throw JsonSerializationError(std::string("type must be array, but is ") + json.type_name());
}

std::unordered_set<const void*>& ObjectsBeingWritten() {
    thread_local std::unordered_set<const void*> objects;
    return objects;
}

void DropLeftOut(nlohmann::json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end();) {
            if (it->is_discarded()) {
                it = json.erase(it);
            } else {
                DropLeftOut(*it);
                ++it;
            }
        }
    } else if (json.is_array()) {
        for (auto it = json.begin(); it != json.end();) {
            if (it->is_discarded()) {
                it = json.erase(it);
            } else {
                DropLeftOut(*it);
                ++it;
            }
        }
    }
}

}  // namespace serialization_detail

}  // namespace fd
