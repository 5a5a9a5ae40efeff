/*
 * Binds the signals, the shared roster and the named view components of the attentions. The
 * components are all bound to the one interface IMapObjectViewComponent and told apart by name, so
 * the name a view lists decides which class it gets.
 */
#include "citylife/attentions/AttentionsBindings.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "citylife/attentions/components/CharacterAttentionComponent.h"
#include "citylife/attentions/components/ChestRewardAttentionComponents.h"
#include "citylife/attentions/components/LockedAreaAttentionComponent.h"
#include "citylife/attentions/components/PartitionAttentionComponent.h"
#include "citylife/attentions/components/RewardAttentionComponent.h"
#include "citylife/attentions/components/TimerAttentionComponent.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/DarkModeViewSignals.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void BindAttentionComponents(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The component's services take these three signals without IfBound, so they are bound here
    // together with the components.
    ioc::BindSignalOnce<DarkModeViewAddedSignal>(binder);
    ioc::BindSignalOnce<DarkModeViewRemovedSignal>(binder);
    ioc::BindSignalOnce<DarkModeStateChangedSignal>(binder);
    // A single instance, because it holds the roster of all joined components and one connection
    // per signal. Separate instances would each connect and know only part of the components.
    binder.Bind<BuildingAttentionComponents>().ToSingleton();
    // One new component per view that lists the name.
    binder.Bind<IMapObjectViewComponent>().To<BuildingAttentionComponent>().ToName(
        "BuildingAttentionComponent");
    // None of the named bindings is a singleton: a component keeps the state of one view, such as
    // its policy and its bubble. The names are plain strings and must match those the views list
    // exactly.
    binder.Bind<IMapObjectViewComponent>().To<CharacterAttentionComponent>().ToName(
        "CharacterAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<LockedAreaAttentionComponent>().ToName(
        "LockedAreaAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<RewardAttentionComponent>().ToName("RewardAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<PlatformRewardAttentionComponent>().ToName(
        "PlatformRewardAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<TimerAttentionComponent>().ToName("TimerAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<ChestRewardAttentionComponent>().ToName(
        "ChestRewardAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<ChestRewardSwitcherAttentionComponent>().ToName(
        "ChestRewardSwitcherAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<PartitionAttentionComponent>().ToName(
        "PartitionAttentionComponent");
}

}  // namespace fd
