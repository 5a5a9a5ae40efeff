#pragma once

#include "core/utilities/AddItemSettings.h"
#include "platform/signals/Signal.h"

namespace fd {

// Launches a flying reward item; without a destination it flies to the HUD counter of its target.
class AddRewardItemSignal : public signals::Signal<AddItemSettings> {};

}  // namespace fd
