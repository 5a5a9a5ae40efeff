#pragma once

#include "platform/ioc/ServiceFinder.h"

namespace fd {

// How quests reach the game's services and signals (see ioc::ServiceFinder): a quest is made on a
// worker while a quest answer is read, so it injects only this finder, which the quests group binds
// as a value, and resolves the server, the player's profile, the sounds, the popups, the rewards
// and the signals it dispatches when it acts, on the main thread.
class QuestServices final : public ioc::ServiceFinder {
public:
    using ServiceFinder::ServiceFinder;
};

}  // namespace fd
