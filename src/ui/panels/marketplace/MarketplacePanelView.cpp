/*
 * Holds the scene side of the marketplace panel: tabs, offer cards and the panel itself look up
 * their children by name and write labels, icons and active states into them. Cards and tabs are
 * copies of hidden templates kept in two pools; Return switches them off and Take switches one
 * back on or makes a new one. Because objects are reused, the setters replace what an earlier
 * offer left behind. A missing child is generally skipped, so a layout without some element still
 * works. CategoryItems and ViewByItems are filled from outside and serve the lookups by id.
 */
#include "ui/panels/marketplace/MarketplacePanelView.h"

#include <string>

#include "contracts/ui/hud/IIconProvider.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// The looks of a building icon: normal while the offer is buyable, grey once nothing is left.
constexpr const char* kMaterialDefault = "UI/Default";
constexpr const char* kMaterialInactive = "UI/Grayscale";

// Accepts null and objects without a label, so callers can pass a child lookup straight in.
void SetMarketplaceLabel(engine::GameObject* object, std::string_view text) {
    if (auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr) {
        label->SetText(text);
    }
}

ui::Button* MarketplaceButtonOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// The reference is reset even if the object is already gone, so calling this twice, or before any
// icon was made, does nothing more.
void DestroyMarketplaceIcon(engine::ObjectRef<engine::GameObject>& icon) {
    if (engine::GameObject* live = icon.Get()) {
        engine::Destroy(live);
    }
    icon = engine::ObjectRef<engine::GameObject>();
}

}  // namespace

// ---- the docking position ----

engine::Vector3 MarketplaceBubblePositionProvider::MarketplaceBubblePosition() const {
    engine::GameObject* place = ui::FindDescendant(GetGameObject(), kBubblePosition);
    // Falls back to the object's own position when the layout has no marker child.
    return (place != nullptr ? place : &GetGameObject())->GetTransform().Position();
}

// ---- a tab ----

void MarketplaceTabButtonItem::Title(std::string_view text) {
    // Walks every label, inactive ones included, and not just the first match: the selected and
    // unselected looks are separate children of which one is switched off, and a title in either
    // must carry the text.
    for (ui::Label* label : GetGameObject().GetComponentsInChildren<ui::Label>(true)) {
        if (label->GetGameObject().Name() == kTitle) {
            label->SetText(text);
        }
    }
}

engine::GameObject* MarketplaceTabButtonItem::Notification() const {
    return ui::FindDescendant(GetGameObject(), kNotification);
}

ui::Button* MarketplaceTabButtonItem::Button() const {
    return GetGameObject().GetComponent<ui::Button>();
}

// The two looks are switched as opposites, and either may be absent. No flag is stored; IsSelected
// reads the state back from the active child.
void MarketplaceTabButtonItem::SelectTab(bool selected) {
    if (engine::GameObject* active = ui::FindDescendant(GetGameObject(), kActive)) {
        active->SetActive(selected);
    }
    if (engine::GameObject* inactive = ui::FindDescendant(GetGameObject(), kInactive)) {
        inactive->SetActive(!selected);
    }
}

bool MarketplaceTabButtonItem::IsSelected() const {
    engine::GameObject* active = ui::FindDescendant(GetGameObject(), kActive);
    // Tests the whole hierarchy, so a selected tab reports false while the tab or a parent of it
    // is switched off.
    return active != nullptr && active->ActiveInHierarchy();
}

// ---- an offer card ----

engine::GameObject* MarketPlaceItemView::Child(std::string_view path) const {
    return ui::FindDescendant(GetGameObject(), path);
}

void MarketPlaceItemView::SetLabel(std::string_view path, std::string_view text) {
    SetMarketplaceLabel(Child(path), text);
}

ui::Button* MarketPlaceItemView::ButtonBuy() const {
    return MarketplaceButtonOf(Child(kButtonBuy));
}

ui::Button* MarketPlaceItemView::ButtonInfo() const {
    return MarketplaceButtonOf(Child(kButtonInfo));
}

void MarketPlaceItemView::OnEnable() {
    // Enabling can happen many times, as pooled cards are switched off and on, so the old
    // connections are dropped first to keep one tap equal to one dispatch.
    m_buttons.DisconnectAll();
    if (ui::Button* buy = ButtonBuy()) {
        // The card passes itself on, which lets one handler serve many cards and find the offer
        // from the pointer.
        m_buttons += buy->OnClick().AddListener([this] { m_onClickBuy.Dispatch(this); });
    }
    if (ui::Button* info = ButtonInfo()) {
        m_buttons += info->OnClick().AddListener([this] { m_onClickInfo.Dispatch(this); });
    }
}

void MarketPlaceItemView::OnDisable() {
    m_buttons.DisconnectAll();
}

void MarketPlaceItemView::SetProductTitleTerm(std::string_view term) {
    m_titleTerm = std::string(term);
    SetLabel(kTitle, term);
}

void MarketPlaceItemView::SetAmount(std::string_view text) {
    SetLabel(kAmount, text);
}

// No value hides the whole element; a value shows it and writes the text to the label on that same
// object.
void MarketPlaceItemView::SetItemsLeft(std::optional<std::string> text) {
    engine::GameObject* left = Child(kLeft);
    if (left == nullptr) {
        return;
    }
    left->SetActive(text.has_value());
    if (text.has_value()) {
        SetMarketplaceLabel(left, *text);
    }
}

void MarketPlaceItemView::SetProductIcon(int buildingId, int buildingLevel) {
    // The old icon goes before the lookup, so a reused card whose new building has no icon shows
    // none instead of the previous offer's.
    DestroyMarketplaceIcon(m_lastProductGo);
    engine::GameObject* parent = Child(kIcon);
    const engine::GameObject* icon =
        Icons != nullptr ? Icons->GetBuildingView(buildingId, buildingLevel) : nullptr;
    if (icon == nullptr || parent == nullptr) {
        // A game without the icon templates loaded shows no icons at all.
        if (Icons != nullptr && Icons->HasRewardsContainer()) {
            FD_LOG_WARNING(LoggingChannel::Ui, "Prefab for " + std::to_string(buildingId) + ":" +
                                                   std::to_string(buildingLevel) + " is NULL");
        }
        return;
    }
    m_lastProductGo = engine::ObjectRef<engine::GameObject>(engine::Instantiate(*icon, parent));
    // A new icon starts with its template's materials, so the last known active state is applied
    // again; otherwise a sold-out card would show a coloured icon.
    SetProductActive(m_productActive);
}

// Both price blocks are switched off first, then at most one comes back: the free block for an
// empty list, the cost block for exactly one price. With two or more prices both stay hidden.
void MarketPlaceItemView::SetPrice(const std::vector<WorthData>& prices) {
    DestroyMarketplaceIcon(m_lastPriceGo);
    engine::GameObject* price = Child(kPrice);
    engine::GameObject* free = Child(kFreePrice);
    if (price != nullptr) {
        price->SetActive(false);
    }
    if (free != nullptr) {
        free->SetActive(false);
    }
    if (prices.empty()) {
        if (free != nullptr) {
            free->SetActive(true);
        }
        return;
    }
    if (prices.size() > 1) {
        return;
    }
    const engine::GameObject* icon = Icons != nullptr ? Icons->GetPriceView(Price(prices.front())) : nullptr;
    if (engine::GameObject* parent = Child(kPriceIcon); icon != nullptr && parent != nullptr) {
        m_lastPriceGo = engine::ObjectRef<engine::GameObject>(engine::Instantiate(*icon, parent));
    }
    // The amount is written as a plain number, so 250 becomes "250".
    SetLabel(kCost, std::to_string(prices.front().Amount));
    if (price != nullptr) {
        price->SetActive(true);
    }
}

void MarketPlaceItemView::SetProductActive(bool active) {
    // Remembered even when no icon exists yet, so that SetProductIcon can apply it to one made
    // later.
    m_productActive = active;
    if (ui::Button* buy = ButtonBuy()) {
        buy->SetInteractable(active);
    }
    if (engine::GameObject* icon = m_lastProductGo.Get()) {
        // An icon can consist of several graphics, so each one gets the material, including those
        // on inactive children.
        for (ui::Graphic* graphic : icon->GetComponentsInChildren<ui::Graphic>(true)) {
            graphic->SetMaterialName(active ? kMaterialDefault : kMaterialInactive);
        }
    }
}

// ---- the panel ----

void MarketplacePanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    // The icon provider is optional and stays null when unbound; the code that draws icons tests
    // it and then leaves the icon out.
    in(jTranslationTable).IfBound(jIconProvider);
}

engine::GameObject* MarketplacePanelView::Child(std::string_view path) const {
    return ui::FindDescendant(GetGameObject(), path);
}

ui::Button* MarketplacePanelView::CloseButton() const {
    return MarketplaceButtonOf(Child(kCloseButton));
}

ui::Button* MarketplacePanelView::BtnSkipTimer() const {
    return MarketplaceButtonOf(Child(kBtnSkipTimer));
}

void MarketplacePanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    // The templates live in the panel's own hierarchy and would show up as blank entries, so they
    // are hidden; the copies made from them are switched on in Take.
    for (std::string_view name : {kItemTemplate, kTabButtonTemplate}) {
        if (engine::GameObject* original = Child(name)) {
            original->SetActive(false);
        }
    }
    ReturnItems();
    ReturnTabs();
    // Initialize can run again on the same view, and a connection left over would call Hide twice
    // for one tap.
    m_close.Disconnect();
    if (ui::Button* close = CloseButton()) {
        m_close = close->OnClick().AddListener([this] { Hide(); });
    }
}

// The lookups are emptied because their entries are valid only for the shown list. The pools are
// kept, so the next opening reuses the same objects.
void MarketplacePanelView::Hide() {
    UIPanelView::Hide();
    DestroyPriceIcon();
    CategoryItems.clear();
    ViewByItems.clear();
}

void MarketplacePanelView::SetButtonsClickable(bool isClickable) {
    UIPanelView::SetButtonsClickable(isClickable);
    if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
        group->SetInteractable(isClickable);
    }
}

bool MarketplacePanelView::Clickable() const {
    auto* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    // A panel without a CanvasGroup has nothing to block input here and counts as clickable.
    return group == nullptr || group->Interactable();
}

void MarketplacePanelView::UpdateTimer(float seconds) {
    SetMarketplaceLabel(Child(kTimerCountText),
                        UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(seconds)));
}

void MarketplacePanelView::DestroyPriceIcon() {
    DestroyMarketplaceIcon(m_spawnedPriceIcon);
}

void MarketplacePanelView::SetPriceImage(const WorthData* price) {
    if (price == nullptr) {
        return;
    }
    DestroyPriceIcon();
    const engine::GameObject* icon =
        jIconProvider != nullptr ? jIconProvider->GetPriceView(Price(*price)) : nullptr;
    if (engine::GameObject* parent = Child(kIconSkipTimer); icon != nullptr && parent != nullptr) {
        m_spawnedPriceIcon = engine::ObjectRef<engine::GameObject>(engine::Instantiate(*icon, parent));
    }
    // An amount of 0 shows the localized free label if the translation table is there; otherwise
    // the number itself is written, so 25 becomes "25".
    const std::string cost = price->Amount == 0 && jTranslationTable != nullptr
                                 ? LocalizationUtils::Localize(*jTranslationTable, "FREE_LABEL")
                                 : std::to_string(price->Amount);
    SetMarketplaceLabel(Child(kTextCostSkipTimer), cost);
}

// The map is keyed by offer pointer, so an id needs a scan. Null is returned when the offer is not
// among the cards of the selected category.
ui::Button* MarketplacePanelView::GetButtonBuyItemById(int id) const {
    for (const auto& [item, card] : ViewByItems) {
        if (item != nullptr && card != nullptr && item->Id() == id) {
            return card->ButtonBuy();
        }
    }
    return nullptr;
}

ui::Button* MarketplacePanelView::GetButtonCategoryItemById(int id) const {
    const auto found = CategoryItems.find(id);
    return found != CategoryItems.end() && found->second != nullptr ? found->second->Button() : nullptr;
}

// False for an unknown id as well as for a tab that is not selected.
bool MarketplacePanelView::IsSelectedTab(int id) const {
    const auto found = CategoryItems.find(id);
    return found != CategoryItems.end() && found->second != nullptr && found->second->IsSelected();
}

// Gives the first pooled object that is alive and switched off, else a new copy of the template,
// which joins the pool. If 4 cards are parked and 6 are needed, 4 are reused and 2 created. Null
// means the template or the container is missing.
engine::GameObject* MarketplacePanelView::Take(std::string_view templateName, std::string_view containerName,
                                               std::vector<engine::ObjectRef<engine::GameObject>>& pool) {
    engine::GameObject* original = Child(templateName);
    engine::GameObject* container = Child(containerName);
    if (original == nullptr || container == nullptr) {
        return nullptr;
    }
    for (const auto& parked : pool) {
        engine::GameObject* live = parked.Get();
        if (live != nullptr && !live->ActiveSelf()) {
            live->SetActive(true);
            // Moved behind its siblings so that the display order follows the order of the Take
            // calls and not the order of creation.
            live->SetSiblingIndex(container->ChildCount());
            return live;
        }
    }
    engine::GameObject* fresh = engine::Instantiate(*original, container);
    // The template is switched off, so its copy is switched on explicitly.
    fresh->SetActive(true);
    pool.emplace_back(fresh);
    return fresh;
}

MarketPlaceItemView* MarketplacePanelView::TakeItem() {
    engine::GameObject* object = Take(kItemTemplate, kItemsContainer, m_itemPool);
    auto* card = object != nullptr ? object->GetComponent<MarketPlaceItemView>() : nullptr;
    if (card != nullptr) {
        // Set on every take, before the caller asks the card for product or price icons, which it
        // can draw only through this provider.
        card->Icons = jIconProvider;
    }
    return card;
}

MarketplaceTabButtonItem* MarketplacePanelView::TakeTab() {
    engine::GameObject* object = Take(kTabButtonTemplate, kTabButtonsContainer, m_tabPool);
    return object != nullptr ? object->GetComponent<MarketplaceTabButtonItem>() : nullptr;
}

// Returning only switches objects off; they stay in the container and in the pool. Callers must
// drop their own listeners and pointers, since the next Take may hand the same object out for
// another offer.
void MarketplacePanelView::ReturnItems() {
    for (const auto& made : m_itemPool) {
        if (engine::GameObject* live = made.Get()) {
            live->SetActive(false);
        }
    }
}

void MarketplacePanelView::ReturnTabs() {
    for (const auto& made : m_tabPool) {
        // References to destroyed objects give null and are passed over, so the pool may hold dead
        // entries.
        if (engine::GameObject* live = made.Get()) {
            live->SetActive(false);
        }
    }
}

}  // namespace fd
