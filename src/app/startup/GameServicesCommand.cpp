/*
 * Walks the game services and calls one lifecycle method on each, for the commands Init, PostInit
 * and Dispose. Services resolves the declared services through the binder into a list, CallOnEach
 * goes through that list, and CallOn shields the walk from a service that throws. The three
 * Execute methods differ just in the member function they pass and the name used for logging.
 */
#include "app/startup/GameServicesCommand.h"

#include <exception>
#include <string>

#include "app/root/SubsystemOrder.h"
#include "contracts/app/Subsystem.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/IGameService.h"

namespace fd {

void GameServicesCommand::Inject(ioc::Injector& in) {
    in(jGameServiceOrder);
}

std::vector<GameServiceEntry> GameServicesCommand::Services() const {
    std::vector<GameServiceEntry> services;
    // Without a binder nothing can be resolved, so the list is empty and the commands call
    // nothing.
    if (jGameServiceOrder->binder == nullptr) {
        return services;
    }
    ioc::InjectionBinder& binder = *jGameServiceOrder->binder;
    for (const GameServiceDeclaration* declared : jGameServiceOrder->services) {
        if (declared->find == nullptr) {
            continue;
        }
        try {
            // A null result means that there is no game service to call under this declaration; it
            // is skipped without a log line, unlike a lookup that throws. The relative order of
            // the remaining services stays as declared.
            if (IGameService* service = declared->find(binder)) {
                services.push_back({declared->name, service});
            }
        } catch (const std::exception& error) {
            // A dependency of its own is unbound: the others still get their calls.
            engine::Log::Error("[GameServices] " + std::string(declared->name) +
                               " cannot be made: " + error.what());
        }
    }
    return services;
}

// Counts failures without stopping: with five services of which two throw, all five are called and
// the result is 2.
int GameServicesCommand::CallOnEach(std::string_view operationName, void (IGameService::*operation)()) {
    int failures = 0;
    for (const GameServiceEntry& entry : Services()) {
        if (!CallOn(entry, operationName, operation)) {
            ++failures;
        }
    }
    return failures;
}

bool GameServicesCommand::CallOn(const GameServiceEntry& entry, std::string_view operationName,
                                 void (IGameService::*operation)()) {
    // Services is virtual and an override may list an entry without a service; that counts as
    // success, not as a failure.
    if (entry.service == nullptr) {
        return true;
    }
    try {
        (entry.service->*operation)();
        return true;
    } catch (const std::exception& error) {
        // Written whatever the channel mask: a failed service must always be visible.
        engine::Log::Error("[GameServices] " + std::string(entry.name) + "." + std::string(operationName) +
                           " failed: " + error.what());
    } catch (...) {
        engine::Log::Error("[GameServices] " + std::string(entry.name) + "." + std::string(operationName) +
                           " failed.");
    }
    return false;
}

void InitGameServicesCommand::Execute() {
    AGameCommand::Execute();
    // The failure count is not used, here or in the two commands below: a failed service is logged
    // and the command still ends normally.
    CallOnEach("Init", &IGameService::Init);
}

void PostInitGameServicesCommand::Execute() {
    AGameCommand::Execute();
    CallOnEach("PostInit", &IGameService::PostInit);
}

void DisposeGameServicesCommand::Execute() {
    AGameCommand::Execute();
    CallOnEach("Dispose", &IGameService::Dispose);
}

}  // namespace fd
