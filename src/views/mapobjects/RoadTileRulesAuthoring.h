#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "views/mapobjects/RoadTileRules.h"

namespace fd {

// The authoring record of one rule: a Cells x Rows matrix around the tile (the tile at the centre)
// whose entries above 0 need a neighbour, below 0 forbid one, 0 allow either; its masks are baked
// for the rotated and flipped variants. Used only when rules are prepared.
class RoadRuleSetter {
public:
    using Matrix = std::vector<std::vector<int>>;

    RoadRuleSetter(int cells, int rows);
    // Copies the rule values, the sprite, the variant wishes and the name; the rest starts anew.
    static RoadRuleSetter CopyOf(const RoadRuleSetter& other);

    void SetRule(int value, int index);
    void SetSizes(int cells, int rows);
    void ResetRule(int count);
    int AdjacentDirectionsCount() const { return static_cast<int>(AdjacentDirections.size()); }
    void DefineRuleOrder();
    // The seven variants (the matrix, three rotations, three flips) in direction order.
    std::vector<std::vector<int>> CollectMatrixVariations() const;
    void DefineMatrices(const std::vector<std::vector<int>>& variants);
    void BakeMatrices() { DefineMatrices(CollectMatrixVariations()); }
    static Matrix FlipMatrix(const Matrix& matrix, bool vertical);
    static Matrix RotateMatrix(const Matrix& matrix, int n);
    std::vector<int> FormatMatrix(const Matrix& matrix) const;
    static std::uint32_t BoolArrayToUint(const std::vector<bool>& flags);
    static void DebugList(const std::vector<int>& values);
    Matrix BuildMatrix() const;

    std::string Name;
    std::vector<int> DirectionsRules;
    std::string Sprite;
    RoadTileTypes RoadTileType = RoadTileTypes::Dot;
    bool Mirror = true;
    bool Rotate = true;
    int Hash = 0;
    bool UseThisRule = true;
    int Cells = 1;
    int Rows = 1;
    int OrderPriorityOwerride = 0;
    int OrderMain = 0;
    int OrderNegative = 0;
    std::vector<engine::Vector2Int> AdjacentDirections;
    std::vector<std::uint32_t> PositiveMatrix;
    std::vector<std::uint32_t> NegativeMatrix;
};

// The nested neighbourhoods rules are authored in, and the conversion of rules between them.
class RoadAdjacentDirectionsOptions {
public:
    explicit RoadAdjacentDirectionsOptions(int option = 0);

    const std::vector<engine::Vector2Int>& GetDirections() const;
    const std::vector<engine::Vector2Int>& NextDirections();
    const std::vector<engine::Vector2Int>& PreviousDirections();
    static int Get1DPosition(engine::Vector2Int cell, int scale);
    static engine::Vector2Int Get2DPosition(int index, int scale);
    int DefineNewSize(int option) const;
    int GetCorresponded(const RoadRuleSetter& rule, int index) const;
    std::vector<RoadRuleSetter>& ConvertRulesSetters(std::vector<RoadRuleSetter>& rules, int fromOption,
                                                     int toOption);

    int CurrantOptionId = 0;

private:
    std::vector<std::vector<engine::Vector2Int>> _directionOptionsList;
    std::vector<engine::Vector2Int> _convertFromOptionTable;
    std::vector<engine::Vector2Int> _convertToOptionTable;
    int _fromOption = 0;
    int _toOption = 0;
    int _fromSize = 0;
    int _toSize = 0;
    int _max = 0;
    int _maxFrom = 0;
    int _maxTo = 0;
};

// Our tool from rule records to an ordered rule list: every used record's masks are baked over
// `directions`; its variants are kept as its Rotate and Mirror wishes say (rotation k turns the
// sprite by k x 90 degrees about Y; a mirrored variant keeps the unturned sprite), a variant equal
// to one kept before is dropped, and the rules are ordered by OrderPriorityOwerride, then by
// OrderMain, then by OrderNegative, highest first (the more specific first).
std::vector<RoadRulesBinary> BakeRoadRules(std::vector<RoadRuleSetter> setters,
                                           const std::vector<engine::Vector2Int>& directions);

// Our rule records for roads, walls and ground tiles: cross, T, straight, turn, dead end and
// single, over the four direct neighbours; `spritePrefix` names the sprites.
std::vector<RoadRuleSetter> StandardRoadRuleSetters(const std::string& spritePrefix);
// The rule set baked from them, with the city entry and direction arrow answers.
TileRulesSettings BakeStandardTileRules(const std::string& spritePrefix, bool egoistic, bool isoSorting);

}  // namespace fd
