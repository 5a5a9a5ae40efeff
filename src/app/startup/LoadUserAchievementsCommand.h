#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class IUserAchievementsData;

// The loading step of the player's achievements ("/v1/quest/player-achieve"), after the start city
// map: the answer fills the player's achievements (which dispatch SignalOnUserAchievementsDataLoaded)
// and the step completes. A failed request waits for the common error handling's resend. Main
// thread only.
class LoadUserAchievementsCommand final : public LoadingStep,
                                          public std::enable_shared_from_this<LoadUserAchievementsCommand> {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    IUserAchievementsData* jUserAchievementsData = nullptr;
};

}  // namespace fd
