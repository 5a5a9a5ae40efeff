#pragma once

#include <functional>
#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"
#include "vocabulary/MaintenanceData.h"

namespace fd {

// The maintenance popup's settings: the notice it shows.
class MaintenancePanelSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "MaintenancePopup";
    std::string_view PopupKind() const override { return kPopupKind; }
    MaintenanceData Data;

    // Raised by OnRewardMaintenancePopupHide when the popup has done with the notice's reward.
    std::function<void()> OnRewardBoxActionClaim;
    void OnRewardMaintenancePopupHide() {
        if (OnRewardBoxActionClaim) {
            OnRewardBoxActionClaim();
        }
    }
};

}  // namespace fd
