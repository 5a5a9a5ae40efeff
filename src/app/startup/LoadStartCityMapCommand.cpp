#include "app/startup/LoadStartCityMapCommand.h"

#include "core/logging/Logging.h"

namespace fd {

void LoadStartCityMapCommand::Inject(ioc::Injector&) {}

rx::Observable<rx::Unit> LoadStartCityMapCommand::GetObservableExecute() {
    Logging::Log(LoggingChannel::Commands, "Start-up skips LoadStartCityMapCommand (the city map load): not built yet.");
    Complete();
    return Completion();
}

}  // namespace fd
