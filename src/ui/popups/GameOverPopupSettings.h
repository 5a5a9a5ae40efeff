#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/popups/BasePopupSettings.h"

namespace fd {

// The game-over popup: the server has ended this account's game. Its title is shown as given, its
// message is a localization term.
class GameOverPopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "GameOverPopup";

    GameOverPopupSettings(std::string title, std::string messageTerm) {
        SetTitle(std::move(title));
        SetMessage(std::move(messageTerm));
    }
    std::string_view PopupKind() const override { return kPopupKind; }
};

}  // namespace fd
