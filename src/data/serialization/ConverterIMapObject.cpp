/*
 * Picks the object for a map object's JSON by its integer kind. Create checks the kind, looks up a
 * maker in the MapObjectKinds of the conversion's game context and runs it, or falls back to
 * IMapBuilding; the base converter then fills the result. A mutex guards the table because
 * registration and lookup may run on different threads.
 */
#include "data/serialization/ConverterIMapObject.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "platform/serialization/JsonNumbers.h"

namespace fd {

MapObjectKinds& MapObjectKinds::Of(ioc::InjectionBinder& binder) {
    if (!binder.HasBinding<MapObjectKinds>()) {
        binder.Bind<MapObjectKinds>().ToValue(std::make_shared<MapObjectKinds>());
    }
    return binder.Get<MapObjectKinds>();
}

void MapObjectKinds::Add(MapObjectintTypes kind, std::string interfaceName, Maker maker) {
    const std::lock_guard lock(m_mutex);
    // Registering a kind again replaces its earlier interface and maker.
    m_byValue.insert_or_assign(static_cast<std::int32_t>(kind),
                               Kind{std::move(interfaceName), std::move(maker)});
}

MapObjectKinds::Maker MapObjectKinds::Find(MapObjectintTypes kind) const {
    const std::lock_guard lock(m_mutex);
    const auto it = m_byValue.find(static_cast<std::int32_t>(kind));
    // The maker is copied out under the lock, so the caller runs it unlocked and a later Add
    // cannot change it meanwhile.
    return it != m_byValue.end() ? it->second.maker : Maker();
}

std::vector<MapObjectintTypes> MapObjectKinds::Kinds() const {
    const std::lock_guard lock(m_mutex);
    std::vector<MapObjectintTypes> result;
    result.reserve(m_byValue.size());
    for (const auto& entry : m_byValue) {
        result.push_back(static_cast<MapObjectintTypes>(entry.first));
    }
    return result;
}

std::shared_ptr<IMapObject> ConverterIMapObject::Create(std::type_index /*declared*/,
                                                        const nlohmann::json& json,
                                                        ConversionContext& context) const {
    const auto member = json.find(kKindKey);
    if (member == json.end()) {
        throw JsonSerializationError("MapObjectType is absent in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    // A fraction or a string is refused here, so 3.0 and "3" both fail.
    if (!member->is_number_integer()) {
        throw JsonSerializationError(std::string(kKindKey) + " is not an integer in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    // An unsigned number above the signed range must not wrap into it.
    const std::optional<std::int32_t> value = serialization::IntegerAs<std::int32_t>(*member);
    // For example, 2147483648 is one above the signed 32-bit maximum, so it yields no value and
    // fails instead of becoming -2147483648.
    if (!value) {
        throw JsonSerializationError(std::string(kKindKey) + " is out of range in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    const std::int32_t kind = *value;
    // Tested before the lookup because the maker and the fallback both take their object from the
    // factory.
    if (context.Factory() == nullptr) {
        throw JsonSerializationError("map objects are read through the game context, and there is none");
    }
    MapObjectKinds::Maker maker;
    // Without this test, a context where no kind was registered would fail on the unbound table;
    // instead the maker stays empty and the fallback applies.
    if (context.HasBinding(typeid(MapObjectKinds))) {
        maker = context.GetInstance<MapObjectKinds>()->Find(static_cast<MapObjectintTypes>(kind));
    }
    try {
        if (maker) {
            return maker(context);
        }
        context.Log(ConversionLog::Level::Info, LoggingChannel::Buildings,
                    ToString(static_cast<MapObjectintTypes>(kind)) + " parsed to a default building.");
        return context.GetInstance<IMapBuilding>();
    } catch (const std::exception& error) {
        // Rethrown with the kind number, so that a binding error also tells which kind could not
        // be made.
        throw JsonSerializationError("cannot create the map object of kind " + std::to_string(kind) + ": " +
                                     error.what());
    }
}

}  // namespace fd
