#include "data/serialization/internal/BuiltInConverters.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/player/IPlayerProfile.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/AwardActionsConverter.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/InjectedCreationConverter.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/PriceType.h"

namespace fd::serialization_internal {
namespace {

class ProductsForRepairItemConverter final : public InjectedCreationConverter<IProductsToUnlockItem> {
public:
    std::string Name() const override { return "ProductsForRepairItemConverter"; }
};

class ProductsForRepairConverter final : public InjectedCreationConverter<IProductsToUnlock> {
public:
    std::string Name() const override { return "ProductsForRepairConverter"; }
};

// The profile of "/v1/user" is read into the context's one profile, which must exist before the
// conversion (a worker makes no single instance).
class ProfileConverter final : public InjectedCreationConverter<IPlayerProfile> {
public:
    std::string Name() const override { return "ProfileConverter"; }
};

// The building catalogue of "/v1/game/building" is read into the context's one catalogue, which
// must exist before the conversion; its entries go through ConverterIMapObject.
class MapObjectsDataConverter final : public InjectedCreationConverter<IMapObjectsData> {
public:
    std::string Name() const override { return "MapObjectsDataConverter"; }
};

// The products catalogue of "/v1/game/product" is read into the context's one catalogue.
class ProductsDataContainerConverter final : public InjectedCreationConverter<IProductsData> {
public:
    std::string Name() const override { return "ProductsDataContainerConverter"; }
};

class ProductForUpgradeConverter final : public InjectedCreationConverter<IProductForUpgrade> {
public:
    std::string Name() const override { return "ProductForUpgradeConverter"; }
};

// A sector map of the server's city record is the context's new map (with a grid of its own),
// filled from "map_buildings" and "map_size"; without the context nothing is made, since a map
// without its grid and services could not be initialised.
class CityMapConverter final : public InjectedCreationConverter<ICityMap> {
public:
    std::string Name() const override { return "CityMapConverter"; }
};

// The server's booleans in every form it writes them (ReadLenientBool), for members held by pointer.
class BoolConverter final : public JsonConverter {
public:
    std::string Name() const override { return "BoolConverter"; }
    bool CanConvert(std::type_index declared, const TypeRelations& /*relations*/) const override {
        return declared == typeid(bool);
    }
    std::shared_ptr<void> Read(const nlohmann::json& json, std::type_index /*declared*/,
                               ConversionContext& /*context*/) const override {
        return std::make_shared<bool>(ReadLenientBool(json));
    }
};

// The server's integer price codes (ReadPriceType), for members held by pointer.
class PriceTypeConverter final : public JsonConverter {
public:
    std::string Name() const override { return "PriceTypeConverter"; }
    bool CanConvert(std::type_index declared, const TypeRelations& /*relations*/) const override {
        return declared == typeid(PriceType);
    }
    std::shared_ptr<void> Read(const nlohmann::json& json, std::type_index /*declared*/,
                               ConversionContext& /*context*/) const override {
        return std::make_shared<PriceType>(ReadPriceType(json));
    }
};

// The game configuration of "/v1/game/config" is read into the context's one configuration.
class GameConfigDataContainerConverter final : public InjectedCreationConverter<IGameConfigData> {
public:
    std::string Name() const override { return "GameConfigDataContainerConverter"; }
};

// The area balance of "/v1/game/area" is read into the context's one holder.
class CityAreaDataContainerConverter final : public InjectedCreationConverter<ICityAreaData> {
public:
    std::string Name() const override { return "CityAreaDataContainerConverter"; }
};

// Each area of the area balance is a new one of the context's.
class SectorAreaContainerConverter final : public InjectedCreationConverter<ISectorArea> {
public:
    std::string Name() const override { return "SectorAreaContainerConverter"; }
};

template <typename C>
SerializationConverters::Factory Make() {
    return [] { return std::make_unique<C>(); };
}

}  // namespace

std::map<std::string, SerializationConverters::Factory, std::less<>> BuiltInConverterFactories() {
    return {
        {"ProfileConverter", Make<ProfileConverter>()},
        {"ConverterIMapObject", Make<ConverterIMapObject>()},
        {"MapObjectsDataConverter", Make<MapObjectsDataConverter>()},
        {"ProductsDataContainerConverter", Make<ProductsDataContainerConverter>()},
        {"ProductForUpgradeConverter", Make<ProductForUpgradeConverter>()},
        {"ProductsForRepairItemConverter", Make<ProductsForRepairItemConverter>()},
        {"ProductsForRepairConverter", Make<ProductsForRepairConverter>()},
        {"ConditionConverter", Make<ConditionConverter>()},
        {"AwardActionsConverter", Make<AwardActionsConverter>()},
        {"CityMapConverter", Make<CityMapConverter>()},
        {"BoolConverter", Make<BoolConverter>()},
        {"PriceTypeConverter", Make<PriceTypeConverter>()},
        {"GameConfigDataContainerConverter", Make<GameConfigDataContainerConverter>()},
        {"CityAreaDataContainerConverter", Make<CityAreaDataContainerConverter>()},
        {"SectorAreaContainerConverter", Make<SectorAreaContainerConverter>()},
    };
}

}  // namespace fd::serialization_internal
