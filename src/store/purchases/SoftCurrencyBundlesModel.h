#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "contracts/store/StoreProducts.h"

namespace fd {

// The soft currency bundles of the balance ("v1/game/coin-package"), sold for hard currency.
class ISoftCurrencyBundlesModel {
public:
    ISoftCurrencyBundlesModel() = default;
    ISoftCurrencyBundlesModel(const ISoftCurrencyBundlesModel&) = delete;
    ISoftCurrencyBundlesModel& operator=(const ISoftCurrencyBundlesModel&) = delete;
    virtual ~ISoftCurrencyBundlesModel() = default;

    virtual const std::vector<std::shared_ptr<SoftCurrencyProduct>>& SoftCurrencyBundles() const = 0;
};

// Loaded with the balance; a bundle that cannot be read is left out alone. Main thread only.
class SoftCurrencyBundlesModel final : public ISoftCurrencyBundlesModel, public IGameBalanceData {
public:
    const std::vector<std::shared_ptr<SoftCurrencyProduct>>& SoftCurrencyBundles() const override {
        return m_bundles;
    }
    const std::string& DataHash() const override { return m_hash; }
    void DataHash(std::string value) override { m_hash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

private:
    std::vector<std::shared_ptr<SoftCurrencyProduct>> m_bundles;
    std::string m_hash;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
