#include "citylife/CityLifeSubsystem.h"

#include <string_view>

#include "citylife/CityLifeSignalsBindings.h"
#include "citylife/discovery/DiscoveryService.h"
#include "citylife/effects/VfxManagerBindings.h"
#include "citylife/orbs/OrbBindings.h"
#include "citylife/orbs/OrbService.h"
#include "citylife/orbs/OrbTemplates.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
// The orbs start once the timers are confirmed, so their service comes after the timers.
constexpr std::string_view kOrbNeeds[] = {"jTimerService", "jDiscoveryService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jDiscoveryService", {}, &FindGameService<DiscoveryService>},
    {"jOrbService", kOrbNeeds, &FindGameService<OrbService>},
};

void Bind(ioc::Context& context) {
    VfxManagerBinds(context);
    CityLifeSignalsBinds(context);
    OrbBinds(context);
}

}  // namespace

Subsystem CityLifeSubsystem() {
    Subsystem subsystem;
    subsystem.name = "citylife";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    subsystem.templates = &RegisterOrbTemplates;
    return subsystem;
}

}  // namespace fd
