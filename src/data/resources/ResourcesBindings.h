#pragma once

#include "contracts/data/settings/IBuildSettings.h"

namespace fd::ioc {
class CommandBinder;
class Context;
class InjectionBinder;
}  // namespace fd::ioc

namespace fd {

// The resources binding group of the game context: IResourcesManager to ResourcesManager and
// ResourcesPolicy to the policy the build names (LocalResourcesPolicy for LocalResources,
// AssetBundleResourcesPolicy for Local/RemoteAssetBundles, ContentResourcesPolicy for
// Local/RemoteContent), each as one shared instance; the view configs IOrbConfigsStorage to
// LoadedOrbConfigsStorage and ICarConfigsStorage to LoadedCarConfigsStorage, one shared instance
// each, over the settings manager the process binds; the signals BundlesLoadingFinishedSignal,
// BundlesLoadingStartedSignal, BundleLoadedSignal, GameResourcesLoadedSignal,
// OnGraphicQualityPopupUpdateSignal and GraphicQualityChangedSignal without commands (the
// context binds the last to the settings popup's ChangeGraphicQualityCommand and the reload, in
// sequence). A policy value outside 0 to 4 throws std::out_of_range before anything is bound
// (see CheckResourcesPolicy): the start stops.
void BindResources(ioc::InjectionBinder& injectionBinder, ioc::CommandBinder& commandBinder,
                   ResourcesPolicyType policy);

// The resources group as the context runs it: BindResources with the policy of the bound
// IBuildSettings (LocalResources when none is bound). The application's own group appends the
// reload to the quality change's sequence.
void BindResourcesGroup(ioc::Context& context);

}  // namespace fd
