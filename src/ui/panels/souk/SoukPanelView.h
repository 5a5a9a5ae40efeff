#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "city/mapobjects/TradeRecords.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
class Label;
}  // namespace fd::ui

namespace fd {

class BalancePanelView;
class SimpleTooltip;
class ISoundManager;
class SignalOnBeginTouch;
class TradeProductView;
struct BazaarChances;

// The souk panel's pieces find their parts by the names below; the panel's template is built in
// code (SoukUIBindings.cpp). Labels that show "FREE_LABEL" show the text the mediator hands them.
// Main thread only.

// What the slots of both trade lines share: their parts found by name, and their two click
// signals, forwarded from their buy and unlock buttons while enabled.
template <typename Row>
class SoukTradeRow : public engine::Component {
public:
    signals::Signal<Row*>& UnlockClicked() { return m_unlockClicked; }
    signals::Signal<Row*>& BuyProductClicked() { return m_buyClicked; }

protected:
    SoukTradeRow() = default;
    // A copy forwards nothing until it is enabled.
    SoukTradeRow(const SoukTradeRow& other) : engine::Component(other) {}

    void OnEnable() override;
    void OnDisable() override;
    engine::GameObject* Part(std::string_view path) const;
    void Show(std::string_view path, bool shown) const;
    virtual ui::Button* BuyButton() const = 0;
    virtual ui::Button* UnlockButton() const = 0;

private:
    signals::Signal<Row*> m_unlockClicked;
    signals::Signal<Row*> m_buyClicked;
    signals::ConnectionGroup m_forwards;
};

// A slot of the top trade line: offered ("Default": the price "Default/Price", the good
// "Default/TradeProduct", the purchase button "Default/PurchaseButton" and the bought mark
// "Default/Bought") or locked ("NewLot": its unlock price "NewLot/Price" and the unlock button
// "NewLot/UnlockButton"). While enabled, the purchase button raises BuyProductClicked and the
// unlock button UnlockClicked.
class SoukTopTradeItemView final
    : public engine::CloneableComponent<SoukTopTradeItemView, SoukTradeRow<SoukTopTradeItemView>> {
public:
    static constexpr std::string_view kDefaultItemView = "Default";
    static constexpr std::string_view kPriceText = "Default/Price";
    static constexpr std::string_view kTradeProductView = "Default/TradeProduct";
    static constexpr std::string_view kPurchaseButton = "Default/PurchaseButton";
    static constexpr std::string_view kBoughtText = "Default/Bought";
    static constexpr std::string_view kNewLotView = "NewLot";
    static constexpr std::string_view kPriceNewSlotText = "NewLot/Price";
    static constexpr std::string_view kBuyNewSlot = "NewLot/UnlockButton";

    SoukTopTradeItemView() = default;
    SoukTopTradeItemView(const SoukTopTradeItemView& other) : CloneableComponent(other) {}

    int SlotId = 0;
    int UnlockPrice = 0;
    std::optional<SoukTopSlot> SlotOffer;
    // What a free price shows.
    std::string FreeText = "FREE_LABEL";

    // Offered (a slot), sold out or locked (no slot).
    void Initialize(int slotId, int unlockSlotPrice, std::optional<SoukTopSlot> slot);
    // Bought: only the bought mark is left.
    void Done();
    void ChangeState(bool isAddSlot);
    ui::Button* PurchaseButton() const;
    ui::Button* UnlockSlotButton() const;
    TradeProductView* ProductView() const;

protected:
    ui::Button* BuyButton() const override { return PurchaseButton(); }
    ui::Button* UnlockButton() const override { return UnlockSlotButton(); }
};

// A slot of the bottom trade line: locked ("Locked": "Locked/UnlockPrice", "Locked/UnlockButton"),
// offered ("Unlocked": the price "Unlocked/Price", the buy button "Unlocked/BuyButton", one product
// in "Unlocked/Single" with its amount "Unlocked/Single/Count", several in "Unlocked/Multi", whose
// items "Unlocked/Multi/Item<i>" show their amount in "Count") or sold out ("SoldOut"). While
// enabled, the buy button raises BuyProductClicked and the unlock button UnlockClicked.
class SoukBottomTradeItemView final
    : public engine::CloneableComponent<SoukBottomTradeItemView, SoukTradeRow<SoukBottomTradeItemView>> {
public:
    static constexpr std::string_view kLockedPanel = "Locked";
    static constexpr std::string_view kUnlockPriceText = "Locked/UnlockPrice";
    static constexpr std::string_view kUnlockButton = "Locked/UnlockButton";
    static constexpr std::string_view kUnlockedPanel = "Unlocked";
    static constexpr std::string_view kProductPriceText = "Unlocked/Price";
    static constexpr std::string_view kBuyProductButton = "Unlocked/BuyButton";
    static constexpr std::string_view kSingleProductsPanel = "Unlocked/Single";
    static constexpr std::string_view kProductCountText = "Unlocked/Single/Count";
    static constexpr std::string_view kMultiProductsPanel = "Unlocked/Multi";
    static constexpr std::string_view kSoldOutPanel = "SoldOut";

    SoukBottomTradeItemView() = default;
    SoukBottomTradeItemView(const SoukBottomTradeItemView& other) : CloneableComponent(other) {}

    int SlotId = 0;
    int UnlockPrice = 0;
    std::optional<SoukBottomOffer> SlotOffer;
    std::string FreeText = "FREE_LABEL";

    void Initialize(int slotId, int unlockPrice, std::optional<SoukBottomOffer> offer);
    ui::Button* BuyProductButton() const;
    ui::Button* UnlockSlotButton() const;
    // The items of several products, in order.
    std::vector<engine::GameObject*> ProductItems() const;

protected:
    ui::Button* BuyButton() const override { return BuyProductButton(); }
    ui::Button* UnlockButton() const override { return UnlockSlotButton(); }
};

// The chance table of a loot box: the common, rare and money chances ("CommonChance",
// "RareChance", "MoneyChance", each as "{0}%"), the coins ("Coins") and the box's number ("Id",
// its type + 1). A press of its open button shows it; the next touch anywhere hides it.
class BazaarTooltipView final : public engine::CloneableComponent<BazaarTooltipView> {
public:
    static constexpr std::string_view kCommonChance = "CommonChance";
    static constexpr std::string_view kRareChance = "RareChance";
    static constexpr std::string_view kMoneyChance = "MoneyChance";
    static constexpr std::string_view kCoins = "Coins";
    static constexpr std::string_view kId = "Id";

    BazaarTooltipView() = default;
    BazaarTooltipView(const BazaarTooltipView& other) : CloneableComponent(other) {}

    // What Show and Hide use; each may be null.
    ISoundManager* Sounds = nullptr;
    SignalOnBeginTouch* BeginTouch = nullptr;

    // Binds the open button (one listener however often it is called) and fills the texts from
    // the chance table of that box type; without one the error is logged and the texts stay.
    void InitToolTip(int boxType, ui::Button* openButton, const std::vector<BazaarChances>& chests);
    void Show();
    void Hide();
    void ClearOpenButton();
    bool Shown() const;

private:
    void SetText(std::string_view path, std::string_view text) const;

    signals::ScopedConnection m_open;
    signals::ScopedConnection m_touch;
};

// A loot box: its price ("Price"), coins ("Coins"), the box's picture ("RewardBox"), the purchase
// button ("PurchaseButton"), the tooltip's open button ("InfoButton") and the tooltip ("Tooltip", a
// BazaarTooltipView). While enabled, the purchase button raises BuyClicked.
class BazaarChestView final : public engine::CloneableComponent<BazaarChestView> {
public:
    static constexpr std::string_view kPriceText = "Price";
    static constexpr std::string_view kCoinsText = "Coins";
    static constexpr std::string_view kRewardBoxImage = "RewardBox";
    static constexpr std::string_view kPurchaseButton = "PurchaseButton";
    static constexpr std::string_view kInfoButton = "InfoButton";
    static constexpr std::string_view kTooltip = "Tooltip";

    BazaarChestView() = default;
    BazaarChestView(const BazaarChestView& other) : CloneableComponent(other) {}

    std::optional<BazaarLootBox> LootBoxOffer;
    std::string FreeText = "FREE_LABEL";

    signals::Signal<BazaarChestView*>& BuyClicked() { return m_buyClicked; }

    void Initialize(const BazaarLootBox& box, const std::vector<BazaarChances>& chests);
    void Done();
    void Clear();
    ui::Button* PurchaseButton() const;
    BazaarTooltipView* Tooltip() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::Signal<BazaarChestView*> m_buyClicked;
    signals::ScopedConnection m_forward;
};

// The souk panel: the top rows ("TopLine/Top<i>"), the bottom rows ("BottomLine/Bottom<i>"), the
// chests ("Chests/Chest<i>"), the offers' countdown ("Timer"), the shuffle button
// ("ShuffleButton") with its price ("ShuffleButton/Price"), the loading overlay ("LoadingOverlay")
// that covers the panel while a request is under way, the short-message tooltip ("PanelTooltip"
// with its text "PanelTooltip/Text"), the panel's own balance view ("BalancePanel", which stands in
// for the HUD's while the panel is shown) and the close button ("CloseButton").
class SoukPanelView final : public engine::CloneableComponent<SoukPanelView, UIPanelView>,
                            public ISoukPanelView {
public:
    static constexpr std::string_view kTopTradeItems = "TopLine";
    static constexpr std::string_view kBottomTradeItems = "BottomLine";
    static constexpr std::string_view kChestViews = "Chests";
    static constexpr std::string_view kTimerText = "Timer";
    static constexpr std::string_view kShuffleButton = "ShuffleButton";
    static constexpr std::string_view kShufflePriceText = "ShuffleButton/Price";
    static constexpr std::string_view kLoadingOverlay = "LoadingOverlay";
    static constexpr std::string_view kPanelTooltip = "PanelTooltip";
    static constexpr std::string_view kPanelTooltipText = "PanelTooltip/Text";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kBalancePanel = "BalancePanel";

    SoukPanelView() = default;
    SoukPanelView(const SoukPanelView& other) : CloneableComponent(other), ISoukPanelView() {}

    std::optional<std::type_index> PanelKey() const override { return typeid(ISoukPanelView); }
    void Initialize(const std::any& param) override;

    std::vector<SoukTopTradeItemView*> TopTradeItems() const;
    std::vector<SoukBottomTradeItemView*> BottomTradeItems() const;
    std::vector<BazaarChestView*> BazaarChestViews() const;
    ui::Label* TimerText() const;
    ui::Label* ShufflePriceText() const;
    ui::Button* ShuffleButton() const;
    engine::GameObject* LoadingOverlay() const;
    ui::Button* CloseButton() const;
    BalancePanelView* BalancePanel() const;

    // Logs "SetOverlayActive True" (or False) and shows or hides the overlay.
    void SetOverlayActive(bool isActive);
    bool OverlayActive() const;
    // Shows the short message over that object through the panel's own simple tooltip; the next
    // show replaces it.
    void ShowPanelTooltip(std::string_view text, engine::GameObject& anchor);
    // The message shown; empty while the tooltip is hidden.
    std::string PanelTooltipText() const;
    SimpleTooltip* PanelTooltip() const;

private:
    engine::GameObject* Part(std::string_view path) const;
    template <typename T>
    std::vector<T*> RowsUnder(std::string_view container) const;

    signals::ScopedConnection m_close;
};

}  // namespace fd
