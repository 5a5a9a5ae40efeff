#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IPlayerProfile;

// The player's profile has arrived from the server and the wallet and experience hold it.
class SignalOnPlayerProfileLoaded : public signals::Signal<std::shared_ptr<IPlayerProfile>> {};

}  // namespace fd
