#include "views/mapobjects/PlaceholderLooks.h"

#include <algorithm>
#include <cmath>

namespace fd {

namespace {

using engine::Color;
using engine::Vector2;

// The colours of the kinds' families, chosen apart from each other and from the ground's greens.
constexpr Color kResidential{0.93f, 0.62f, 0.36f, 1.0f};
constexpr Color kProduction{0.84f, 0.72f, 0.30f, 1.0f};
constexpr Color kService{0.42f, 0.62f, 0.88f, 1.0f};
constexpr Color kDecoration{0.80f, 0.52f, 0.82f, 1.0f};
constexpr Color kReward{0.98f, 0.86f, 0.28f, 1.0f};
constexpr Color kRock{0.62f, 0.62f, 0.64f, 1.0f};
constexpr Color kRuin{0.58f, 0.48f, 0.42f, 1.0f};
constexpr Color kRoad{0.50f, 0.47f, 0.43f, 1.0f};
constexpr Color kOther{0.55f, 0.75f, 0.70f, 1.0f};

Color CategoryColor(MapObjectintTypes type) {
    switch (type) {
        case MapObjectintTypes::DwellingHouse: return kResidential;
        case MapObjectintTypes::Factory:
        case MapObjectintTypes::Mine:
        case MapObjectintTypes::AgriculturalField:
        case MapObjectintTypes::Generator:
        case MapObjectintTypes::Animals: return kProduction;
        case MapObjectintTypes::CityHall:
        case MapObjectintTypes::HeadQuarter:
        case MapObjectintTypes::School:
        case MapObjectintTypes::FoodSupply:
        case MapObjectintTypes::Police:
        case MapObjectintTypes::Hospital:
        case MapObjectintTypes::Warehouse:
        case MapObjectintTypes::Seaport:
        case MapObjectintTypes::TradingShop:
        case MapObjectintTypes::TradingMarket:
        case MapObjectintTypes::Quests: return kService;
        case MapObjectintTypes::Decoration:
        case MapObjectintTypes::EntertainmentBuilding:
        case MapObjectintTypes::EventBuilding: return kDecoration;
        case MapObjectintTypes::EventBuildingReward:
        case MapObjectintTypes::Chest:
        case MapObjectintTypes::GemsMapObject: return kReward;
        case MapObjectintTypes::RockMapObject:
        case MapObjectintTypes::Debris:
        case MapObjectintTypes::GroundBlock: return kRock;
        case MapObjectintTypes::RuinMapObject: return kRuin;
        case MapObjectintTypes::Road:
        case MapObjectintTypes::IntercityRoad:
        case MapObjectintTypes::Walls:
        case MapObjectintTypes::Tiles:
        case MapObjectintTypes::PlatformMapObject: return kRoad;
        default: return kOther;
    }
}

}  // namespace

bool IsFlatMapObject(MapObjectintTypes type) {
    return type == MapObjectintTypes::Road || type == MapObjectintTypes::IntercityRoad ||
           type == MapObjectintTypes::Walls || type == MapObjectintTypes::Tiles ||
           type == MapObjectintTypes::PlatformMapObject;
}

ui::PlaceholderLook MakePlaceholderLook(const PlaceholderFacts& facts) {
    ui::PlaceholderLook look;
    look.fill = CategoryColor(facts.type);
    look.flat = IsFlatMapObject(facts.type);
    if (!look.flat) {
        look.caption = facts.level > 0 ? facts.name + " " + std::to_string(facts.level) : facts.name;
    }
    if (facts.type == MapObjectintTypes::RuinMapObject) {
        look.style = ui::PlaceholderStyle::Ruin;
    } else if (facts.locked) {
        look.style = ui::PlaceholderStyle::Locked;
    } else if (facts.underConstruction) {
        look.style = ui::PlaceholderStyle::Site;
    }
    // The footprint seen from the camera, as the art sprite's silhouette: its x cells run up to the
    // right and its y cells up to the left from the corner nearest the camera, each half a diagonal
    // across and foreshortened by the pitch.
    constexpr float kHalfDiagonal = 0.70710678f;
    const float pitch = facts.pitchDegrees * 0.017453293f;
    const float cellsX = static_cast<float>(std::max(1, facts.cellsX));
    const float cellsY = static_cast<float>(std::max(1, facts.cellsY));
    const float across = kHalfDiagonal * facts.unit;
    const float rise = kHalfDiagonal * facts.unit * std::sin(pitch);
    const Vector2 right{cellsX * across, cellsX * rise};
    const Vector2 left{-cellsY * across, cellsY * rise};
    const Vector2 back{right.x + left.x, right.y + left.y};
    if (look.flat) {
        look.faces.push_back({{{0.0f, 0.0f}, right, back, left}, 1.0f});
        return look;
    }
    // A level-1 box stands a third of its smaller side high; each level adds a sixth, up to twice
    // the smaller side (a construction site stays low).
    const float side = std::min(cellsX, cellsY);
    const float levels = facts.underConstruction ? 0.0f : static_cast<float>(std::max(0, facts.level - 1));
    const float height =
        std::min(side * (1.0f / 3.0f + levels / 6.0f), 2.0f * side) * facts.unit * std::cos(pitch);
    const Vector2 up{0.0f, height};
    look.faces.push_back({{{0.0f, 0.0f}, left, left + up, up}, 0.72f});
    look.faces.push_back({{{0.0f, 0.0f}, up, right + up, right}, 0.86f});
    look.faces.push_back({{up, right + up, back + up, left + up}, 1.0f});
    return look;
}

}  // namespace fd
