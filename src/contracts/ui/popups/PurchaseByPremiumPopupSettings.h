#pragma once

#include <memory>
#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/signals/Signal.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd {

// Raised by the owner of a pay-with-premium question when the offer no longer holds; the popup
// then closes with Cancel.
class OperationNotActualSignal : public signals::Signal<> {};

// Asks the player to confirm paying a price in one currency; the price may change while the popup
// is open. Shown by PurchaseByPremiumPopupView; Ok means the player agreed to pay (the caller
// takes the price).
class PurchaseByPremiumPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "PurchaseByPremiumPopupView";

    // A price in hard currency.
    explicit PurchaseByPremiumPopupSettings(int price) : Price(price) {}
    // The worth's amount in the worth's type.
    explicit PurchaseByPremiumPopupSettings(const WorthData& price)
        : Price(price.Amount), PriceType(price.Type) {}

    std::string_view PopupKind() const override { return kPopupKind; }
    // Sets the price and tells the popup, even when it is the same.
    void InvokePriceChangeAction(int price) { Price.SetValueAndForceNotify(price); }

    rx::ReactiveProperty<int> Price;
    WorthType PriceType = WorthType::Hard;
    // May be absent.
    std::shared_ptr<OperationNotActualSignal> OnOperationNotActualSignal;
};

}  // namespace fd
