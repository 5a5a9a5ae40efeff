#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "contracts/ui/popups/IPopupManager.h"
#include "ui/popups/BasePopupSettings.h"
#include "vocabulary/Rewards.h"

namespace fd {

// The user agreement popup. Its confirm button stores the player's data-collection choice under
// "CollectingDataFlagKey" and reports Ok.
class AgreementPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "AgreementPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

// The info popup that tells the player a newer version of the game is required. Its caller
// decides what the confirm button (Ok) does.
class UpgradeApplicationPopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "InfoPopup";
    static constexpr std::string_view kMessageTerm = "Localization/UPGRADEPOPUP_TEXT_DESCRIPTION";

    std::string_view PopupKind() const override { return kPopupKind; }
    std::optional<std::string> Title(const PopupTexts& texts) const override {
        return texts.Text("UPGRADEPOPUP_LABEL_UPDATE_AVAILABLE");
    }
    std::optional<std::string> Message(const PopupTexts& /*texts*/) const override {
        return std::string(kMessageTerm);
    }
    std::optional<std::string> ConfirmButtonText(const PopupTexts& texts) const override {
        return texts.Text("UPGRADEPOPUP_BTN_UPDATE");
    }
};

// The account migration popup with the rewards on offer; after a migration or a reset it reloads
// the application itself, and reports Cancel when the player keeps the current account.
class MigratePlayerPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "MigratePlayerPopupView";
    explicit MigratePlayerPopupSettings(MigrationReward rewards) : Rewards(std::move(rewards)) {}
    std::string_view PopupKind() const override { return kPopupKind; }
    MigrationReward Rewards;
};

}  // namespace fd
