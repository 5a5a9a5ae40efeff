#pragma once

#include <string_view>
#include <vector>

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGameService;
struct GameServiceOrder;

// One entry of the game service list: the service and the name it is logged under.
struct GameServiceEntry {
    std::string_view name;
    IGameService* service = nullptr;
};

// Common base of the three lifecycle commands. Services() is the list of game services in the
// order the context derived from the subsystems' declarations (GameServiceOrder: each service after
// the services it needs); every command walks it first to last (Dispose too, not in reverse). A
// declared service whose key is not bound, or whose bound object is no game service (a test double),
// is left out.
//
// One service whose call throws is logged with its name and the walk goes on with the next one,
// so a single faulty service does not leave every later service without its call; one that cannot
// be made is logged and left out the same way.
class GameServicesCommand : public AGameCommand {
public:
    void Inject(ioc::Injector& in);

    // A fresh list on every call, in lifecycle order.
    virtual std::vector<GameServiceEntry> Services() const;

    // The order the context derived from the subsystems' declarations.
    GameServiceOrder* jGameServiceOrder = nullptr;

protected:
    // Calls `operation` on every entry; returns the number of services whose call threw.
    int CallOnEach(std::string_view operationName, void (IGameService::*operation)());
    // Calls `operation` on one entry (none when it is no game service); false when the call threw.
    static bool CallOn(const GameServiceEntry& entry, std::string_view operationName,
                       void (IGameService::*operation)());
};

// Start-up step: Init on every listed service.
class InitGameServicesCommand : public GameServicesCommand {
public:
    void Execute() override;
};

// Start-up step: PostInit on every listed service, once every one has had its Init.
class PostInitGameServicesCommand : public GameServicesCommand {
public:
    void Execute() override;
};

// Run by SignalDisposeGameServices before a reload: Dispose on every listed service.
class DisposeGameServicesCommand : public GameServicesCommand {
public:
    void Execute() override;
};

}  // namespace fd
