#pragma once

#include <string>

#include "platform/signals/Signal.h"

namespace fd {

// The info popup asked for by code below the UI: its title and message as full localization keys
// ("UICommon/REWARD_TITLE_TEXT", ...).
struct InfoPopupRequest {
    std::string Title;
    std::string Message;
};

// Asks the popups to show the info popup with the OK button.
class ShowInfoPopupSignal : public signals::Signal<InfoPopupRequest> {};

}  // namespace fd
