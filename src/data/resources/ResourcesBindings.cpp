/*
 * Decides which concrete classes stand behind the resource interfaces of a game context.
 * BindResourcesGroup finds the policy value and passes it to BindResources, which checks it, binds
 * the matching policy class and then adds the view configs and signals. Code that asks for
 * ResourcesPolicy or IResourcesManager does not see which policy was chosen.
 */
#include "data/resources/ResourcesBindings.h"

#include "contracts/data/resources/ResourceSignals.h"
#include "data/resources/AssetBundleResourcesPolicy.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "data/resources/LoadedViewConfigs.h"
#include "data/resources/LocalResourcesPolicy.h"
#include "data/resources/ResourcesManager.h"
#include "data/resources/ResourcesPolicyCheck.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void BindResources(ioc::InjectionBinder& injectionBinder, ioc::CommandBinder& commandBinder,
                   ResourcesPolicyType policy) {
    const ResourcesPolicyType checked = CheckResourcesPolicy(policy);
    injectionBinder.Bind<IResourcesManager>().To<ResourcesManager>().ToSingleton();
    // No default case is needed, since CheckResourcesPolicy has already rejected values outside
    // the enum. The local and remote variants of a pair share one class, so their difference is
    // not settled here.
    switch (checked) {
        case ResourcesPolicyType::LocalResources:
            injectionBinder.Bind<ResourcesPolicy>().To<LocalResourcesPolicy>().ToSingleton();
            break;
        case ResourcesPolicyType::LocalAssetBundles:
        case ResourcesPolicyType::RemoteAssetBundles:
            injectionBinder.Bind<ResourcesPolicy>().To<AssetBundleResourcesPolicy>().ToSingleton();
            break;
        case ResourcesPolicyType::LocalContent:
        case ResourcesPolicyType::RemoteContent:
            injectionBinder.Bind<ResourcesPolicy>().To<ContentResourcesPolicy>().ToSingleton();
            break;
    }
    // The view configs are settings assets the resource managers serve.
    injectionBinder.Bind<IOrbConfigsStorage>().To<LoadedOrbConfigsStorage>().ToSingleton();
    injectionBinder.Bind<ICarConfigsStorage>().To<LoadedCarConfigsStorage>().ToSingleton();
    injectionBinder.Bind<ICameraRendererSettingsSource>().To<LoadedCameraRendererSettings>().ToSingleton();
    // LocalResourcesPolicy receives the finished and game-resources signals by injection and
    // connects to the first in PostConstruct, so both must be bound by the time that policy is
    // created.
    commandBinder.BindSignal<BundlesLoadingFinishedSignal>();
    commandBinder.BindSignal<BundlesLoadingStartedSignal>();
    commandBinder.BindSignal<BundleLoadedSignal>();
    commandBinder.BindSignal<GameResourcesLoadedSignal>();
    commandBinder.BindSignal<OnGraphicQualityPopupUpdateSignal>();
    commandBinder.BindSignal<GraphicQualityChangedSignal>();
}

void BindResourcesGroup(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Build settings are optional, so the binding is tested before an instance is requested.
    const ResourcesPolicyType policy = binder.HasBinding<IBuildSettings>()
                                           ? binder.GetInstance<IBuildSettings>()->ResourcesPolicy()
                                           : ResourcesPolicyType::LocalResources;
    BindResources(binder, context.GetCommandBinder(), policy);
}

}  // namespace fd
