/*
 * Implements the production panels' cards, which show a recipe's output, its lock and its stock,
 * and report presses and drags to their panel through signals. SetProduct stores the recipe in
 * _producingItemData, and the icon, stock and ingredient checks then read it from there. Pointer
 * handlers open and close the requirement panel, with IsDragNow deciding whether entering or
 * leaving the card counts. The factory card reuses these steps but polls the pointer in Update to
 * feed its own drag. The two simpler cards at the end change only when a drag is allowed or how
 * the card goes home.
 */
#include "city/production/panels/DraggableProductItems.h"

#include <string>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/Product.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "ui/framework/ISpecialEffect.h"
#include "ui/framework/effects/MotionEffects.h"

namespace fd {

// ---- DraggableProductItem ----

void DraggableProductItem::Inject(ioc::Injector& in) {
    HoverDraggableItem::Inject(in);
    in(jPlayerProfile)(jProductsData).IfBound(jIconProvider);
}

void DraggableProductItem::Start() {
    HoverDraggableItem::Start();
    SetHighlightShown(false);
}

engine::GameObject* DraggableProductItem::BackGroundHighLight() const {
    return ui::FindDescendant(GetGameObject(), kHighlight);
}

engine::GameObject* DraggableProductItem::CounterObject() const {
    return ui::FindDescendant(GetGameObject(), kCounter);
}

ui::Graphic* DraggableProductItem::TargetGraphic() const {
    return DragImage();
}

ui::Button* DraggableProductItem::TapButton() const {
    return GetGameObject().GetComponent<ui::Button>();
}

ISpecialEffect* DraggableProductItem::FlyEffect() const {
    return GetGameObject().GetComponent<CanvasObjectFlyEffect>();
}

void DraggableProductItem::SetHighlightShown(bool shown) {
    if (engine::GameObject* highlight = BackGroundHighLight()) {
        highlight->SetActive(shown);
    }
}

void DraggableProductItem::SetTargetGraphicHitTestable(bool hitTestable) {
    if (ui::Graphic* graphic = TargetGraphic()) {
        graphic->SetRaycastTarget(hitTestable);
    }
}

void DraggableProductItem::SetGray(bool gray) {
    if (ui::Image* image = ItemImage.Get()) {
        image->SetMaterialName(gray ? std::string(kGrayMaterial) : std::string());
    }
}

// Reads the stored recipe, so SetProduct must assign it before calling this. Without a recipe or a
// player profile the stock counts as 0.
int DraggableProductItem::OutputStock() const {
    if (_producingItemData == nullptr || jPlayerProfile == nullptr) {
        return 0;
    }
    return jPlayerProfile->PlayerResources().GetProductCount(
        Id<Product>(_producingItemData->OutcomingProducts()));
}

void DraggableProductItem::SetIcon(bool halfTransparent) {
    const engine::GameObject* icon =
        jIconProvider != nullptr && _producingItemData != nullptr
            ? jIconProvider->GetProductView(_producingItemData->OutcomingProducts())
            : nullptr;
    if (icon != nullptr) {
        SetItem(*icon, halfTransparent);
    } else {
        // No icon template for this product: the card's own image shows its name.
        SetItem(NamedSprite("Product" + std::to_string(_producingItemData->OutcomingProducts())),
                halfTransparent);
    }
}

bool DraggableProductItem::KnowsOutput(const IProducingItemData& recipe) const {
    // Without a catalogue nothing can be checked, so the recipe is accepted.
    if (jProductsData == nullptr || jProductsData->GetProduct(recipe.OutcomingProducts()) != nullptr) {
        return true;
    }
    engine::Log::Error("[DraggableProductItem] The catalogue has no product " +
                           std::to_string(recipe.OutcomingProducts()) + "; the card stays empty.",
                       this);
    return false;
}

void DraggableProductItem::SetProduct(std::shared_ptr<IProducingItemData> data, bool availableByLevel,
                                      bool /*isAgricultural*/) {
    // Null data leaves the card as it was; emptying it takes SetEmpty.
    if (data == nullptr) {
        return;
    }
    // Checked before the recipe is stored, so a card never keeps one whose output the catalogue
    // rejects.
    if (!KnowsOutput(*data)) {
        SetEmpty();
        return;
    }
    ItemTransform().SetActive(true);
    // Must precede SetIcon, IsNeedToShowProducts and OutputStock, which read the member and not
    // the argument; data is null after the move.
    _producingItemData = std::move(data);
    IsAvailable = availableByLevel;
    SetLocked(!availableByLevel);
    SetIcon(!availableByLevel);
    SetGray(!availableByLevel);
    IsProductsEnoughtForProduction = IsNeedToShowProducts();
    const int stock = OutputStock();
    // An unlocked recipe with 3 in stock shows "3" on the _equalToRequiredBackgr sprite, and one
    // with 0 shows "0" on _lessThanRequiredBackgr. A locked recipe hides the counter, though its
    // text and background are still written.
    SetCounter(availableByLevel, stock, stock > 0);
    Amount = stock;
}

// Drops this card's share of the recipe and deactivates the whole object, since ItemTransform is
// the card itself. SetProduct or Show activates it again.
void DraggableProductItem::SetEmpty() {
    HoverDraggableItem::SetEmpty();
    _producingItemData = nullptr;
    ItemTransform().SetActive(false);
}

void DraggableProductItem::Show() {
    ItemTransform().SetActive(true);
    SetTargetGraphicHitTestable(true);
}

void DraggableProductItem::Hide() {
    ItemTransform().SetActive(false);
}

// Listeners of OnDragSignal are kept.
void DraggableProductItem::Clear() {
    ShowRequirementsPanel.RemoveAllListeners();
    HideRequirementsPanel.RemoveAllListeners();
}

void DraggableProductItem::SetLocked(bool locked) {
    if (engine::GameObject* lock = ui::FindDescendant(GetGameObject(), kLock)) {
        lock->SetActive(locked);
        // A shown lock becomes the last child: among 4 children it gets index 3. Hiding it leaves
        // the order unchanged.
        if (locked) {
            lock->SetSiblingIndex(GetGameObject().ChildCount() - 1);
        }
    }
}

bool DraggableProductItem::IsLockShown() const {
    const engine::GameObject* lock = ui::FindDescendant(GetGameObject(), kLock);
    return lock != nullptr && lock->ActiveSelf();
}

// Does nothing without a counter object. The label and the background image are each optional, so
// a card with only one of them still updates that one.
void DraggableProductItem::SetCounter(bool visible, int current, bool defaultBackground) {
    engine::GameObject* counter = CounterObject();
    if (counter == nullptr) {
        return;
    }
    counter->SetActive(visible);
    if (engine::GameObject* text = ui::FindDescendant(GetGameObject(), kCounterText)) {
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(current));
        }
    }
    if (auto* back = counter->GetComponent<ui::Image>()) {
        back->SetSprite(defaultBackground ? _equalToRequiredBackgr : _lessThanRequiredBackgr);
    }
}

bool DraggableProductItem::IsCounterShown() const {
    const engine::GameObject* counter = CounterObject();
    return counter != nullptr && counter->ActiveSelf();
}

std::string DraggableProductItem::CounterText() const {
    engine::GameObject* text = ui::FindDescendant(GetGameObject(), kCounterText);
    const auto* label = text != nullptr ? text->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

std::string DraggableProductItem::CounterBackground() const {
    const engine::GameObject* counter = CounterObject();
    const auto* back = counter != nullptr ? counter->GetComponent<ui::Image>() : nullptr;
    // The sprite is optional on the image; with no sprite, image or counter the result is an empty
    // name.
    return back != nullptr && back->GetSprite().has_value() ? back->GetSprite()->name : std::string();
}

// Compares each ingredient's required amount with the player's stock and stops at the first
// shortage. Cards without a recipe and boosters count as satisfied. The result feeds
// IsProductsEnoughtForProduction.
bool DraggableProductItem::IsNeedToShowProducts() const {
    if (_producingItemData == nullptr || _producingItemData->IsBooster()) {
        return true;
    }
    const IProducingItemData& recipe = *_producingItemData;
    if (ui::FindDescendant(GetGameObject(), kCounterText) == nullptr && jProductsData != nullptr &&
        jPlayerProfile != nullptr) {
        const std::shared_ptr<Product> product = jProductsData->GetProduct(recipe.OutcomingProducts());
        if (product != nullptr && product->UnlockLevel > jPlayerProfile->CurrentLevel() &&
            recipe.IncomingProducts().empty()) {
            return true;
        }
    }
    if (jPlayerProfile == nullptr) {
        // Stock is unknown without a profile, so only a recipe that needs nothing passes.
        return recipe.IncomingProducts().empty();
    }
    const IPlayerResources& resources = jPlayerProfile->PlayerResources();
    for (const auto& [productId, amount] : recipe.IncomingProducts()) {
        // Needing 3 with 2 in stock fails; exactly 3 is enough.
        if (resources.GetProductCount(Id<Product>(productId)) < amount) {
            return false;
        }
    }
    return true;
}

// Opens the requirements at once on a card without a fly effect, otherwise when the effect reports
// that it stopped. The connection is kept in m_waitForFly so that OnDisable can cancel the wait.
void DraggableProductItem::ShowRequirementsWhenItCan() {
    ISpecialEffect* fly = FlyEffect();
    if (fly == nullptr) {
        ShowRequirements();
        return;
    }
    m_waitForFly = fly->EffectStopped().AddListener([this](ISpecialEffect*) {
        // Makes the wait one-shot: a later stop of the same effect must not open the panel again.
        m_waitForFly.Disconnect();
        ShowRequirements();
    });
}

void DraggableProductItem::ShowRequirements() {
    // Moves the card to the last place among its siblings, index 4 of 5, before the panel is asked
    // to open.
    GetGameObject().SetSiblingIndex(
        GetGameObject().Parent() != nullptr ? GetGameObject().Parent()->ChildCount() - 1 : 0);
    ShowRequirementsPanel.Dispatch(this);
    IsProductsEnoughtForProduction = IsNeedToShowProducts();
    if (engine::GameObject* highlight = BackGroundHighLight();
        highlight != nullptr && !highlight->ActiveSelf()) {
        highlight->SetActive(true);
    }
}

void DraggableProductItem::OnBackgroundEnter() {
    // Merely passing over a card opens nothing; this counts only while IsDragNow is set.
    if (IsDragNow) {
        ShowRequirements();
    }
}

void DraggableProductItem::OnBackgroundExit() {
    if (IsDragNow) {
        HideRequirementsPanel.Dispatch(this);
        SetHighlightShown(false);
    }
}

void DraggableProductItem::OnPointerEnter(const ui::PointerEventData& /*data*/) {
    OnBackgroundEnter();
}

void DraggableProductItem::OnPointerExit(const ui::PointerEventData& /*data*/) {
    OnBackgroundExit();
}

void DraggableProductItem::OnPointerDown(const ui::PointerEventData& data) {
    HoverDraggableItem::OnPointerDown(data);
    ShowRequirements();
}

// Ends the interaction whether or not a drag took place. OnItemUpSignal goes out first, so its
// listeners run while IsDragNow still has its old value. Hit testing is restored here as well as
// in ProductEndDrag, so a release covers both.
void DraggableProductItem::OnPointerUp(const ui::PointerEventData& /*data*/) {
    OnItemUpSignal.Dispatch();
    IsDragNow = false;
    SetTargetGraphicHitTestable(true);
    HideRequirementsPanel.Dispatch(this);
    SetHighlightShown(false);
}

void DraggableProductItem::ProductBeginDrag(const ui::PointerEventData& data) {
    if (!IsAvailable) {
        return;
    }
    // The dragged graphic stops taking rays, so it doesn't cover whatever lies under the pointer.
    // ProductEndDrag turns this back on.
    SetTargetGraphicHitTestable(false);
    HoverDraggableItem::OnBeginDrag(data);
}

void DraggableProductItem::ProductEndDrag(const ui::PointerEventData& data) {
    if (!IsAvailable) {
        return;
    }
    SetTargetGraphicHitTestable(true);
    HoverDraggableItem::OnEndDrag(data);
}

void DraggableProductItem::OnBeginDrag(const ui::PointerEventData& data) {
    ProductBeginDrag(data);
}

void DraggableProductItem::OnDrag(const ui::PointerEventData& data) {
    // A locked or empty card ignores drag events, as does one whose IsDragNow was cleared by a
    // release.
    if (IsDragNow && _producingItemData != nullptr && IsAvailable) {
        HoverDraggableItem::OnDrag(data);
    }
}

void DraggableProductItem::OnEndDrag(const ui::PointerEventData& data) {
    ProductEndDrag(data);
}

void DraggableProductItem::OnDisable() {
    // Without this, an effect stopping later would open the requirements of a disabled card.
    m_waitForFly.Disconnect();
    // Cards with a nonzero BoosterId skip this and send no hide request. For the rest,
    // OnBackgroundExit acts only while IsDragNow is set, so the flag is raised first.
    if (BoosterId == 0) {
        // An open requirement panel closes with the card; the flag stays until the next release.
        IsDragNow = true;
        OnBackgroundExit();
    }
    HoverDraggableItem::OnDisable();
}

void DraggableProductItem::OnApplicationPause(bool paused) {
    HoverDraggableItem::OnApplicationPause(paused);
    if (paused && GetGameObject().ActiveInHierarchy()) {
        // Stands in for a release that may never arrive once the application is paused. The call
        // is virtual, so a DraggableCropItem runs its own handler and a dragged card goes back to
        // its slot. Inactive cards are skipped.
        OnPointerUp(ui::PointerEventData{});
    }
}

// ---- DraggableFactoryProductItem ----

void DraggableFactoryProductItem::SetProduct(std::shared_ptr<IProducingItemData> data, bool availableByLevel,
                                             bool /*isAgricultural*/) {
    if (data == nullptr) {
        return;
    }
    if (!KnowsOutput(*data)) {
        SetEmpty();
        return;
    }
    ItemTransform().SetActive(true);
    _producingItemData = std::move(data);
    IsAvailable = availableByLevel;
    SetLocked(!availableByLevel);
    // Locked recipes keep an opaque icon here and SetGray isn't called, so the lock and the hidden
    // counter are what mark them.
    SetIcon(false);
    IsProductsEnoughtForProduction = IsNeedToShowProducts();
    SetCounter(availableByLevel, OutputStock(), true);
}

// Without a "Lock" object or an Animator on it, the ping is silently dropped.
void DraggableFactoryProductItem::PingLocked() {
    if (engine::GameObject* lock = ui::FindDescendant(GetGameObject(), kLock)) {
        if (auto* animator = lock->GetComponent<engine::Animator>()) {
            animator->SetTrigger(paramTriggerPing);
        }
    }
}

ui::CanvasGroup* DraggableFactoryProductItem::OwnCanvasGroup() const {
    return GetGameObject().GetComponent<ui::CanvasGroup>();
}

// Looks up the live pointer by the id saved at the start of the drag. If it can't be found, the
// last recorded position is returned, which makes the next delta zero instead of a jump.
engine::Vector2 DraggableFactoryProductItem::CurrentPointer() const {
    if (jEventSystem != nullptr) {
        if (const ui::PointerEventData* pointer = jEventSystem->Pointer(_oldEventData.pointerId)) {
            return pointer->position;
        }
    }
    return _oldEventData.position;
}

void DraggableFactoryProductItem::OnBeginDrag(const ui::PointerEventData& data) {
    if (!IsAvailable) {
        return;
    }
    ProductBeginDrag(data);
    if (ui::CanvasGroup* group = OwnCanvasGroup()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // Saved before CurrentPointer is called, because that reads the pointer id and the fallback
    // position from _oldEventData.
    _oldEventData = data;
    _oldPos = CurrentPointer();
    _oldEventData.position = _oldPos;
    // The inherited OnDrag ignores events unless IsDragNow is set, while _isDragging is what makes
    // Update produce them.
    IsDragNow = true;
    _isDragging = true;
}

// Builds a drag event each frame from the polled pointer and passes it to OnDrag. A move from
// (100, 40) to (108, 37) gives a delta of (8, -3); a resting pointer gives (0, 0).
void DraggableFactoryProductItem::Update() {
    if (!_isDragging) {
        return;
    }
    const engine::Vector2 position = CurrentPointer();
    _oldEventData.delta = position - _oldPos;
    _oldEventData.position = position;
    OnDrag(_oldEventData);
    // Updated last, so the next delta is measured from the position just sent.
    _oldPos = position;
}

void DraggableFactoryProductItem::OnEndDrag(const ui::PointerEventData& data) {
    // The group and _isDragging are reset even if the card has become unavailable, so Update stops
    // in any case; only ProductEndDrag checks IsAvailable.
    if (ui::CanvasGroup* group = OwnCanvasGroup()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    _isDragging = false;
    ProductEndDrag(data);
}

// ---- DraggableFoodForAnimal ----

void DraggableFoodForAnimal::SetParentAndPosition() {
    engine::GameObject* home = ParentTransform.Get();
    if (home == nullptr) {
        return;
    }
    GetGameObject().SetParent(home, false);
    if (ui::RectTransform* rect = OwnRect()) {
        // Applied after the reparenting, so the zero offset is relative to the home object and not
        // to the parent the card was dragged under.
        rect->SetAnchoredPosition({});
    }
}

void DraggableFoodForAnimal::OnBeginDrag(const ui::PointerEventData& data) {
    // Each of the three handlers checks the flag for itself, so a change during a drag takes
    // effect at the next event.
    if (IsAvailable) {
        DraggableItem::OnBeginDrag(data);
    }
}

void DraggableFoodForAnimal::OnDrag(const ui::PointerEventData& data) {
    if (IsAvailable) {
        DraggableItem::OnDrag(data);
    }
}

void DraggableFoodForAnimal::OnEndDrag(const ui::PointerEventData& data) {
    if (IsAvailable) {
        DraggableItem::OnEndDrag(data);
    }
}

// ---- MarketPlaceBubbleDraggable ----

void MarketPlaceBubbleDraggable::SetParentAndPosition() {
    engine::GameObject* home = ParentTransform.Get();
    if (home == nullptr) {
        return;
    }
    ui::RectTransform* rect = OwnRect();
    // Measured before the parent changes, because the same anchored offset can mean another screen
    // point under a new parent. A pivot at (300, 200) on the screen is put back at (300, 200)
    // afterwards.
    const engine::Vector2 where = rect != nullptr ? rect->PivotScreenPoint() : engine::Vector2{};
    GetGameObject().SetParent(home, false);
    if (rect != nullptr) {
        rect->SetPivotScreenPoint(where);
    }
}

}  // namespace fd
