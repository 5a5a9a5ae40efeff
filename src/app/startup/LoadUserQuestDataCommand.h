#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class IUserQuestData;

// The loading step of the player's quest records ("/v1/quest/player-quest"): the answer fills the
// player's quest data, which then builds its dictionaries (Init), and the step completes. A failed
// request waits for the common error handling's resend. Made anew for every load (at start-up and
// at each daily or weekly re-initialisation). Main thread only.
class LoadUserQuestDataCommand final : public LoadingStep,
                                       public std::enable_shared_from_this<LoadUserQuestDataCommand> {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    IUserQuestData* jUserQuestData = nullptr;
};

}  // namespace fd
