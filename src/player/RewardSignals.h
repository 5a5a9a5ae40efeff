#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;

// The signals of rewards and attentions.

// A reward of this object was claimed.
class SignalOnClaimReward : public signals::Signal<std::shared_ptr<IMapObject>, bool> {};
// Claim the reward of this object.
class SignalClaimReward : public signals::Signal<std::shared_ptr<IMapObject>> {};
// Hide the attention of this object.
class SignalOnHideAttention : public signals::Signal<int> {};
// Clear the active attention button.
class SignalAttentionButtonClearActive : public signals::Signal<> {};

}  // namespace fd
