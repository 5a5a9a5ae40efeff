/*
 * Maps reward kinds to the destination of their flying icon, with one overload for award actions
 * and one for worth types. Both are pure switches without shared state, and several kinds can
 * share a destination. The two mappings are separate, so a reward kind that exists in both
 * enumerations has to be changed in both.
 */
#include "core/utilities/FlyTargetExtensions.h"

namespace fd {

FlyDestinationType FlyTargetExtensions::ToFlyDestinationType(AwardActionTypes awardActionTypes) {
    // There is no default label, so a compiler with switch warnings on can report an enumerator
    // that has no case.
    switch (awardActionTypes) {
        case AwardActionTypes::LevelUp:
        case AwardActionTypes::Experience: return FlyDestinationType::Experience;
        case AwardActionTypes::SoftCurrency: return FlyDestinationType::SoftCoins;
        case AwardActionTypes::PremiumCurrency: return FlyDestinationType::PremiumCoins;
        // Products and crystals share the warehouse as their target, random products included.
        case AwardActionTypes::Resources:
        case AwardActionTypes::GiveRandomProduct:
        case AwardActionTypes::Crystal: return FlyDestinationType::Warehouse;
        case AwardActionTypes::QueltGems: return FlyDestinationType::QueltGems;
        case AwardActionTypes::GoldBars: return FlyDestinationType::KeyCurrency;
        case AwardActionTypes::Bricks: return FlyDestinationType::Brick;
        case AwardActionTypes::Energy: return FlyDestinationType::Energy;
        case AwardActionTypes::Workers: return FlyDestinationType::Workers;
        case AwardActionTypes::EnergyBonusCapacity: return FlyDestinationType::EnergyCapacity;
        // Buildings have no target here, although the WorthType overload sends WorthType::Building
        // to the warehouse.
        case AwardActionTypes::Buildings:
        case AwardActionTypes::SeedBooster:
        case AwardActionTypes::UnlcokBuildingLevel:
        case AwardActionTypes::WeeklyPoints: return FlyDestinationType::NoTarget;
    }
    // Reached by a number cast to the enumeration that matches no case; without this return, such
    // a value would run off the end of the function.
    return FlyDestinationType::NoTarget;
}

FlyDestinationType FlyTargetExtensions::ToFlyDestinationType(WorthType worthType) {
    switch (worthType) {
        case WorthType::Soft: return FlyDestinationType::SoftCoins;
        case WorthType::Hard: return FlyDestinationType::PremiumCoins;
        case WorthType::Products:
        case WorthType::Building: return FlyDestinationType::Warehouse;
        case WorthType::Key: return FlyDestinationType::KeyCurrency;
        case WorthType::Bricks: return FlyDestinationType::Brick;
        case WorthType::Experience: return FlyDestinationType::Experience;
        case WorthType::Energy: return FlyDestinationType::Energy;
        case WorthType::Workers: return FlyDestinationType::Workers;
        case WorthType::EnergyBonusCapacity: return FlyDestinationType::EnergyCapacity;
        // Listed one by one rather than left to the final return, which keeps the kinds known to
        // have no target apart from unknown numbers.
        case WorthType::None:
        case WorthType::QueltPass:
        case WorthType::SeedBooster:
        case WorthType::UnlcokBuildingLevel:
        case WorthType::WeeklyPoints:
        case WorthType::Population: return FlyDestinationType::NoTarget;
    }
    return FlyDestinationType::NoTarget;
}

}  // namespace fd
