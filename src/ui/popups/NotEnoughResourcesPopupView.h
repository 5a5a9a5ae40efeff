#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/player/PlayerRecords.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/popups/BasePopupView.h"
#include "vocabulary/Price.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/WorthType.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class IIconProvider;
class IPlayerResources;
class IProductsData;
class IProductService;
class ItemContainer;
class NotEnoughResourcesPopupSettings;
class PopupServices;
class ProductCountCard;
class SignalOnBuyMissingProductsAction;
class SignalOnNeedToHideTooltip;
class SignalOnNeedToShowTooltip;
class SignalOnUIAction;
class SignalShowNotEnoughtResourcesPanel;
class SignalShowThereIsNoVideoPanel;
class SignalTryToContinueMerge;
class SignalWarehouseProductsAmountChanged;
struct TooltipData;

// The popup that lists the products a price needs and the warehouse lacks, each with its missing
// count, shows what buying them all costs in hard currency (or, for event offers, the settings'
// bricks price), and offers to buy them at once, to go to the shop for the first missing product,
// or to close. Shown with NotEnoughResourcesPopupSettings.
//
// Buying for hard currency sends one PurchaseProducts with the player's city and every missing
// product, and applies it at once: the products are added, the hard currency taken; the result is
// Ok. Buying for bricks sends one PurchaseEventProduct per missing product with its count. A
// shortage of the currency sends nothing: the not-enough-money popup opens and this one closes with
// Hide. Every other way out reports Hide.
//
// Its parts, found by name: "Panel" (whose width follows the number of cards), "Container" (an
// ItemContainer laying the cards out), "ItemTemplate" (the ProductCountCard the cards copy; kept
// switched off), the labels "CostText" and "MessageText", "CurrencyIconRoot" (the currency's icon
// goes under it), the buttons "BuyButton", "TradeButton" (title "TradeButton/Text"),
// "CloseButton" and "CloseBackground". Main thread only.
class NotEnoughResourcesPopupView final
    : public engine::CloneableComponent<NotEnoughResourcesPopupView, BasePopupView> {
public:
    NotEnoughResourcesPopupView() = default;
    NotEnoughResourcesPopupView(const NotEnoughResourcesPopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kPanel = "Panel";
    static constexpr std::string_view kContainer = "Container";
    static constexpr std::string_view kItemTemplate = "ItemTemplate";
    static constexpr std::string_view kCostText = "CostText";
    static constexpr std::string_view kMessageText = "MessageText";
    static constexpr std::string_view kCurrencyIconRoot = "CurrencyIconRoot";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kTradeButton = "TradeButton";
    static constexpr std::string_view kTradeButtonText = "TradeButton/Text";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kCloseBackground = "CloseBackground";

    // The panel is this wide below this many cards, and wider from it on.
    static constexpr float kMinPanelWidth = 720.0f;
    static constexpr float kMaxPanelWidth = 960.0f;
    static constexpr int kItemsLimit = 7;
    // Where go-to leads when no product of the price is short.
    static constexpr int kNoProduct = -9999;

    void Inject(ioc::Injector& in) override;
    IPlayerResources* jPlayerResources = nullptr;
    IProductsData* jProductsData = nullptr;
    // The endpoint families, analytics, the player's city, the UI manager and the sounds, found when
    // used.
    PopupServices* jServices = nullptr;
    SignalShowNotEnoughtResourcesPanel* jSignalShowNotEnoughtResourcesPanel = nullptr;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;
    SignalOnNeedToHideTooltip* jSignalOnNeedToHideTooltip = nullptr;
    SignalOnBuyMissingProductsAction* jSignalOnBuyMissingProductsAction = nullptr;
    SignalShowThereIsNoVideoPanel* jSignalShowThereIsNoVideoPanel = nullptr;
    SignalOnUIAction* jSignalOnUIAction = nullptr;
    SignalTryToContinueMerge* jSignalTryToContinueMerge = nullptr;
    SignalWarehouseProductsAmountChanged* jSignalWarehouseProductsAmountChanged = nullptr;
    // When bound: the product and currency icons.
    IIconProvider* jIconProvider = nullptr;
    // When bound: where go-to leads.
    IProductService* jProductService = nullptr;

    // The price type of the price shown; None until a price is shown.
    PriceType ItemPriceType = PriceType::None;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    // Lists the products of `price` the warehouse lacks and sums their hard price.
    void UpdatePanel(const Price& price);
    void OnBuy();
    void OnBuyForLanterns();
    void OnGoTo();
    void Hide() override;
    void OnSelectItem(TooltipData tooltip);
    void OnItemHide();

    // Product id and missing count, in the price's order.
    const std::vector<std::pair<int, int>>& MissingProducts() const { return m_missing; }
    // What the buy button charges.
    int Cost() const { return m_cost; }
    float PanelWidth() const;
    // The product go-to leads to: the first of the price the warehouse holds too few of.
    int GoToTarget() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckPanelWidth();
    ItemContainer* Container() const;
    ProductCountCard* ItemTemplate() const;
    void SpawnCurrencyIcon();
    // What both buys share: the shortage test (false: the money popup opened instead).
    bool BeginBuy(int balance, WorthType currency, int shortage);
    // The analytics spend of a buy.
    void ReportSpend(CurencyType currency, int cost, const std::vector<std::pair<int, int>>& missing) const;
    void PlaySound(SfxSoundTypes sound) const;

    std::vector<std::pair<int, int>> m_missing;
    Price m_price;
    std::shared_ptr<NotEnoughResourcesPopupSettings> m_settings;
    int m_cost = 0;
    bool m_forBricks = false;
    engine::ObjectRef<engine::GameObject> m_currencyIcon;
    signals::ConnectionGroup m_buttons;
    signals::ScopedConnection m_noVideo;
    signals::ConnectionGroup m_cards;
};

}  // namespace fd
