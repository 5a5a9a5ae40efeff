#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "ui/popups/IPopupManager.h"
#include "vocabulary/Rewards.h"

namespace fd {

// The user agreement popup. Its confirm button stores the player's data-collection choice under
// "CollectingDataFlagKey" and reports Ok.
class AgreementPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "AgreementPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

// The popup that asks the player to update the application; the caller gives its confirm action.
class UpgradeApplicationPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "UpgradeApplicationPopup";
    explicit UpgradeApplicationPopupSettings(std::function<void()> confirmAction)
        : ConfirmAction(std::move(confirmAction)) {}
    std::string_view PopupKind() const override { return kPopupKind; }
    std::function<void()> ConfirmAction;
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
