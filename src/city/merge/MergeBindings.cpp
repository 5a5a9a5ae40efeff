#include "city/merge/MergeBindings.h"

#include "city/merge/HintService.h"
#include "city/merge/MergeService.h"
#include "city/merge/dragdrop/DragAndDropService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/SignalDeactivateSplitService.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/prompts/SignalOnShowMergePrompt.h"

namespace fd {

void MergeBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IMergeService, MergeService>().To<MergeService>().ToSingleton();
    binder.Bind<IDragAndDropService, DragAndDropService>().To<DragAndDropService>().ToSingleton();
    context.GetCommandBinder().BindSignal<SignalDeactivateSplitService>();
    // The ruins' drops send it; the dwelling requirement drop hears it. Their group may bind it too.
    ioc::BindSignalOnce<SignalDeselectRuinBehaviour>(binder);
    // Heard by the prompt service when it comes; its group may bind it too.
    ioc::BindSignalOnce<SignalMergeStartedReturnMapObj>(binder);
    // Dispatched by the split drop; heard by the prompt service when it comes, whose group may bind
    // it too.
    ioc::BindSignalOnce<SignalOnSplitObject>(binder);
    binder.Bind<HintService>().ToSingleton();
    // Dispatched by the prompt service when it comes; its group may bind it too.
    ioc::BindSignalOnce<SignalOnShowMergePrompt>(binder);
}

}  // namespace fd
