#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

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

}  // namespace fd
