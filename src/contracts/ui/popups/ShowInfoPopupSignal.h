#pragma once

#include <string>

#include "platform/signals/Signal.h"

namespace fd {

// Asks the popups to show the info popup: its title and message as localization terms
// ("UICommon/REWARD_TITLE_TEXT", ...), and the OK button.
class ShowInfoPopupSignal : public signals::Signal<std::string, std::string> {};

}  // namespace fd
