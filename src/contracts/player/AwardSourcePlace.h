/*
 * Gives each award source a fixed number and turns that number back into a text name. The enum and
 * the switch in AwardSourcePlaceName are two lists kept in step by hand: a new source needs an
 * entry in both, or its name comes out as "Unknown". The lookup keeps no state and is constexpr,
 * so it can also run at compile time.
 */
#pragma once

#include <string_view>

namespace fd {

// Where a granted award came from, passed to every award execution and reported to analytics.
enum class AwardSourcePlace : int {
    // Lies below zero because 0 is already a real source. A value-initialized AwardSourcePlace{}
    // is therefore FinishBuilding, not None, so "no source" has to be set explicitly.
    None = -1,
    FinishBuilding = 0,
    BuildingRepaired = 1,
    // The numbering jumps from 1 to 3. The enum's fixed int type can still hold 2, for instance
    // after a cast from an integer, and the name lookup then finds no case for it.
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
    // The run of sources ends at 32 and these last two start at 100, so 33 to 99 name nothing.
    Cheating = 100,
    ClaimOrb = 101,
};

// The member's name ("QuestsAwards"); "Unknown" for a value outside the list.
constexpr std::string_view AwardSourcePlaceName(AwardSourcePlace place) {
    // There is no default label, which lets compilers that check enum switches warn when an
    // enumerator has no case. The returned views point at string literals, which live as long as
    // the program, so callers may keep them without copying.
    switch (place) {
        case AwardSourcePlace::None: return "None";
        case AwardSourcePlace::FinishBuilding: return "FinishBuilding";
        case AwardSourcePlace::BuildingRepaired: return "BuildingRepaired";
        case AwardSourcePlace::OrderDeskReward: return "OrderDeskReward";
        case AwardSourcePlace::AgriculturalHarvest: return "AgriculturalHarvest";
        case AwardSourcePlace::FinishProduction: return "FinishProduction";
        case AwardSourcePlace::QuestsAwards: return "QuestsAwards";
        case AwardSourcePlace::DailyBonus: return "DailyBonus";
        case AwardSourcePlace::AchievementReward: return "AchievementReward";
        case AwardSourcePlace::CinemaReward: return "CinemaReward";
        case AwardSourcePlace::LevelUp: return "LevelUp";
        case AwardSourcePlace::ChestsReward: return "ChestsReward";
        case AwardSourcePlace::TradeMarketLot: return "TradeMarketLot";
        case AwardSourcePlace::RestaurantReward: return "RestaurantReward";
        case AwardSourcePlace::RestaurantReturnBet: return "RestaurantReturnBet";
        case AwardSourcePlace::FoodSupplyReward: return "FoodSupplyReward";
        case AwardSourcePlace::BuyCurrency: return "BuyCurrency";
        case AwardSourcePlace::MetroReward: return "MetroReward";
        case AwardSourcePlace::Tax: return "Tax";
        case AwardSourcePlace::Purchase: return "Purchase";
        case AwardSourcePlace::CharacterServe: return "CharacterServe";
        case AwardSourcePlace::RewardSector: return "RewardSector";
        case AwardSourcePlace::TutorialAddExperience: return "TutorialAddExperience";
        case AwardSourcePlace::Collect: return "Collect";
        case AwardSourcePlace::Discovered: return "Discovered";
        case AwardSourcePlace::Merged: return "Merged";
        case AwardSourcePlace::SeaportOrderDesc: return "SeaportOrderDesc";
        case AwardSourcePlace::ChainReward: return "ChainReward";
        case AwardSourcePlace::Maintenance: return "Maintenance";
        case AwardSourcePlace::TutorialRestoreIAP: return "TutorialRestoreIAP";
        case AwardSourcePlace::RestorePurchase: return "RestorePurchase";
        case AwardSourcePlace::Platform: return "Platform";
        case AwardSourcePlace::ClaimBuilding: return "ClaimBuilding";
        case AwardSourcePlace::Cheating: return "Cheating";
        case AwardSourcePlace::ClaimOrb: return "ClaimOrb";
    }
    // Reached by a number without an enumerator, such as 2 or 50. Without this return such a value
    // would run off the end of a non-void function, which is undefined behavior.
    return "Unknown";
}

}  // namespace fd
