/*
 * Requests the general tutorial's data and completes the loading step from the callback, if the
 * step still exists.
 */
#include "app/startup/InitTutorialDataCommand.h"

#include <memory>

#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void InitTutorialDataCommand::Inject(ioc::Injector& in) {
    in(jGeneralTutorial);
}

void InitTutorialDataCommand::Execute(const std::shared_ptr<InitTutorialDataCommand>& step) {
    // The callback holds a weak pointer so that a pending request does not keep the step alive; a
    // late answer finds nothing to lock and does nothing.
    std::weak_ptr<InitTutorialDataCommand> weak = step;
    step->jGeneralTutorial->UpdateTutorialData([weak] {
        if (const auto alive = weak.lock()) {
            alive->Complete();
        }
    });
}

}  // namespace fd
