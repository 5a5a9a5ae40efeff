/*
 * Shows souk offers on the panel's rows and chests and turns button presses into signals that
 * carry the pressed row or chest. Parts are found by path at each use, and a missing part is
 * skipped, so templates may leave some out. Initialize() on a row or chest stores the offer and
 * sets its visible state, while Done() shows it as bought without waiting for new data. Presses
 * are forwarded only while the object is enabled. The free-price text is read during Initialize()
 * and has to be set before it.
 */
#include "ui/panels/souk/SoukPanelView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "contracts/camera/InputLayerSignals.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "data/config/GameConfigRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "trade/TradeItemViews.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/tooltips/TooltipView.h"

namespace fd {
namespace {

// All lookups in this file by path go through here, so the null result for an absent part is what
// the callers below test for.
engine::GameObject* SoukPart(const engine::Component& owner, std::string_view path) {
    return ui::FindDescendant(owner.GetGameObject(), path);
}

void SetSoukText(const engine::Component& owner, std::string_view path, std::string_view text) {
    engine::GameObject* object = SoukPart(owner, path);
    if (auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr) {
        label->SetText(text);
    }
}

ui::Button* SoukButton(const engine::Component& owner, std::string_view path) {
    engine::GameObject* object = SoukPart(owner, path);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

void ShowSoukPart(const engine::Component& owner, std::string_view path, bool shown) {
    if (engine::GameObject* object = SoukPart(owner, path)) {
        object->SetActive(shown);
    }
}

// Sets visibility and interactability together, so a button brought back after Done() also reacts
// to presses again.
void SetSoukButtonActive(const engine::Component& owner, std::string_view path, bool active) {
    ShowSoukPart(owner, path, active);
    if (ui::Button* button = SoukButton(owner, path)) {
        button->SetInteractable(active);
    }
}

// Only exactly 0 reads as free; other values are printed as they are.
std::string SoukPriceOrFree(int price, const std::string& freeText) {
    return price == 0 ? freeText : std::to_string(price);
}

// A fraction as a percentage, "10%", with at most two decimals and none that are 0.
std::string SoukPercent(float fraction) {
    // Rounds to hundredths of a percent, which also hides float noise: 0.1f is slightly more than
    // 0.1, yet gives 1000 and then 10. A fraction of 0.125 gives 1250 and then 12.5.
    const double value = std::round(static_cast<double>(fraction) * 10000.0) / 100.0;
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    std::string shown(text);
    // Printing with two fixed decimals guarantees a point, and the point stops this loop: "10.00"
    // becomes "10." and keeps the zero of the ten, then loses the point below. "12.50" becomes
    // "12.5".
    while (!shown.empty() && shown.back() == '0') {
        shown.pop_back();
    }
    if (!shown.empty() && shown.back() == '.') {
        shown.pop_back();
    }
    return shown + "%";
}

}  // namespace

// ---- both rows ----

template <typename Row>
engine::GameObject* SoukTradeRow<Row>::Part(std::string_view path) const {
    return SoukPart(*this, path);
}

template <typename Row>
void SoukTradeRow<Row>::Show(std::string_view path, bool shown) const {
    ShowSoukPart(*this, path, shown);
}

template <typename Row>
void SoukTradeRow<Row>::OnEnable() {
    // Cleared before connecting, so enabling twice does not forward a press twice.
    m_forwards.DisconnectAll();
    // Valid because Row derives from SoukTradeRow<Row>; listeners thus receive the concrete row
    // and need no cast.
    Row* row = static_cast<Row*>(this);
    if (ui::Button* buy = BuyButton()) {
        m_forwards += buy->OnClick().AddListener([this, row] { m_buyClicked.Dispatch(row); });
    }
    if (ui::Button* unlock = UnlockButton()) {
        m_forwards += unlock->OnClick().AddListener([this, row] { m_unlockClicked.Dispatch(row); });
    }
}

template <typename Row>
void SoukTradeRow<Row>::OnDisable() {
    // A disabled row forwards nothing, while outside listeners on its signals stay connected and
    // work again once it is enabled.
    m_forwards.DisconnectAll();
}

// The template's members are defined in this file, so other files can link only against the
// instantiations listed here. A new row type needs its own line.
template class SoukTradeRow<SoukTopTradeItemView>;
template class SoukTradeRow<SoukBottomTradeItemView>;

// ---- a top row ----

ui::Button* SoukTopTradeItemView::PurchaseButton() const {
    return SoukButton(*this, kPurchaseButton);
}

ui::Button* SoukTopTradeItemView::UnlockSlotButton() const {
    return SoukButton(*this, kBuyNewSlot);
}

TradeProductView* SoukTopTradeItemView::ProductView() const {
    engine::GameObject* object = Part(kTradeProductView);
    return object != nullptr ? object->GetComponent<TradeProductView>() : nullptr;
}

// Picks one of three states: no offer means a locked slot with its unlock price, a sold-out offer
// shows the bought text, and the rest show product and price. Each branch sets the parts the
// others may have changed, because the same row is filled again at every redraw.
void SoukTopTradeItemView::Initialize(int slotId, int unlockSlotPrice, std::optional<SoukTopSlot> slot) {
    SlotId = slotId;
    UnlockPrice = unlockSlotPrice;
    SlotOffer = std::move(slot);
    if (!SlotOffer) {
        Show(kDefaultItemView, false);
        Show(kNewLotView, true);
        SetSoukButtonActive(*this, kBuyNewSlot, true);
        Show(kBoughtText, false);
        SetSoukButtonActive(*this, kPurchaseButton, false);
        SetSoukText(*this, kPriceNewSlotText, std::to_string(unlockSlotPrice));
        return;
    }
    // Shared by the sold-out and on-sale states, which differ only in what follows.
    Show(kDefaultItemView, true);
    Show(kNewLotView, false);
    SetSoukButtonActive(*this, kBuyNewSlot, false);
    if (SlotOffer->SoldOut) {
        Show(kBoughtText, true);
        SetSoukButtonActive(*this, kPurchaseButton, false);
        Show(kTradeProductView, false);
        return;
    }
    Show(kBoughtText, false);
    SetSoukButtonActive(*this, kPurchaseButton, true);
    Show(kTradeProductView, true);
    if (TradeProductView* product = ProductView()) {
        // The product id is passed as text, as the view's item key.
        product->SetItem(std::nullopt, SlotOffer->Count, std::to_string(SlotOffer->ProductId));
    }
    SetSoukText(*this, kPriceText, SoukPriceOrFree(SlotOffer->Price, FreeText));
}

// Changes only what is shown. SlotOffer keeps its old content, SoldOut included, until the next
// Initialize().
void SoukTopTradeItemView::Done() {
    SetSoukButtonActive(*this, kPurchaseButton, false);
    SetSoukButtonActive(*this, kBuyNewSlot, false);
    Show(kNewLotView, false);
    Show(kTradeProductView, false);
    Show(kBoughtText, true);
}

void SoukTopTradeItemView::ChangeState(bool isAddSlot) {
    if (isAddSlot) {
        Show(kNewLotView, true);
        SetSoukButtonActive(*this, kBuyNewSlot, true);
    } else {
        Show(kDefaultItemView, true);
        SetSoukButtonActive(*this, kPurchaseButton, true);
    }
    Show(kBoughtText, false);
}

// ---- a bottom row ----

ui::Button* SoukBottomTradeItemView::BuyProductButton() const {
    return SoukButton(*this, kBuyProductButton);
}

ui::Button* SoukBottomTradeItemView::UnlockSlotButton() const {
    return SoukButton(*this, kUnlockButton);
}

// Collects Item0, Item1 and so on, and stops at the first number missing: with Item0, Item1 and
// Item3 the result holds two entries. The position in the list therefore equals the number in the
// name. Without the multi-product panel the list is empty.
std::vector<engine::GameObject*> SoukBottomTradeItemView::ProductItems() const {
    std::vector<engine::GameObject*> items;
    if (engine::GameObject* multi = Part(kMultiProductsPanel)) {
        for (std::size_t i = 0;; ++i) {
            engine::GameObject* item = ui::FindDescendant(*multi, "Item" + std::to_string(i));
            if (item == nullptr) {
                break;
            }
            items.push_back(item);
        }
    }
    return items;
}

// Exactly one of the locked, sold-out and unlocked panels is left visible. The first two return
// early, so product and price texts are written only for an offer that can be bought.
void SoukBottomTradeItemView::Initialize(int slotId, int unlockPrice, std::optional<SoukBottomOffer> offer) {
    SlotId = slotId;
    UnlockPrice = unlockPrice;
    SlotOffer = std::move(offer);
    if (!SlotOffer) {
        SetSoukText(*this, kUnlockPriceText, SoukPriceOrFree(unlockPrice, FreeText));
        Show(kLockedPanel, true);
        Show(kSoldOutPanel, false);
        Show(kUnlockedPanel, false);
        return;
    }
    if (SlotOffer->SoldOut) {
        Show(kSoldOutPanel, true);
        Show(kLockedPanel, false);
        Show(kUnlockedPanel, false);
        return;
    }
    Show(kUnlockedPanel, true);
    Show(kLockedPanel, false);
    Show(kSoldOutPanel, false);
    const bool single = SlotOffer->SingleItemOffer();
    Show(kSingleProductsPanel, single);
    Show(kMultiProductsPanel, !single);
    if (single) {
        // Taking the front needs at least one product, which relies on SingleItemOffer() being
        // false for an empty list.
        SetSoukText(*this, kProductCountText, std::to_string(SlotOffer->Products.front().second));
    } else {
        const std::vector<engine::GameObject*> items = ProductItems();
        // Items are reused between offers, so the surplus ones have to be switched off: with 2
        // products and 4 items, items 0 and 1 show their counts and items 2 and 3 are hidden.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool used = i < SlotOffer->Products.size();
            items[i]->SetActive(used);
            if (used) {
                engine::GameObject* count = ui::FindDescendant(*items[i], "Count");
                if (auto* label = count != nullptr ? count->GetComponent<ui::Label>() : nullptr) {
                    label->SetText(std::to_string(SlotOffer->Products[i].second));
                }
            }
        }
    }
    const std::optional<Price> price = SlotOffer->GetPrice();
    // A missing price is treated like 0 and shows the free text, matching the press handler, which
    // skips the means check in both cases.
    const int value = price ? price->GetPriceValue() : 0;
    SetSoukText(*this, kProductPriceText, SoukPriceOrFree(value, FreeText));
}

// ---- a chest and its chances ----

void BazaarTooltipView::SetText(std::string_view path, std::string_view text) const {
    SetSoukText(*this, path, text);
}

void BazaarTooltipView::InitToolTip(int boxType, ui::Button* openButton,
                                    const std::vector<BazaarChances>& chests) {
    // Drops the listener of the previous redraw; otherwise each redraw would add another Show() to
    // the same button.
    m_open = signals::ScopedConnection();
    if (openButton != nullptr) {
        m_open = openButton->OnClick().AddListener([this] { Show(); });
    }
    // The box type is compared with the configured SlotId, and the first match wins. Without a
    // match an error is logged and the texts stay as they were.
    const auto found = std::find_if(chests.begin(), chests.end(), [boxType](const BazaarChances& chest) {
        return chest.SlotId == boxType;
    });
    if (found == chests.end()) {
        engine::Log::Error("No bazaar config on game config for slot or chest " + std::to_string(boxType));
        return;
    }
    SetText(kCommonChance, SoukPercent(found->CommonItemChance));
    SetText(kRareChance, SoukPercent(found->SpecialItemChance));
    SetText(kMoneyChance, SoukPercent(found->QueltBucksChance));
    SetText(kCoins, std::to_string(found->QueltCoins));
    // Ids count from 0 but are shown from 1, so box type 0 reads as 1.
    SetText(kId, std::to_string(boxType + 1));
}

void BazaarTooltipView::Show() {
    GetGameObject().SetActive(true);
    // Releases a touch listener left from an earlier Show(), so at most one is waiting.
    m_touch = signals::ScopedConnection();
    if (BeginTouch != nullptr) {
        // The next touch that begins closes the tooltip, wherever it lands, and the listener is
        // used up by it.
        m_touch = BeginTouch->AddOnce([this] { Hide(); });
    }
    if (Sounds != nullptr) {
        Sounds->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    }
}

void BazaarTooltipView::Hide() {
    GetGameObject().SetActive(false);
    // Needed when something other than a touch closes the tooltip, as Done() on the chest does:
    // the waiting listener would otherwise call Hide() again on the next touch and replay the
    // sound.
    m_touch = signals::ScopedConnection();
    if (Sounds != nullptr) {
        Sounds->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
}

// Only stops the info button from opening the tooltip; one that is already open stays open.
void BazaarTooltipView::ClearOpenButton() {
    m_open = signals::ScopedConnection();
}

bool BazaarTooltipView::Shown() const {
    return GetGameObject().ActiveInHierarchy();
}

ui::Button* BazaarChestView::PurchaseButton() const {
    return SoukButton(*this, kPurchaseButton);
}

BazaarTooltipView* BazaarChestView::Tooltip() const {
    engine::GameObject* object = SoukPart(*this, kTooltip);
    return object != nullptr ? object->GetComponent<BazaarTooltipView>() : nullptr;
}

// Same forwarding as the trade rows, with a single connection because a chest has only its
// purchase button to report.
void BazaarChestView::OnEnable() {
    m_forward = signals::ScopedConnection();
    if (ui::Button* buy = PurchaseButton()) {
        m_forward = buy->OnClick().AddListener([this] { m_buyClicked.Dispatch(this); });
    }
}

void BazaarChestView::OnDisable() {
    m_forward = signals::ScopedConnection();
}

void BazaarChestView::Initialize(const BazaarLootBox& box, const std::vector<BazaarChances>& chests) {
    // Stored for the mediator, which reads the offer back when the purchase signal arrives.
    LootBoxOffer = box;
    SetSoukText(*this, kCoinsText, std::to_string(box.BoxReward.QueltCoins));
    SetSoukText(*this, kPriceText, SoukPriceOrFree(box.BoxPrice, FreeText));
    SetSoukButtonActive(*this, kPurchaseButton, true);
    if (BazaarTooltipView* tooltip = Tooltip()) {
        // The info button belongs to the chest and not to the tooltip, so it is looked up here and
        // handed over; null is accepted and leaves the tooltip without an opener.
        tooltip->InitToolTip(box.Id, SoukButton(*this, kInfoButton), chests);
    }
}

void BazaarChestView::Done() {
    SetSoukButtonActive(*this, kPurchaseButton, false);
    if (BazaarTooltipView* tooltip = Tooltip()) {
        tooltip->ClearOpenButton();
        // Hide() plays the closing sound even for a tooltip that is not open, so it is called only
        // when one is showing.
        if (tooltip->Shown()) {
            tooltip->Hide();
        }
    }
}

// Used when the panel goes away: the offer, the texts and the purchase button stay untouched, and
// the next Initialize() connects the info button again.
void BazaarChestView::Clear() {
    if (BazaarTooltipView* tooltip = Tooltip()) {
        tooltip->ClearOpenButton();
    }
}

// ---- the panel ----

engine::GameObject* SoukPanelView::Part(std::string_view path) const {
    return SoukPart(*this, path);
}

template <typename T>
std::vector<T*> SoukPanelView::RowsUnder(std::string_view container) const {
    engine::GameObject* parent = Part(container);
    // The mediator hides rows by deactivating them and brings them back through this same list, so
    // inactive rows have to be in it. A missing container gives an empty list, and the caller's
    // loops then do nothing.
    return parent != nullptr ? parent->GetComponentsInChildren<T>(true) : std::vector<T*>{};
}

std::vector<SoukTopTradeItemView*> SoukPanelView::TopTradeItems() const {
    return RowsUnder<SoukTopTradeItemView>(kTopTradeItems);
}

std::vector<SoukBottomTradeItemView*> SoukPanelView::BottomTradeItems() const {
    return RowsUnder<SoukBottomTradeItemView>(kBottomTradeItems);
}

std::vector<BazaarChestView*> SoukPanelView::BazaarChestViews() const {
    return RowsUnder<BazaarChestView>(kChestViews);
}

ui::Label* SoukPanelView::TimerText() const {
    engine::GameObject* object = Part(kTimerText);
    return object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
}

ui::Label* SoukPanelView::ShufflePriceText() const {
    engine::GameObject* object = Part(kShufflePriceText);
    return object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
}

ui::Button* SoukPanelView::ShuffleButton() const {
    return SoukButton(*this, kShuffleButton);
}

engine::GameObject* SoukPanelView::LoadingOverlay() const {
    return Part(kLoadingOverlay);
}

ui::Button* SoukPanelView::CloseButton() const {
    return SoukButton(*this, kCloseButton);
}

BalancePanelView* SoukPanelView::BalancePanel() const {
    engine::GameObject* object = Part(kBalancePanel);
    return object != nullptr ? object->GetComponent<BalancePanelView>() : nullptr;
}

void SoukPanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    // A tooltip left open when the panel was last hidden would otherwise reappear with it.
    if (SimpleTooltip* tooltip = PanelTooltip(); tooltip != nullptr && tooltip->IsVisible()) {
        tooltip->Hide();
    }
    // The panel can be initialized more than once, and this keeps a single listener on the close
    // button.
    m_close = signals::ScopedConnection();
    if (ui::Button* close = CloseButton()) {
        m_close = close->OnClick().AddListener([this] { Hide(); });
    }
}

void SoukPanelView::SetOverlayActive(bool isActive) {
    engine::Log::Info(std::string("SetOverlayActive ") + (isActive ? "True" : "False"));
    if (engine::GameObject* overlay = LoadingOverlay()) {
        overlay->SetActive(isActive);
    }
}

bool SoukPanelView::OverlayActive() const {
    engine::GameObject* overlay = LoadingOverlay();
    // Also false when the overlay is switched on but the panel above it is hidden.
    return overlay != nullptr && overlay->ActiveInHierarchy();
}

void SoukPanelView::ShowPanelTooltip(std::string_view text, engine::GameObject& anchor) {
    SimpleTooltip* tooltip = PanelTooltip();
    if (tooltip == nullptr) {
        return;
    }
    TooltipData data;
    data.Type = TooltipType::Simple;
    // The message is copied because the caller may pass a temporary string, as the mediator does
    // with its translated text.
    data.Message = std::string(text);
    data.Anchor = &anchor;
    tooltip->Show(std::move(data));
}

std::string SoukPanelView::PanelTooltipText() const {
    const SimpleTooltip* tooltip = PanelTooltip();
    // Answers with an empty string while the tooltip is hidden, so text left in its label from an
    // earlier showing is not reported.
    if (tooltip == nullptr || !tooltip->IsVisible()) {
        return std::string();
    }
    engine::GameObject* text = Part(kPanelTooltipText);
    return text != nullptr ? ui::ShownText(*text) : std::string();
}

SimpleTooltip* SoukPanelView::PanelTooltip() const {
    engine::GameObject* object = Part(kPanelTooltip);
    return object != nullptr ? object->GetComponent<SimpleTooltip>() : nullptr;
}

}  // namespace fd
