/*
 * Shows one requested product on a card and lets the player drag it while the product is not
 * delivered. SetProduct stores the product, subscribes to stock and currency changes and fills the
 * visible parts; later changes that concern the product reach CheckProductState, which recounts
 * the stock and sets m_status. That status, AllowDrag and a current press together decide whether
 * a drag may start. A press also starts a per-frame hold check, which stops on a release, a
 * recognised hold or an accepted drag. m_lifted ties the end of a drag to a begin that was
 * accepted.
 */
#include "trade/DraggableUpgradeItem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"

namespace fd {

DraggableUpgradeItem::DraggableUpgradeItem() = default;

// Only the two counter sprites and AllowDrag are taken over here. The product, status, press state
// and connections start afresh, and _rootTransform stays unset so that Awake takes the copy's own
// parent as its slot, not the slot of the source card.
DraggableUpgradeItem::DraggableUpgradeItem(const DraggableUpgradeItem& other)
    : CloneableComponent(other),
      _productsEnoughCounterSprite(other._productsEnoughCounterSprite),
      _productsNotEnoughCounterSprite(other._productsNotEnoughCounterSprite),
      AllowDrag(other.AllowDrag) {}

DraggableUpgradeItem::~DraggableUpgradeItem() = default;

void DraggableUpgradeItem::Inject(ioc::Injector& in) {
    HoverDraggableItem::Inject(in);
    // The icon provider is the one optional binding here, so code that uses it checks for null and
    // falls back to a named sprite or to no badge.
    in(jPlayerProfile)(jProductsData)(jFrameHooks)(jSignalOnProductsStateChanged)(jSignalOnCurrencyStateChanged)
        .IfBound(jIconProvider);
}

void DraggableUpgradeItem::Awake() {
    HoverDraggableItem::Awake();
    if (_rootTransform.Get() == nullptr) {
        _rootTransform = engine::ObjectRef<engine::GameObject>(GetGameObject().Parent());
    }
}

void DraggableUpgradeItem::OnDisable() {
    // A card hidden while it is lifted goes home first, or it would stay on the overlay.
    if (m_lifted) {
        CancelDrag();
    }
    m_productsChanged.Disconnect();
    m_currencyChanged.Disconnect();
    HoverDraggableItem::OnDisable();
}

void DraggableUpgradeItem::OnDestroy() {
    EndHoldCheck();
    m_productsChanged.Disconnect();
    m_currencyChanged.Disconnect();
    HoverDraggableItem::OnDestroy();
}

// Without frame hooks the time stays at 0; OnPointerDown then starts no hold check either, so no
// hold is measured against that constant.
double DraggableUpgradeItem::Now() const {
    return jFrameHooks != nullptr ? jFrameHooks->Time().time : 0.0;
}

void DraggableUpgradeItem::SetPartActive(std::string_view path, bool active) const {
    if (engine::GameObject* part = ui::FindDescendant(GetGameObject(), path)) {
        part->SetActive(active);
    }
}

void DraggableUpgradeItem::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
    if (engine::GameObject* root = _rootTransform.Get()) {
        root->SetActive(shown);
    }
}

void DraggableUpgradeItem::ListenToStock() {
    if (jSignalOnProductsStateChanged != nullptr) {
        m_productsChanged =
            jSignalOnProductsStateChanged->AddListener([this](const std::vector<std::pair<int, int>>& stock) {
                if (m_product == nullptr) {
                    return;
                }
                const int id = m_product->ProductID().Value();
                if (std::any_of(stock.begin(), stock.end(),
                                [id](const std::pair<int, int>& entry) { return entry.first == id; })) {
                    CheckProductState();
                }
            });
    }
    if (jSignalOnCurrencyStateChanged != nullptr) {
        // Currency changes matter only when the requested item is not an ordinary product by
        // IsProduct. The signal's arguments are ignored and the count is read again from the
        // profile.
        m_currencyChanged = jSignalOnCurrencyStateChanged->AddListener([this](int, PriceType) {
            if (m_product != nullptr && jPlayerProfile != nullptr &&
                !jPlayerProfile->PlayerResources().IsProduct(m_product->ProductID())) {
                CheckProductState();
            }
        });
    }
}

void DraggableUpgradeItem::SetProduct(std::shared_ptr<IProductForUpgrade> product) {
    if (product == nullptr) {
        SetEmpty();
        return;
    }
    // The product must be stored before the steps below, since the listeners, CheckProductState
    // and ShowSpecialOrder all read m_product.
    m_product = std::move(product);
    SetShown(true);
    ListenToStock();
    SetHighlightedBackground(false);
    // A delivered product is set up here directly because CheckProductState returns early for it
    // and would leave the previous product's status and marks in place.
    if (m_product->IsLoaded()) {
        m_status = DraggableUpgradeItemStatus::Loaded;
        SetPartActive(kReadyMark, true);
        SetPartActive(kCounter, false);
    } else {
        CheckProductState();
    }
    const int productId = m_product->ProductID().Value();
    const engine::GameObject* icon =
        jIconProvider != nullptr ? jIconProvider->GetProductView(productId) : nullptr;
    if (icon != nullptr) {
        SetItem(*icon, false);
    } else {
        // No icon template for this product: the card's own image shows its name.
        SetItem(NamedSprite("Product" + std::to_string(productId)), false);
    }
    ShowSpecialOrder();
}

void DraggableUpgradeItem::ShowSpecialOrder() {
    engine::GameObject* holder = ui::FindDescendant(GetGameObject(), kSpecialOrder);
    engine::GameObject* iconObject = ui::FindDescendant(GetGameObject(), kSpecialOrderIcon);
    auto* image = iconObject != nullptr ? iconObject->GetComponent<ui::Image>() : nullptr;
    // Both the holder and an image on the icon object are needed; if either is missing, the badge
    // parts are left as they are.
    if (holder == nullptr || image == nullptr) {
        return;
    }
    const ui::Sprite* badge = nullptr;
    if (jIconProvider != nullptr && jProductsData != nullptr && m_product != nullptr) {
        if (const std::shared_ptr<Product> product = jProductsData->GetProduct(m_product->ProductID())) {
            badge = jIconProvider->GetSpecialOrderIcon(static_cast<int>(product->SpecialOrder));
        }
    }
    // Without a badge the old sprite stays on the image, but both objects are switched off below,
    // so it does not show.
    if (badge != nullptr) {
        image->SetSprite(*badge);
    }
    holder->SetActive(badge != nullptr);
    iconObject->SetActive(badge != nullptr);
}

void DraggableUpgradeItem::CheckProductState() {
    if (m_product == nullptr || m_product->IsLoaded()) {
        return;
    }
    SetPartActive(kReadyMark, false);
    SetPartActive(kCounter, true);
    // Without a profile the stock counts as 0. With 3 held and 5 asked the label reads "3/5" and
    // the status is ProductsNotEnought; at 5 held it reads "5/5" and the status is
    // ProductsEnought, as an exact match is enough.
    const int held = jPlayerProfile != nullptr
                         ? jPlayerProfile->PlayerResources().GetProductCount(m_product->ProductID())
                         : 0;
    const int asked = m_product->ProductsCount();
    if (engine::GameObject* text = ui::FindDescendant(GetGameObject(), kCounterText)) {
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(held) + "/" + std::to_string(asked));
        }
    }
    const bool enough = held >= asked;
    m_status =
        enough ? DraggableUpgradeItemStatus::ProductsEnought : DraggableUpgradeItemStatus::ProductsNotEnought;
    if (engine::GameObject* counter = ui::FindDescendant(GetGameObject(), kCounter)) {
        if (auto* back = counter->GetComponent<ui::Image>()) {
            back->SetSprite(enough ? _productsEnoughCounterSprite : _productsNotEnoughCounterSprite);
        }
    }
}

void DraggableUpgradeItem::SetEmpty() {
    HoverDraggableItem::SetEmpty();
    m_product = nullptr;
    m_status = DraggableUpgradeItemStatus::Empty;
    // An empty card has no product to count, so it stops following the stock until SetProduct
    // connects it again.
    m_productsChanged.Disconnect();
    m_currencyChanged.Disconnect();
    SetShown(false);
}

void DraggableUpgradeItem::SetHighlightedBackground(bool highlighted) {
    SetPartActive(kHighlight, highlighted);
}

bool DraggableUpgradeItem::IsProductsForbiddenToDrag() const {
    // Too little stock does not forbid a drag: ProductsNotEnought passes this check just as
    // ProductsEnought does.
    return m_status == DraggableUpgradeItemStatus::Empty || m_status == DraggableUpgradeItemStatus::Loaded;
}

bool DraggableUpgradeItem::StatusAllowsDrag() const {
    return !IsProductsForbiddenToDrag();
}

void DraggableUpgradeItem::StepHoldCheck() {
    if (!_isPointerDown) {
        EndHoldCheck();
        return;
    }
    // Pressed at 10.0 s, a frame at 10.1 s has 0.1 s of pressing and waits, while one at 10.3 s
    // counts as a hold. The tolerance is added so that a frame that falls a rounding error short
    // of the limit still counts.
    if (Now() - _pointerDownTime + engine::kFrameTimeTolerance < TooltipHoldTimeout) {
        return;
    }
    // Disposing the check from inside its own tick is safe: the scheduler drops it after the call.
    EndHoldCheck();
    // The check is ended and the press time cleared before the signal goes out, so a press raises
    // at most one hold and listeners find no timing still running.
    _pointerDownTime = kNoPress;
    OnHoldedSignal.Dispatch(this);
}

void DraggableUpgradeItem::EndHoldCheck() {
    // Putting an empty disposable into the serial holder disposes the check it held. Calling this
    // with no check running does no harm, so the release, drag and destroy paths call it without
    // asking first.
    _pointerHoldTimer.Set(rx::Disposable());
}

void DraggableUpgradeItem::OnPointerDown(const ui::PointerEventData& data) {
    HoverDraggableItem::OnPointerDown(data);
    SetHighlightedBackground(true);
    _isPointerDown = true;
    _pointerDownTime = Now();
    if (jFrameHooks != nullptr) {
        // The holder keeps one check at a time, so a second press replaces a check that is still
        // running instead of adding another.
        _pointerHoldTimer.Set(
            rx::FrameScheduler(*jFrameHooks).EveryUpdate([this](double) { StepHoldCheck(); }));
    }
}

// This replaces the base release step instead of calling it. The order is visible to listeners:
// OnItemUpSignal goes out while IsDragNow still has its old value, whereas
// OnItemUpReturnsDraggableSignal goes out after it is cleared but before the highlight and the
// hold check end.
void DraggableUpgradeItem::OnPointerUp(const ui::PointerEventData& /*data*/) {
    OnItemUpSignal.Dispatch();
    IsDragNow = false;
    OnItemUpReturnsDraggableSignal.Dispatch(this);
    SetHighlightedBackground(false);
    _isPointerDown = false;
    EndHoldCheck();
    _pointerDownTime = kNoPress;
}

void DraggableUpgradeItem::OnBeginDrag(const ui::PointerEventData& data) {
    // IsDragNow must already be set by the press; since OnPointerUp clears it, a begin event that
    // arrives after the release is refused. A refused begin leaves the hold check running, so a
    // card that cannot be dragged can still report a hold.
    if (!AllowDrag || !StatusAllowsDrag() || !IsDragNow) {
        return;
    }
    _pointerDownTime = kNoPress;
    EndHoldCheck();
    OnHoldedCancelSignal.Dispatch(this);
    SetHighlightedBackground(false);
    // Set before the base step, so that if the card is disabled during that step, OnDisable
    // already knows it has a drag to cancel.
    m_lifted = true;
    HoverDraggableItem::OnBeginDrag(data);
}

void DraggableUpgradeItem::OnDrag(const ui::PointerEventData& data) {
    // Checked at each event because the product can be delivered or removed in mid-drag; the card
    // then stops following the pointer, while OnEndDrag still ends the drag through m_lifted.
    if (AllowDrag && StatusAllowsDrag()) {
        HoverDraggableItem::OnDrag(data);
    }
}

void DraggableUpgradeItem::OnEndDrag(const ui::PointerEventData& data) {
    // Only a card that was lifted ends a drag: a release over the target of a card that never left
    // its slot (its drag refused) is no drop.
    if (!m_lifted) {
        return;
    }
    // Cleared before the base step, so if the card is disabled while the drop is handled,
    // OnDisable does not cancel a drag that is already ending.
    m_lifted = false;
    HoverDraggableItem::OnEndDrag(data);
}

bool DraggableUpgradeItem::IsHighlightShown() const {
    const engine::GameObject* part = ui::FindDescendant(GetGameObject(), kHighlight);
    return part != nullptr && part->ActiveSelf();
}

bool DraggableUpgradeItem::IsReadyMarkShown() const {
    const engine::GameObject* part = ui::FindDescendant(GetGameObject(), kReadyMark);
    return part != nullptr && part->ActiveSelf();
}

bool DraggableUpgradeItem::IsCounterShown() const {
    const engine::GameObject* part = ui::FindDescendant(GetGameObject(), kCounter);
    return part != nullptr && part->ActiveSelf();
}

bool DraggableUpgradeItem::IsSpecialOrderShown() const {
    const engine::GameObject* part = ui::FindDescendant(GetGameObject(), kSpecialOrder);
    return part != nullptr && part->ActiveSelf();
}

std::string DraggableUpgradeItem::CounterText() const {
    engine::GameObject* text = ui::FindDescendant(GetGameObject(), kCounterText);
    const auto* label = text != nullptr ? text->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

std::string DraggableUpgradeItem::CounterBackground() const {
    engine::GameObject* counter = ui::FindDescendant(GetGameObject(), kCounter);
    const auto* back = counter != nullptr ? counter->GetComponent<ui::Image>() : nullptr;
    // An empty result means that the counter, its image or the image's sprite is missing, or that
    // the sprite has no name.
    return back != nullptr && back->GetSprite().has_value() ? back->GetSprite()->name : std::string();
}

UpgradeItemStatus DraggableUpgradeItem::CurrentStatus() const {
    switch (m_status) {
        case DraggableUpgradeItemStatus::Empty: return UpgradeItemStatus::Empty;
        case DraggableUpgradeItemStatus::ProductsNotEnought: return UpgradeItemStatus::ProductsNotEnought;
        case DraggableUpgradeItemStatus::ProductsEnought: return UpgradeItemStatus::ProductsEnought;
        case DraggableUpgradeItemStatus::Loaded: return UpgradeItemStatus::Loaded;
    }
    // Reached only if m_status holds a value outside the four named ones; such a card is reported
    // as empty.
    return UpgradeItemStatus::Empty;
}

engine::GameObject* DraggableUpgradeItem::SlotFrame() const {
    if (engine::GameObject* root = _rootTransform.Get()) {
        return root;
    }
    // Covers a card whose slot is not set, such as before Awake. The HasGameObject check comes
    // first because the parent can only be asked for through an attached object.
    return HasGameObject() ? GetGameObject().Parent() : nullptr;
}

}  // namespace fd
