#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "contracts/ui/panels/IWarehouseView.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
}

namespace fd {

class IHardTutorial;
class IIconProvider;
class IPlayerResources;
class IProductsData;
class ISoundManager;
class ItemContainer;
class ProductCountCard;
class SignalOnNeedToHideTooltip;
class SignalOnNeedToShowTooltip;
class SignalWarehouseProductsAmountChanged;
class WarehouseUpgrade;
struct TooltipData;

// The warehouse panel: the fill bar ("CapacitySlider") and label ("CapacityText") of the stored count
// over the capacity, one pooled product card a product held ("Scroll/Items", cards copied from
// "ItemTemplate"), largest amount first, scrolling only past MaxScrollCapacity cards, and the
// upgrade part ("Upgrade"). Opened with a boolean (either value) it pulses the upgrade button
// once it has appeared. A capacity of 0 shows an empty bar, logged. Main thread only.
class WarehouseView final : public engine::CloneableComponent<WarehouseView, UIPanelView>,
                            public IWarehouseView {
public:
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kCapacitySlider = "CapacitySlider";
    static constexpr std::string_view kCapacityText = "CapacityText";
    static constexpr std::string_view kScroll = "Scroll";
    static constexpr std::string_view kItems = "Scroll/Items";
    static constexpr std::string_view kItemTemplate = "ItemTemplate";
    static constexpr std::string_view kUpgrade = "Upgrade";

    WarehouseView() = default;
    WarehouseView(const WarehouseView& other)
        : CloneableComponent(other), IWarehouseView(other), MaxScrollCapacity(other.MaxScrollCapacity) {}

    void Inject(ioc::Injector& in) override;
    IProductsData* jProductsData = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;
    SignalOnNeedToHideTooltip* jSignalOnNeedToHideTooltip = nullptr;
    ISoundManager* jSoundManager = nullptr;
    SignalWarehouseProductsAmountChanged* jSignalWarehouseProductsAmountChanged = nullptr;
    const IIconProvider* jIconProvider = nullptr;
    IHardTutorial* jHardTutorial = nullptr;  // when bound

    std::optional<std::type_index> PanelKey() const override { return typeid(IWarehouseView); }

    int MaxScrollCapacity = 12;
    // The card's object of each product listed, by product id.
    std::map<int, engine::GameObject*> InventoryItems;
    // Raised when the panel has appeared while the opening tutorial runs.
    signals::Signal<> OnShowTutorialAnimation;

    void Initialize(const std::any& param) override;
    // Refills the bar, the label and the cards from the warehouse (the argument is not read).
    void UpdatePanel(bool isHideSubView = false);
    ProductCountCard* GetProductItem(int id) const;
    // Pulses the upgrade button once the panel has appeared.
    void InitByTask();

    ui::Button* CloseButton() const;
    WarehouseUpgrade* Upgrade() const;
    ui::Button* UpgradeButton() const;
    std::vector<ProductCountCard*> Cards() const;
    bool UpgradeEffectRunning() const { return m_sequenceAnim.IsActive(); }
    // The part at a path of the panel, or nullptr.
    engine::GameObject* Child(std::string_view path) const;

protected:
    void ShowEffectEnded(ISpecialEffect* effect) override;
    void HideEffectEnded(ISpecialEffect* effect) override;

private:
    ItemContainer* Container() const;
    void ClearInventory();
    void OnItemSelect(TooltipData tooltip);
    void OnItemHide();
    void UpdatePanelAction();
    void PlayUpgradeButtonEffect();

    std::function<void()> m_onShowEffectEnded;
    tween::Tween m_sequenceAnim;
    signals::ConnectionGroup m_cardListeners;
};

}  // namespace fd
