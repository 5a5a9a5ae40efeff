#include "app/startup/GameServicesCommand.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IRewardService.h"
#include "vocabulary/IGameService.h"

namespace fd {

void GameServicesCommand::Inject(ioc::Injector& in) {
    // Each listed service is injected here as it lands.
    in(jRewardService);
}

std::vector<GameServiceEntry> GameServicesCommand::Services() const {
    return {
        {"RewardService", dynamic_cast<IGameService*>(jRewardService)},
    };
}

int GameServicesCommand::CallOnEach(std::string_view operationName, void (IGameService::*operation)()) {
    int failures = 0;
    for (const GameServiceEntry& entry : Services()) {
        if (entry.service == nullptr) {
            continue;
        }
        try {
            (entry.service->*operation)();
        } catch (const std::exception& error) {
            ++failures;
            // Written whatever the channel mask: a failed service must always be visible.
            engine::Log::Error("[GameServices] " + std::string(entry.name) + "." +
                               std::string(operationName) + " failed: " + error.what());
        } catch (...) {
            ++failures;
            engine::Log::Error("[GameServices] " + std::string(entry.name) + "." +
                               std::string(operationName) + " failed.");
        }
    }
    return failures;
}

void InitGameServicesCommand::Execute() {
    AGameCommand::Execute();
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
