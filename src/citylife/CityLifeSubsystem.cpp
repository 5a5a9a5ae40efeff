/*
 * Describes the city-life area to the application as one Subsystem value: how to bind it, which
 * services it has and which templates it registers. CityLifeSubsystem only stores the functions
 * and the table, so nothing is bound or registered until the receiver calls them.
 */
#include "citylife/CityLifeSubsystem.h"

#include <string_view>

#include "citylife/CityLifeSignalsBindings.h"
#include "citylife/bubbles/BubbleBindings.h"
#include "citylife/bubbles/BubbleService.h"
#include "citylife/bubbles/BubbleTemplates.h"
#include "citylife/discovery/DiscoveryService.h"
#include "citylife/effects/VfxManagerBindings.h"
#include "citylife/orbs/OrbBindings.h"
#include "citylife/orbs/OrbService.h"
#include "citylife/orbs/OrbTemplates.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
// The orbs start once the timers are confirmed, so their service comes after the timers.
constexpr std::string_view kOrbNeeds[] = {"jTimerService", "jDiscoveryService"};
// Empty braces mean a service declares no needs. Of the orb service's two, jDiscoveryService is
// declared here and jTimerService is not, so the latter comes from outside this table.
constexpr GameServiceDeclaration kServices[] = {
    {"jDiscoveryService", {}, &FindGameService<DiscoveryService>},
    {"jOrbService", kOrbNeeds, &FindGameService<OrbService>},
    {"jBubbleService", {}, &FindGameService<BubbleService>},
};

void Bind(ioc::Context& context) {
    VfxManagerBinds(context);
    CityLifeSignalsBinds(context);
    OrbBinds(context);
    BubbleBinds(context);
}

void RegisterTemplates(assets::TemplateRegistry& registry) {
    RegisterOrbTemplates(registry);
    RegisterBubbleTemplates(registry);
}

}  // namespace

Subsystem CityLifeSubsystem() {
    Subsystem subsystem;
    subsystem.name = "citylife";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    subsystem.templates = &RegisterTemplates;
    return subsystem;
}

}  // namespace fd
