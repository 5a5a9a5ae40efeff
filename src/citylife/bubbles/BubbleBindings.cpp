/*
 * Wires the bubble feature into a context: the service and the looks as singletons, the signals,
 * and a mediator for each of the three view types. The service and the mediators talk through
 * these shared signals.
 */
#include "citylife/bubbles/BubbleBindings.h"

#include "citylife/BubbleView.h"
#include "citylife/bubbles/BubbleConfigsStorage.h"
#include "citylife/bubbles/BubbleMediators.h"
#include "citylife/bubbles/BubbleService.h"
#include "citylife/bubbles/BubbleSignals.h"
#include "citylife/bubbles/BubbleSpawnerView.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"

namespace fd {

void BubbleBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Both types are keys of one binding, so whoever injects the interface shares its state with
    // whoever asks for the class. BubbleSpawnerMediator relies on this when it casts the interface
    // back to set the origin.
    binder.Bind<BubbleService, IBubbleService>().To<BubbleService>().ToSingleton();
    binder.Bind<IBubbleConfigsStorage>().To<LoadedBubbleConfigsStorage>().ToSingleton();
    ioc::BindSignalOnce<SignalInitBubbleSpawner>(binder);
    ioc::BindSignalOnce<SignalStartSpawnBubble>(binder);
    ioc::BindSignalOnce<SignalRefreshBubbleData>(binder);
    ioc::BindSignalOnce<BubblePushSignal>(binder);
    ioc::BindSignalOnce<SignalOnSetVisibleBubble>(binder);
    ioc::MediationBinder& mediation = context.GetMediationBinder();
    mediation.Bind<BubbleView>().To<BubbleMediator>();
    mediation.Bind<BubbleSpawnerView>().To<BubbleSpawnerMediator>();
    mediation.Bind<BubbleSpawnerPlaceHolderView>().To<BubbleSpawnerPlaceHolderMediator>();
}

}  // namespace fd
