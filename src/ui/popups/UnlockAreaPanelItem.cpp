#include "ui/popups/UnlockAreaPanelItem.h"

#include <string>
#include <utility>

#include "core/input/LongPressTriggerBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/hud/TooltipData.h"

namespace fd {

namespace {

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
    Release();
    _model = std::move(model);
    if (_model == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    engine::GameObject* productRoot = ui::FindDescendant(root, kProductRoot);
    if (_model->IconTemplate != nullptr && productRoot != nullptr) {
        _spawnedProduct = engine::Instantiate(*_model->IconTemplate, productRoot);
    }
    DrawCounter();
    // Every value, also an unchanged one, redraws the counter and the look.
    _compositeDisposable += _model->CurrentAmount->AsObservable().Subscribe([this](int) {
        DrawCounter();
        DrawBackground();
    });
    DrawBackground();
}

void UnlockAreaPanelItem::OnPressCallback() {
    if (_model == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    SetSprite(root, kBackground, _activeBackground);
    SetSprite(root, kInnerBackground, _activeInnerBackground);
    TooltipData tooltip;
    tooltip.Type = TooltipType::ProductItems;
    tooltip.Product = _model->Product;
    tooltip.Amount = _model->NeedAmount;
    tooltip.OnGoToClickAction = _model->Hide;
    // Held weakly: the tooltip may outlive this item's showing of the model.
    tooltip.OnHideAction = [item = engine::ObjectRef<UnlockAreaPanelItem>(this), model = _model]() {
        if (UnlockAreaPanelItem* live = item.Get(); live != nullptr && live->_model == model) {
            live->DrawBackground();
        }
    };
    tooltip.Anchor = &root;
    OnLongPress.Dispatch(tooltip);
}

void UnlockAreaPanelItem::OnPop() {
    GameObjectPullable::OnPop();
    _pressListeners.DisconnectAll();
    if (auto* press = GetGameObject().GetComponent<LongPressEventTrigger>()) {
        _pressListeners += press->onLongPress.AddListener([this] { OnPressCallback(); });
        _pressListeners += press->onPointerClick.AddListener([this] { OnPressCallback(); });
    }
}

void UnlockAreaPanelItem::OnPush() {
    _pressListeners.DisconnectAll();
    OnLongPress.RemoveAllListeners();
    Release();
    GameObjectPullable::OnPush();
}

void UnlockAreaPanelItem::Release() {
    _compositeDisposable.Clear();
    if (engine::GameObject* icon = _spawnedProduct.Get()) {
        engine::Destroy(icon);
    }
    _spawnedProduct = engine::ObjectRef<engine::GameObject>();
    _model = nullptr;
}

void UnlockAreaPanelItem::DrawCounter() {
    if (_model == nullptr) {
        return;
    }
    if (engine::GameObject* counter = ui::FindDescendant(GetGameObject(), kCounter)) {
        if (auto* label = counter->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(_model->CurrentAmount->Value()) + "/" +
                           std::to_string(_model->NeedAmount));
        }
    }
}

void UnlockAreaPanelItem::DrawBackground() {
    if (_model == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    const bool enough = _model->CurrentAmount->Value() >= _model->NeedAmount;
    SetSprite(root, kBackground, enough ? _enoughBackground : _notEnoughBackground);
    SetSprite(root, kInnerBackground, enough ? _innerEnoughBackground : _innerNotEnoughBackground);
    SetSprite(root, kCounterBack, enough ? _equalToRequiredBack : _lessThanRequiredBack);
    if (enough) {
        SetShown(root, kCounterBack, true);
    }
    SetShown(root, kReadyItemCheckmark, enough);
}

}  // namespace fd
