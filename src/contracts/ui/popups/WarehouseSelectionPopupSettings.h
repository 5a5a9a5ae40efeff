#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The settings of the popup that lets the player pick one of some warehouse products: one card per
// product with its stock, in the given order, and a confirm button that is enabled only while one
// card is selected. Confirming reports Ok and hands the chosen product's id to
// ProductSelectedCallback (which may be empty); closing the popup otherwise calls nothing back and
// reports Cancel. A product id given twice is shown once, with its first amount.
class WarehouseSelectionPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "WarehouseSelectionPopupView";

    // Product id and amount in stock.
    using Products = std::vector<std::pair<int, int>>;

    WarehouseSelectionPopupSettings() = default;
    WarehouseSelectionPopupSettings(Products warehouseProducts,
                                    std::function<void(int)> productSelectedCallback)
        : WarehouseProducts(std::move(warehouseProducts)),
          ProductSelectedCallback(std::move(productSelectedCallback)) {}

    std::string_view PopupKind() const override { return kPopupKind; }

    Products WarehouseProducts;
    std::function<void(int productId)> ProductSelectedCallback;
};

}  // namespace fd
