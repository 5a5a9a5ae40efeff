#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/ui/Sprite.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// What the icon provider shows for the things of the game that have no picture of their own in the
// rewards container or the building art: the sprite of each condition kind, the fallbacks, the
// offsets of kinds whose pictures sit off centre, the service, special order, reward box and shop
// category sprites. Our own settings, with placeholder sprites named after what they stand for.
struct IconProviderSettings {
    // Condition kind (its number) and sprite; a later entry of a kind replaces an earlier one.
    std::vector<std::pair<int, ui::Sprite>> conditionIcons;
    ui::Sprite defaultConditionIcon;
    ui::Sprite defaultCropsMergeIcon;
    ui::Sprite defaultResidentialIcon;
    ui::Sprite defaultDecorIcon;
    ui::Sprite defaultMergeIcon;
    ui::Sprite defaultSeedIcon;
    ui::Sprite defaultCropsIcon;
    // Offsets added to the quest icon's place for condition kinds and for map object kinds.
    std::vector<std::pair<std::vector<int>, engine::Vector2>> iconOffsetsByConditionType;
    std::vector<std::pair<std::vector<MapObjectintTypes>, engine::Vector2>> iconOffsetsByMapType;
    std::vector<std::pair<MapObjectintTypes, ui::Sprite>> serviceBuildingIcons;
    ui::Sprite defaultServiceBuildingIcon;
    ui::Sprite specialOrderTownIcon;
    ui::Sprite specialOrderHeavyIcon;
    ui::Sprite specialOrderFarmIcon;
    // Indexed by reward box type.
    std::vector<ui::Sprite> rewardBoxSprites;
    // A category with an empty sprite name falls back to the default.
    std::vector<std::pair<BuildingsCategories, ui::Sprite>> categorySprites;
    ui::Sprite defaultCategorySprite;

    // The game's settings: one placeholder sprite per entry.
    static IconProviderSettings Placeholders();
};

}  // namespace fd
