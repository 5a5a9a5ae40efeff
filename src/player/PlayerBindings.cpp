#include "player/PlayerBindings.h"

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void PlayerProfileBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    static_cast<void>(binder);
    // The wallet.
    // The profile, the level table and the balance holders.
}

void CommonLevelsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    static_cast<void>(binder);
}

}  // namespace fd
