/*
 * Fills the trade panels' small views and passes their clicks on as signals. The views keep no
 * pointers to their parts: TradePart looks a part up by its path at each use, so a template
 * without that part simply loses the effect. The lot views connect their buttons in OnEnable and
 * drop them in OnDisable, while TradeFilter connects its toggles once in Awake. What is shown
 * lives in the widgets themselves; the filter's selection, for one, is read from the toggles each
 * time.
 */
#include "trade/TradeItemViews.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQueries.h"

namespace fd {
namespace {

// Gives null both when no object lies at the path and when the object lacks a T, so callers need a
// single check.
template <typename T>
T* TradePart(const engine::Component& owner, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(owner.GetGameObject(), path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void SetTradeLabel(const engine::Component& owner, std::string_view path, std::string_view text) {
    if (auto* label = TradePart<ui::Label>(owner, path)) {
        label->SetText(text);
    }
}

void SetTradeButtonInteractable(const engine::Component& owner, std::string_view path, bool interactable) {
    if (auto* button = TradePart<ui::Button>(owner, path)) {
        button->SetInteractable(interactable);
    }
}

}  // namespace

// ---- a traded good and its tooltip ----

void TradeProductView::SetItem(std::optional<ui::Sprite> sprite, int amount, std::string_view text) {
    if (ui::Image* icon = ItemImage()) {
        icon->SetSprite(std::move(sprite));
    }
    SetTradeLabel(*this, kItemCount, std::to_string(amount));
    SetTradeLabel(*this, kItemText, text);
}

// Null when the template has no such icon; ItemLotView::ItemImage passes that null on to its own
// callers.
ui::Image* TradeProductView::ItemImage() const {
    return TradePart<ui::Image>(*this, kItemIcon);
}

void TradeTooltipView::SetTooltip(std::string_view title, std::string_view text) {
    SetTradeLabel(*this, kTitle, title);
    SetTradeLabel(*this, kText, text);
}

void TradeTooltipView::ShowTooltip() {
    GetGameObject().SetActive(true);
}

void TradeTooltipView::HideTooltip() {
    GetGameObject().SetActive(false);
}

// ---- lots ----

void EmptyLotView::WaitForServer(bool isWait) {
    SetTradeButtonInteractable(*this, kEmptySlotButton, !isWait);
}

// The old connection is dropped before the lookup, so enabling twice never leaves two listeners,
// and a missing button leaves none.
void EmptyLotView::OnEnable() {
    m_click = signals::ScopedConnection();
    if (auto* button = TradePart<ui::Button>(*this, kEmptySlotButton)) {
        m_click = button->OnClick().AddListener([this] { OnCreateButtonClick(); });
    }
}

void EmptyLotView::OnDisable() {
    m_click = signals::ScopedConnection();
}

ui::Image* ItemLotView::CurrencyImage() const {
    return TradePart<ui::Image>(*this, kCurrencyIcon);
}

TradeProductView* ItemLotView::ProductView() const {
    return TradePart<TradeProductView>(*this, kTradeProduct);
}

// Goes through the product view, since the icon's name is looked up below that view and not below
// the lot; null if either step finds nothing.
ui::Image* ItemLotView::ItemImage() const {
    TradeProductView* product = ProductView();
    return product != nullptr ? product->ItemImage() : nullptr;
}

TradeTooltipView* ItemLotView::TooltipView() const {
    return TradePart<TradeTooltipView>(*this, kTooltip);
}

void NewSlotView::UpdateItem(int slotPrice) {
    SetTradeLabel(*this, kNewSlotPrice, std::to_string(slotPrice));
}

void NewSlotView::WaitForServer(bool isWait) {
    SetTradeButtonInteractable(*this, kNewSlotButton, !isWait);
    SetTradeButtonInteractable(*this, kNewSlotButtonSmall, !isWait);
}

// Both buttons lead to the same OnCreateButtonClick. Clearing the group first keeps one listener
// per button however often the lot is enabled.
void NewSlotView::OnEnable() {
    m_clicks.DisconnectAll();
    for (std::string_view name : {kNewSlotButton, kNewSlotButtonSmall}) {
        if (auto* button = TradePart<ui::Button>(*this, name)) {
            m_clicks += button->OnClick().AddListener([this] { OnCreateButtonClick(); });
        }
    }
}

void NewSlotView::OnDisable() {
    m_clicks.DisconnectAll();
}

// ---- cards ----

std::string TextIconItemCard::Text() const {
    auto* label = TradePart<ui::Label>(*this, kText);
    return label != nullptr ? label->Text() : std::string();
}

void TextIconItemCard::Text(std::string_view text) {
    SetTradeLabel(*this, kText, text);
}

std::optional<ui::Texture> TextIconItemCard::Icon() const {
    auto* icon = TradePart<ui::RawImage>(*this, kIcon);
    return icon != nullptr ? icon->GetTexture() : std::nullopt;
}

void TextIconItemCard::Icon(std::optional<ui::Texture> texture) {
    if (auto* icon = TradePart<ui::RawImage>(*this, kIcon)) {
        icon->SetTexture(std::move(texture));
    }
}

// The backgrounds are known by name only; a derived card starts with these two.
ReqiredItemCard::ReqiredItemCard() {
    LessThanRequiredBackgr.name = "RequiredItemLessThanRequired";
    EqualToRequiredBackgr.name = "RequiredItemEqualToRequired";
}

ui::Image* ReqiredItemCard::ProductImage() const {
    return TradePart<ui::Image>(*this, kProductImage);
}

// The count is not capped at the need: 3 of 5 shows "3/5" on the less-than background, while 5 of
// 5 and 7 of 5 both take the equal one, the latter as "7/5".
void ReqiredItemCard::UpdateProduct(int current, int needed) {
    SetTradeLabel(*this, kRequirementsCounter, std::to_string(current) + "/" + std::to_string(needed));
    if (auto* back = TradePart<ui::Image>(*this, kRequirementsCounterBack)) {
        back->SetSprite(current < needed ? LessThanRequiredBackgr : EqualToRequiredBackgr);
    }
}

// ---- the category filter ----

ui::Toggle* TradeToggleFilter::Toggle() const {
    return GetGameObject().GetComponent<ui::Toggle>();
}

ui::Image* TradeToggleFilter::Icon() const {
    return TradePart<ui::Image>(*this, kIcon);
}

std::vector<TradeToggleFilter*> TradeFilter::Filters() const {
    return GetGameObject().GetComponentsInChildren<TradeToggleFilter>(true);
}

// The listeners capture raw filter pointers and this, so m_toggles must not outlive either. Each
// filter is also set enabled here, whatever look its template had.
void TradeFilter::Awake() {
    m_toggles.DisconnectAll();
    for (TradeToggleFilter* filter : Filters()) {
        if (ui::Toggle* toggle = filter->Toggle()) {
            m_toggles += toggle->OnValueChanged().AddListener(
                [this, filter](bool) { m_onFilterChanged.Dispatch(filter); });
        }
        SetFilterEnabled(true, *filter);
    }
}

// Leaves the toggle's on state alone: a filter that is on and gets disabled still counts in
// CurrentSelectedCategory.
void TradeFilter::SetFilterEnabled(bool isEnabled, TradeToggleFilter& filter) {
    if (ui::Toggle* toggle = filter.Toggle()) {
        toggle->SetInteractable(isEnabled);
    }
    if (ui::Image* icon = filter.Icon()) {
        icon->SetAlpha(isEnabled ? 1.0f : 0.5f);
        icon->SetMaterialName(std::string(isEnabled ? kNormalMaterial : kGrayScaleMaterial));
    }
}

TradeType TradeFilter::CurrentSelectedCategory() const {
    for (TradeToggleFilter* filter : Filters()) {
        if (ui::Toggle* toggle = filter->Toggle(); toggle != nullptr && toggle->IsOn()) {
            return filter->TradeCategory;
        }
    }
    return TradeType::Unsupported;
}

void TradeFilter::CurrentSelectedCategory(TradeType category) {
    for (TradeToggleFilter* filter : Filters()) {
        ui::Toggle* toggle = filter->Toggle();
        // A toggle already on is passed over and the search goes on, so with two filters of one
        // category, the first on and the second off, the second is switched on.
        if (filter->TradeCategory == category && toggle != nullptr && !toggle->IsOn()) {
            toggle->SetIsOn(true);
            return;
        }
    }
}

}  // namespace fd
