/*
 * Requests the live event's base data and holds the command open until one of two callbacks ends
 * it. Both share the m_done flag, so Release matches the single Retain even if both are called.
 */
#include "app/startup/LoadTheEventDataCommand.h"

#include <memory>

#include "contracts/app/startup/SignalTheEventDataIsLoaded.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/store/ITheEventService.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void LoadTheEventDataCommand::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jSignalTheEventDataIsLoaded);
    in.IfBound(jTheEventService);
}

void LoadTheEventDataCommand::Execute() {
    AGameCommand::Execute();
    Retain();
    // The answer may come within this call or frames later; either way the command ends once.
    const std::shared_ptr<ioc::Command> self = KeepAlive();
    auto finish = [this, self] {
        if (m_done) {
            return;
        }
        m_done = true;
        Release();
    };
    jServerCommunicator->GetEventBaseData(
        [this, self, finish](std::shared_ptr<BaseEventData> data) {
            // Checked here as well as in finish, since data arriving after the end must not be
            // dispatched.
            if (m_done) {
                return;
            }
            // Dispatched before finish, so listeners have the data before the command is released.
            jSignalTheEventDataIsLoaded->Dispatch(data);
            finish();
        },
        finish);
}

}  // namespace fd
