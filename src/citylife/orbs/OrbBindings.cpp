/*
 * Registers the orb feature with one ioc context: the two services and the local id counter as
 * singletons, then the orb signals, then the three view and mediator pairs. The mediators receive
 * their view and signals through Inject, so a new orb signal that a mediator asks for needs a
 * binding too.
 */
#include "citylife/orbs/OrbBindings.h"

#include "citylife/discovery/DiscoveryService.h"
#include "citylife/orbs/OrbMediators.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbService.h"
#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbSpawnerPlaceHolderView.h"
#include "citylife/orbs/OrbSpawnerView.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"

namespace fd {

void OrbBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<DiscoveryService, IDiscoveryService>().To<DiscoveryService>().ToSingleton();
    binder.Bind<OrbService, IOrbService>().To<OrbService>().ToSingleton();
    // A single shared counter keeps the local ids distinct: a second OrbLocalIds would start at
    // 1000 again and repeat ids already given out.
    binder.Bind<OrbLocalIds>().To<OrbLocalIds>().ToSingleton();
    ioc::BindSignalOnce<InitOrbSpawnerSignal>(binder);
    ioc::BindSignalOnce<StartSpawnOrbSignal>(binder);
    ioc::BindSignalOnce<OrbPushSignal>(binder);
    ioc::BindSignalOnce<OnSetVisibleOrbSingal>(binder);
    ioc::BindSignalOnce<OnStayVisibleOrbSingal>(binder);
    ioc::BindSignalOnce<SignalOnLockOrbs>(binder);
    ioc::BindSignalOnce<OrbTappedSignal>(binder);
    ioc::BindSignalOnce<RespawnOrbSignal>(binder);
    ioc::BindSignalOnce<OnInitOrbSpawnerSignal>(binder);
    ioc::BindSignalOnce<SignalOnOrbServiceReady>(binder);
    ioc::BindSignalOnce<SignalOnSpawnOrbs>(binder);
    ioc::MediationBinder& mediation = context.GetMediationBinder();
    mediation.Bind<OrbView>().To<OrbMediator>();
    mediation.Bind<OrbSpawnerView>().To<OrbSpawnerMediator>();
    mediation.Bind<OrbSpawnerPlaceHolderView>().To<OrbSpawnerPlaceHolderMediator>();
}

}  // namespace fd
