#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The player invited a friend.
class OnFriendInvitedSignal : public signals::Signal<> {};

// The friend list changed: the number of friends.
class OnFriendsUpdatedSignal : public signals::Signal<int> {};

}  // namespace fd
