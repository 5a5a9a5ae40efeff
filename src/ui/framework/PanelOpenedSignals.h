#pragma once

#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "platform/signals/Signal.h"

namespace fd {

// The reward box popup was shown.
class RewardPanelOpenedSignal : public signals::Signal<> {};
// Tutorial actions close the build confirm panel.
class SignalCloseBuildingConfirmPanel : public signals::Signal<> {};

}  // namespace fd
