/*
 * Fills a pooled product card from its init data and switches its looks as it is selected,
 * deselected or recycled. Initialize stores the data and UpdateView applies it to the named child
 * parts, also preparing the tooltip request that a click later sends through SignalOnSelected. The
 * tooltip's show and hide actions lead back to OnSelected and OnDeselected, so the active look
 * follows the tooltip and not the click itself. Background choices go through BgSprite and
 * InnerBgSprite, which let a special product override the ordinary look.
 */
#include "trade/ProductCountCard.h"

#include <algorithm>

#include "city/mapobjects/Product.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

namespace {

// Null when either the part or its image is absent. The setters below pass over absent parts in
// the same way, so a card built without some of them still works.
ui::Image* CardImageAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

void SetCardSprite(engine::GameObject& root, std::string_view path, const ui::Sprite& sprite) {
    if (ui::Image* image = CardImageAt(root, path)) {
        image->SetSprite(sprite);
    }
}

void SetCardShown(engine::GameObject& root, std::string_view path, bool shown) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(shown);
    }
}

void SetCardText(engine::GameObject& root, std::string_view path, const std::string& text) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

}  // namespace

// Only the looks are listed, so the rest start from their defaults: the copy holds no reference to
// the other card's icon and cannot destroy it. A look added to the class must be added here too,
// or clones will fall back to its default.
ProductCountCard::ProductCountCard(const ProductCountCard& other)
    : CloneableComponent(other),
      _normalBgSprite(other._normalBgSprite),
      _activeBgSprite(other._activeBgSprite),
      _enoughBgSprite(other._enoughBgSprite),
      _normalInnerBgSprite(other._normalInnerBgSprite),
      _activeInnerBgSprite(other._activeInnerBgSprite),
      _enoughInnerBgSprite(other._enoughInnerBgSprite),
      _normalCounterSprite(other._normalCounterSprite),
      _enoughCounterSprite(other._enoughCounterSprite),
      _notEnoughCounterSprite(other._notEnoughCounterSprite),
      _specialBgSprite(other._specialBgSprite),
      _specialInnerBgSprite(other._specialInnerBgSprite),
      _specialCounterSprite(other._specialCounterSprite) {}

// A card without a product is never special. The sector is read from the product on each call, so
// m_product must be set before any sprite is chosen.
bool ProductCountCard::IsSpecialProduct() const {
    return m_product != nullptr && m_product->SectorID.Value() == 0;
}

const ui::Sprite& ProductCountCard::BgSprite(bool enough) const {
    return Special(_specialBgSprite, enough ? _enoughBgSprite : _normalBgSprite);
}

const ui::Sprite& ProductCountCard::InnerBgSprite(bool enough) const {
    return Special(_specialInnerBgSprite, enough ? _enoughInnerBgSprite : _normalInnerBgSprite);
}

// Returns a reference to one of its arguments, so pass members that outlive the call, not
// temporaries. A special product without a special sprite falls back to the ordinary one.
const ui::Sprite& ProductCountCard::Special(const std::optional<ui::Sprite>& special,
                                            const ui::Sprite& ordinary) const {
    return IsSpecialProduct() && special.has_value() ? *special : ordinary;
}

void ProductCountCard::Initialize(ProductCountCardInitData data) {
    m_model = std::move(data);
    Interactable = true;
    UpdateView();
}

// Safe to run again on the same model: the old icon is replaced and the tooltip request rebuilt.
void ProductCountCard::UpdateView() {
    engine::GameObject& root = GetGameObject();
    m_product = m_model.ProductObject;
    if (m_model.NeedProductsCount.has_value()) {
        m_needProductsCount = *m_model.NeedProductsCount;
    }
    if (m_model.Type.has_value()) {
        m_tooltipType = *m_model.Type;
    }
    m_isCountNeed = m_model.IsCountNeed;
    SetCardShown(root, kCounterBack, m_isCountNeed);
    // Has to come before the new copy is made, since m_spawnedProduct tracks a single object and
    // the earlier icon would otherwise stay under the root.
    DestroySpawnedProduct();
    if (engine::GameObject* productRoot = ui::FindDescendant(root, kProductRoot);
        productRoot != nullptr && m_model.ProductTemplate != nullptr) {
        m_spawnedProduct = engine::Instantiate(*m_model.ProductTemplate, productRoot);
    }
    // The image component is switched off, not the object, when there is no badge sprite.
    if (ui::Image* badge = CardImageAt(root, kSpecialOrder)) {
        badge->SetSprite(m_model.SpecialOrderSprite);
        badge->SetEnabled(m_model.SpecialOrderSprite.has_value());
    }
    if (m_model.ProductsCount.has_value()) {
        SetCardText(root, kCounter, std::to_string(*m_model.ProductsCount));
    }
    // Written after the plain count to the same label, so the need wins when both are given.
    if (m_model.NeedProductsCount.has_value()) {
        const int needed = *m_model.NeedProductsCount;
        SetCardText(root, kCounter, std::to_string(needed));
        // Holding 7 of 5 shows "5/5" and counts as enough; holding 3 shows "3/5" and does not. The
        // comparison uses the uncapped count. With no held count the label shows the need alone
        // and no judgement is made.
        if (m_model.CurrentProductsCount.has_value()) {
            const int current = *m_model.CurrentProductsCount;
            // A card never shows more than is needed.
            SetCardText(root, kCounter,
                        std::to_string(std::min(current, needed)) + "/" + std::to_string(needed));
            m_isEnough = current >= needed;
            SetCardShown(root, kReadyMark, m_isEnough);
            SetCardSprite(root, kBackground, BgSprite(m_isEnough));
            SetCardSprite(root, kInnerBackground, InnerBgSprite(m_isEnough));
            // Only the enough side goes through Special, so a special product short of its need
            // still shows the not-enough counter.
            SetCardSprite(
                root, kCounterBack,
                m_isEnough ? Special(_specialCounterSprite, _enoughCounterSprite) : _notEnoughCounterSprite);
        }
    } else {
        SetCardSprite(root, kBackground, BgSprite(false));
        SetCardSprite(root, kInnerBackground, InnerBgSprite(false));
        SetCardSprite(root, kCounterBack, Special(_specialCounterSprite, _normalCounterSprite));
    }
    // Started afresh so that nothing from an earlier showing remains. The type and its details are
    // filled in by ShowTooltip, at the click.
    m_tooltipData = TooltipData();
    m_tooltipData.Anchor = ui::FindDescendant(root, kBackground);
    m_tooltipData.ShowOnlySimpleTool = m_model.ShowOnlySimpleTools.value_or(false);
    // Held weakly: the tooltip may outlive this card's showing.
    const engine::ObjectRef<ProductCountCard> self(this);
    m_tooltipData.OnShowAction = [self] {
        if (ProductCountCard* card = self.Get()) {
            card->OnSelected();
        }
    };
    m_tooltipData.OnHideAction = [self] {
        if (ProductCountCard* card = self.Get()) {
            card->OnDeselected();
        }
    };
}

std::string ProductCountCard::CounterText() const {
    engine::GameObject* counter = ui::FindDescendant(GetGameObject(), kCounter);
    const auto* label = counter != nullptr ? counter->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string();
}

// Product sends the goods and the needed amount, Hard a fixed message. Any other type adds nothing
// to what UpdateView prepared, yet the signal is still sent, so the owner hears of every accepted
// click.
void ProductCountCard::ShowTooltip() {
    if (m_tooltipType == TooltipProductType::Product) {
        m_tooltipData.Type = TooltipType::ProductItems;
        m_tooltipData.Product = m_product;
        m_tooltipData.Amount = m_needProductsCount;
    } else if (m_tooltipType == TooltipProductType::Hard) {
        m_tooltipData.Type = TooltipType::Simple;
        m_tooltipData.Message = "SHARED_TOOLTIP_LABEL_QUELT_PREM";
    }
    SignalOnSelected.Dispatch(m_tooltipData);
}

void ProductCountCard::OnSelected() {
    engine::GameObject& root = GetGameObject();
    SetCardSprite(root, kBackground, _activeBgSprite);
    SetCardSprite(root, kInnerBackground, _activeInnerBgSprite);
}

// Undoes OnSelected by working the look out again from the stored flags instead of remembering the
// earlier sprites. The enough look returns only if the card was set to judge its count.
void ProductCountCard::OnDeselected() {
    engine::GameObject& root = GetGameObject();
    const bool enough = m_isCountNeed && m_isEnough;
    SetCardSprite(root, kBackground, BgSprite(enough));
    SetCardSprite(root, kInnerBackground, InnerBgSprite(enough));
}

void ProductCountCard::OnPointerDown(const ui::PointerEventData& /*data*/) {
    SignalOnHideTooltip.Dispatch();
}

void ProductCountCard::OnPointerUp(const ui::PointerEventData& /*data*/) {
    SignalOnHideTooltip.Dispatch();
}

void ProductCountCard::OnBeginDrag(const ui::PointerEventData& /*data*/) {
    SignalOnHideTooltip.Dispatch();
}

// Interactable gates only this request; press, release and drag ask to hide the tooltip regardless
// of it.
void ProductCountCard::OnPointerClick(const ui::PointerEventData& /*data*/) {
    if (Interactable) {
        ShowTooltip();
    }
}

// The look is reset before the base class takes the card back, so a card recycled while selected
// does not keep its active backgrounds.
void ProductCountCard::OnPush() {
    OnDeselected();
    GameObjectPullable::OnPush();
}

void ProductCountCard::FreeObject() {
    GameObjectPullable::FreeObject();
    DestroySpawnedProduct();
}

// May be called repeatedly: the reference is emptied after the destroy, and an icon already gone
// is passed over.
void ProductCountCard::DestroySpawnedProduct() {
    if (engine::GameObject* spawned = m_spawnedProduct.Get()) {
        engine::Destroy(spawned);
    }
    m_spawnedProduct = engine::ObjectRef<engine::GameObject>();
}

}  // namespace fd
