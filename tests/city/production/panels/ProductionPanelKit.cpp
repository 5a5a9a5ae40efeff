/*
 * Supplies the production panel tests with a product catalogue, boosted production times and
 * ready-made recipes. Both catalogue lookups end in one search by integer id, so a test adds its
 * products before a panel asks for them.
 */
#include "ProductionPanelKit.h"

#include <utility>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/Product.h"
#include "city/mapobjects/production/ProducingItemData.h"

namespace fd::test {

KitProductsData::KitProductsData() = default;
KitProductsData::~KitProductsData() = default;

void KitProductsData::Add(int id, int unlockLevel, const std::string& name) {
    auto product = std::make_shared<Product>();
    product->ProductTypeID = IntValue(id);
    product->UnlockLevel = unlockLevel;
    product->Name = name;
    m_products.push_back(std::move(product));
}

std::shared_ptr<Product> KitProductsData::GetProduct(Id<Product> productId) const {
    return GetProduct(productId.Value());
}

// The first match wins, so a product added twice under one id is found as it was first added. An
// unknown id gives null.
std::shared_ptr<Product> KitProductsData::GetProduct(int productId) const {
    for (const std::shared_ptr<Product>& product : m_products) {
        if (static_cast<int>(product->ProductTypeID) == productId) {
            return product;
        }
    }
    return nullptr;
}

float KitProductionService::GetProductionTimeMultiplier(const IProducingItemData& recipe) const {
    // The result is a time in seconds, not a factor: 85.7 s at boost 2 give 42.85 s. Boost must
    // not be 0.
    return recipe.ProducingTime() / boost;
}

std::shared_ptr<ProducingItemData> KitRecipe(int product, std::vector<std::pair<int, int>> incoming,
                                             float seconds, int amount) {
    return std::make_shared<ProducingItemData>(std::move(incoming), product, amount, seconds);
}

}  // namespace fd::test
