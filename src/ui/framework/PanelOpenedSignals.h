#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The player opened a panel.
class PlayerOpenedPanelSignal : public signals::Signal<> {};
// The reward box popup was shown.
class RewardPanelOpenedSignal : public signals::Signal<> {};
// Tutorial actions close the build confirm panel.
class SignalCloseBuildingConfirmPanel : public signals::Signal<> {};

}  // namespace fd
