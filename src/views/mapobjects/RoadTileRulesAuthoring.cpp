/*
 * Bakes tile rules drawn as small grids into the bit filters that GetTile compares with a
 * neighbour mask. A RoadRuleSetter holds its grid as a flat list in which a value above 0 means
 * needed, below 0 forbidden and 0 ignored; the grid is unfolded, turned and mirrored, and each
 * variant is packed into a positive and a negative filter. BakeRoadRules does this for a list of
 * setters, drops repeated filters and sorts the rest for first-match lookup.
 * RoadAdjacentDirectionsOptions offers growing neighbourhoods and converts setters from one to
 * another.
 */
#include "views/mapobjects/RoadTileRulesAuthoring.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/random/Random.h"

namespace fd {

// --- RoadRuleSetter ---

RoadRuleSetter::RoadRuleSetter(int cells, int rows)
    : DirectionsRules(static_cast<std::size_t>(std::max(0, cells * rows)), 0), Cells(cells), Rows(rows) {
    Hash = random::Random::Range(0, 1 << 30);
}

// Only the value list, sprite, name and the two switches carry over. The copy draws its own Hash
// and stands at 1 x 1 until SetSizes or ConvertRulesSetters gives it a size.
RoadRuleSetter RoadRuleSetter::CopyOf(const RoadRuleSetter& other) {
    RoadRuleSetter copy(1, 1);
    copy.DirectionsRules = other.DirectionsRules;
    copy.Sprite = other.Sprite;
    copy.Mirror = other.Mirror;
    copy.Rotate = other.Rotate;
    copy.Name = other.Name;
    return copy;
}

// An index outside the list is ignored without a report, so size the list first.
void RoadRuleSetter::SetRule(int value, int index) {
    if (index >= 0 && index < static_cast<int>(DirectionsRules.size())) {
        DirectionsRules[static_cast<std::size_t>(index)] = value;
    }
}

// Changes only how the flat list is folded, not its length; ResetRule sets the length and clears
// the values.
void RoadRuleSetter::SetSizes(int cells, int rows) {
    Cells = cells;
    Rows = rows;
}

void RoadRuleSetter::ResetRule(int count) {
    DirectionsRules.assign(static_cast<std::size_t>(std::max(0, count)), 0);
}

// OrderMain counts needed and forbidden entries together, OrderNegative the forbidden ones alone:
// values 1, 1, 1, -1 give 4 and 1. BakeRoadRules sorts by these numbers. AdjacentDirections must
// be set before the call, as its count limits how much of the list is looked at.
void RoadRuleSetter::DefineRuleOrder() {
    OrderMain = 0;
    OrderNegative = 0;
    const int count = std::min(AdjacentDirectionsCount(), static_cast<int>(DirectionsRules.size()));
    for (int i = 0; i < count; ++i) {
        const int value = DirectionsRules[static_cast<std::size_t>(i)];
        OrderMain += value != 0 ? 1 : 0;
        OrderNegative += value < 0 ? 1 : 0;
    }
}

// Entry k lands at [k / Rows][k % Rows], so in a 3 x 3 grid entry 5 becomes [1][2]. Entries past
// the last cell are dropped, and a short list leaves zeros. The test on Rows keeps the division
// from running with 0.
RoadRuleSetter::Matrix RoadRuleSetter::BuildMatrix() const {
    Matrix matrix(static_cast<std::size_t>(Cells), std::vector<int>(static_cast<std::size_t>(Rows), 0));
    for (std::size_t k = 0; k < DirectionsRules.size() && Rows > 0; ++k) {
        const std::size_t i = k / static_cast<std::size_t>(Rows);
        const std::size_t j = k % static_cast<std::size_t>(Rows);
        if (i < matrix.size()) {
            matrix[i][j] = DirectionsRules[k];
        }
    }
    return matrix;
}

// Moves the value at [a][b] to [b][n - 1 - a]; seen from the centre, (x, y) goes to (y, -x). Up
// (0, 1) thus becomes right (1, 0), and right becomes down (0, -1). The matrix must be at least n
// by n.
RoadRuleSetter::Matrix RoadRuleSetter::RotateMatrix(const Matrix& matrix, int n) {
    Matrix rotated(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            rotated[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                matrix[static_cast<std::size_t>(n - 1 - j)][static_cast<std::size_t>(i)];
        }
    }
    return rotated;
}

// With vertical set, the second index is reversed, which swaps up and down; otherwise the first
// is, which swaps left and right. All inner vectors must have the same length.
RoadRuleSetter::Matrix RoadRuleSetter::FlipMatrix(const Matrix& matrix, bool vertical) {
    Matrix flipped = matrix;
    const std::size_t l0 = matrix.size();
    for (std::size_t i = 0; i < l0; ++i) {
        const std::size_t l1 = matrix[i].size();
        for (std::size_t j = 0; j < l1; ++j) {
            flipped[i][j] = vertical ? matrix[i][l1 - 1 - j] : matrix[l0 - 1 - i][j];
        }
    }
    return flipped;
}

// Reads the grid in the order of AdjacentDirections, so position in the result equals position in
// the mask. The centre is [Cells / 2][Rows / 2], hence the matrix must have this setter's size. A
// direction outside the grid gives 0, ignored: in a 3 x 3 grid (0, 2) would need [1][3].
std::vector<int> RoadRuleSetter::FormatMatrix(const Matrix& matrix) const {
    std::vector<int> values;
    for (const engine::Vector2Int d : AdjacentDirections) {
        const int i = Cells / 2 + d.x;
        const int j = Rows / 2 + d.y;
        const bool inside = i >= 0 && j >= 0 && i < static_cast<int>(matrix.size()) &&
                            j < static_cast<int>(matrix[static_cast<std::size_t>(i)].size());
        values.push_back(inside ? matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] : 0);
    }
    return values;
}

// BakeRoadRules relies on this order: index 0 is the grid as drawn, 1 to 3 are the quarter turns,
// 4 to 6 the mirrored forms. Cells serves as the side for every turn, so the grid must be square.
// Mirroring both ways equals the half turn, so f3 repeats r2.
std::vector<std::vector<int>> RoadRuleSetter::CollectMatrixVariations() const {
    const Matrix m = BuildMatrix();
    const Matrix r1 = RotateMatrix(m, Cells);
    const Matrix r2 = RotateMatrix(r1, Cells);
    const Matrix r3 = RotateMatrix(r2, Cells);
    const Matrix f1 = FlipMatrix(m, true);
    const Matrix f2 = FlipMatrix(m, false);
    const Matrix f3 = FlipMatrix(f1, false);
    std::vector<std::vector<int>> variants;
    for (const Matrix* each : {&m, &r1, &r2, &r3, &f1, &f2, &f3}) {
        variants.push_back(FormatMatrix(*each));
    }
    return variants;
}

// The first flag ends up as the highest bit, just as in NeighbourMask: {1, 0, 1} gives 5. The two
// must keep the same order, and more than 32 flags would push the first ones out.
std::uint32_t RoadRuleSetter::BoolArrayToUint(const std::vector<bool>& flags) {
    std::uint32_t mask = 0;
    for (const bool flag : flags) {
        mask = (mask << 1U) | (flag ? 1U : 0U);
    }
    return mask;
}

// Both lists are cleared and refilled in step, so index v means the same variant in each. A grid
// needing up, left and right and forbidding down gives, over the 28 default directions, positive
// 0x0E000000 and negative 0x01000000. A 0 sets neither bit.
void RoadRuleSetter::DefineMatrices(const std::vector<std::vector<int>>& variants) {
    PositiveMatrix.clear();
    NegativeMatrix.clear();
    for (const std::vector<int>& values : variants) {
        std::vector<bool> positive;
        std::vector<bool> negative;
        for (const int value : values) {
            positive.push_back(value > 0);
            negative.push_back(value < 0);
        }
        PositiveMatrix.push_back(BoolArrayToUint(positive));
        NegativeMatrix.push_back(BoolArrayToUint(negative));
    }
}

void RoadRuleSetter::DebugList(const std::vector<int>& values) {
    std::string text;
    for (const int value : values) {
        text += std::to_string(value) + ", ";
    }
    engine::Log::Error(text);
}

// --- RoadAdjacentDirectionsOptions ---

RoadAdjacentDirectionsOptions::RoadAdjacentDirectionsOptions(int option) : CurrantOptionId(option) {
    const std::vector<std::vector<engine::Vector2Int>> added = {
        {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}},
        {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}},
        {{0, 2}, {-2, 0}, {2, 0}, {0, -2}},
        {{-1, 2}, {1, 2}, {-2, 1}, {-2, -1}, {2, 1}, {2, -1}, {-1, -2}, {1, -2}},
        {{0, 3}, {-3, 0}, {3, 0}, {0, -3}},
        {{-2, 2}, {2, 2}, {-2, -2}, {2, -2}},
    };
    // Each option contains all earlier ones, because the growing list is stored after every step;
    // the sizes are 5, 9, 13, 21, 25 and 29. Unlike DefaultAdjacentDirections, these lists begin
    // with the cell itself, so filters made over them have one more bit at the top.
    std::vector<engine::Vector2Int> option0;
    for (const auto& step : added) {
        option0.insert(option0.end(), step.begin(), step.end());
        _directionOptionsList.push_back(option0);
    }
}

const std::vector<engine::Vector2Int>& RoadAdjacentDirectionsOptions::GetDirections() const {
    if (CurrantOptionId < 0 || CurrantOptionId >= static_cast<int>(_directionOptionsList.size())) {
        // An id out of range is logged and answered with the largest option, but CurrantOptionId
        // keeps its value.
        engine::Log::Error("Not Right!!!");
        return _directionOptionsList.back();
    }
    return _directionOptionsList[static_cast<std::size_t>(CurrantOptionId)];
}

const std::vector<engine::Vector2Int>& RoadAdjacentDirectionsOptions::NextDirections() {
    CurrantOptionId = std::min(CurrantOptionId + 1, static_cast<int>(_directionOptionsList.size()) - 1);
    return GetDirections();
}

const std::vector<engine::Vector2Int>& RoadAdjacentDirectionsOptions::PreviousDirections() {
    CurrantOptionId = std::max(CurrantOptionId - 1, 0);
    return GetDirections();
}

// Here x runs fastest: at scale 3, cell (1, 0) is 2 + 3 * 1 = 5, and Get2DPosition(5, 3) leads
// back to (1, 0). BuildMatrix folds its list with the second index fastest, so these indices are
// not interchangeable with the ones FourNeighbourRule uses.
int RoadAdjacentDirectionsOptions::Get1DPosition(engine::Vector2Int cell, int scale) {
    const int h = scale / 2;
    return (cell.x + h) + scale * (cell.y + h);
}

engine::Vector2Int RoadAdjacentDirectionsOptions::Get2DPosition(int index, int scale) {
    const int h = scale / 2;
    return {index % scale - h, index / scale - h};
}

// Measuring x alone is enough because every option reaches equally far in x and y. Options 0 and 1
// give 3, options 2 and 3 give 5, the last two give 7. An unknown option makes at() throw.
int RoadAdjacentDirectionsOptions::DefineNewSize(int option) const {
    int largest = 0;
    for (const engine::Vector2Int d : _directionOptionsList.at(static_cast<std::size_t>(option))) {
        largest = std::max(largest, std::abs(d.x));
    }
    return 2 * largest + 1;
}

int RoadAdjacentDirectionsOptions::GetCorresponded(const RoadRuleSetter& rule, int index) const {
    const int hTo = _toSize / 2;
    const int hFrom = _fromSize / 2;
    const engine::Vector2Int cell{index % _toSize - hTo, index / _toSize - hTo};
    // This test must come before the index arithmetic. Going from size 3 to 5, cell (1, 0)
    // correctly maps to old index 5, but (2, 0) would give 3 + 3 = 6, which is the old cell (-1,
    // 1).
    if (std::find(_convertFromOptionTable.begin(), _convertFromOptionTable.end(), cell) ==
        _convertFromOptionTable.end()) {
        return 0;
    }
    const int from = (cell.x + hFrom) + (cell.y + hFrom) * _fromSize;
    return from >= 0 && from < static_cast<int>(rule.DirectionsRules.size())
               ? rule.DirectionsRules[static_cast<std::size_t>(from)]
               : 0;
}

// Changes the given setters in place and returns the same vector. The tables and sizes are stored
// as members first because GetCorresponded reads them; an unknown option throws before any setter
// is touched. CurrantOptionId is not changed.
std::vector<RoadRuleSetter>& RoadAdjacentDirectionsOptions::ConvertRulesSetters(
    std::vector<RoadRuleSetter>& rules, int fromOption, int toOption) {
    _fromOption = fromOption;
    _toOption = toOption;
    _convertFromOptionTable = _directionOptionsList.at(static_cast<std::size_t>(fromOption));
    _convertToOptionTable = _directionOptionsList.at(static_cast<std::size_t>(toOption));
    _fromSize = DefineNewSize(fromOption);
    _toSize = DefineNewSize(toOption);
    _maxFrom = _fromSize * _fromSize;
    _maxTo = _toSize * _toSize;
    _max = std::max(_maxFrom, _maxTo);
    for (RoadRuleSetter& rule : rules) {
        // The new values are gathered in a separate list because GetCorresponded still reads the
        // setter's old one.
        std::vector<int> values;
        for (int i = 0; i < _max; ++i) {
            values.push_back(GetCorresponded(rule, i));
        }
        rule.AdjacentDirections = _convertToOptionTable;
        rule.Cells = _toSize;
        rule.Rows = _toSize;
        rule.ResetRule(_toSize * _toSize);
        rule.DirectionsRules = values;
        // Must come last: the variants depend on the new directions, size and values.
        rule.DefineMatrices(rule.CollectMatrixVariations());
    }
    return rules;
}

// --- Our bake ---

std::vector<RoadRulesBinary> BakeRoadRules(std::vector<RoadRuleSetter> setters,
                                           const std::vector<engine::Vector2Int>& directions) {
    struct Ordered {
        int priority;
        int main;
        int negative;
        RoadRulesBinary rule;
    };
    std::vector<Ordered> ordered;
    for (RoadRuleSetter& setter : setters) {
        if (!setter.UseThisRule) {
            continue;
        }
        // Directions come first, since both the order counts and the filters are worked out from
        // them. The setters were taken by value, so the caller's own stay unchanged.
        setter.AdjacentDirections = directions;
        setter.DefineRuleOrder();
        setter.BakeMatrices();
        for (std::size_t v = 0; v < setter.PositiveMatrix.size(); ++v) {
            const bool rotation = v >= 1 && v <= 3;
            const bool mirror = v >= 4;
            if ((rotation && !setter.Rotate) || (mirror && !setter.Mirror)) {
                continue;
            }
            const std::uint32_t positive = setter.PositiveMatrix[v];
            const std::uint32_t negative = setter.NegativeMatrix[v];
            // Symmetric grids repeat themselves: a straight piece turned by 180 degrees has the
            // filters it started with, so only 0 and 90 remain. The search covers earlier setters
            // too and runs before the sort, so for equal filters the setter listed first wins,
            // whatever the priorities.
            const bool known = std::any_of(ordered.begin(), ordered.end(), [&](const Ordered& entry) {
                return entry.rule.PositiveFilter == positive && entry.rule.NegativeFilter == negative;
            });
            if (known) {
                continue;
            }
            const float turn = rotation ? 90.0f * static_cast<float>(v) : 0.0f;
            ordered.push_back({setter.OrderPriorityOwerride, setter.OrderMain, setter.OrderNegative,
                               RoadRulesBinary(engine::Vector3{0.0f, turn, 0.0f}, setter.Sprite,
                                               setter.RoadTileType, positive, negative)});
        }
    }
    // GetTile stops at the first fit, so after the explicit priority the rules with more
    // conditions lead. A rule needing only A also accepts every mask that one needing A and B
    // accepts, and would hide it if it came first. The stable sort keeps ties in setter and
    // variant order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
        if (a.priority != b.priority) {
            return a.priority > b.priority;
        }
        if (a.main != b.main) {
            return a.main > b.main;
        }
        return a.negative > b.negative;
    });
    std::vector<RoadRulesBinary> rules;
    for (Ordered& entry : ordered) {
        rules.push_back(std::move(entry.rule));
    }
    return rules;
}

namespace {

// A 3 x 3 record over the direct neighbours: up, left, right, down (1 needed, -1 forbidden).
RoadRuleSetter FourNeighbourRule(const std::string& name, const std::string& sprite, RoadTileTypes kind,
                                 int up, int left, int right, int down) {
    RoadRuleSetter setter(3, 3);
    setter.Name = name;
    setter.Sprite = sprite;
    setter.RoadTileType = kind;
    // For the six standard records each mirrored form equals one of the turns; the turn piece, up
    // and right, flips to down and right, which is its quarter turn. The centre and corners stay 0
    // and are ignored.
    setter.Mirror = false;
    // Entry k is M[k / 3, k % 3]; the direction (x, y) reads M[1 + x, 1 + y].
    setter.SetRule(up, 1 * 3 + 2);
    setter.SetRule(left, 0 * 3 + 1);
    setter.SetRule(right, 2 * 3 + 1);
    setter.SetRule(down, 1 * 3 + 0);
    return setter;
}

}  // namespace

// Each record states all four neighbours, so no two of them fit the same mask. With turning on
// they give 1 + 4 + 2 + 4 + 4 + 1 = 16 rules, one for each combination of four neighbours. A
// record that left a neighbour at 0 would overlap others and make the sort order matter.
std::vector<RoadRuleSetter> StandardRoadRuleSetters(const std::string& spritePrefix) {
    return {
        FourNeighbourRule("cross", spritePrefix + "Cross", RoadTileTypes::Cross, 1, 1, 1, 1),
        FourNeighbourRule("T", spritePrefix + "T", RoadTileTypes::Triple, 1, 1, 1, -1),
        FourNeighbourRule("straight", spritePrefix + "Straight", RoadTileTypes::Straight, -1, 1, 1, -1),
        FourNeighbourRule("turn", spritePrefix + "Turn", RoadTileTypes::Turn, 1, -1, 1, -1),
        FourNeighbourRule("dead end", spritePrefix + "End", RoadTileTypes::Straight, -1, -1, 1, -1),
        FourNeighbourRule("single", spritePrefix + "Single", RoadTileTypes::Dot, -1, -1, -1, -1),
    };
}

TileRulesSettings BakeStandardTileRules(const std::string& spritePrefix, bool egoistic, bool isoSorting) {
    TileRulesSettings settings;
    settings.EgoisticRules = egoistic;
    settings.IsoSorting = isoSorting;
    settings.DefaultSprite = spritePrefix + "Single";
    settings.DefaultResponce =
        RoadTileResponce{spritePrefix + "Single", engine::Quaternion::Identity(), RoadTileType::Blank};
    settings.CityEnterPointSprite = spritePrefix + "CityEnter";
    settings.CityEnterPointResponce =
        RoadTileResponce{spritePrefix + "CityEnter", engine::Quaternion::Identity(), RoadTileType::CityEnter};
    settings.DirectionArrowSprite = "RoadDirectionArrow";
    settings.DirectionArrow =
        RoadTileResponce{"RoadDirectionArrow", engine::Quaternion::Identity(), RoadTileType::Intersection};
    // The set's own direction list is passed on, so masks built from settings.AdjacentDirections
    // match the baked filters bit for bit.
    settings._rulesList = BakeRoadRules(StandardRoadRuleSetters(spritePrefix), settings.AdjacentDirections);
    return settings;
}

}  // namespace fd
