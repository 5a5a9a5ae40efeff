#include "data/serialization/internal/BuiltInConverters.h"

#include <memory>

#include "city/mapobjects/IProductForUpgrade.h"
#include "city/mapobjects/IProductsData.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/InjectedCreationConverter.h"
#include "player/IPlayerProfile.h"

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

// The products catalogue of "/v1/game/product" is read into the context's one catalogue.
class ProductsDataContainerConverter final : public InjectedCreationConverter<IProductsData> {
public:
    std::string Name() const override { return "ProductsDataContainerConverter"; }
};

class ProductForUpgradeConverter final : public InjectedCreationConverter<IProductForUpgrade> {
public:
    std::string Name() const override { return "ProductForUpgradeConverter"; }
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
        {"ProductsDataContainerConverter", Make<ProductsDataContainerConverter>()},
        {"ProductForUpgradeConverter", Make<ProductForUpgradeConverter>()},
        {"ProductsForRepairItemConverter", Make<ProductsForRepairItemConverter>()},
        {"ProductsForRepairConverter", Make<ProductsForRepairConverter>()},
    };
}

}  // namespace fd::serialization_internal
