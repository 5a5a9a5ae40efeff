/*
 * Shows one product that an upgrade costs and reports the player's clicks on it. UpdateProduct()
 * stores the model, derives m_isEnough from it and sets the icon, counter, backgrounds and price
 * to match; Select() and Deselect() then change just the background sprites on top of that state.
 * Parts are looked up by path on each use, and an absent one is skipped. The card owns the icon it
 * spawns and destroys it before spawning another and in Clear().
 */
#include "ui/panels/warehouse/WarehouseRequiredItemCard.h"

#include <string>
#include <utility>

#include "city/mapobjects/Product.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {
namespace {

template <typename T>
T* RequiredCardPart(const engine::Component& owner, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(owner.GetGameObject(), path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void SetRequiredCardPartActive(const engine::Component& owner, std::string_view path, bool active) {
    if (engine::GameObject* object = ui::FindDescendant(owner.GetGameObject(), path)) {
        object->SetActive(active);
    }
}

ui::Sprite RequiredCardSprite(std::string name) {
    ui::Sprite sprite;
    sprite.name = std::move(name);
    return sprite;
}

}  // namespace

// The defaults carry just sprite names. The fields are public, so a template can replace them, and
// its clones copy the replaced values.
WarehouseRequiredItemCard::WarehouseRequiredItemCard()
    : NormalBackground(RequiredCardSprite("RequiredItemNormal")),
      EnoughBackground(RequiredCardSprite("RequiredItemEnough")),
      InnerNormalBackground(RequiredCardSprite("RequiredItemInnerNormal")),
      InnerEnoughBackground(RequiredCardSprite("RequiredItemInnerEnough")),
      ActiveBackground(RequiredCardSprite("RequiredItemActive")),
      ActiveInnerBackground(RequiredCardSprite("RequiredItemInnerActive")) {}

// A clone keeps the template's sprites; the model, the spawned icon and the listeners are its own.
WarehouseRequiredItemCard::WarehouseRequiredItemCard(const WarehouseRequiredItemCard& other)
    : CloneableComponent(other),
      NormalBackground(other.NormalBackground),
      EnoughBackground(other.EnoughBackground),
      InnerNormalBackground(other.InnerNormalBackground),
      InnerEnoughBackground(other.InnerEnoughBackground),
      ActiveBackground(other.ActiveBackground),
      ActiveInnerBackground(other.ActiveInnerBackground) {}

// Dropping the old connections first keeps a repeated enable from handling one click twice. The
// buttons are looked up at this moment, so they must exist before the card is enabled; one added
// later stays unconnected until the next enable.
void WarehouseRequiredItemCard::OnEnable() {
    m_buttons.DisconnectAll();
    if (auto* buy = RequiredCardPart<ui::Button>(*this, kBuyButton)) {
        m_buttons += buy->OnClick().AddListener([this] { OnBuyButtonClick(); });
    }
    if (auto* ask = RequiredCardPart<ui::Button>(*this, kAskFriendButton)) {
        m_buttons += ask->OnClick().AddListener([this] { OnAskFriendButtonClick(); });
    }
}

void WarehouseRequiredItemCard::OnDisable() {
    m_buttons.DisconnectAll();
}

// Null before the first UpdateProduct() and after Clear().
std::shared_ptr<Product> WarehouseRequiredItemCard::GetProduct() const {
    return m_model ? m_model->Product : nullptr;
}

void WarehouseRequiredItemCard::UpdateProduct(const WarehouseRequiredItemModel& model,
                                              std::function<void()> helpCallback) {
    // The old icon goes first, so a reused card does not stack icons, and a model without a
    // template leaves the root empty.
    DestroySpawnedProduct();
    if (engine::GameObject* root = ui::FindDescendant(GetGameObject(), kProductRoot);
        root != nullptr && model.IconTemplate != nullptr) {
        m_spawnedProduct = engine::Instantiate(*model.IconTemplate, root);
    }
    ReqiredItemCard::UpdateProduct(model.ActualCount, model.RequiredCount);
    m_model = model;
    m_helpCallback = std::move(helpCallback);
    // The state follows MissingAmount, not the two counts, so the caller must keep them
    // consistent. With 10 required and 7 held, 3 are missing and the price part shows; with 12
    // held the amount is -2, which counts as enough just as 0 does.
    m_isEnough = model.MissingAmount < 1;
    if (auto* badge = RequiredCardPart<ui::Image>(*this, kSpecialOrder)) {
        badge->SetSprite(model.SpecialIcon);
        badge->SetEnabled(model.SpecialIcon.has_value());
    }
    SetRequiredCardPartActive(*this, kCheckMark, m_isEnough);
    SetRequiredCardPartActive(*this, kAmount, !m_isEnough);
    // This also overwrites the sprites of a selected card, so a caller that wants the highlight
    // kept has to call Select() again.
    SetItemBackground(m_isEnough);
    SetPrice(model.ItemCost);
}

// The "equal" view stands for having more than required as well, since the flag does not tell the
// two apart.
void WarehouseRequiredItemCard::SetItemBackground(bool enough) {
    SetRequiredCardPartActive(*this, kEqualToRequired, enough);
    SetRequiredCardPartActive(*this, kLessThanRequired, !enough);
    if (enough) {
        SetBackgroundSprites(EnoughBackground, InnerEnoughBackground);
    } else {
        SetBackgroundSprites(NormalBackground, InnerNormalBackground);
    }
}

void WarehouseRequiredItemCard::SetBackgroundSprites(const ui::Sprite& outer, const ui::Sprite& inner) {
    if (auto* image = RequiredCardPart<ui::Image>(*this, kBackground)) {
        image->SetSprite(outer);
    }
    if (auto* image = RequiredCardPart<ui::Image>(*this, kInnerBackground)) {
        image->SetSprite(inner);
    }
}

// The text is written even for a price of 0, but the label is then disabled, so no "0" appears.
void WarehouseRequiredItemCard::SetPrice(int price) {
    if (auto* label = RequiredCardPart<ui::Label>(*this, kCost)) {
        label->SetText(std::to_string(price));
        label->SetEnabled(price > 0);
    }
}

void WarehouseRequiredItemCard::Select() {
    SetBackgroundSprites(ActiveBackground, ActiveInnerBackground);
}

// Selection is not stored; the look to return to is worked out from m_isEnough, including a change
// made by SetEnough() while the card was selected.
void WarehouseRequiredItemCard::Deselect() {
    SetItemBackground(m_isEnough);
}

// The flag and the visuals change, but the model and the counter's text stay as they were:
// afterwards IsEnough() is true while Model() may still report a missing amount. The next
// UpdateProduct() decides the state anew.
void WarehouseRequiredItemCard::SetEnough() {
    m_isEnough = true;
    SetRequiredCardPartActive(*this, kCheckMark, true);
    SetRequiredCardPartActive(*this, kAmount, false);
    SetItemBackground(true);
    if (auto* back = RequiredCardPart<ui::Image>(*this, kRequirementsCounterBack)) {
        back->SetSprite(EqualToRequiredBackgr);
    }
}

// Resets the data but does not redraw the labels and backgrounds, which keep their last look until
// UpdateProduct(). The two pointer signals keep their listeners; only the buy signal is emptied.
void WarehouseRequiredItemCard::Clear() {
    OnBuyItemClicked.RemoveAllListeners();
    DestroySpawnedProduct();
    m_model.reset();
    m_helpCallback = nullptr;
    m_isEnough = false;
}

void WarehouseRequiredItemCard::OnBuyButtonClick() {
    OnBuyItemClicked.Dispatch(this);
}

void WarehouseRequiredItemCard::OnAskFriendButtonClick() {
    if (m_helpCallback) {
        // Runs a copy, because the callback may lead to Clear() or UpdateProduct() on this card,
        // which would replace the stored function while it is still running.
        std::function<void()> help = m_helpCallback;
        help();
    }
}

void WarehouseRequiredItemCard::OnPointerUp(const ui::PointerEventData& /*data*/) {
    SignalOnPointerUp.Dispatch();
}

void WarehouseRequiredItemCard::OnPointerClick(const ui::PointerEventData& /*data*/) {
    SignalOnPointerClick.Dispatch(this);
}

void WarehouseRequiredItemCard::DestroySpawnedProduct() {
    if (engine::GameObject* spawned = m_spawnedProduct.Get()) {
        engine::Destroy(spawned);
    }
    // Resetting the reference here makes SpawnedProduct() return null straight away, without
    // depending on when the engine carries out the destruction.
    m_spawnedProduct = engine::ObjectRef<engine::GameObject>();
}

}  // namespace fd
