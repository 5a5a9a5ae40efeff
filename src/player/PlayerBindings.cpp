#include "player/PlayerBindings.h"

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/MUserLevelsBalanceData.h"

namespace fd {

void PlayerProfileBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The wallet.
    // The profile, the level table and the balance holders.
    binder.Bind<IUserLevelsData>().To<MUserLevelsBalanceData>().ToSingleton();
}

void CommonLevelsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    static_cast<void>(binder);
}

}  // namespace fd
