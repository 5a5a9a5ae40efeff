/*
 * Binds the happiness data as a singleton behind its interface, and registers the two signals
 * through which it announces a new value and is asked to refresh.
 */
#include "city/map/HappinessBindings.h"

#include "city/map/HappinessData.h"
#include "contracts/city/map/CityMapSignals.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void HappinessBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IHappinessData>().To<HappinessData>().ToSingleton();
    context.GetCommandBinder().BindSignal<SignalOnUpdatedHappiness>();
    context.GetCommandBinder().BindSignal<SignalUpdateDataHappiness>();
}

}  // namespace fd
