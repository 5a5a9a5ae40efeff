#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/IPlayerResources.h"

namespace fd::engine {
class IFrameHooks;
}
namespace fd::ioc {
class Injector;
}
namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IBuildingService;
class IDebug;
class IEnergyService;
class IHardTutorial;
class IHintTutorial;
class IPlayerProfile;
class IPopupManager;
class IQueltAnalytics;
class IWorkersService;
class IWorldSpaceCanvas;
class ShowWindowSignal;
class SignalBrickCurrencyUpdate;
class SignalEnergyCurrencyUpdate;
class SignalGoldCurrencyUpdate;
class SignalHardCurrencyUpdate;
class SignalHighlightDebrisNeededForLockedSector;
class SignalOnAvailableWorkersCurrencyStateChanged;
class SignalOnBricksCurrencyStateChanged;
class SignalOnCurrencyStateChanged;
class SignalOnEnergyCurrencyStateChanged;
class SignalOnGoldCurrencyStateChanged;
class SignalOnHardCurrencyConsumed;
class SignalOnHardCurrencyStateChanged;
class SignalOnMaxWorkersCurrencyStateChanged;
class SignalOnProductsStateChanged;
class SignalOnQueltGemsStateChanged;
class SignalOnSoftCurrencyStateChanged;
class SignalSoftCurrencyUpdate;
class SignalUpdateLockedSectorHighlight;
class SignalWarehouseProductsAmountChanged;
class SignalWorksUpdate;

// The player's wallet and warehouse (see IPlayerResources). Every balance is a plain int that
// never wraps: an addition that would pass the int range stops at its largest value and logs the
// clamping. A negative amount is refused, and logged, by every adder and remover; a remover also
// refuses, and logs, a removal larger than the balance. Main thread only.
class PlayerResources final : public IPlayerResources {
public:
    void Inject(ioc::Injector& in);
    void PostConstruct();

    int SoftCurrency() const override { return m_softCurrency; }
    int HardCurrency() const override { return m_hardCurrency; }
    int KeyCurrency() const override { return m_keyCurrency; }
    int QueltGems() const override { return m_queltGemsCurrency; }
    int BrickCurrency() const override { return m_brickCurrency; }
    int EnergyCurrency() const override { return m_energyCurrency; }
    int MaxWorkers() const override { return m_maxWorkers; }
    int AvailableWorkers() const override { return m_availableWorkers; }
    int WarehouseCapacity() const override { return m_warehouseCapacity; }
    int GetCountResources(WorthType type) const override;
    bool IsWarehouseFull() const override { return ProductsCount() >= m_warehouseCapacity; }
    int ProductsCount() const override;
    int PendingSeeds() const override { return m_pendingSeeds; }
    void PendingSeeds(int value) override { m_pendingSeeds = value; }
    const ProductMap& PlayerProducts() const override { return m_products; }

    void InitPlayerResources(int soft, int hard, int gems, int gold, int bricks, int energy, int workers,
                             ProductMap products, std::vector<WorkerData> dataWorkers) override;
    void InitProducts(std::optional<ProductMap> products, int capacity) override;
    std::optional<ProductMap> ConvertAwardsToProducts(const std::vector<AwardProduct>& awards) const override;

    std::optional<int> GetProductId(const WorthData& worth) const override;
    int GetProductCount(Id<Product> productId) const override;
    int GetProductCount(const WorthData& worth) const override;
    CurencyType GetCurrencyTypeByProductID(int productId) const override;
    int GetCurrencyIdByPrice(const Price& price) const override;
    int GetCurrencyIdByPriceType(PriceType type) const override;
    PriceType GetCurrencyPriceTypeByProductID(int productId) const override;
    std::pair<int, int> GetProductByIndex(int index) const override;
    int GetProductsTypesCount() const override { return static_cast<int>(m_products.size()); }

    bool IsCanPlaceToWarehouse(int count) const override;

    bool RemoveCurrencyOrProduct(const WorthData* worth) override;
    void AddCurrencyOrProduct(const Price& price) override;
    void AddCurrencyOrProduct(const std::vector<WorthData>& rewards, AwardSourcePlace place) override;
    bool RemoveCurrencyOrProduct(const Price* price) override;

    void AddSoftCurrency(int amount) override;
    void AddHardCurrency(int amount) override;
    void AddGoldCurrency(int amount) override;
    void AddBrickCurrency(int amount) override;
    void AddEnergyCurrency(int amount, std::function<void()> callback, bool allowOverfill) override;
    void AddAvailableWorkers(int amount) override;
    void IncreaseMaxWorkers(int amount) override;
    void RemoveAvailableWorkers(int amount) override;
    void DecreaseMaxWorkers(int amount) override;

    bool RemoveHardCurrency(int amount) override;
    bool RemoveEnergyCurrency(int amount) override;
    bool RemoveSoftCurrency(int amount) override;
    bool RemoveKeyCurrency(int amount) override;
    bool RemoveBrickCurrency(int amount) override;
    bool RemoveQueltGems(int amount) override;

    bool IsEnoughForBuy(const WorthData* worth, bool showPopup, PopupCallback callback) override;
    bool IsEnoughForBuy(const Price* price, bool showPopup, PopupCallback callback) override;
    bool IsEnoughForBuyWorkers(Vector3F worldPosition) override;
    int GetDeficit(const WorthData& worth) const override;
    int GetDeficit(const Price& price) const override;
    bool IsEnoughForBuyOnlyGold(const Price& price) const override;
    bool HasEnoughProductsForUpgrade(
        const std::vector<std::shared_ptr<IProductForUpgrade>>* products) const override;
    bool HasEnoughProduct(Id<Product> productId, int amount) const override;
    bool IsEnoughProducts(const ProductMap* products) const override;

    void AddProducts(const ProductMap& products) override;
    bool IsProduct(Id<Product> productId) const override;
    void AddProduct(Id<Product> productId, int amount, bool withNotification) override;
    void RemoveProducts(const ProductMap* products) override;
    void RemoveProducts(const std::vector<ProductData>& products) override;
    void RemoveProduct(Id<Product> productId, int count) override;

    const std::vector<WorkerData>& DataWorkers() const override { return m_dataWorkers; }
    void DataWorkers(std::vector<WorkerData> workers) override { m_dataWorkers = std::move(workers); }

    IDebug* jDebug = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    // The workers service and the two tutorials are optional (IfBound): without the workers service
    // there are no worker offers, so a missing worker shows the hint; without the opening tutorial
    // it counts as completed; without the hint tutorial no hint is active.
    IEnergyService* jEnergyService = nullptr;
    IBuildingService* jBuildingService = nullptr;
    IWorkersService* jWorkersService = nullptr;
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
    IHardTutorial* jHardTutorial = nullptr;
    IHintTutorial* jHintTutorial = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    SignalOnSoftCurrencyStateChanged* jSignalOnSoftCurrencyStateChanged = nullptr;
    SignalOnHardCurrencyStateChanged* jSignalOnHardCurrencyStateChanged = nullptr;
    SignalOnHardCurrencyConsumed* jSignalOnHardCurrencyConsumed = nullptr;
    SignalOnGoldCurrencyStateChanged* jSignalOnGoldCurrencyStateChanged = nullptr;
    SignalOnBricksCurrencyStateChanged* jSignalOnBricksCurrencyStateChanged = nullptr;
    SignalOnEnergyCurrencyStateChanged* jSignalOnEnergyCurrencyStateChanged = nullptr;
    SignalOnMaxWorkersCurrencyStateChanged* jSignalOnMaxWorkersCurrencyStateChanged = nullptr;
    SignalOnAvailableWorkersCurrencyStateChanged* jSignalOnAvailableWorkersCurrencyStateChanged = nullptr;
    SignalOnQueltGemsStateChanged* jSignalOnQueltGemsStateChanged = nullptr;
    SignalOnCurrencyStateChanged* jSignalOnCurrencyStateChanged = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    SignalWarehouseProductsAmountChanged* jSignalWarehouseProductsAmountChanged = nullptr;
    SignalUpdateLockedSectorHighlight* jSignalUpdateLockedSectorHighlight = nullptr;
    SignalHighlightDebrisNeededForLockedSector* jSignalHighlightDebrisNeededForLockedSector = nullptr;
    SignalSoftCurrencyUpdate* jSignalSoftCurrencyUpdate = nullptr;
    SignalHardCurrencyUpdate* jSignalHardCurrencyUpdate = nullptr;
    SignalGoldCurrencyUpdate* jSignalGoldCurrencyUpdate = nullptr;
    SignalBrickCurrencyUpdate* jSignalBrickCurrencyUpdate = nullptr;
    SignalEnergyCurrencyUpdate* jSignalEnergyCurrencyUpdate = nullptr;
    SignalWorksUpdate* jSignalWorksUpdate = nullptr;

private:
    // The setters: each dispatches its state signal.
    void SetSoftCurrency(int value);
    void SetHardCurrency(int value);
    void SetKeyCurrency(int value);
    void SetBrickCurrency(int value);
    void SetEnergyCurrency(int value);
    void SetMaxWorkers(int value);
    void SetAvailableWorkers(int value);

    // `balance + amount` within the int range; logs when it had to stop at the largest int.
    int Added(int balance, int amount, std::string_view what) const;
    void LogError(std::string_view message) const;
    // Logs `negative` for an amount below 0 and `shortage` for one above `balance`; true when it
    // refuses.
    bool RefusesRemoval(int amount, int balance, std::string_view negative, std::string_view shortage) const;
    // The balance a currency product id reads; none for any other id.
    std::optional<int> CurrencyBalance(int productId) const;
    ProductMap::iterator FindProduct(int productId);
    ProductMap::const_iterator FindProduct(int productId) const;
    bool IsWithdrawnSwapProduct(int productId) const;
    void AddProductEntry(int productId, int amount);
    void RemoveProductEntry(int productId, int amount);
    void DispatchStockChanged();
    void DispatchWarehouseChanged();
    void ShowNotEnoughPopup(const WorthData& worth, PopupCallback callback);
    void ShowNotEnoughPopup(const Price& price, PopupCallback callback);
    // The first currency part of the price that the balances do not cover, in the order soft, hard,
    // keys, energy, bricks, with its missing amount; none when every currency part is covered.
    std::optional<WorthData> FirstShortCurrency(const Price& price) const;
    void WaitForEnergyConfig(int amount, std::function<void()> callback);
    void FinishEnergy(int amount, const std::function<void()>& callback);

    int m_softCurrency = 0;
    int m_hardCurrency = 0;
    int m_queltGemsCurrency = 0;
    int m_keyCurrency = 0;
    int m_brickCurrency = 0;
    int m_energyCurrency = 0;
    int m_maxWorkers = 0;
    int m_availableWorkers = 0;
    int m_warehouseCapacity = 0;
    int m_pendingSeeds = 0;
    ProductMap m_products;
    std::vector<WorkerData> m_dataWorkers;
    std::vector<int> m_currencyIDs;
    // Waiting energy routines hold it weakly: once the wallet is gone they end without touching it.
    std::shared_ptr<PlayerResources*> m_self = std::make_shared<PlayerResources*>(this);
};

}  // namespace fd
