/*
 * Fills a pooled card from the model given to Initialize and keeps at most one icon copy under it.
 * Awake connects the button, while the callback is looked up at the moment of a click, so a card
 * can be given new data without connecting again. FreeObject drops the icon when the card is
 * released.
 */
#include "ui/panels/items/IngredientItem.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

void IngredientItem::Awake() {
    GameObjectPullable::Awake();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        m_click = button->OnClick().AddListener([this] { OnButtonClick(); });
    }
}

void IngredientItem::Initialize(ProductCountCardInitData data, ClickCallback onItemClicked) {
    m_model = std::move(data);
    m_onItemClicked = std::move(onItemClicked);
    UpdateView();
}

ui::Image* IngredientItem::ItemImage() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kItemImage);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

// Missing counts are read as 0. Holding 3 of 5 writes "3/5" on both labels and enables only
// CountDontHave; 5 of 5, or 0 of 0, enables CountHave.
void IngredientItem::UpdateView() {
    engine::GameObject& root = GetGameObject();
    const int have = m_model.CurrentProductsCount.value_or(0);
    const int need = m_model.NeedProductsCount.value_or(0);
    const std::string text = std::to_string(have) + "/" + std::to_string(need);
    for (const std::string_view path : {kCountHave, kCountDontHave}) {
        if (engine::GameObject* object = ui::FindDescendant(root, path)) {
            if (auto* label = object->GetComponent<ui::Label>()) {
                label->SetText(text);
                label->SetEnabled(path == kCountHave ? have >= need : have < need);
            }
        }
    }
    // The former icon goes first, so repeated calls don't stack icons under ProductRoot.
    if (engine::GameObject* spawned = m_spawnedProduct.Get()) {
        engine::Destroy(spawned);
    }
    // Clearing the reference here matters when no new icon follows: without a root or a template
    // SpawnedProduct() must not point at the destroyed copy.
    m_spawnedProduct = {};
    if (engine::GameObject* productRoot = ui::FindDescendant(root, kProductRoot);
        productRoot != nullptr && m_model.ProductTemplate != nullptr) {
        m_spawnedProduct = engine::Instantiate(*m_model.ProductTemplate, productRoot);
    }
}

void IngredientItem::OnButtonClick() {
    // An empty std::function throws when called, so a card without a callback ignores the click.
    if (m_onItemClicked) {
        m_onItemClicked(*this);
    }
}

void IngredientItem::FreeObject() {
    GameObjectPullable::FreeObject();
    if (engine::GameObject* spawned = m_spawnedProduct.Get()) {
        engine::Destroy(spawned);
    }
    m_spawnedProduct = {};
}

}  // namespace fd
