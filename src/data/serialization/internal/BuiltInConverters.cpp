#include "data/serialization/internal/BuiltInConverters.h"

#include <memory>

#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/AwardActionsConverter.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/InjectedCreationConverter.h"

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

template <typename C>
SerializationConverters::Factory Make() {
    return [] { return std::make_unique<C>(); };
}

}  // namespace

std::map<std::string, SerializationConverters::Factory, std::less<>> BuiltInConverterFactories() {
    return {
        {"ConverterIMapObject", Make<ConverterIMapObject>()},
        {"ProductsForRepairItemConverter", Make<ProductsForRepairItemConverter>()},
        {"ProductsForRepairConverter", Make<ProductsForRepairConverter>()},
        {"AwardActionsConverter", Make<AwardActionsConverter>()},
    };
}

}  // namespace fd::serialization_internal
