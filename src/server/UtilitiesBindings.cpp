#include "server/UtilitiesBindings.h"

#include "core/clock/TimerManager.h"
#include "core/logging/Debug.h"
#include "data/localdata/LocalDataEntryTypes.h"
#include "data/localdata/LocalDataManager.h"
#include "data/localdata/PendingPurchase.h"
#include "platform/ioc/Context.h"
#include "server/DebugServerRequestQueue.h"

namespace fd {

void UtilitiesBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<ILocalDataManager>().To<LocalDataManager>().ToSingleton();
    // The store's purchase waiting for its confirmation is kept in the local data file.
    LocalDataEntryTypes::Of(binder).Register<PendingPurchase>(PendingPurchase::kKind);
    binder.Bind<IDebug>().To<Debug>().ToSingleton();
    binder.Bind<ITimerManager>().To<TimerManager>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnAddRequestToQueue>();
    commands.BindSignal<SignalOnSendRequestToServer>();
    commands.BindSignal<SignalOnReciveAnswerFromServer>();
}

}  // namespace fd
