#pragma once

#include "app/root/FarrowdaleGameRoot.h"

namespace fd {

namespace assets {
class SettingsAssetStore;
}

// Fills the root's settings from the settings-asset store: the build settings (converted into
// their plain record), the network, city map, camera and map object view settings. A missing or broken
// build settings asset is logged and replaced by a record of defaults, so that the game still
// starts; the other settings stay empty when their asset is missing. The store is kept for the
// unloading at quit and must outlive the root.
FarrowdaleGameRootFields LoadGameSceneSettings(assets::SettingsAssetStore& store);

}  // namespace fd
