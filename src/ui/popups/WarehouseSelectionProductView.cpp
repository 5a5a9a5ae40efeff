/*
 * Draws a card from its reactive model while the card is enabled. Enabling connects the select
 * button to the model's Clicked and subscribes the methods that draw the count, the icon and the
 * selection; disabling drops the click connection and the subscriptions before the base class
 * runs, so a card lying in its pool no longer follows its model. The model itself lives as long as
 * the card.
 */
#include "ui/popups/WarehouseSelectionProductView.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/popups/PopupParts.h"

namespace fd {

WarehouseSelectionProductView::WarehouseSelectionProductView()
    : m_model(std::make_unique<WarehouseSelectionProductModel>()) {}

WarehouseSelectionProductView::WarehouseSelectionProductView(const WarehouseSelectionProductView& other)
    : CloneableComponent(other), m_model(std::make_unique<WarehouseSelectionProductModel>()) {}

WarehouseSelectionProductView::~WarehouseSelectionProductView() = default;

void WarehouseSelectionProductView::OnEnable() {
    GameObjectPullable::OnEnable();
    // Dropped first, so a card whose button part is not found keeps no earlier connection.
    m_button.Disconnect();
    if (auto* button = popup_parts::PartAt<ui::Button>(GetGameObject(), kSelectButton)) {
        m_button = button->OnClick().AddListener([this]() { m_model->Clicked.Dispatch(); });
    }
    m_subscriptions.Clear();
    m_subscriptions +=
        m_model->ProductCount.AsObservable().Subscribe([this](int count) { ShowCount(count); });
    m_subscriptions += m_model->ProductTemplate.AsObservable().Subscribe(
        [this](const engine::GameObject* iconTemplate) { ShowIcon(iconTemplate); });
    m_subscriptions +=
        m_model->Selected.AsObservable().Subscribe([this](bool selected) { ShowSelected(selected); });
}

void WarehouseSelectionProductView::OnDisable() {
    m_button.Disconnect();
    m_subscriptions.Clear();
    GameObjectPullable::OnDisable();
}

void WarehouseSelectionProductView::OnPush() {
    // Deselecting comes before the base push: on a card still enabled, the Selected subscription
    // can put the highlight away before the next use.
    m_model->Selected.SetValue(false);
    GameObjectPullable::OnPush();
}

void WarehouseSelectionProductView::ShowCount(int count) {
    popup_parts::SetTextAt(GetGameObject(), kCount, std::to_string(count));
}

void WarehouseSelectionProductView::ShowIcon(const engine::GameObject* iconTemplate) {
    // The old copy goes first: changing templates never leaves two icons under the root, and a
    // null template leaves none.
    DestroyIcon();
    engine::GameObject* root = ui::FindDescendant(GetGameObject(), kProductRoot);
    if (root != nullptr && iconTemplate != nullptr) {
        engine::GameObject* icon = engine::Instantiate(*iconTemplate, root);
        if (icon != nullptr) {
            icon->SetActive(true);
        }
        m_icon = engine::ObjectRef<engine::GameObject>(icon);
    }
}

void WarehouseSelectionProductView::ShowSelected(bool selected) {
    engine::GameObject& root = GetGameObject();
    popup_parts::SetActiveAt(root, kSelectedBackground, selected);
    popup_parts::SetActiveAt(root, kSelectedMark, selected);
    popup_parts::SetActiveAt(root, kCount, !selected);
}

void WarehouseSelectionProductView::DestroyIcon() {
    if (engine::GameObject* icon = m_icon.Get()) {
        engine::Destroy(icon);
    }
    m_icon.Reset();
}

}  // namespace fd
