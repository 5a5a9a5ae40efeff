#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}

class IEventBaseDataProvider;
class ITheEventService;
class SignalTheEventDataIsLoaded;

// Start-up step: loads the live event's base data. With a running event it dispatches
// SignalTheEventDataIsLoaded with the data; without one (or with invalid data) it ends without
// data and the start-up goes on without a live event. Waits for the answer; a failed request keeps
// it waiting until the central error handler resends the request or the game reloads.
class LoadTheEventDataCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IEventBaseDataProvider* jServerCommunicator = nullptr;
    SignalTheEventDataIsLoaded* jSignalTheEventDataIsLoaded = nullptr;
    // Made before the data is dispatched, so that the live event service hears it.
    ITheEventService* jTheEventService = nullptr;

private:
    bool m_done = false;
};

}  // namespace fd
