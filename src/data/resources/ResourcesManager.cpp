#include "data/resources/ResourcesManager.h"

#include "data/resources/AssetBundlePath.h"
#include "data/resources/AtlasManager.h"
#include "data/settings/NetworkSettings.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ResourcesManager::Inject(ioc::Injector& in) {
    in(jResourcesPolicy);
    in.IfBound(jNetworkSettings);
}

void ResourcesManager::PostConstruct() {
    AtlasManager::Subscribe();
    if (jNetworkSettings != nullptr) {
        AssetBundlePath::AssetBundlesFolderURI(jNetworkSettings->AssetBundlesUrl());
    }
}

}  // namespace fd
