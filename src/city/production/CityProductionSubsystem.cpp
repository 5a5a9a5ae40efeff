#include "city/production/CityProductionSubsystem.h"

#include <string_view>

#include "city/production/FoodSupplyService.h"
#include "city/production/FoodSupplySignals.h"
#include "city/production/GeneratorQueue.h"
#include "city/production/ProductionService.h"
#include "city/production/WorkersService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/city/production/IProductionService.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
namespace {

// The generator queue places through the building service and listens to the discoveries.
constexpr std::string_view kGeneratorQueueNeeds[] = {"jBuildingService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jWorkersService", {}, &FindGameService<IWorkersService>},
    {"jGeneratorQueue", kGeneratorQueueNeeds, &FindGameService<IGeneratorQueue>},
    // The food supply stands after the city status effects and before the citizens' gifts.
    {"jFoodSupplyService", {}, &FindGameService<IFoodSupplyService>},
};

void Bind(ioc::Context& context) {
    // The workers: the shop's offers, the timers that occupy a worker and the extra worker.
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<WorkersService, IWorkersService>().To<WorkersService>().ToSingleton();
    // The wishes of the generator characters become buildings through it.
    binder.Bind<GeneratorQueue, IGeneratorQueue>().To<GeneratorQueue>().ToSingleton();
    // The production time of a recipe, which the production buildings run their slots for.
    binder.Bind<IProductionService>().To<ProductionService>().ToSingleton();
    // The recipes, the feeding slots and the city's calorie bar with its buff.
    binder.Bind<FoodSupplyService, IFoodSupplyService>().To<FoodSupplyService>().ToSingleton();
    context.GetCommandBinder().BindSignal<FoodSupplyChangedSignal>();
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
