#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/root/MaintenanceData.h"

namespace fd {

// What a popup is opened with; its kind names the popup view that shows it.
class PopupSettings {
public:
    PopupSettings() = default;
    PopupSettings(const PopupSettings&) = default;
    PopupSettings& operator=(const PopupSettings&) = default;
    virtual ~PopupSettings() = default;
    virtual std::string_view PopupKind() const = 0;
};

// The maintenance popup's settings: the notice it shows.
class MaintenancePanelSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "MaintenancePopup";
    std::string_view PopupKind() const override { return kPopupKind; }
    MaintenanceData Data;
};

// Shows popups, one view per kind. Main thread only.
class IPopupManager {
public:
    using ResultCallback = std::function<void()>;

    IPopupManager() = default;
    IPopupManager(const IPopupManager&) = delete;
    IPopupManager& operator=(const IPopupManager&) = delete;
    virtual ~IPopupManager() = default;

    // True while a popup of the kind is shown.
    virtual bool IsPopupActive(std::string_view popupKind) const = 0;
    template <typename Settings>
    bool IsPopupActive() const {
        return IsPopupActive(Settings::kPopupKind);
    }
    // Shows the popup of the settings' kind; `onResult` may be empty.
    virtual void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) = 0;
};

}  // namespace fd
