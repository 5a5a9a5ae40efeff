#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "data/serialization/IJsonReadable.h"
#include "data/serialization/IJsonWritable.h"
#include "vocabulary/Id.h"

namespace fd {

class Product;

// One product, with its count, that unlocks or repairs a building.
class IProductsToUnlockItem {
public:
    IProductsToUnlockItem() = default;
    IProductsToUnlockItem(const IProductsToUnlockItem&) = default;
    IProductsToUnlockItem& operator=(const IProductsToUnlockItem&) = default;
    virtual ~IProductsToUnlockItem() = default;
    virtual Id<Product> ProductID() const = 0;
    virtual int Count() const = 0;
};

// The products that unlock or repair a building.
class IProductsToUnlock {
public:
    IProductsToUnlock() = default;
    IProductsToUnlock(const IProductsToUnlock&) = default;
    IProductsToUnlock& operator=(const IProductsToUnlock&) = default;
    virtual ~IProductsToUnlock() = default;
    virtual const std::vector<std::shared_ptr<IProductsToUnlockItem>>& Products() const = 0;
};

// JSON: "product_id" (a number or a decimal text), "count".
class ProductsToUnlockItem final : public IProductsToUnlockItem, public IJsonReadable, public IJsonWritable {
public:
    Id<Product> ProductID() const override { return m_productId; }
    int Count() const override { return m_count; }
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
    void WriteJson(nlohmann::json& json, JsonWriteContext& context) const override;

private:
    Id<Product> m_productId;
    int m_count = 0;
};

// JSON: "products_both", a list of items each read through the converter registry.
class ProductsToUnlock final : public IProductsToUnlock, public IJsonReadable, public IJsonWritable {
public:
    const std::vector<std::shared_ptr<IProductsToUnlockItem>>& Products() const override {
        return m_products;
    }
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
    void WriteJson(nlohmann::json& json, JsonWriteContext& context) const override;

private:
    std::vector<std::shared_ptr<IProductsToUnlockItem>> m_products;
};

}  // namespace fd
