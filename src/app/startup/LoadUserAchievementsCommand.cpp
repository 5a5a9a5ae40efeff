#include "app/startup/LoadUserAchievementsCommand.h"

#include "platform/ioc/InjectionBinder.h"
#include "quests/IUserAchievementsData.h"

namespace fd {

void LoadUserAchievementsCommand::Inject(ioc::Injector& in) {
    in(jUserAchievementsData);
}

rx::Observable<rx::Unit> LoadUserAchievementsCommand::GetObservableExecute() {
    // Weak: the request keeps its callback, and the step's owner keeps the step.
    std::weak_ptr<LoadUserAchievementsCommand> weak = weak_from_this();
    jUserAchievementsData->LoadData([weak] {
        if (const auto self = weak.lock()) {
            self->Complete();
        }
    });
    return Completion();
}

}  // namespace fd
