#include "city/production/CityProductionSubsystem.h"

#include <string_view>

#include "city/production/CityGiftsService.h"
#include "city/production/CityStatusEffectService.h"
#include "city/production/CityTaxesService.h"
#include "city/production/FoodSupplyService.h"
#include "city/production/FoodSupplySignals.h"
#include "city/production/GeneratorQueue.h"
#include "city/production/ProductionService.h"
#include "city/production/WorkersService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/city/production/IProductionService.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
namespace {

// The generator queue places through the building service and listens to the discoveries.
constexpr std::string_view kGeneratorQueueNeeds[] = {"jBuildingService"};
// The status effects come after the city's sectors, the food supply follows them, the gifts
// (which hear the status effects) follow the food supply, the production service follows the
// gifts, and the taxes follow the buildings.
constexpr std::string_view kStatusEffectNeeds[] = {"jCitySectorService"};
constexpr std::string_view kFoodSupplyNeeds[] = {"jCityStatusEffectService"};
constexpr std::string_view kGiftsNeeds[] = {"jFoodSupplyService"};
constexpr std::string_view kProductionNeeds[] = {"jCityGiftsService"};
constexpr std::string_view kTaxesNeeds[] = {"jBuildingService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jCityStatusEffectService", kStatusEffectNeeds, &FindGameService<ICityStatusEffectService>},
    {"jFoodSupplyService", kFoodSupplyNeeds, &FindGameService<IFoodSupplyService>},
    {"jCityGiftsService", kGiftsNeeds, &FindGameService<ICityGiftsService>},
    {"jProductionService", kProductionNeeds, &FindGameService<IProductionService>},
    {"jCityTaxesService", kTaxesNeeds, &FindGameService<ICityTaxesService>},
    {"jWorkersService", {}, &FindGameService<IWorkersService>},
    {"jGeneratorQueue", kGeneratorQueueNeeds, &FindGameService<IGeneratorQueue>},
};

void Bind(ioc::Context& context) {
    // The workers: the shop's offers, the timers that occupy a worker and the extra worker.
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<WorkersService, IWorkersService>().To<WorkersService>().ToSingleton();
    // The wishes of the generator characters become buildings through it.
    binder.Bind<GeneratorQueue, IGeneratorQueue>().To<GeneratorQueue>().ToSingleton();
    // The production time of a recipe, which the production buildings run their slots for.
    binder.Bind<ProductionService, IProductionService>().To<ProductionService>().ToSingleton();
    // The city's status effects, the food supply's recipes, feeding slots and calorie bar with its
    // buff, the citizens' gifts and the city hall's taxes.
    binder.Bind<CityStatusEffectService, ICityStatusEffectService>()
        .To<CityStatusEffectService>()
        .ToSingleton();
    binder.Bind<FoodSupplyService, IFoodSupplyService>().To<FoodSupplyService>().ToSingleton();
    context.GetCommandBinder().BindSignal<FoodSupplyChangedSignal>();
    binder.Bind<CityGiftsService, ICityGiftsService>().To<CityGiftsService>().ToSingleton();
    binder.Bind<CityTaxesService, ICityTaxesService>().To<CityTaxesService>().ToSingleton();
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
