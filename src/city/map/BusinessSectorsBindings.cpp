/*
 * Binds the sector record without ToSingleton, so that requests do not share one, and registers
 * the sector update signal with the command binder.
 */
#include "city/map/BusinessSectorsBindings.h"

#include "city/map/BusinessSector.h"
#include "city/map/BusinessSectorSignals.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void BusinessSectorsBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IBusinessSector>().To<BusinessSector>();
    context.GetCommandBinder().BindSignal<SignalOnSectorUpdate>();
}

}  // namespace fd
