#pragma once

#include "platform/ioc/ServiceFinder.h"

namespace fd {

// How the achievements reach the game's services and signals (see ioc::ServiceFinder): the player's
// entries are made per request, some while the player's data is read, so they inject only this
// finder, which the achievements group binds as a value, and resolve what they use when they act.
class AchievementServices final : public ioc::ServiceFinder {
public:
    using ServiceFinder::ServiceFinder;
};

}  // namespace fd
