#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/popups/BasePopupSettings.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

// The general yes/no question: a title and a message given by the caller (translated), and the
// translated yes and no texts on its buttons.
class ConfirmPopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "ConfirmPopupView";
    static constexpr std::string_view kYesKey = "SHARED_BTN_YES";
    static constexpr std::string_view kNoKey = "SHARED_BTN_NO";

    ConfirmPopupSettings() = default;
    ConfirmPopupSettings(std::optional<std::string> title, std::optional<std::string> message) {
        SetTitle(std::move(title));
        SetMessage(std::move(message));
    }
    std::string_view PopupKind() const override { return kPopupKind; }
    std::optional<std::string> ConfirmButtonText(const PopupTexts& texts) const override {
        return texts.Text(kYesKey);
    }
    std::optional<std::string> CancelButtonText(const PopupTexts& texts) const override {
        return texts.Text(kNoKey);
    }
};

// Asks before a merge; the popup's texts are its own.
class ConfirmMergePopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "ConfirmMergePopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

// Asks whether to quit the game. No feature shows it.
class ExitGamePopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "GameExitPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
    std::optional<std::string> Title(const PopupTexts& texts) const override {
        return texts.Text("QUITGAMEPOPUP_LABEL_QUIT_GAME");
    }
    std::optional<std::string> Message(const PopupTexts& texts) const override {
        return texts.Text("QUITGAMEPOPUP_MSG_REALLY_WANT_QUIT");
    }
    std::optional<std::string> CancelButtonText(const PopupTexts& texts) const override {
        return texts.Text("SHARED_BTN_CANCEL");
    }
};

// Offers to finish a production for hard currency. Shown by the purchase-by-premium popup (kept
// here for its record; no feature shows it).
class FinishProductionPopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "PurchaseByPremiumPopupView";

    explicit FinishProductionPopupSettings(int price) : Price(price) {}
    std::string_view PopupKind() const override { return kPopupKind; }
    std::optional<std::string> Message(const PopupTexts& texts) const override {
        return texts.Text("UPGRADE_MSG_ERROR");
    }

    int Price = 0;
};

// Shows a licence text, named by its key of the "Localization/" table. No feature shows it.
class LicensePopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "LicensePopupView";

    explicit LicensePopupSettings(std::string licenseKey) : LicenseKey(std::move(licenseKey)) {}
    std::string_view PopupKind() const override { return kPopupKind; }

    std::string LicenseKey;
};

// The price of a locked area. No feature shows it through the popup manager: the unlock-area
// panel is a panel of its own.
class UnlockAreaPopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "UnlockAreaPopupView";

    explicit UnlockAreaPopupSettings(fd::Price price) : Price(std::move(price)) {}
    std::string_view PopupKind() const override { return kPopupKind; }

    fd::Price Price;
};

}  // namespace fd
