#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/ISoftCurrencyWallet.h"
#include "contracts/player/PlayerRecords.h"
#include "vocabulary/Id.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/Vector3F.h"
#include "vocabulary/WorthType.h"

namespace fd {

class AwardProduct;
class IProductForUpgrade;
class Price;
class Product;
class WorthData;
enum class PopupResult;

// The player's wallet and warehouse: every currency balance, the product stock, the warehouse
// capacity and the workers. A local model: it sends nothing to the server. Every change is
// announced through the signals of PlayerResourceSignals.h. Its coin intake is the wallet of the
// contracts (ISoftCurrencyWallet), which the code below the player uses. Main thread only.
class IPlayerResources : public ISoftCurrencyWallet {
public:
    // Product id -> amount, in insertion order (the warehouse lists its stock by index); the
    // same type as a price's products (Price::ProductAmounts).
    using ProductMap = std::vector<std::pair<int, int>>;
    using PopupCallback = std::function<void(PopupResult)>;

    IPlayerResources() = default;
    IPlayerResources(const IPlayerResources&) = delete;
    IPlayerResources& operator=(const IPlayerResources&) = delete;
    virtual ~IPlayerResources() = default;

    virtual int SoftCurrency() const = 0;
    virtual int HardCurrency() const = 0;
    // Keys ("gold" in the server's names).
    virtual int KeyCurrency() const = 0;
    virtual int QueltGems() const = 0;
    virtual int BrickCurrency() const = 0;
    virtual int EnergyCurrency() const = 0;
    virtual int MaxWorkers() const = 0;
    virtual int AvailableWorkers() const = 0;
    virtual int WarehouseCapacity() const = 0;
    virtual int GetCountResources(WorthType type) const = 0;
    virtual bool IsWarehouseFull() const = 0;
    virtual int ProductsCount() const = 0;
    virtual int PendingSeeds() const = 0;
    virtual void PendingSeeds(int value) = 0;
    // The stock as (product id, amount) pairs.
    virtual const ProductMap& PlayerProducts() const = 0;

    // Sets the balances, both worker counts, the stock and the temporary workers without any signal.
    virtual void InitPlayerResources(int soft, int hard, int gems, int gold, int bricks, int energy,
                                     int workers, ProductMap products,
                                     std::vector<WorkerData> dataWorkers) = 0;
    // Sets the capacity; with a map replaces the stock silently, without one keeps it and signals.
    virtual void InitProducts(std::optional<ProductMap> products, int capacity) = 0;
    // None for an empty list.
    virtual std::optional<ProductMap> ConvertAwardsToProducts(
        const std::vector<AwardProduct>& awards) const = 0;

    virtual std::optional<int> GetProductId(const WorthData& worth) const = 0;
    virtual int GetProductCount(Id<Product> productId) const = 0;
    virtual int GetProductCount(const WorthData& worth) const = 0;
    virtual CurencyType GetCurrencyTypeByProductID(int productId) const = 0;
    virtual int GetCurrencyIdByPrice(const Price& price) const = 0;
    virtual int GetCurrencyIdByPriceType(PriceType type) const = 0;
    virtual PriceType GetCurrencyPriceTypeByProductID(int productId) const = 0;
    // (-1, -1) past the end.
    virtual std::pair<int, int> GetProductByIndex(int index) const = 0;
    virtual int GetProductsTypesCount() const = 0;

    virtual bool IsCanPlaceToWarehouse(int count) const = 0;

    virtual bool RemoveCurrencyOrProduct(const WorthData* worth) = 0;
    virtual void AddCurrencyOrProduct(const Price& price) = 0;
    virtual void AddCurrencyOrProduct(const std::vector<WorthData>& rewards, AwardSourcePlace place) = 0;
    virtual bool RemoveCurrencyOrProduct(const Price* price) = 0;

    void AddSoftCurrency(int amount) override = 0;
    virtual void AddHardCurrency(int amount) = 0;
    virtual void AddGoldCurrency(int amount) = 0;
    virtual void AddBrickCurrency(int amount) = 0;
    // Runs over frames (it waits for an energy config refresh); `callback` runs when it ends.
    virtual void AddEnergyCurrency(int amount, std::function<void()> callback, bool allowOverfill) = 0;
    virtual void AddAvailableWorkers(int amount) = 0;
    virtual void IncreaseMaxWorkers(int amount) = 0;
    virtual void RemoveAvailableWorkers(int amount) = 0;
    virtual void DecreaseMaxWorkers(int amount) = 0;

    virtual bool RemoveHardCurrency(int amount) = 0;
    virtual bool RemoveEnergyCurrency(int amount) = 0;
    virtual bool RemoveSoftCurrency(int amount) = 0;
    virtual bool RemoveKeyCurrency(int amount) = 0;
    virtual bool RemoveBrickCurrency(int amount) = 0;
    virtual bool RemoveQueltGems(int amount) = 0;

    virtual bool IsEnoughForBuy(const WorthData* worth, bool showPopup, PopupCallback callback) = 0;
    virtual bool IsEnoughForBuy(const Price* price, bool showPopup, PopupCallback callback) = 0;
    virtual bool IsEnoughForBuyWorkers(Vector3F worldPosition) = 0;
    virtual int GetDeficit(const WorthData& worth) const = 0;
    virtual int GetDeficit(const Price& price) const = 0;
    virtual bool IsEnoughForBuyOnlyGold(const Price& price) const = 0;
    virtual bool HasEnoughProductsForUpgrade(
        const std::vector<std::shared_ptr<IProductForUpgrade>>* products) const = 0;
    virtual bool HasEnoughProduct(Id<Product> productId, int amount) const = 0;
    virtual bool IsEnoughProducts(const ProductMap* products) const = 0;

    virtual void AddProducts(const ProductMap& products) = 0;
    virtual bool IsProduct(Id<Product> productId) const = 0;
    virtual void AddProduct(Id<Product> productId, int amount, bool withNotification) = 0;
    virtual void RemoveProducts(const ProductMap* products) = 0;
    virtual void RemoveProducts(const std::vector<ProductData>& products) = 0;
    virtual void RemoveProduct(Id<Product> productId, int count) = 0;

    virtual const std::vector<WorkerData>& DataWorkers() const = 0;
    virtual void DataWorkers(std::vector<WorkerData> workers) = 0;
};

}  // namespace fd
