/*
 * Shows one product's icon and remembers the product until the item returns to its pool, where
 * OnPush clears both.
 */
#include "ui/panels/shop/BuildingShopProductItem.h"

#include <string>

#include "city/mapobjects/Product.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "ui/panels/shop/internal/FindPart.h"

namespace fd {

ui::Image* BuildingShopProductItem::ProductIcon() const {
    engine::GameObject* object = shop::FindPart(GetGameObject(), kIcon);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

void BuildingShopProductItem::SetProduct(const Product* product, const std::optional<ui::Sprite>& icon) {
    // A null product changes nothing: the earlier product and icon stay.
    if (product == nullptr) {
        engine::Log::Error("Product Missing");
        return;
    }
    // Stored before the icon check, so CurrentProduct is right even when the sprite is missing.
    m_product = product;
    if (!icon.has_value()) {
        engine::Log::Error("Icon Sprite Missing: " + std::to_string(product->ProductTypeID.Value()));
        return;
    }
    if (ui::Image* image = ProductIcon()) {
        image->SetSprite(icon);
    }
}

void BuildingShopProductItem::OnPush() {
    // Cleared so that the next user of this pooled item doesn't start with the old icon.
    if (ui::Image* image = ProductIcon()) {
        image->SetSprite(std::nullopt);
    }
    m_product = nullptr;
    GameObjectPullable::OnPush();
}

}  // namespace fd
