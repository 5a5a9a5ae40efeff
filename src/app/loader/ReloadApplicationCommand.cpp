#include "app/loader/ReloadApplicationCommand.h"

#include <string>

#include "app/startup/SignalDisposeGameServices.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/IServerCommunicator.h"

namespace fd {

void ReloadApplicationCommand::Inject(ioc::Injector& in) {
    in(jSignalDisposeGameServices)(jEngine);
    if (in.Binder().HasBinding<IServerCommunicator>()) {
        in(jServerCommunicator);
    }
}

void ReloadApplicationCommand::Execute() {
    AGameCommand::Execute();
    jSignalDisposeGameServices->Dispatch();
    if (jServerCommunicator != nullptr) {
        jServerCommunicator->StopAndClearServerQueue();
    }
    const std::string scene = jEngine->Scenes().ActiveScene().Name();
    FD_LOG(LoggingChannel::Core, "[Reload] Loading the scene \"" + scene + "\" again.");
    if (jEngine->IsInFrame()) {
        // Carried out at the end of this frame.
        jEngine->Scenes().LoadScene(scene);
    } else {
        // Between frames a load would happen at once, destroying this context while its command
        // still runs: wait for the end of the next frame instead.
        engine::Engine* target = jEngine;
        jEngine->CallAtEndOfFrame([target, scene] { target->Scenes().LoadScene(scene); });
    }
}

}  // namespace fd
