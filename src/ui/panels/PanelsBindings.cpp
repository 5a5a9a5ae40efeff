/*
 * Binds the gate as a singleton, so requests for IPanelOpeningGate through this binder share one
 * PanelOpeningGate.
 */
#include "ui/panels/PanelsBindings.h"

#include "contracts/ui/panels/IPanelOpeningGate.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/panels/PanelOpeningGate.h"

namespace fd {

void PanelsBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IPanelOpeningGate>().To<PanelOpeningGate>().ToSingleton();
}

}  // namespace fd
