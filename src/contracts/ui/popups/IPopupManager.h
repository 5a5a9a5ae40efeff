#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace fd {

// How the player closed a popup.
enum class PopupResult { Cancel = 0, Ok = 1, Hide = 2 };

// What a popup is opened with; its kind names the popup view that shows it. Each popup declares
// its settings beside its view (XxxPopupSettings.h), so a caller includes only the settings of the
// popups it opens.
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
