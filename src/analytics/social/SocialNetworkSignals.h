#pragma once

#include "contracts/analytics/social/AuthorizeResult.h"
#include "contracts/analytics/social/FriendSignals.h"
#include "platform/signals/Signal.h"

namespace fd {

// Dispatched by a platform social network communicator when a sign-in finishes, with its outcome.
class SignalOnAuthorizeSocialProfile : public signals::Signal<AuthorizeResult> {};

// Dispatched after the player was logged out of a social network whose account was not linked to
// the profile.
class SocialNetworkLogout : public signals::Signal<> {};

}  // namespace fd
