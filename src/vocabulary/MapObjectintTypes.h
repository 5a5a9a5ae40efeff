/*
 * Gives map object kinds fixed numbers and turns a kind into readable text. The numbering has
 * gaps, and a number that falls in one can still be held, because the enum has a fixed 32-bit
 * underlying type. ToString therefore works in two steps: a switch answers for the named kinds,
 * and what matches no case falls through to decimal text. The enum and the switch are two lists
 * kept in step by hand, so a new kind needs an entry in both.
 */
#pragma once

#include <cstdint>
#include <string>

namespace fd {

// Map object kinds, sent as their number. Values without a name here are still valid kinds.
enum class MapObjectintTypes : std::int32_t {
    None = 0,
    DwellingHouse = 1,
    Factory = 2,
    Warehouse = 3,
    Road = 4,
    CityHall = 5,
    AgriculturalField = 6,
    HeadQuarter = 7,
    // Numbering jumps here from 7 to 10, so each value is written out; leaving it to the compiler
    // would make School 8 and change the number sent.
    School = 10,
    FoodSupply = 11,
    Car = 13,
    Mine = 14,
    EntertainmentBuilding = 15,
    Police = 16,
    Seaport = 19,
    Decoration = 20,
    TradingShop = 27,
    TradingMarket = 28,
    IntercityRoad = 29,
    Quests = 30,
    GroundBlock = 31,
    Hospital = 33,
    EventBuilding = 34,
    EventBuildingReward = 35,
    Character = 36,
    Walls = 37,
    Tiles = 38,
    Chest = 39,
    Debris = 40,
    Animals = 41,
    Generator = 42,
    GemsMapObject = 43,
    RockMapObject = 44,
    RuinMapObject = 45,
    PlatformMapObject = 46,
};

// The kind's name, or its number when it has none.
inline std::string ToString(MapObjectintTypes kind) {
    // There is no default label, so a compiler that checks enum switches can report an enumerator
    // without a case; a default would silence that.
    switch (kind) {
        case MapObjectintTypes::None: return "None";
        case MapObjectintTypes::DwellingHouse: return "DwellingHouse";
        case MapObjectintTypes::Factory: return "Factory";
        case MapObjectintTypes::Warehouse: return "Warehouse";
        case MapObjectintTypes::Road: return "Road";
        case MapObjectintTypes::CityHall: return "CityHall";
        case MapObjectintTypes::AgriculturalField: return "AgriculturalField";
        case MapObjectintTypes::HeadQuarter: return "HeadQuarter";
        case MapObjectintTypes::School: return "School";
        case MapObjectintTypes::FoodSupply: return "FoodSupply";
        case MapObjectintTypes::Car: return "Car";
        case MapObjectintTypes::Mine: return "Mine";
        case MapObjectintTypes::EntertainmentBuilding: return "EntertainmentBuilding";
        case MapObjectintTypes::Police: return "Police";
        case MapObjectintTypes::Seaport: return "Seaport";
        case MapObjectintTypes::Decoration: return "Decoration";
        case MapObjectintTypes::TradingShop: return "TradingShop";
        case MapObjectintTypes::TradingMarket: return "TradingMarket";
        case MapObjectintTypes::IntercityRoad: return "IntercityRoad";
        case MapObjectintTypes::Quests: return "Quests";
        case MapObjectintTypes::GroundBlock: return "GroundBlock";
        case MapObjectintTypes::Hospital: return "Hospital";
        case MapObjectintTypes::EventBuilding: return "EventBuilding";
        case MapObjectintTypes::EventBuildingReward: return "EventBuildingReward";
        case MapObjectintTypes::Character: return "Character";
        case MapObjectintTypes::Walls: return "Walls";
        case MapObjectintTypes::Tiles: return "Tiles";
        case MapObjectintTypes::Chest: return "Chest";
        case MapObjectintTypes::Debris: return "Debris";
        case MapObjectintTypes::Animals: return "Animals";
        case MapObjectintTypes::Generator: return "Generator";
        case MapObjectintTypes::GemsMapObject: return "GemsMapObject";
        case MapObjectintTypes::RockMapObject: return "RockMapObject";
        case MapObjectintTypes::RuinMapObject: return "RuinMapObject";
        case MapObjectintTypes::PlatformMapObject: return "PlatformMapObject";
    }
    // Reached when no case matched: kind 12 gives "12". No enumerator name starts with a digit or
    // a minus sign, so the two forms of text can't be confused.
    return std::to_string(static_cast<std::int32_t>(kind));
}

}  // namespace fd
