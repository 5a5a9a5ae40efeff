#pragma once

#include <functional>
#include <string_view>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "trade/ProductCountCard.h"

namespace fd::ui {
class Image;
}

namespace fd {

// One input of a recipe as the ingredients panel lists it: the product's icon and "{held}/{needed}"
// twice, on the label for enough (shown when held >= needed) and the one for too few (shown
// otherwise). A click on its button hands the card to its owner's callback.
//
// Its parts, found by name: "ProductRoot" (the icon's copy goes under it), the labels "CountHave"
// and "CountDontHave", the image "ItemImage"; the Button on its own object. Main thread only.
class IngredientItem final : public engine::CloneableComponent<IngredientItem, GameObjectPullable> {
public:
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kCountHave = "CountHave";
    static constexpr std::string_view kCountDontHave = "CountDontHave";
    static constexpr std::string_view kItemImage = "ItemImage";

    using ClickCallback = std::function<void(IngredientItem&)>;

    IngredientItem() = default;
    // A copy has the looks, not the model, the icon copy or the callback.
    IngredientItem(const IngredientItem& other) : CloneableComponent(other) {}

    void Initialize(ProductCountCardInitData data, ClickCallback onItemClicked);
    void UpdateView();
    void OnButtonClick();

    const ProductCountCardInitData& Model() const { return m_model; }
    ui::Image* ItemImage() const;
    engine::GameObject* SpawnedProduct() const { return m_spawnedProduct.Get(); }

    void FreeObject() override;

protected:
    void Awake() override;

private:
    ProductCountCardInitData m_model;
    ClickCallback m_onItemClicked;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    signals::ScopedConnection m_click;
};

}  // namespace fd
