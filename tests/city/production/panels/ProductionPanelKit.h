#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/production/IProductionService.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/EventSystem.h"
#include "support/OverlayUiManager.h"
#include "support/PlayerFakes.h"

namespace fd {
class Product;
class ProducingItemData;
}  // namespace fd

namespace fd::test {

// A player whose warehouse holds what the test puts in `stock`.
using KitPlayerResources = StockPlayerResources;
using KitPlayerProfile = StockPlayerProfile;

// A catalogue of the products the test adds.
class KitProductsData final : public IProductsData {
public:
    KitProductsData();
    ~KitProductsData() override;
    // Adds product `id` unlocking at `unlockLevel`.
    void Add(int id, int unlockLevel, const std::string& name = {});

    const std::vector<std::shared_ptr<Product>>& Products() const override { return m_products; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int) const override { return {}; }
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override;
    std::shared_ptr<Product> GetProduct(int productId) const override;
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }

private:
    std::vector<std::shared_ptr<Product>> m_products;
};

// Production times divided by `boost`.
class KitProductionService final : public IProductionService {
public:
    float boost = 1.0f;
    float GetProductionTimeMultiplier(const IProducingItemData& recipe) const override;
};

// Icons of no product.
class KitIconProvider final : public IIconProvider {
public:
    bool HasRewardsContainer() const override { return false; }
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return nullptr; }
};

// Only the overlay canvas is asked for.
using KitUiManager = OverlayUiManager;

// A recipe of `product` from `incoming`, `seconds` long.
std::shared_ptr<ProducingItemData> KitRecipe(int product, std::vector<std::pair<int, int>> incoming = {},
                                             float seconds = 60.0f, int amount = 1);

}  // namespace fd::test
