/*
 * Builds the record that registers the map object views with a context. Its bind function sets up
 * the view components first, then the mediator of BuildingSiteView, then the four event building
 * signals.
 */
#include "views/mapobjects/ViewsMapObjectsSubsystem.h"

#include "contracts/store/EventBuildingSignals.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/MediationBinder.h"
#include "views/mapobjects/ViewComponentBindings.h"
#include "views/mapobjects/components/BuildingSiteView.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    BindViewComponents(context.GetInjectionBinder());
    context.GetMediationBinder().Bind<BuildingSiteView>().To<ConstractAnimationMediator>();
    // The event building's signals, until the live event service binds them.
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::BindSignalOnce<SignalOpenUpgradeWindowEventBuilding>(binder);
    ioc::BindSignalOnce<SignalCheckUnclaimedStageRewards>(binder);
    ioc::BindSignalOnce<SignalClickOnTheEventBuildingWhenCannotUpgrade>(binder);
    ioc::BindSignalOnce<SignalDisableAttentionViewOnEventBuilding>(binder);
}

}  // namespace

// Nothing is bound here: the record carries the function's address, and the bindings come about
// when that function is called with a context.
Subsystem ViewsMapObjectsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "views/mapobjects";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd
