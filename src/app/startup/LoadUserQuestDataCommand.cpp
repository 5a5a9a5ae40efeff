#include "app/startup/LoadUserQuestDataCommand.h"

#include <utility>

#include "platform/ioc/InjectionBinder.h"
#include "quests/IUserQuestData.h"

namespace fd {

void LoadUserQuestDataCommand::Inject(ioc::Injector& in) {
    in(jUserQuestData);
}

rx::Observable<rx::Unit> LoadUserQuestDataCommand::GetObservableExecute() {
    // Weak: the request keeps its callback, and the step's owner keeps the step.
    std::weak_ptr<LoadUserQuestDataCommand> weak = weak_from_this();
    jUserQuestData->LoadData([weak] {
        if (const auto self = weak.lock()) {
            self->Complete();
        }
    });
    return Completion();
}

}  // namespace fd
