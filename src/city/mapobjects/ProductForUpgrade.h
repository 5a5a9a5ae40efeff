/*
 * Holds one product that an upgrade asks for, with its amount and whether it was delivered. The
 * product and the amount are set by ReadJson alone, while the delivered flag can also be changed
 * later.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "data/serialization/IJsonReadable.h"

namespace fd {

// JSON: "id" (the product), "count", "done" (delivered).
class ProductForUpgrade final : public IProductForUpgrade, public IJsonReadable {
public:
    Id<Product> ProductID() const override { return m_productId; }
    int ProductsCount() const override { return m_count; }
    bool IsLoaded() const override { return m_isLoaded; }
    void IsLoaded(bool value) override { m_isLoaded = value; }
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    Id<Product> m_productId;
    int m_count = 0;
    bool m_isLoaded = false;
};

}  // namespace fd
