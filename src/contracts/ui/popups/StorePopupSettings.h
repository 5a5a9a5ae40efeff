#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

class InAppShopOffer;

// The thanks after an offer was bought; its answer is not read.
class SuccessfulPurchasePopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "SuccessfulPurchasePopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

// The season pass: the bank shows it for an offer of that style instead of buying it at once.
class QueltPassPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "QueltPassPopupView";
    explicit QueltPassPopupSettings(std::shared_ptr<InAppShopOffer> offer) : Offer(std::move(offer)) {}
    std::string_view PopupKind() const override { return kPopupKind; }

    std::shared_ptr<InAppShopOffer> Offer;
    // What the popup's buy button runs; empty where the popup buys through the bank.
    std::function<void()> OnBuy;
    bool EnableBackground = false;
};

}  // namespace fd
