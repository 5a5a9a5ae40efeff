#include "city/mapobjects/CommonBindings.h"

#include "app/startup/SignalTheEventDataIsLoaded.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardService.h"

namespace fd {

void CommonBinds(ioc::Context& context) {
    context.GetCommandBinder().BindSignal<SignalTheEventDataIsLoaded>();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IRewardService>().To<RewardService>().ToSingleton();
}

}  // namespace fd
