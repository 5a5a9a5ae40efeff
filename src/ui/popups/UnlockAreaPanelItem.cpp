/*
 * Draws one price item from a shared model and turns presses on it into tooltip requests. Init
 * subscribes to the model's held amount, so a later change of CurrentAmount redraws the item
 * without another call. OnPop connects the press trigger and OnPush undoes the item's state, which
 * lets one pooled item serve many models in turn. Release is the cleanup that Init and OnPush
 * share, and without a model the press and drawing methods do nothing.
 */
#include "ui/popups/UnlockAreaPanelItem.h"

#include <string>
#include <utility>

#include "contracts/ui/hud/TooltipData.h"
#include "core/input/LongPressTriggerBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

namespace {

// A missing child or image is skipped, so a template may leave a part out.
void SetSprite(engine::GameObject& root, std::string_view path, const ui::Sprite& sprite) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        if (auto* image = object->GetComponent<ui::Image>()) {
            image->SetSprite(sprite);
        }
    }
}

void SetShown(engine::GameObject& root, std::string_view path, bool shown) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(shown);
    }
}

}  // namespace

// The sprites are copied by hand: one added to the class must be added here too, or copies fall
// back to its default.
UnlockAreaPanelItem::UnlockAreaPanelItem(const UnlockAreaPanelItem& other)
    : CloneableComponent(other),
      _notEnoughBackground(other._notEnoughBackground),
      _enoughBackground(other._enoughBackground),
      _innerNotEnoughBackground(other._innerNotEnoughBackground),
      _innerEnoughBackground(other._innerEnoughBackground),
      _activeBackground(other._activeBackground),
      _activeInnerBackground(other._activeInnerBackground),
      _lessThanRequiredBack(other._lessThanRequiredBack),
      _equalToRequiredBack(other._equalToRequiredBack) {}

void UnlockAreaPanelItem::Init(std::shared_ptr<UnlockAreaPanelItemModel> model) {
    // Without this the former model's subscription would go on redrawing the item and its icon
    // would stay beside the new one. Passing null therefore just empties the item.
    Release();
    m_model = std::move(model);
    if (m_model == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    engine::GameObject* productRoot = ui::FindDescendant(root, kProductRoot);
    if (m_model->IconTemplate != nullptr && productRoot != nullptr) {
        m_spawnedProduct = engine::Instantiate(*m_model->IconTemplate, productRoot);
    }
    DrawCounter();
    // Every value, also an unchanged one, redraws the counter and the look.
    m_compositeDisposable += m_model->CurrentAmount->AsObservable().Subscribe([this](int) {
        DrawCounter();
        DrawBackground();
    });
    DrawBackground();
}

// Serves the click and the long press alike. The selected look lasts until the tooltip's hide
// action or the next held amount redraws the background.
void UnlockAreaPanelItem::OnPressCallback() {
    if (m_model == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    SetSprite(root, kBackground, _activeBackground);
    SetSprite(root, kInnerBackground, _activeInnerBackground);
    TooltipData tooltip;
    tooltip.Type = TooltipType::ProductItems;
    tooltip.Product = m_model->Product;
    tooltip.Amount = m_model->NeedAmount;
    tooltip.OnGoToClickAction = m_model->Hide;
    // Held weakly: the tooltip may outlive this item's showing of the model.
    tooltip.OnHideAction = [item = engine::ObjectRef<UnlockAreaPanelItem>(this), model = m_model]() {
        // Being alive is not enough, since a pooled item may already show another model. The
        // captured pointer keeps the old model in memory, so a new one cannot take its address and
        // pass for it.
        if (UnlockAreaPanelItem* live = item.Get(); live != nullptr && live->m_model == model) {
            live->DrawBackground();
        }
    };
    tooltip.Anchor = &root;
    OnLongPress.Dispatch(tooltip);
}

void UnlockAreaPanelItem::OnPop() {
    GameObjectPullable::OnPop();
    // Cleared first, so that a repeated OnPop does not raise two tooltips for one press.
    m_pressListeners.DisconnectAll();
    if (auto* press = GetGameObject().GetComponent<LongPressEventTrigger>()) {
        m_pressListeners += press->onLongPress.AddListener([this] { OnPressCallback(); });
        m_pressListeners += press->onPointerClick.AddListener([this] { OnPressCallback(); });
    }
}

void UnlockAreaPanelItem::OnPush() {
    m_pressListeners.DisconnectAll();
    // Whoever takes the item from the pool has to add its listener again, as SplitConfirmPopupView
    // does for each item it builds.
    OnLongPress.RemoveAllListeners();
    Release();
    GameObjectPullable::OnPush();
}

void UnlockAreaPanelItem::Release() {
    m_compositeDisposable.Clear();
    // The reference gives null when the icon has already been destroyed, for instance along with
    // its parent.
    if (engine::GameObject* icon = m_spawnedProduct.Get()) {
        engine::Destroy(icon);
    }
    m_spawnedProduct = engine::ObjectRef<engine::GameObject>();
    m_model = nullptr;
}

void UnlockAreaPanelItem::DrawCounter() {
    if (m_model == nullptr) {
        return;
    }
    if (engine::GameObject* counter = ui::FindDescendant(GetGameObject(), kCounter)) {
        if (auto* label = counter->GetComponent<ui::Label>()) {
            // Not capped at the need: 3 held of 5 reads "3/5", and 7 held reads "7/5".
            label->SetText(std::to_string(m_model->CurrentAmount->Value()) + "/" +
                           std::to_string(m_model->NeedAmount));
        }
    }
}

void UnlockAreaPanelItem::DrawBackground() {
    if (m_model == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    // Holding exactly the need counts as enough: 5 of 5 gets the check mark, 4 of 5 does not.
    const bool enough = m_model->CurrentAmount->Value() >= m_model->NeedAmount;
    SetSprite(root, kBackground, enough ? _enoughBackground : _notEnoughBackground);
    SetSprite(root, kInnerBackground, enough ? _innerEnoughBackground : _innerNotEnoughBackground);
    SetSprite(root, kCounterBack, enough ? _equalToRequiredBack : _lessThanRequiredBack);
    if (enough) {
        SetShown(root, kCounterBack, true);
    }
    SetShown(root, kReadyItemCheckmark, enough);
}

}  // namespace fd
