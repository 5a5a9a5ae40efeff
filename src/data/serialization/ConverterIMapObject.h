#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "data/serialization/JsonCreationConverter.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// Reads members declared as IMapObject (or a registered type derived from it) by the kind in
// "building_logic_type", asking the conversion's model factory (the game context) for the
// interface bound to that kind. A kind
// without a registered interface is read as an IMapBuilding, after the log line
// "<kind> parsed to a default building." on the Buildings channel. An object without the key
// fails with "MapObjectType is absent in <json>". The factory is always required.
//
// The kinds' classes come with the map object models: the code that binds a class in the
// context registers its interface for its kind here (RegisterKind), at start, before the first
// conversion.
class ConverterIMapObject final : public JsonCreationConverter<IMapObject> {
public:
    static constexpr const char* kKindKey = "building_logic_type";

    std::string Name() const override { return "ConverterIMapObject"; }

    // Makes `kind` ask the context for I. I must derive from IMapObject; it is also registered
    // as a type that members may be declared as.
    template <typename I>
    static void RegisterKind(MapObjectintTypes kind) {
        static_assert(std::is_base_of_v<IMapObject, I>,
                      "a map object kind's interface derives from IMapObject");
        if constexpr (!std::is_same_v<I, IMapObject>) {
            TypeRelations::Register<I, IMapObject>();
        }
        AddKind(kind, ioc::TypeName<I>(),
                [](ioc::IInstanceProvider& provider) -> std::shared_ptr<IMapObject> {
                    return provider.GetInstance<I>();
                });
    }

    // The kinds registered so far, in ascending order.
    static std::vector<MapObjectintTypes> RegisteredKinds();
    // Forgets every registered kind (tests).
    static void ClearKinds();

protected:
    std::shared_ptr<IMapObject> Create(std::type_index declared, const nlohmann::json& json) const override;

private:
    using Maker = std::function<std::shared_ptr<IMapObject>(ioc::IInstanceProvider&)>;
    static void AddKind(MapObjectintTypes kind, std::string interfaceName, Maker maker);
};

}  // namespace fd
