#include "player/PlayerSubsystem.h"

#include <string_view>

#include "contracts/player/IRandomRewardService.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "platform/ioc/Context.h"
#include "player/IEnergyService.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IRewardService.h"
#include "player/PlayerBindings.h"

namespace fd {
namespace {
// The swap rules that rewrite the pools' building rewards are the building service's.
constexpr std::string_view kRandomRewardNeeds[] = {"jBuildingService"};
constexpr GameServiceDeclaration kServices[] = {
    // The order desk (bound by trade/) starts at its place in the game's list, before the rewards.
    {"jOrderDeskService", {}, &FindGameService<IOrderDeskService>},
    {"jRewardService", {}, &FindGameService<IRewardService>},
    {"jEnergyService", {}, &FindGameService<IEnergyService>},
    {"jGeneratorBoosterService", {}, &FindGameService<IGeneratorBoosterService>},
    {"jRandomRewardService", kRandomRewardNeeds, &FindGameService<IRandomRewardService>},
};
void Bind(ioc::Context& context) {
    PlayerProfileBinds(context);
    CommonLevelsBinds(context);
    PlayerServicesBinds(context);
}

}  // namespace

Subsystem PlayerSubsystem() {
    Subsystem subsystem;
    subsystem.name = "player";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
