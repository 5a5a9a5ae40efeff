#pragma once

#include <string_view>
#include <vector>

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBlockService;
class IBuildingService;
class ICitySectorService;
class IContinuousLocationRetriever;
class IDepositService;
class IEditModeService;
class IEnergyService;
class IBuildingShopService;
class IFlyingObjectListService;
class IGameService;
class IGridBlockerService;
class IMergeService;
class IHighlightedForBuildingService;
class IGeneratorBoosterService;
class IHouseUpgradeService;
class IQuestsService;
class IRewardService;
class IServicesBuildingsService;

// One entry of the game service list: the service and the name it is logged under.
struct GameServiceEntry {
    std::string_view name;
    IGameService* service = nullptr;
};

// Common base of the three lifecycle commands. Services() is the fixed list of game services in
// the order of their lifecycle calls; every command walks it first to last (Dispose too, not in
// reverse). Each listed service is an injected member here once its class exists in the game; the
// list leaves out the ones that do not exist yet.
//
// One service whose call throws is logged with its name and the walk goes on with the next one,
// so a single faulty service does not leave every later service without its call; one that cannot
// be made when the command is injected is logged and left out the same way.
class GameServicesCommand : public AGameCommand {
public:
    void Inject(ioc::Injector& in);

    // A fresh list on every call, in lifecycle order.
    virtual std::vector<GameServiceEntry> Services() const;

    // 3 of the list.
    ICitySectorService* jCitySectorService = nullptr;
    // 9 of the list.
    IBuildingService* jBuildingService = nullptr;
    // 16 of the list.
    IEditModeService* jEditModeService = nullptr;
    // 17 of the list.
    IServicesBuildingsService* jServicesBuildingsService = nullptr;
    // 24 of the list.
    IQuestsService* jQuestsService = nullptr;
    // 25 of the list.
    IHighlightedForBuildingService* jHighlightedForBuildingService = nullptr;
    // 27 and 28 of the list: the blocked-cell service and the grid blocker, each found under the
    // interface its class is also bound to.
    IBlockService* jBlockService = nullptr;
    IGridBlockerService* jGridBlockerService = nullptr;
    // 30 of the list.
    IMergeService* jMergeService = nullptr;
    // 31 of the list.
    IHouseUpgradeService* jHouseUpgradeService = nullptr;
    // 32 of the list.
    IContinuousLocationRetriever* jContinuousLocationRetriever = nullptr;
    // 36 of the list (the list holds the building shop once).
    IBuildingShopService* jBuildingShopService = nullptr;
    // 42 of the list.
    IRewardService* jRewardService = nullptr;
    // 46 of the list.
    IDepositService* jDepositService = nullptr;
    // 52 of the list.
    IEnergyService* jEnergyService = nullptr;
    // The last of the list.
    IFlyingObjectListService* jFlyingObjectListService = nullptr;
    // Injected but not in the list (see InitGameServicesCommand).
    IGeneratorBoosterService* jGeneratorBoosterService = nullptr;

protected:
    // Calls `operation` on every entry; returns the number of services whose call threw.
    int CallOnEach(std::string_view operationName, void (IGameService::*operation)());
    // Calls `operation` on one entry (none when it is no game service); false when the call threw.
    static bool CallOn(const GameServiceEntry& entry, std::string_view operationName,
                       void (IGameService::*operation)());
};

// Start-up step: Init on every listed service, then on the generator booster service.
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
