/*
 * Gathers the settings a game scene starts from, looking each asset up in the store by type and
 * name; only the build settings get a substitute when the lookup yields nothing, so code using the
 * others must check for null.
 */
#include "app/root/GameSceneSettings.h"

#include <memory>

#include "camera/GameCameraSettingsJson.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/BuildSettingsAsset.h"
#include "data/settings/CityMapSettings.h"
#include "data/settings/NetworkSettingsJson.h"
#include "data/settings/SettingsAssetsJson.h"
#include "data/settings/TutorialFlowSettingsJson.h"
#include "platform/assets/SettingsAssetStoreJson.h"
#include "platform/engine/Log.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "vocabulary/NetworkSettings.h"

namespace fd {

FarrowdaleGameRootFields LoadGameSceneSettings(assets::SettingsAssetStore& store) {
    FarrowdaleGameRootFields fields;
    fields.settingsAssets = &store;
    // The asset is only the stored form: the root receives the record converted from it, not the
    // asset itself.
    if (auto build = assets::Get<BuildSettingsAsset>(store, BuildSettingsAsset::kAssetName)) {
        fields.buildSettings = build->ConvertToBuildSettings();
    } else {
        engine::Log::Warning("[Root] No build settings asset; the build runs with default settings.");
        auto defaults = std::make_shared<BuildSettings>();
        // The pause timeout is read from a default-constructed asset, so the fallback uses the
        // asset type's own initial value instead of whatever a bare BuildSettings holds.
        defaults->ApplicationPauseTimeout(BuildSettingsAsset{}._applicationPauseTimeout);
        fields.buildSettings = std::move(defaults);
    }
    // When a server URL is given in the options, the Game scene builder overwrites the server
    // addresses in this object before the root gets it; with a null here that override is skipped.
    fields.networkSettings = assets::Get<NetworkSettings>(store, "NetworkSettings");
    fields.cityMapSettings = assets::Get<CityMapSettings>(store, CityMapSettings::kAssetName);
    // If null, BuildCityCamera leaves the camera's orthographic size as constructed.
    fields.cameraSettings = assets::Get<GameCameraSettings>(store, GameCameraSettings::kAssetName);
    fields.tutorialFlowSettings = assets::Get<TutorialFlowSettings>(store, TutorialFlowSettings::kAssetName);
    fields.mapObjectViewSettings =
        assets::Get<GlobalMapObjectViewSettings>(store, GlobalMapObjectViewSettings::kAssetName);
    return fields;
}

}  // namespace fd
