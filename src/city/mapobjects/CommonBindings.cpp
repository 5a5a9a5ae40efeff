#include "city/mapobjects/CommonBindings.h"

#include "app/startup/SignalTheEventDataIsLoaded.h"
#include "platform/ioc/Context.h"

namespace fd {

void CommonBinds(ioc::Context& context) {
    context.GetCommandBinder().BindSignal<SignalTheEventDataIsLoaded>();
}

}  // namespace fd
