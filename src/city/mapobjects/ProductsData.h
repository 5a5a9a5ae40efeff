#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/data/IGameBalanceData.h"
#include "data/serialization/IJsonReadable.h"

namespace fd {

// The products catalogue (see IProductsData), one per context. LoadData asks the facade for
// "/v1/game/product"; the answer's converter fills this very object (its "products"), and
// OnUpdateProductsFromServer then indexes the list and calls the loader back.
//
// A product record that cannot be read is logged and left out; the others are kept. A product id listed twice
// keeps its first entry in the index.
class ProductsData final : public IProductsData, public IGameBalanceData, public IJsonReadable {
public:
    const std::vector<std::shared_ptr<Product>>& Products() const override { return m_products; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int buildingId) const override;
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override;
    std::shared_ptr<Product> GetProduct(int productId) const override;
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int buildingId, int level) const override;
    int GetProductIdByBuildingIdAndLevel(int buildingId, int level) const override;

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

    // Reads "products"; may run on a worker (its lines go through the conversion log).
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
    // Indexes the list and calls the loader back.
    void OnUpdateProductsFromServer();

private:
    std::vector<std::shared_ptr<Product>> m_products;
    std::map<int, std::shared_ptr<Product>> m_productsDic;
    std::string m_dataHash;
    LoadedCallback m_gameBalanceUpdateCallback;
};

}  // namespace fd
