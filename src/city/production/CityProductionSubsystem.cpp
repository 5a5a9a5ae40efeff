#include "city/production/CityProductionSubsystem.h"

#include <string_view>

#include "city/production/ProductionService.h"
#include "city/production/WorkersService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/production/IProductionService.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
namespace {
constexpr GameServiceDeclaration kServices[] = {
    {"jWorkersService", {}, &FindGameService<IWorkersService>},
};
void Bind(ioc::Context& context) {
    // The workers: the shop's offers, the timers that occupy a worker and the extra worker.
    context.GetInjectionBinder().Bind<WorkersService, IWorkersService>().To<WorkersService>().ToSingleton();
    // The production time of a recipe, which the production buildings run their slots for.
    context.GetInjectionBinder().Bind<IProductionService>().To<ProductionService>().ToSingleton();
}

}  // namespace

Subsystem CityProductionSubsystem() {
    Subsystem subsystem;
    subsystem.name = "city/production";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
