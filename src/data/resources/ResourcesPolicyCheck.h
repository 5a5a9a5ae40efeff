#pragma once

#include "contracts/data/settings/IBuildSettings.h"

namespace fd {

// The resources policy a build names, checked before the context binds it: LocalResources,
// LocalAssetBundles, RemoteAssetBundles, LocalContent or RemoteContent. Any other value is a build
// configuration error that stops the start: throws std::out_of_range naming the value.
ResourcesPolicyType CheckResourcesPolicy(ResourcesPolicyType value);

}  // namespace fd
