#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace fd::ui {
class Button;
class Image;
class Toggle;
}  // namespace fd::ui

namespace fd {

// The small views of traded goods that the trade panels place in their templates. Each finds its
// parts by the names below; a part that is missing is skipped. None talks to a service: the
// owning panel fills them and listens to their signals. Main thread only.

// A traded good: its icon ("ItemIcon"), the amount ("ItemCount", as decimal text) and a text
// already localised ("ItemText").
class TradeProductView final : public engine::CloneableComponent<TradeProductView> {
public:
    static constexpr std::string_view kItemIcon = "ItemIcon";
    static constexpr std::string_view kItemCount = "ItemCount";
    static constexpr std::string_view kItemText = "ItemText";

    TradeProductView() = default;
    TradeProductView(const TradeProductView& other) : CloneableComponent(other) {}

    void SetItem(std::optional<ui::Sprite> sprite, int amount, std::string_view text);
    ui::Image* ItemImage() const;
};

// A tooltip of a traded good: "Title" and "Text"; shown and hidden with its object.
class TradeTooltipView final : public engine::CloneableComponent<TradeTooltipView> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kText = "Text";

    TradeTooltipView() = default;
    TradeTooltipView(const TradeTooltipView& other) : CloneableComponent(other) {}

    void SetTooltip(std::string_view title, std::string_view text);
    void ShowTooltip();
    void HideTooltip();
};

// A lot of a trade list.
class ILotView {
public:
    ILotView() = default;
    ILotView(const ILotView&) = default;
    ILotView& operator=(const ILotView&) = default;
    virtual ~ILotView() = default;
    virtual void Deselect() = 0;
};

// The base of the pooled lots; deselecting does nothing.
class BaseLotView : public GameObjectPullable, public ILotView {
public:
    void Deselect() override {}

protected:
    BaseLotView() = default;
    BaseLotView(const BaseLotView& other) : GameObjectPullable(other), ILotView(other) {}
};

// An empty lot: its button ("EmptySlotButton") asks for a new lot.
class EmptyLotView final : public engine::CloneableComponent<EmptyLotView, BaseLotView> {
public:
    static constexpr std::string_view kEmptySlotButton = "EmptySlotButton";

    EmptyLotView() = default;
    EmptyLotView(const EmptyLotView& other) : CloneableComponent(other) {}

    signals::Signal<>& OnCreateLotSignal() { return m_createNewLotSignal; }
    void OnCreateButtonClick() { m_createNewLotSignal.Dispatch(); }
    // While waiting for the server the button takes no input.
    void WaitForServer(bool isWait);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::Signal<> m_createNewLotSignal;
    signals::ScopedConnection m_click;
};

// A lot with a good for sale: its price ("SellPrice"), the currency's icon ("CurrencyIcon"), the
// good ("TradeProduct", a TradeProductView) and its tooltip ("Tooltip", a TradeTooltipView).
class ItemLotView : public BaseLotView {
public:
    static constexpr std::string_view kSellPrice = "SellPrice";
    static constexpr std::string_view kCurrencyIcon = "CurrencyIcon";
    static constexpr std::string_view kTradeProduct = "TradeProduct";
    static constexpr std::string_view kTooltip = "Tooltip";

    ui::Image* CurrencyImage() const;
    ui::Image* ItemImage() const;
    TradeProductView* ProductView() const;
    TradeTooltipView* TooltipView() const;

protected:
    ItemLotView() = default;
    ItemLotView(const ItemLotView& other) : BaseLotView(other) {}
};

// A lot to open for a price: the price ("NewSlotPrice") and its two buttons ("NewSlotButton",
// "NewSlotButtonSmall"), either of which asks for the new slot.
class NewSlotView final : public engine::CloneableComponent<NewSlotView, BaseLotView> {
public:
    static constexpr std::string_view kNewSlotPrice = "NewSlotPrice";
    static constexpr std::string_view kNewSlotButton = "NewSlotButton";
    static constexpr std::string_view kNewSlotButtonSmall = "NewSlotButtonSmall";

    NewSlotView() = default;
    NewSlotView(const NewSlotView& other) : CloneableComponent(other) {}

    signals::Signal<>& AddNewSlotSignal() { return m_addNewSlotSignal; }
    void UpdateItem(int slotPrice);
    void OnCreateButtonClick() { m_addNewSlotSignal.Dispatch(); }
    // While waiting for the server both buttons take no input.
    void WaitForServer(bool isWait);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::Signal<> m_addNewSlotSignal;
    signals::ConnectionGroup m_clicks;
};

// A pooled card of a text ("Text") and a picture ("Icon", a raw image).
class TextIconItemCard final : public engine::CloneableComponent<TextIconItemCard, GameObjectPullable> {
public:
    static constexpr std::string_view kText = "Text";
    static constexpr std::string_view kIcon = "Icon";

    TextIconItemCard() = default;
    TextIconItemCard(const TextIconItemCard& other) : CloneableComponent(other) {}

    std::string Text() const;
    void Text(std::string_view text);
    std::optional<ui::Texture> Icon() const;
    void Icon(std::optional<ui::Texture> texture);
};

// The base of the warehouse's required-item card: the product's picture ("ProductImage"), the
// have/need counter ("RequirementsCounter") and its background ("RequirementsCounterBack"), which
// takes LessThanRequiredBackgr below the need and EqualToRequiredBackgr from it.
class ReqiredItemCard : public GameObjectPullable {
public:
    static constexpr std::string_view kProductImage = "ProductImage";
    static constexpr std::string_view kRequirementsCounter = "RequirementsCounter";
    static constexpr std::string_view kRequirementsCounterBack = "RequirementsCounterBack";

    ui::Sprite LessThanRequiredBackgr;
    ui::Sprite EqualToRequiredBackgr;

    ui::Image* ProductImage() const;
    // "{current}/{needed}" on the counter and the background of the comparison.
    void UpdateProduct(int current, int needed);

protected:
    ReqiredItemCard();
    ReqiredItemCard(const ReqiredItemCard& other) = default;
};

// The categories the trade panels filter by.
enum class TradeType { Shop = 0, Market = 1, Unsupported = 2 };

// A category toggle of a trade filter: the toggle on its object, its category and its icon
// ("Icon").
class TradeToggleFilter final : public engine::CloneableComponent<TradeToggleFilter> {
public:
    static constexpr std::string_view kIcon = "Icon";

    TradeToggleFilter() = default;
    TradeToggleFilter(const TradeToggleFilter& other) : CloneableComponent(other) {}

    TradeType TradeCategory = TradeType::Shop;
    ui::Toggle* Toggle() const;
    ui::Image* Icon() const;
};

// The category filter of a trade panel over the TradeToggleFilter components below it, in their
// order. Every change of a toggle (on or off) raises SignalOnFilterChanged with that filter; a
// disabled filter takes no input and its icon shows half transparent in the grey look.
class TradeFilter final : public engine::CloneableComponent<TradeFilter> {
public:
    static constexpr std::string_view kNormalMaterial = "UI/Default";
    static constexpr std::string_view kGrayScaleMaterial = "UI/Grayscale";

    TradeFilter() = default;
    TradeFilter(const TradeFilter& other) : CloneableComponent(other) {}

    signals::Signal<TradeToggleFilter*>& SignalOnFilterChanged() { return m_onFilterChanged; }
    // The category of the first toggle that is on; Unsupported when none is.
    TradeType CurrentSelectedCategory() const;
    // Switches on the first toggle of that category that is off; nothing when there is none.
    void CurrentSelectedCategory(TradeType category);
    void SetFilterEnabled(bool isEnabled, TradeToggleFilter& filter);
    std::vector<TradeToggleFilter*> Filters() const;

protected:
    void Awake() override;

private:
    signals::Signal<TradeToggleFilter*> m_onFilterChanged;
    signals::ConnectionGroup m_toggles;
};

}  // namespace fd
