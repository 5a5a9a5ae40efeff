/*
 * Registers the population signals with the context's command binder and binds ICityPopulation to
 * MCityPopulation as a singleton, so that its users in one context share the same population
 * state.
 */
#include "city/map/PopulationBindings.h"

#include "city/map/MCityPopulation.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void PopulationBinds(ioc::Context& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<UpdatePopulationSatisfactionSignal>();
    commands.BindSignal<SignalOnPopulationSatisfactionStateChanged>();
    commands.BindSignal<SignalOnCityPopulationUpdated>();
    context.GetInjectionBinder().Bind<ICityPopulation>().To<MCityPopulation>().ToSingleton();
}

}  // namespace fd
