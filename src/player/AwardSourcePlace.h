/*
 * Gives each origin of an award a fixed integer code, with no logic of its own.
 */
#pragma once

namespace fd {

// Where a granted award came from, passed to every award execution and reported to analytics.
enum class AwardSourcePlace : int {
    // Negative, so it cannot collide with a real source, the first of which is 0.
    None = -1,
    FinishBuilding = 0,
    BuildingRepaired = 1,
    // The codes skip 2 here. Each is written out, so adding or moving an entry does not shift the
    // others.
    OrderDeskReward = 3,
    AgriculturalHarvest = 4,
    FinishProduction = 5,
    QuestsAwards = 6,
    DailyBonus = 7,
    AchievementReward = 8,
    CinemaReward = 9,
    LevelUp = 10,
    ChestsReward = 11,
    TradeMarketLot = 12,
    RestaurantReward = 13,
    RestaurantReturnBet = 14,
    FoodSupplyReward = 15,
    BuyCurrency = 16,
    MetroReward = 17,
    Tax = 18,
    Purchase = 19,
    CharacterServe = 20,
    RewardSector = 21,
    TutorialAddExperience = 22,
    Collect = 23,
    Discovered = 24,
    Merged = 25,
    SeaportOrderDesc = 26,
    ChainReward = 27,
    Maintenance = 28,
    TutorialRestoreIAP = 29,
    RestorePurchase = 30,
    Platform = 31,
    ClaimBuilding = 32,
    // Jumps from 32 to 100.
    Cheating = 100,
    ClaimOrb = 101,
};

}  // namespace fd
