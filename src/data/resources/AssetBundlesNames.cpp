/*
 * Answers name lookups in both directions over one constant table that pairs asset groups with
 * bundles. Each lookup is a linear scan that returns fresh strings, so callers hold nothing tied
 * to the table.
 */
#include "data/resources/AssetBundlesNames.h"

#include <array>
#include <utility>

#include "data/resources/AssetBundlePath.h"

namespace fd {
namespace {

// Keep the size equal to the number of rows: too small fails to compile, too large adds empty
// pairs that GetAllNames would return. Bundle names must match the header constants letter for
// letter, including "argiculture_area".
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kDependencies{{
    {"CharacterSprites", "characters_atlases"},
    {"UiSprites", "ui_atlases"},
    {"ProductsSprites", "products_atlases"},
    {"BuildingsSprites", "buildings_resources"},
    {"MapSprites", "map"},
    {"OrbSpawner", "orb_spawner"},
    {"BubbleSpawner", "bubble_spawner"},
    {"TheEventRewardsSprites", "event_sprites"},
    {"BackgroundsFullscreen", "backgrounds_fullscreen"},
    {"BoosterSprites", "boosters"},
    {"Crops", "crops"},
    {"Debris", "debris"},
    {"Map_Sliced", "map_tiles"},
    {"AgricultureArea", "argiculture_area"},
    {"CityArea", "city_area"},
    {"GlobalArea", "global_area"},
    {"IndustrialArea", "industrial_area"},
    {"Statue", "statue"},
    {"Rocks", "rocks"},
}};

}  // namespace

std::string AssetBundlesNames::ManifestAssetBundleName(const AssetBundlePath& paths) {
    return paths.AssetBundleVersion();
}

std::string AssetBundlesNames::GetBundleName(std::string_view assetGroupName) {
    // The first matching row wins, so group names should stay unique: "MapSprites" gives "map",
    // "Map_Sliced" gives "map_tiles".
    for (const auto& [group, bundle] : kDependencies) {
        if (group == assetGroupName) {
            return std::string(bundle);
        }
    }
    return {};
}

std::vector<std::string> AssetBundlesNames::GetAssetsName(std::string_view bundleName) {
    // Stays empty for an unknown bundle.
    std::vector<std::string> groups;
    for (const auto& [group, bundle] : kDependencies) {
        if (bundle == bundleName) {
            groups.emplace_back(group);
        }
    }
    return groups;
}

std::vector<std::string> AssetBundlesNames::GetAllNames() {
    std::vector<std::string> names;
    names.reserve(kDependencies.size());
    for (const auto& entry : kDependencies) {
        names.emplace_back(entry.second);
    }
    return names;
}

}  // namespace fd
