#pragma once

#include <optional>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

namespace fd::ui {
class Image;
}

namespace fd {

class Product;

// A pooled product icon of the shop: its image is the child kIcon.
class BuildingShopProductItem final
    : public engine::CloneableComponent<BuildingShopProductItem, GameObjectPullable> {
public:
    static constexpr std::string_view kIcon = "ProductIcon";

    // Without a product logs "Product Missing"; without an icon keeps the old one and logs "Icon
    // Sprite Missing: <type id>".
    void SetProduct(const Product* product, const std::optional<ui::Sprite>& icon);
    const Product* CurrentProduct() const { return m_product; }
    ui::Image* ProductIcon() const;

    void OnPush() override;

private:
    const Product* m_product = nullptr;
};

}  // namespace fd
