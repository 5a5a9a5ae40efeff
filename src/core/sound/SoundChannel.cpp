/*
 * Turns the sound enums into text, with a switch for channels and a table indexed by value for
 * effect clips. The clip text is also the key SoundClipsStorage::GetSfxClip looks up, so its exact
 * spelling and case decide whether a clip is found.
 */
#include "core/sound/SoundChannel.h"

#include <array>
#include <string_view>

namespace fd {

std::string ToString(SoundChannel channel) {
    switch (channel) {
        case SoundChannel::None: return "None";
        case SoundChannel::Music: return "Music";
        case SoundChannel::SoundFX: return "SoundFX";
    }
    // Reached only by values without an enumerator, which a cast can produce: 7 gives "7". The
    // switch has no default, so a compiler can warn when a new channel lacks a case.
    return std::to_string(static_cast<int>(channel));
}

std::string ToString(SfxSoundTypes clip) {
    // The position in the table is the enum value: CollectItems is 12 and its name sits at index
    // 12. A name inserted or removed in the middle shifts all later ones, so change this list, the
    // enum and the size 37 together. Too many names fail to compile, but too few leave empty names
    // at the end. Letter case must match what UpgradeName yields: "change_buildingmenu" becomes
    // "ChangeBuildingmenu", with a small m.
    static constexpr std::array<std::string_view, 37> kNames = {"AppWindow",
                                                                "AreaUnlocked",
                                                                "BuildingChosenPlace",
                                                                "BuildingConstruction",
                                                                "BuildingConstructionScreen",
                                                                "BuildingUpgrade",
                                                                "BuildRoad",
                                                                "BuyAnyBankItem",
                                                                "ChangeAoeType",
                                                                "ChangeBuildingmenu",
                                                                "ClickButton",
                                                                "CloseWindow",
                                                                "CollectItems",
                                                                "CollectTaxes",
                                                                "CompletedQuest",
                                                                "FlyCurrencies",
                                                                "FlyExpstars",
                                                                "FlyGoods",
                                                                "FlyMeal",
                                                                "GiftboxOpened",
                                                                "HappinessBarLess50",
                                                                "HappinessBarMore50",
                                                                "HospitalOpen",
                                                                "IconTap",
                                                                "LevelReached",
                                                                "LoadingScreen",
                                                                "MadeShuffle",
                                                                "MoveBuildings",
                                                                "NotificationIcon",
                                                                "PlotHarvesting",
                                                                "PopulationIncrease",
                                                                "RemoveRoad",
                                                                "SoundtrackCityMusic",
                                                                "TapBuildings",
                                                                "TapEarth",
                                                                "TapWater",
                                                                "WarehouseOpen"};
    // The unsigned cast lets one comparison cover both ends: -1 becomes a huge index and fails the
    // check just as 37 does. The fallback casts to int again, so these values read "-1" and "37".
    const auto index = static_cast<std::size_t>(clip);
    return index < kNames.size() ? std::string(kNames[index]) : std::to_string(static_cast<int>(clip));
}

}  // namespace fd
