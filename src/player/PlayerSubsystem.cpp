#include "player/PlayerSubsystem.h"

#include <string_view>

#include "platform/ioc/Context.h"
#include "player/IEnergyService.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IRewardService.h"
#include "player/PlayerBindings.h"

namespace fd {
namespace {
constexpr GameServiceDeclaration kServices[] = {
    {"jRewardService", {}, &FindGameService<IRewardService>},
    {"jEnergyService", {}, &FindGameService<IEnergyService>},
    {"jGeneratorBoosterService", {}, &FindGameService<IGeneratorBoosterService>},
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
