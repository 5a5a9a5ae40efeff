#pragma once

#include <string>

namespace fd {

enum class SoundChannel { None = 0, Music = 1, SoundFX = 2 };

// "None", "Music", "SoundFX"; other values as their number.
std::string ToString(SoundChannel channel);

// The effect clips game code plays; each value's name is the cache key of its clip.
enum class SfxSoundTypes {
    AppWindow = 0,
    AreaUnlocked = 1,
    BuildingChosenPlace = 2,
    BuildingConstruction = 3,
    BuildingConstructionScreen = 4,
    BuildingUpgrade = 5,
    BuildRoad = 6,
    BuyAnyBankItem = 7,
    ChangeAoeType = 8,
    ChangeBuildingmenu = 9,
    ClickButton = 10,
    CloseWindow = 11,
    CollectItems = 12,
    CollectTaxes = 13,
    CompletedQuest = 14,
    FlyCurrencies = 15,
    FlyExpstars = 16,
    FlyGoods = 17,
    FlyMeal = 18,
    GiftboxOpened = 19,
    HappinessBarLess50 = 20,
    HappinessBarMore50 = 21,
    HospitalOpen = 22,
    IconTap = 23,
    LevelReached = 24,
    LoadingScreen = 25,
    MadeShuffle = 26,
    MoveBuildings = 27,
    NotificationIcon = 28,
    PlotHarvesting = 29,
    PopulationIncrease = 30,
    RemoveRoad = 31,
    SoundtrackCityMusic = 32,
    TapBuildings = 33,
    TapEarth = 34,
    TapWater = 35,
    WarehouseOpen = 36,
};

// The value's name ("CollectItems"); a value outside the list as its number.
std::string ToString(SfxSoundTypes clip);

}  // namespace fd
