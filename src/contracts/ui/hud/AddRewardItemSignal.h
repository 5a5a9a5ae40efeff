#pragma once

#include "platform/signals/Signal.h"
#include "vocabulary/AddItemSettings.h"

namespace fd {

// Launches a flying reward item; without a destination it flies to the HUD counter of its target.
class AddRewardItemSignal : public signals::Signal<AddItemSettings> {};

}  // namespace fd
