#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vocabulary/MaintenanceData.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd {

class IAwardAction;

// How the player closed a popup.
enum class PopupResult { Cancel = 0, Ok = 1, Hide = 2 };

// What a popup is opened with; its kind names the popup view that shows it.
class PopupSettings {
public:
    PopupSettings() = default;
    PopupSettings(const PopupSettings&) = default;
    PopupSettings& operator=(const PopupSettings&) = default;
    virtual ~PopupSettings() = default;
    virtual std::string_view PopupKind() const = 0;

    // The player's choice, written by the popup view before it reports its closing.
    PopupResult Result = PopupResult::Cancel;
};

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

// The reward box popup's settings: the awards it shows and the kind of gift box. The awards are
// granted by whoever shows the box, when the popup raises OnActionRewardBoxHide.
class RewardBoxPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "RewardBoxPopup";
    std::string_view PopupKind() const override { return kPopupKind; }
    std::vector<std::shared_ptr<IAwardAction>> Awards;
    // 0 level-up, 1 brown, 2 yellow, 3 the third kind.
    int GiftBoxType = 0;

    // Raised by RewardBoxHide when the player has closed the box.
    std::function<void()> OnActionRewardBoxHide;
    void RewardBoxHide() {
        if (OnActionRewardBoxHide) {
            OnActionRewardBoxHide();
        }
    }
};

// The download popup's settings: it shows the size of the high-quality bundles and asks before
// downloading them. No content of its own.
class DownloadPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "DownloadPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

// The graphics quality confirmation popup's settings: set for a change to default quality, clear
// for a change to high quality whose bundles are all cached.
class QualityPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "QualityPopup";
    std::string_view PopupKind() const override { return kPopupKind; }
    bool ChangeToLowQualityGraphic = false;
};

// The network error popup's settings: a title (shown as text), a message (a localization term) and
// the actions of its buttons; either action may be empty.
class NetworkErrorPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "NetworkErrorPopup";
    NetworkErrorPopupSettings(std::string title, std::string message, std::function<void()> resendAction,
                              std::function<void()> reloadAction)
        : Title(std::move(title)),
          Message(std::move(message)),
          ResendAction(std::move(resendAction)),
          ReloadAction(std::move(reloadAction)) {}
    std::string_view PopupKind() const override { return kPopupKind; }
    std::string Title;
    std::string Message;
    std::function<void()> ResendAction;
    std::function<void()> ReloadAction;
};

// The settings of a currency shortage popup: the missing currency and amount. The popup shown
// follows the worth's type: hard currency, keys, bricks and energy have their own, every other type
// (soft currency, workers) shows the money popup.
class NotEnoughMoneyPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "NotEnoughMoneyPopupView";
    static constexpr std::string_view kHardPopupKind = "NotEnoughHardPopupView";
    static constexpr std::string_view kKeysPopupKind = "NotEnoughKeysPopupView";
    static constexpr std::string_view kBricksPopupKind = "NotEnoughBricksPopupView";
    static constexpr std::string_view kEnergyPopupKind = "NotEnoughEnergyPopupView";

    explicit NotEnoughMoneyPopupSettings(WorthData missing) : Missing(std::move(missing)) {}
    std::string_view PopupKind() const override { return KindFor(Missing.Type); }
    static constexpr std::string_view KindFor(WorthType type) {
        switch (type) {
            case WorthType::Hard: return kHardPopupKind;
            case WorthType::Key: return kKeysPopupKind;
            case WorthType::Bricks: return kBricksPopupKind;
            case WorthType::Energy: return kEnergyPopupKind;
            default: return kPopupKind;
        }
    }
    WorthData Missing;
};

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

// The population limit popup's settings: no content of its own; the popup reads the city's
// population and its service limit when shown. Declared with the manager, so that the map views
// below the UI can show it.
class PopulationLimitPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "PopulationLimitPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

// The popup that offers to skip a consumer's timer, as far as the map views ask whether it is
// shown (IsPopupActive<SkipTimerPopupSettings>). Its content comes with the popup.
class SkipTimerPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "SkipTimerPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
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
    // True while no popup at all is shown.
    virtual bool HasNoActivePopup() const = 0;
    template <typename Settings>
    bool IsPopupActive() const {
        return IsPopupActive(Settings::kPopupKind);
    }
    // Shows the popup of the settings' kind; `onResult` may be empty.
    virtual void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) = 0;

    using PopupResultCallback = std::function<void(PopupResult result)>;
    // Shows the popup of the settings' kind and hands the player's choice to `onResult` (may be
    // empty) when it closes. By default through Show, reading the result the popup view left in
    // the settings.
    virtual void ShowForResult(std::shared_ptr<PopupSettings> settings, PopupResultCallback onResult) {
        std::shared_ptr<PopupSettings> kept = settings;
        Show(std::move(settings), [kept, onResult = std::move(onResult)]() {
            if (onResult) {
                onResult(kept->Result);
            }
        });
    }

    // The same with one action per choice: Ok runs `onSuccess`, Cancel `onCancel`, Hide neither;
    // an empty action is skipped.
    void ShowWithChoice(std::shared_ptr<PopupSettings> settings, std::function<void()> onSuccess,
                        std::function<void()> onCancel) {
        ShowForResult(std::move(settings),
                      [onSuccess = std::move(onSuccess), onCancel = std::move(onCancel)](PopupResult result) {
                          if (result == PopupResult::Ok && onSuccess) {
                              onSuccess();
                          } else if (result == PopupResult::Cancel && onCancel) {
                              onCancel();
                          }
                      });
    }

    // Hides the shown popup of the kind (it reports the result it holds); nothing when none is
    // shown. Nothing by default.
    virtual void ForceClosePopup(std::string_view /*popupKind*/) {}
    // Hides every shown popup. Nothing by default.
    virtual void ForceCloseAllActivePopups() {}
};

}  // namespace fd
