#include "city/merge/MergeBindings.h"

#include "city/merge/HintService.h"
#include "city/merge/MergeService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/prompts/SignalOnShowMergePrompt.h"

namespace fd {

void MergeBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IMergeService, MergeService>().To<MergeService>().ToSingleton();
    // Heard by the prompt service when it comes; its group may bind it too.
    ioc::BindSignalOnce<SignalMergeStartedReturnMapObj>(binder);
    binder.Bind<HintService>().ToSingleton();
    // Dispatched by the prompt service when it comes; its group may bind it too.
    ioc::BindSignalOnce<SignalOnShowMergePrompt>(binder);
}

}  // namespace fd
