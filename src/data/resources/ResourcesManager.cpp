/*
 * Takes in the facade's four dependencies, then runs its start-up steps; PostConstruct must follow
 * Inject because it uses three of those pointers directly.
 */
#include "data/resources/ResourcesManager.h"

#include "data/resources/AssetBundlePath.h"
#include "data/resources/AtlasManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/NetworkSettings.h"

namespace fd {

void ResourcesManager::Inject(ioc::Injector& in) {
    in(jResourcesPolicy)(jAtlasManager)(jAssetBundlePath)(jNetworkSettings);
}

void ResourcesManager::PostConstruct() {
    jAtlasManager->Subscribe();
    jAssetBundlePath->AssetBundlesFolderURI(jNetworkSettings->AssetBundlesUrl());
}

}  // namespace fd
