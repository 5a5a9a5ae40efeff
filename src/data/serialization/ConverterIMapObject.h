#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "data/serialization/JsonCreationConverter.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// The map object kinds of one game context: which interface the context is asked for when a
// map object of a kind is read. The code that binds a kind's class registers it here
// (ConverterIMapObject::RegisterKind), so each context reads the kinds its own groups bound and
// no other. Bound as a value of the context's injection binder at the first registration.
// Registration runs on the main thread while the groups bind; conversions read it on workers.
class MapObjectKinds final {
public:
    using Maker = std::function<std::shared_ptr<IMapObject>(ioc::IInstanceProvider&)>;

    // The kinds of the context of `binder`, bound there first if it has none yet.
    static MapObjectKinds& Of(ioc::InjectionBinder& binder);

    void Add(MapObjectintTypes kind, std::string interfaceName, Maker maker);
    // The maker of `kind`, or an empty one.
    Maker Find(MapObjectintTypes kind) const;
    // The registered kinds, in ascending order.
    std::vector<MapObjectintTypes> Kinds() const;

private:
    struct Kind {
        std::string interfaceName;
        Maker maker;
    };
    mutable std::mutex m_mutex;
    std::map<std::int32_t, Kind> m_byValue;
};

// Reads members declared as IMapObject (or a registered type derived from it) by the kind in
// "building_logic_type", asking the conversion's model factory (the game context) for the
// interface its MapObjectKinds name for that kind. A kind
// without a registered interface (or a context without kinds) is read as an IMapBuilding, after
// the log line "<kind> parsed to a default building." on the Buildings channel. An object without
// the key fails with "MapObjectType is absent in <json>". The factory is always required.
class ConverterIMapObject final : public JsonCreationConverter<IMapObject> {
public:
    static constexpr const char* kKindKey = "building_logic_type";

    std::string Name() const override { return "ConverterIMapObject"; }

    // Makes `kind` ask the context of `binder` for I. I must derive from IMapObject; it is also
    // registered in the context's converter registry as a type that members may be declared as,
    // so this runs while the context's subsystems bind, before its first conversion.
    template <typename I>
    static void RegisterKind(ioc::InjectionBinder& binder, MapObjectintTypes kind) {
        static_assert(std::is_base_of_v<IMapObject, I>,
                      "a map object kind's interface derives from IMapObject");
        if constexpr (!std::is_same_v<I, IMapObject>) {
            SerializationConverters::Of(binder).RegisterRelation<I, IMapObject>();
        }
        MapObjectKinds::Of(binder).Add(kind, ioc::TypeName<I>(),
                                       [](ioc::IInstanceProvider& provider) -> std::shared_ptr<IMapObject> {
                                           return provider.GetInstance<I>();
                                       });
    }

protected:
    std::shared_ptr<IMapObject> Create(std::type_index declared, const nlohmann::json& json,
                                       ConversionContext& context) const override;
};

}  // namespace fd
