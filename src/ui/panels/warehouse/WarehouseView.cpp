/*
 * Fills the panel with cards for the products the player holds, and runs what follows its show and
 * hide effects. Initialize rebuilds the list at once and may store an action for later; that
 * action runs from ShowEffectEnded, after the tutorial signal. Cards come from a container that is
 * set up on first use and emptied on each rebuild, and their connections live in m_cardListeners,
 * which is emptied along with it. Selecting a card sends out a tooltip signal whose actions lead
 * back here to hide or refresh the panel.
 */
#include "ui/panels/warehouse/WarehouseView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/TooltipData.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Ease.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "trade/ProductCountCard.h"
#include "ui/framework/ItemContainer.h"
#include "ui/panels/warehouse/WarehouseUpgrade.h"

namespace fd {

void WarehouseView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jProductsData)(jPlayerResources)(jSignalOnNeedToShowTooltip)(jSignalOnNeedToHideTooltip)(jSoundManager);
    // jHardTutorial is optional, and ShowEffectEnded tests it for null before use.
    in(jSignalWarehouseProductsAmountChanged)(jIconProvider).IfBound(jHardTutorial);
}

engine::GameObject* WarehouseView::Child(std::string_view path) const {
    return ui::FindDescendant(const_cast<engine::GameObject&>(GetGameObject()), path);
}

ItemContainer* WarehouseView::Container() const {
    engine::GameObject* object = Child(kItems);
    return object != nullptr ? object->GetComponent<ItemContainer>() : nullptr;
}

ui::Button* WarehouseView::CloseButton() const {
    engine::GameObject* object = Child(kCloseButton);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

WarehouseUpgrade* WarehouseView::Upgrade() const {
    engine::GameObject* object = Child(kUpgrade);
    return object != nullptr ? object->GetComponent<WarehouseUpgrade>() : nullptr;
}

ui::Button* WarehouseView::UpgradeButton() const {
    WarehouseUpgrade* upgrade = Upgrade();
    return upgrade != nullptr ? upgrade->UpgradeButton() : nullptr;
}

// Reads the container's current items, so the result follows the latest rebuild; items of another
// type are skipped by the cast.
std::vector<ProductCountCard*> WarehouseView::Cards() const {
    std::vector<ProductCountCard*> cards;
    if (const ItemContainer* container = Container()) {
        for (IPullableObject* item : container->CurrentItems()) {
            if (auto* card = dynamic_cast<ProductCountCard*>(item)) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

void WarehouseView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    UpdatePanel(false);
    // An action left from an earlier opening that never ran is dropped here, before a new one may
    // be stored.
    m_onShowEffectEnded = nullptr;
    // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
    // of another type. The presence of a bool counts here, not its value.
    if (std::any_cast<bool>(&param) != nullptr) {
        InitByTask();
    }
}

void WarehouseView::InitByTask() {
    m_onShowEffectEnded = [this] {
        PlayUpgradeButtonEffect();
        // Clears itself so that the effect plays once per opening.
        m_onShowEffectEnded = nullptr;
    };
}

// ---- the list ----

void WarehouseView::ClearInventory() {
    ItemContainer* container = Container();
    if (container == nullptr) {
        return;
    }
    // The container is set up once, from the template card; later calls only empty it.
    if (!container->IsInstantiateed()) {
        engine::GameObject* prototype = Child(kItemTemplate);
        auto* card = prototype != nullptr ? prototype->GetComponent<ProductCountCard>() : nullptr;
        if (card == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Ui, "The warehouse panel has no product card template");
            return;
        }
        container->SetContainer(&container->GetGameObject());
        container->InstaniteContainer(card, 0);
    }
    container->ClearCurrentItems();
}

void WarehouseView::UpdatePanel(bool /*isHideSubView*/) {
    const int stored = jPlayerResources->ProductsCount();
    const int capacity = jPlayerResources->WarehouseCapacity();
    float fill = 0.0f;
    // With 30 stored and a capacity of 120 the bar shows 0.25; the test keeps the division away
    // from 0.
    if (capacity > 0) {
        fill = static_cast<float>(stored) / static_cast<float>(capacity);
    } else {
        // A fill over no capacity has no meaning: the bar stays empty.
        FD_LOG_WARNING(LoggingChannel::Ui,
                       "The warehouse capacity is " + std::to_string(capacity) + ": its bar shows 0");
    }
    if (engine::GameObject* slider = Child(kCapacitySlider)) {
        if (auto* bar = slider->GetComponent<ui::Slider>()) {
            bar->SetValue(fill);
        }
    }
    if (engine::GameObject* text = Child(kCapacityText)) {
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(stored) + "/" + std::to_string(capacity));
        }
    }

    ClearInventory();
    // Connections to the previous cards go before new ones are made, so a reused card does not
    // call OnItemSelect twice.
    m_cardListeners.DisconnectAll();
    std::vector<std::pair<std::shared_ptr<Product>, int>> entries;
    const int types = jPlayerResources->GetProductsTypesCount();
    // A negative count would turn into a huge size_t and make reserve throw, so it is raised to 0;
    // the loop below then does not run.
    entries.reserve(static_cast<std::size_t>(std::max(types, 0)));
    for (int index = 0; index < types; ++index) {
        const auto [id, amount] = jPlayerResources->GetProductByIndex(index);
        if (amount == 0) {
            continue;
        }
        std::shared_ptr<Product> product = jProductsData->GetProduct(id);
        if (product == nullptr) {
            continue;
        }
        entries.emplace_back(std::move(product), amount);
    }
    // Largest amount first. The sort is stable, so equal amounts keep the order of the player's
    // resources: A, B and C with 3, 7 and 3 come out as B, A, C.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& left, const auto& right) { return left.second > right.second; });

    InventoryItems.clear();
    ItemContainer* container = Container();
    for (auto& [product, amount] : entries) {
        auto* card = container != nullptr ? dynamic_cast<ProductCountCard*>(container->AddItem()) : nullptr;
        if (card == nullptr) {
            break;
        }
        const int id = product->ProductTypeID.Value();
        // Named after its product, so that a script or a tutorial can find the card of a product.
        card->GetGameObject().SetName("Product" + std::to_string(id));
        ProductCountCardInitData data;
        data.ProductObject = product;
        data.ProductTemplate = jIconProvider->GetProductView(id);
        if (const ui::Sprite* badge =
                jIconProvider->GetSpecialOrderIcon(static_cast<int>(product->SpecialOrder))) {
            data.SpecialOrderSprite = *badge;
        }
        data.ShowOnlySimpleTools = false;
        data.ProductsCount = amount;
        data.IsCountNeed = true;
        data.Type = TooltipProductType::Product;
        card->Initialize(std::move(data));
        m_cardListeners +=
            card->SignalOnSelected.AddListener([this](const TooltipData& tooltip) { OnItemSelect(tooltip); });
        m_cardListeners += card->SignalOnHideTooltip.AddListener([this] { OnItemHide(); });
        InventoryItems[id] = &card->GetGameObject();
    }
    if (engine::GameObject* scroll = Child(kScroll)) {
        if (auto* rect = scroll->GetComponent<ui::ScrollRect>()) {
            // Scrolling is on only when there are more entries than MaxScrollCapacity; with
            // exactly that many it stays off.
            rect->SetVertical(static_cast<int>(entries.size()) > MaxScrollCapacity);
        }
    }
}

ProductCountCard* WarehouseView::GetProductItem(int id) const {
    for (ProductCountCard* card : Cards()) {
        if (card->GetProduct() != nullptr && card->GetProduct()->ProductTypeID.Value() == id) {
            return card;
        }
    }
    return nullptr;
}

// Takes the tooltip by value so that it can add actions before sending it on. They go through a
// reference they test, since the tooltip may outlive the panel. Only a ProductItems tooltip has
// its go-to action replaced.
void WarehouseView::OnItemSelect(TooltipData tooltip) {
    const engine::ObjectRef<WarehouseView> self(this);
    auto hide = [self] {
        if (WarehouseView* view = self.Get()) {
            view->Hide();
        }
    };
    if (tooltip.Type == TooltipType::ProductItems) {
        tooltip.OnGoToClickAction = hide;
    }
    tooltip.OnWareHouseUpdateAction = [self] {
        if (WarehouseView* view = self.Get()) {
            view->UpdatePanelAction();
        }
    };
    tooltip.OnHideWareHouseAction = hide;
    tooltip.IsWarehouse = true;
    jSignalOnNeedToShowTooltip->Dispatch(tooltip);
}

void WarehouseView::OnItemHide() {
    jSignalOnNeedToHideTooltip->Dispatch();
}

void WarehouseView::UpdatePanelAction() {
    jSignalWarehouseProductsAmountChanged->Dispatch();
    UpdatePanel(false);
}

// ---- effects ----

void WarehouseView::ShowEffectEnded(ISpecialEffect* effect) {
    UIPanelView::ShowEffectEnded(effect);
    jSoundManager->Play(SfxSoundTypes::WarehouseOpen, SoundChannel::SoundFX);
    if (jHardTutorial != nullptr && !jHardTutorial->IsTutorialCompleted()) {
        OnShowTutorialAnimation.Dispatch();
    }
    if (m_onShowEffectEnded) {
        // A copy is called because the action stored by InitByTask empties this member while it
        // runs, which would otherwise destroy the function in the middle of its own call.
        std::function<void()> action = m_onShowEffectEnded;
        action();
    }
}

void WarehouseView::HideEffectEnded(ISpecialEffect* effect) {
    UIPanelView::HideEffectEnded(effect);
    if (ItemContainer* container = Container(); container != nullptr && container->IsInstantiateed()) {
        container->ClearCurrentItems();
    }
    m_cardListeners.DisconnectAll();
    // The member is emptied before Kill, so anything that runs because of the kill finds no active
    // sequence here.
    if (m_sequenceAnim.IsActive()) {
        tween::Tween running = m_sequenceAnim;
        m_sequenceAnim = tween::Tween();
        running.Kill(true);
    }
}

void WarehouseView::PlayUpgradeButtonEffect() {
    WarehouseUpgrade* upgrade = Upgrade();
    engine::GameObject* button = upgrade != nullptr ? upgrade->UpgradeButtonTransform() : nullptr;
    if (button == nullptr || jTweener == nullptr) {
        return;
    }
    engine::Transform& transform = button->GetTransform();
    // The button is stretched to 1.2 by 0.85 and springs back to full size. One pass takes 0.5 +
    // 0.5 = 1 second, so the 3 passes give 3 seconds of motion after the half-second delay.
    tween::Sequence sequence = jTweener->NewSequence();
    sequence.Append(
        tween::ScaleTo(*jTweener, transform, {1.2f, 0.85f, 1.0f}, 0.5).SetEase(tween::Ease::InSine));
    sequence.Append(
        tween::ScaleTo(*jTweener, transform, {1.0f, 1.0f, 1.0f}, 0.5).SetEase(tween::Ease::OutBack));
    m_sequenceAnim = sequence.AsTween();
    // The link ties the sequence to the button's object, and the kept tween lets HideEffectEnded
    // stop it early.
    m_sequenceAnim.SetDelay(0.5).SetLoops(3, tween::LoopType::Restart).SetLink(*button);
}

}  // namespace fd
