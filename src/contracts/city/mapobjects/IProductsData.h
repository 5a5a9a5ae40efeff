#pragma once

#include <memory>
#include <vector>

#include "vocabulary/Id.h"

namespace fd {

class Product;

// The products catalogue: every good of the game, downloaded once at start-up. Lookups by id and
// by the building that produces a product. Main thread only; read-only once loaded.
class IProductsData {
public:
    IProductsData() = default;
    IProductsData(const IProductsData&) = delete;
    IProductsData& operator=(const IProductsData&) = delete;
    virtual ~IProductsData() = default;

    // In the server's order.
    virtual const std::vector<std::shared_ptr<Product>>& Products() const = 0;
    // Every product made by that building type, in list order.
    virtual std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int buildingId) const = 0;
    // Null, with a warning, for an id the catalogue does not hold.
    virtual std::shared_ptr<Product> GetProduct(Id<Product> productId) const = 0;
    virtual std::shared_ptr<Product> GetProduct(int productId) const = 0;
    // The first product of that building type and level; null, with an error, when none.
    virtual std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int buildingId, int level) const = 0;
    // The id of that first product; 0, with an error, when there is none or its id is 0.
    virtual int GetProductIdByBuildingIdAndLevel(int buildingId, int level) const = 0;
};

}  // namespace fd
