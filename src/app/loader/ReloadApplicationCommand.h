#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace engine {
class Engine;
}
namespace ioc {
class Injector;
}

class IServerCommunicator;
class SignalDisposeGameServices;

// Restarts the game: the game services are disposed (in their list order), the request queue is
// emptied, and the active scene is loaded again by name at the end of the current frame (of the
// next one when run between frames), which builds a new root and a new context. Finishes within
// Execute.
class ReloadApplicationCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    SignalDisposeGameServices* jSignalDisposeGameServices = nullptr;
    // Empty while the server is not wired into the context: there is no queue to clear then.
    IServerCommunicator* jServerCommunicator = nullptr;
    engine::Engine* jEngine = nullptr;
};

}  // namespace fd
