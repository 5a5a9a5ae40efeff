#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fd {

class AssetBundlePath;

// The fixed table of asset groups and the bundles that hold them, and the manifest's names.
class AssetBundlesNames final {
public:
    // The name of the manifest asset inside the manifest bundle.
    static constexpr std::string_view ManifestFileName = "assetbundlemanifest";

    static constexpr std::string_view ProductIcons = "products_atlases";
    static constexpr std::string_view BuildingResources = "buildings_resources";
    static constexpr std::string_view MapGlobal = "map";
    static constexpr std::string_view OrbSpawner = "orb_spawner";
    static constexpr std::string_view BubbleSpawner = "bubble_spawner";
    static constexpr std::string_view EventRewards = "event_sprites";
    static constexpr std::string_view BackgroundsFullscreen = "backgrounds_fullscreen";
    static constexpr std::string_view Boosters = "boosters";
    static constexpr std::string_view Crops = "crops";
    static constexpr std::string_view Debris = "debris";
    static constexpr std::string_view MapTiles = "map_tiles";
    static constexpr std::string_view LockedSectorFarm = "argiculture_area";
    static constexpr std::string_view LockedSectorCity = "city_area";
    static constexpr std::string_view LockedSectorGlobal = "global_area";
    static constexpr std::string_view IndustrialArea = "industrial_area";
    static constexpr std::string_view Statue = "statue";
    static constexpr std::string_view Rocks = "rocks";
    static constexpr std::string_view UiSprites = "ui_atlases";

    // The manifest bundle's name: the bundle version of `paths` as decimal text.
    static std::string ManifestAssetBundleName(const AssetBundlePath& paths);

    // The bundle of an asset group; empty for an unknown group.
    static std::string GetBundleName(std::string_view assetGroupName);
    // The asset groups held by a bundle, in table order.
    static std::vector<std::string> GetAssetsName(std::string_view bundleName);
    // Every bundle of the table, in table order (one entry per group, so a bundle holding two
    // groups would appear twice).
    static std::vector<std::string> GetAllNames();
};

}  // namespace fd
