#include "data/serialization/ConverterIMapObject.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionLog.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ModelFactory.h"
#include "platform/serialization/JsonNumbers.h"

namespace fd {
namespace {

struct Kind {
    std::string interfaceName;
    std::function<std::shared_ptr<IMapObject>(ioc::IInstanceProvider&)> maker;
};

struct Kinds {
    std::mutex mutex;
    std::map<std::int32_t, Kind> byValue;
};

Kinds& TheKinds() {
    static Kinds kinds;
    return kinds;
}

}  // namespace

void ConverterIMapObject::AddKind(MapObjectintTypes kind, std::string interfaceName, Maker maker) {
    Kinds& kinds = TheKinds();
    const std::lock_guard lock(kinds.mutex);
    kinds.byValue.insert_or_assign(static_cast<std::int32_t>(kind),
                                   Kind{std::move(interfaceName), std::move(maker)});
}

std::vector<MapObjectintTypes> ConverterIMapObject::RegisteredKinds() {
    Kinds& kinds = TheKinds();
    const std::lock_guard lock(kinds.mutex);
    std::vector<MapObjectintTypes> result;
    for (const auto& entry : kinds.byValue) {
        result.push_back(static_cast<MapObjectintTypes>(entry.first));
    }
    return result;
}

void ConverterIMapObject::ClearKinds() {
    Kinds& kinds = TheKinds();
    const std::lock_guard lock(kinds.mutex);
    kinds.byValue.clear();
}

std::shared_ptr<IMapObject> ConverterIMapObject::Create(std::type_index /*declared*/,
                                                        const nlohmann::json& json) const {
    const auto member = json.find(kKindKey);
    if (member == json.end()) {
        throw JsonSerializationError("MapObjectType is absent in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    if (!member->is_number_integer()) {
        throw JsonSerializationError(std::string(kKindKey) + " is not an integer in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    // An unsigned number above the signed range must not wrap into it.
    const std::optional<std::int32_t> value = serialization::IntegerAs<std::int32_t>(*member);
    if (!value) {
        throw JsonSerializationError(std::string(kKindKey) + " is out of range in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    const std::int32_t kind = *value;
    ModelFactory* factory = ModelFactory::Current();
    if (factory == nullptr) {
        throw JsonSerializationError("map objects are read through the game context, and there is none");
    }
    Maker maker;
    {
        Kinds& kinds = TheKinds();
        const std::lock_guard lock(kinds.mutex);
        const auto it = kinds.byValue.find(kind);
        if (it != kinds.byValue.end()) {
            maker = it->second.maker;
        }
    }
    try {
        if (maker) {
            return maker(*factory);
        }
        ConversionLog::Write(
            ConversionLog::Level::Info, LoggingChannel::Buildings,
            ToString(static_cast<MapObjectintTypes>(kind)) + " parsed to a default building.");
        return factory->GetInstance<IMapBuilding>();
    } catch (const std::exception& error) {
        throw JsonSerializationError("cannot create the map object of kind " + std::to_string(kind) + ": " +
                                     error.what());
    }
}

}  // namespace fd
