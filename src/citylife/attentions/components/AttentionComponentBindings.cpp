#include "citylife/attentions/AttentionsBindings.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "citylife/attentions/components/CharacterAttentionComponent.h"
#include "citylife/attentions/components/LockedAreaAttentionComponent.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/DarkModeStateChangedSignal.h"
#include "triggers/DarkModeViewSignals.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// The dark focus mode's signals have no group of their own yet: whichever group binds one first
// makes the one instance the others use.
template <typename S>
void BindSignalOnce(ioc::InjectionBinder& binder) {
    if (!binder.HasBinding<S>()) {
        binder.Bind<S>().ToSingleton();
    }
}

}  // namespace

void BindAttentionComponents(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    BindSignalOnce<DarkModeViewAddedSignal>(binder);
    BindSignalOnce<DarkModeViewRemovedSignal>(binder);
    BindSignalOnce<DarkModeStateChangedSignal>(binder);
    // One new component per view that lists the name.
    binder.Bind<IMapObjectViewComponent>().To<BuildingAttentionComponent>().ToName(
        "BuildingAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<CharacterAttentionComponent>().ToName(
        "CharacterAttentionComponent");
    binder.Bind<IMapObjectViewComponent>().To<LockedAreaAttentionComponent>().ToName(
        "LockedAreaAttentionComponent");
}

}  // namespace fd
