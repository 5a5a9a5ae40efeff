#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A tap on the ship order marker of an attention bubble; the HUD's ship button treats it as its
// own click.
class OnShipNotificationClickedSignal : public signals::Signal<> {};

}  // namespace fd
