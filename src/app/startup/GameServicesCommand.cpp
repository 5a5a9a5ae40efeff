#include "app/startup/GameServicesCommand.h"

#include <exception>
#include <string>

#include "city/map/ICitySectorService.h"
#include "city/map/IContinuousLocationRetriever.h"
#include "city/map/IDepositService.h"
#include "city/map/IHighlightedForBuildingService.h"
#include "city/mapobjects/IHouseUpgradeService.h"
#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IEnergyService.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IRewardService.h"
#include "quests/IQuestsService.h"
#include "ui/hud/balance/IFlyingObjectListService.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace {

// The service behind an interface key, when it is a game service (a test double may not be).
template <typename T>
IGameService* AsGameService(T* service) {
    return dynamic_cast<IGameService*>(service);
}

// Injects one service when it is bound. A service that cannot be made (a dependency of its own is
// unbound) is logged with its name and left out, so that the others still get their calls.
template <typename T>
void InjectService(ioc::Injector& in, T*& member, std::string_view name) {
    try {
        in.IfBound(member);
    } catch (const std::exception& error) {
        member = nullptr;
        engine::Log::Error("[GameServices] " + std::string(name) + " cannot be made: " + error.what());
    }
}

}  // namespace

void GameServicesCommand::Inject(ioc::Injector& in) {
    // Each listed service is injected here as it lands in the game.
    InjectService(in, jCitySectorService, "jCitySectorService");
    InjectService(in, jBuildingService, "jBuildingService");
    InjectService(in, jEditModeService, "jEditModeService");
    InjectService(in, jServicesBuildingsService, "jServicesBuildingsService");
    InjectService(in, jQuestsService, "jQuestsService");
    InjectService(in, jHighlightedForBuildingService, "jHighlightedForBuildingService");
    InjectService(in, jBlockService, "jBlockService");
    InjectService(in, jGridBlockerService, "jGridBlockerService");
    InjectService(in, jMergeService, "jMergeService");
    InjectService(in, jHouseUpgradeService, "jHouseUpgradeService");
    InjectService(in, jContinuousLocationRetriever, "jContinuousLocationRetriever");
    InjectService(in, jBuildingShopService, "jBuildingShopService");
    InjectService(in, jRewardService, "jRewardService");
    InjectService(in, jDepositService, "jDepositService");
    InjectService(in, jEnergyService, "jEnergyService");
    InjectService(in, jFlyingObjectListService, "jFlyingObjectListService");
    InjectService(in, jGeneratorBoosterService, "jGeneratorBoosterService");
}

std::vector<GameServiceEntry> GameServicesCommand::Services() const {
    return {
        {"jCitySectorService", AsGameService(jCitySectorService)},
        {"jBuildingService", AsGameService(jBuildingService)},
        {"jEditModeService", AsGameService(jEditModeService)},
        {"jServicesBuildingsService", AsGameService(jServicesBuildingsService)},
        {"jQuestsService", AsGameService(jQuestsService)},
        {"jHighlightedForBuildingService", AsGameService(jHighlightedForBuildingService)},
        {"jBlockService", AsGameService(jBlockService)},
        {"jGridBlockerService", AsGameService(jGridBlockerService)},
        {"jMergeService", AsGameService(jMergeService)},
        {"jHouseUpgradeService", AsGameService(jHouseUpgradeService)},
        {"jContinuousLocationRetriever", AsGameService(jContinuousLocationRetriever)},
        {"jBuildingShopService", AsGameService(jBuildingShopService)},
        {"jRewardService", AsGameService(jRewardService)},
        {"jDepositService", AsGameService(jDepositService)},
        {"jEnergyService", AsGameService(jEnergyService)},
        {"jFlyingObjectListService", AsGameService(jFlyingObjectListService)},
    };
}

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
    CallOnEach("Init", &IGameService::Init);
    // The generator booster service is not in the list, yet nothing else loads the boosters, and
    // without them booster awards grant nothing and no booster shows: it gets its Init here, once
    // every listed service has had its own. It gets no PostInit or Dispose from these commands.
    CallOn({"jGeneratorBoosterService", AsGameService(jGeneratorBoosterService)}, "Init",
           &IGameService::Init);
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
