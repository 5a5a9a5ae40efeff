#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "contracts/ui/popups/IPopupManager.h"
#include "vocabulary/Price.h"

namespace fd {

// The settings of the not-enough-resources popup: the price whose products are missing, and for
// event offers the bricks price of buying them; `ServerResultCallback` runs when the purchase
// request succeeds.
class NotEnoughResourcesPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "NotEnoughResourcesPopupView";

    explicit NotEnoughResourcesPopupSettings(fd::Price price) : Price(std::move(price)) {}
    NotEnoughResourcesPopupSettings(fd::Price price, std::function<void()> serverResultCallback)
        : Price(std::move(price)), ServerResultCallback(std::move(serverResultCallback)) {}
    explicit NotEnoughResourcesPopupSettings(const WorthData& worth) : Price(worth) {}
    NotEnoughResourcesPopupSettings(fd::Price price, bool buyResourcesForBrics, int bricksPrice)
        : Price(std::move(price)), BuyResourcesForBrics(buyResourcesForBrics), BricksPrice(bricksPrice) {}
    NotEnoughResourcesPopupSettings(const WorthData& worth, bool buyResourcesForBrics, int bricksPrice)
        : Price(worth), BuyResourcesForBrics(buyResourcesForBrics), BricksPrice(bricksPrice) {}
    std::string_view PopupKind() const override { return kPopupKind; }

    fd::Price Price;
    bool BuyResourcesForBrics = false;
    int BricksPrice = 0;
    std::function<void()> ServerResultCallback;
};

}  // namespace fd
