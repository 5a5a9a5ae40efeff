#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"

namespace fd {

// The look a road cell takes from its neighbours.
enum class RoadTileType : int {
    Straight_Horizontal = 0,
    Straight_Vertical = 1,
    Intersection = 2,
    Blank = 3,
    CityEnter = 4,
    Turn = 5,
};

// The kinds of tile a rule is authored as.
enum class RoadTileTypes : int {
    Any = -1,
    Dot = 0,
    Straight = 1,
    Turn = 2,
    Cross = 3,
    Triple = 4,
    InnerTurn = 5
};

// The answer of a rule: the sprite (by name), its rotation and the tile type.
struct RoadTileResponce {
    std::string Sprite;
    engine::Quaternion Rotation = engine::Quaternion::Identity();
    RoadTileType TileType = RoadTileType::Intersection;
};

// One rule: the neighbours that must be present and those that must be absent, one bit per
// direction, the first direction the highest bit.
struct RoadRulesBinary {
    RoadRulesBinary() = default;
    RoadRulesBinary(RoadTileResponce tile, std::uint32_t positive, std::uint32_t negative)
        : RoadTile(std::move(tile)), PositiveFilter(positive), NegativeFilter(negative) {}
    // The answer's rotation is Euler(x, y, z) in degrees; its tile type follows the kind: Dot gives
    // Blank, Straight gives Straight_Vertical at a Y of exactly 90 or 270 (else horizontal), Turn
    // gives Turn, the rest Intersection.
    RoadRulesBinary(engine::Vector3 eulerDegrees, std::string sprite, RoadTileTypes kind,
                    std::uint32_t positive, std::uint32_t negative);

    bool IsAcceptable(std::uint32_t mask) const {
        return (PositiveFilter & ~mask) == 0 && (mask & NegativeFilter) == 0;
    }

    RoadTileResponce RoadTile;
    std::uint32_t PositiveFilter = 0;
    std::uint32_t NegativeFilter = 0;
};

// The 28 neighbour offsets a rule set starts with, in bit order.
const std::vector<engine::Vector2Int>& DefaultAdjacentDirections();

// A rule set of road, wall or tile views: the directions of the mask and the ordered rules.
struct TileRulesSettings {
    std::vector<engine::Vector2Int> AdjacentDirections = DefaultAdjacentDirections();
    std::string DefaultSprite;
    // A neighbour counts only when it is of the same building type.
    bool EgoisticRules = false;
    bool TilesPlane = false;
    bool IsoSorting = false;
    std::string CityEnterPointSprite;
    std::string GlobalTextureOverlaySprite;
    std::string NormalMaterial;
    std::string DirectionArrowSprite;
    RoadTileResponce DefaultResponce;
    RoadTileResponce CityEnterPointResponce;
    RoadTileResponce DirectionArrow;
    engine::Vector3 Translation;
    std::vector<RoadRulesBinary> _rulesList;

    // The answer of the first rule that accepts the mask; DefaultResponce when none does.
    const RoadTileResponce& GetTile(std::uint32_t mask) const;
    const RoadTileResponce& GetDirectionArrow() const { return DirectionArrow; }
    const RoadTileResponce& GetCityEnterSprite() const { return CityEnterPointResponce; }
};

// The mask of a cell: for each direction in order, shift left and add whether `occupied` holds
// for the cell at that offset.
template <typename Occupied>
std::uint32_t NeighbourMask(const std::vector<engine::Vector2Int>& directions, engine::Vector2Int cell,
                            const Occupied& occupied) {
    std::uint32_t mask = 0;
    for (const engine::Vector2Int d : directions) {
        mask = (mask << 1U) | (occupied(engine::Vector2Int{cell.x + d.x, cell.y + d.y}, d) ? 1U : 0U);
    }
    return mask;
}

// Reads a rule set from the JSON text of its settings asset ({"class": "TileRulesSettings",
// "data": {...}}); false, with the reason, when the text is no such asset.
bool ReadTileRulesSettings(const std::string& text, TileRulesSettings& settings, std::string& error);
std::string WriteTileRulesSettings(const TileRulesSettings& settings);

// The shipped rule sets by the kind of piece: roads (also intercity roads), walls and ground
// tiles. Baked from our rule records once, at first use.
const TileRulesSettings& RoadTileRulesFor(int mapObjectKind);

}  // namespace fd
