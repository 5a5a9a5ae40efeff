#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Price.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
}

namespace fd {

class AddRewardItemSignal;
class HideWindowSignal;
class IBuildingsUnlockService;
class IGameCamera;
class IGameManager;
class IIconProvider;
class IMapObjectsData;
class IPlayerProfile;
class IPopupManager;
class IProductionEndpoints;
class IProductsData;
class IQueltAnalytics;
class IWarehouseMapObject;
class SignalOnBuyMissingProductsAction;
class SignalOnNeedToHideTooltip;
class SignalOnNeedToShowTooltip;
class SignalWarehouseCapacityUpgrade;
class SignalWarehouseProductsAmountChanged;
class WarehouseRequiredItemCard;
struct WarehouseRequiredItemModel;

// What the warehouse's upgrade part reads of the player: the held amounts, the city and the hard
// currency.
class WarehouseUpgradeContext {
public:
    void Inject(ioc::Injector& in);
    IPlayerProfile* jPlayerProfile = nullptr;

    int GetProductCount(int productId) const;
    int UserCityId() const;
    int HardCurrency() const;
};

// The warehouse's upgrade part of its panel ("Panel", hidden at the last level): one card a
// product the next level costs ("Panel/Cards", each a WarehouseRequiredItemCard), the capacity the
// level adds ("Panel/NextLevelCapacity", "+N") and the upgrade button ("Panel/UpgradeButton").
// While products are missing the button shows their hard-currency price (its "Price" beside the
// currency icon spawned under its "ProductRoot") and buys them after the player agrees; once none
// is missing it shows its "CheckMark" and upgrades the warehouse. Main thread only.
class WarehouseUpgrade final : public engine::CloneableComponent<WarehouseUpgrade, ioc::View> {
public:
    static constexpr std::string_view kPanel = "Panel";
    static constexpr std::string_view kCards = "Panel/Cards";
    static constexpr std::string_view kNextLevelCapacity = "Panel/NextLevelCapacity";
    static constexpr std::string_view kUpgradeButton = "Panel/UpgradeButton";
    static constexpr std::string_view kButtonProductRoot = "Panel/UpgradeButton/ProductRoot";
    static constexpr std::string_view kButtonPrice = "Panel/UpgradeButton/Price";
    static constexpr std::string_view kButtonCheckMark = "Panel/UpgradeButton/CheckMark";

    WarehouseUpgrade() = default;
    WarehouseUpgrade(const WarehouseUpgrade& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    WarehouseUpgradeContext* jContext = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IGameManager* jGameManager = nullptr;
    IProductsData* jProductsData = nullptr;
    const IIconProvider* jIconProvider = nullptr;
    IProductionEndpoints* jProductionEndpoints = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IGameCamera* jGameCamera = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;
    SignalOnNeedToHideTooltip* jSignalOnNeedToHideTooltip = nullptr;
    SignalOnBuyMissingProductsAction* jSignalOnBuyMissingProductsAction = nullptr;
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;
    SignalWarehouseCapacityUpgrade* jSignalWarehouseCapacityUpgrade = nullptr;
    SignalWarehouseProductsAmountChanged* jWarehouseChangedSignal = nullptr;

    // Keeps the callback run after an upgrade and finds the player's warehouse.
    void Init(std::function<void()> upgradeSuccessCallback);
    // Rebuilds the part from the warehouse's next level; hides it at the last level.
    void UpdatePanel();
    // Shows the card of that product as holding what it needs now, and refreshes the button.
    void UpdateProduct(int productId);
    void OnUpgradeButtonClick();

    ui::Button* UpgradeButton() const;
    engine::GameObject* UpgradeButtonTransform() const;
    std::vector<WarehouseRequiredItemCard*> Cards() const;
    // The hard-currency price of what the cards miss.
    int MissingProductsCost() const;
    const std::optional<Price>& UpgradeWarehousePrice() const { return m_upgradeWarehousePrice; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct MissingProduct {
        int id = 0;
        int amount = 0;
        int cost = 0;
    };

    engine::GameObject* Part(std::string_view path) const;
    WarehouseRequiredItemModel GetProductData(int id, int amount) const;
    int CalculatePrice(int id, int amount) const;
    void UpdateCapacityLabel();
    void UpdateButton();
    void UpgradeWarehouse();
    void BuyMissingProducts();
    void OnBuyAgreed(const std::vector<MissingProduct>& products);
    void OnItemLongPress(WarehouseRequiredItemCard* card);
    void ShowUpgradeReward(int experience);

    std::shared_ptr<IWarehouseMapObject> m_warehouse;
    std::function<void()> m_upgradeSuccessCallback;
    std::optional<Price> m_upgradeWarehousePrice;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    signals::ConnectionGroup m_cardListeners;
    signals::ConnectionGroup m_button;
};

}  // namespace fd
