/*
 * Describes the map views to the application as a Subsystem: a name and two functions, one binding
 * services into a context and one adding templates to a registry. Building the description runs
 * neither of them.
 */
#include "views/map/ViewsMapSubsystem.h"

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/BuildingSiteContainers.h"
#include "views/map/BuildingSiteTemplates.h"
#include "views/map/MapObjectViewTemplates.h"
#include "views/map/MapViewBindings.h"
#include "views/map/locked/LockedSectorTemplates.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    BindMapViews(context);
    BindMapObjectsGenerator(context);
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Both containers are singletons, so everything that asks this binder for the interface shares
    // one instance.
    binder.Bind<IBuildingSitesContainer>().To<ConstractAnimationsContainer>().ToSingleton();
    binder.Bind<IRewardBoxesContainer>().To<RewardBoxAnimationsContainer>().ToSingleton();
}

void RegisterTemplates(assets::TemplateRegistry& registry) {
    RegisterMapObjectViewTemplates(registry);
    RegisterLockedSectorTemplates(registry);
    RegisterBuildingSiteTemplates(registry);
}

}  // namespace

Subsystem ViewsMapSubsystem() {
    Subsystem subsystem;
    subsystem.name = "views/map";
    subsystem.bind = &Bind;
    subsystem.templates = &RegisterTemplates;
    return subsystem;
}

}  // namespace fd
