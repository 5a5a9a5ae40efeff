/*
 * Checks how road tiles are chosen, from the neighbour mask up to the shipped rule files. A list
 * of directions and a test for occupied cells give a mask, and the rule set answers that mask with
 * the first rule that fits or with its default. The authoring side is covered too: rule matrices
 * are turned, flipped and baked into the needed and forbidden masks, and rules are carried over
 * between neighbourhood sizes. The order of the direction list fixes the meaning of each bit, so
 * masks and rules only match when they use the same list. The last test can also write the asset
 * files before it reads them.
 */
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "support/LogCounts.h"
#include "views/mapobjects/RoadTileRules.h"
#include "views/mapobjects/RoadTileRulesAuthoring.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace road_tile_rules_tests {

using engine::Vector2Int;

// The mask of a cell whose occupied neighbours are the given offsets.
std::uint32_t MaskOf(const std::vector<Vector2Int>& directions, const std::vector<Vector2Int>& occupied) {
    // The callback receives absolute cells, so the offsets are moved to the arbitrary centre {10,
    // 10}: the offset {0, 1} counts as occupied when {10, 11} is asked for. Offsets outside the
    // direction list are never asked for and set no bit.
    return NeighbourMask(directions, Vector2Int{10, 10}, [&](Vector2Int at, Vector2Int) {
        for (const Vector2Int d : occupied) {
            if (at == Vector2Int{10 + d.x, 10 + d.y}) {
                return true;
            }
        }
        return false;
    });
}

// With 28 directions the entry at index i has bit 27 - i. {0, 1} is the first entry and gets bit
// 27, {0, -1} at index 3 gets bit 24, and {-2, -2} at index 26 gets bit 1.
TEST(RoadTileRulesTest, TheFirstDirectionIsTheHighestBit) {
    const auto& directions = DefaultAdjacentDirections();
    ASSERT_EQ(directions.size(), 28U);
    EXPECT_EQ(MaskOf(directions, {{0, 1}, {0, -1}}), (1U << 27U) | (1U << 24U));
    EXPECT_EQ(MaskOf(directions, {}), 0U);
    EXPECT_EQ(MaskOf(directions, {{-2, -2}}), 1U << 1U);
}

// Each rule carries a mask of needed bits and then one of forbidden bits. The list order is the
// priority, so a rule without filters hides everything behind it.
TEST(RoadTileRulesTest, TheFirstFittingRuleAnswersElseTheDefault) {
    TileRulesSettings rules;
    rules.DefaultResponce.Sprite = "default";
    EXPECT_EQ(rules.GetTile(0xFFU).Sprite, "default") << "no rules";
    // Needs bit 0 and forbids bit 1: 0b1 fits, 0b11 fails on the forbidden bit, and 0b100 fails
    // because the needed bit is absent.
    rules._rulesList.push_back(
        RoadRulesBinary(RoadTileResponce{"needs 1", {}, RoadTileType::Turn}, 0b1U, 0b10U));
    rules._rulesList.push_back(RoadRulesBinary(RoadTileResponce{"any", {}, RoadTileType::Blank}, 0U, 0U));
    // Has the same empty filters as the rule before it, so getting this sprite would mean that the
    // list is not searched from the front.
    rules._rulesList.push_back(RoadRulesBinary(RoadTileResponce{"never", {}, RoadTileType::Blank}, 0U, 0U));
    EXPECT_EQ(rules.GetTile(0b1U).Sprite, "needs 1");
    EXPECT_EQ(rules.GetTile(0b11U).Sprite, "any") << "a forbidden bit is set";
    EXPECT_EQ(rules.GetTile(0b100U).Sprite, "any") << "a rule with both filters 0 takes every mask";
}

// Only the straight kind is tried at several angles: 90 and 270 give the vertical type, 0 and 180
// the horizontal one. Cross, triple and inner turn share the intersection type.
TEST(RoadTileRulesTest, TheKindAndTheYRotationGiveTheTileType) {
    struct Case {
        RoadTileTypes kind;
        float y;
        RoadTileType type;
    };
    const Case cases[] = {
        {RoadTileTypes::Straight, 90.0f, RoadTileType::Straight_Vertical},
        {RoadTileTypes::Straight, 270.0f, RoadTileType::Straight_Vertical},
        {RoadTileTypes::Straight, 0.0f, RoadTileType::Straight_Horizontal},
        {RoadTileTypes::Straight, 180.0f, RoadTileType::Straight_Horizontal},
        {RoadTileTypes::Dot, 90.0f, RoadTileType::Blank},
        {RoadTileTypes::Turn, 0.0f, RoadTileType::Turn},
        {RoadTileTypes::Cross, 0.0f, RoadTileType::Intersection},
        {RoadTileTypes::Triple, 90.0f, RoadTileType::Intersection},
        {RoadTileTypes::InnerTurn, 0.0f, RoadTileType::Intersection},
    };
    for (const Case& c : cases) {
        // The sprite and both filters stay the same throughout, which leaves the kind and the y
        // angle as the only inputs.
        const RoadRulesBinary rule(engine::Vector3{0.0f, c.y, 0.0f}, "s", c.kind, 0U, 0U);
        EXPECT_EQ(rule.RoadTile.TileType, c.type) << static_cast<int>(c.kind) << " at " << c.y;
    }
}

// Every combination of the four direct neighbours, in each shipped rule set.
TEST(RoadTileRulesTest, EachFourNeighbourMaskOfTheShippedRulesGivesItsTile) {
    constexpr Vector2Int up{0, 1};
    constexpr Vector2Int left{-1, 0};
    constexpr Vector2Int right{1, 0};
    constexpr Vector2Int down{0, -1};
    struct Case {
        std::vector<Vector2Int> occupied;
        RoadTileType type;
    };
    // All 16 subsets of four neighbours: one empty, four single, six pairs, four triples and the
    // full set. A single neighbour already gives a straight piece along its axis, and a pair gives
    // a straight piece when opposite and a turn when adjacent.
    const Case cases[] = {
        {{}, RoadTileType::Blank},
        {{up}, RoadTileType::Straight_Vertical},
        {{down}, RoadTileType::Straight_Vertical},
        {{left}, RoadTileType::Straight_Horizontal},
        {{right}, RoadTileType::Straight_Horizontal},
        {{up, down}, RoadTileType::Straight_Vertical},
        {{left, right}, RoadTileType::Straight_Horizontal},
        {{up, right}, RoadTileType::Turn},
        {{right, down}, RoadTileType::Turn},
        {{down, left}, RoadTileType::Turn},
        {{left, up}, RoadTileType::Turn},
        {{up, left, right}, RoadTileType::Intersection},
        {{up, right, down}, RoadTileType::Intersection},
        {{right, down, left}, RoadTileType::Intersection},
        {{down, left, up}, RoadTileType::Intersection},
        {{up, left, right, down}, RoadTileType::Intersection},
    };
    for (const int kind : {4, 37, 38}) {
        const TileRulesSettings& rules = RoadTileRulesFor(kind);
        for (const Case& c : cases) {
            // Far neighbours change nothing.
            std::vector<Vector2Int> occupied = c.occupied;
            // Added to a copy, because the case is used again for the next kind and its own size
            // appears in the failure message.
            occupied.push_back({2, 2});
            // The mask is built from the rule set's own directions, since bits taken from another
            // list could stand for other neighbours.
            EXPECT_EQ(rules.GetTile(MaskOf(rules.AdjacentDirections, occupied)).TileType, c.type)
                << "kind " << kind << ", " << c.occupied.size() << " neighbours";
        }
    }
    // The city entrance has a getter of its own and is not chosen by a mask.
    EXPECT_EQ(RoadTileRulesFor(4).GetCityEnterSprite().TileType, RoadTileType::CityEnter);
    EXPECT_TRUE(RoadTileRulesFor(37).EgoisticRules);
    EXPECT_FALSE(RoadTileRulesFor(4).EgoisticRules);
}

// The turn is clockwise: the left column 1, 4, 7 read from the bottom becomes the top row 7, 4, 1.
// A flip with true reverses each row, one with false reverses the order of the rows. The first
// bool becomes the highest bit.
TEST(RoadRuleSetterTest, RotationsAndFlipsFollowTheirIndexRules) {
    const RoadRuleSetter::Matrix m = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    EXPECT_EQ(RoadRuleSetter::RotateMatrix(m, 3), (RoadRuleSetter::Matrix{{7, 4, 1}, {8, 5, 2}, {9, 6, 3}}));
    EXPECT_EQ(RoadRuleSetter::FlipMatrix(m, true), (RoadRuleSetter::Matrix{{3, 2, 1}, {6, 5, 4}, {9, 8, 7}}));
    EXPECT_EQ(RoadRuleSetter::FlipMatrix(m, false),
              (RoadRuleSetter::Matrix{{7, 8, 9}, {4, 5, 6}, {1, 2, 3}}));
    EXPECT_EQ(RoadRuleSetter::BoolArrayToUint({true, false, true, true}), 0b1011U);
}

TEST(RoadRuleSetterTest, BakedMasksOfARuleNeedingTheRightNeighbour) {
    // In this 3 x 3 rule list x + 1 picks the group of three and the middle entry of a group is y
    // = 0, so {1, 0} is index 7 and {-1, 0} is index 1. A value of 1 needs the neighbour, -1
    // forbids it.
    RoadRuleSetter setter(3, 3);
    setter.AdjacentDirections = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
    setter.SetRule(1, 2 * 3 + 1);   // right needed
    setter.SetRule(-1, 0 * 3 + 1);  // left forbidden
    // Only index 1 lies within entries 0 to 3, so both orders come from the forbidden left
    // neighbour; the need at index 7 is not counted.
    setter.DefineRuleOrder();
    // The order counts the first four entries of the rule list (as many as there are directions).
    EXPECT_EQ(setter.OrderMain, 1);
    EXPECT_EQ(setter.OrderNegative, 1);
    setter.BakeMatrices();
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(setter.PositiveMatrix.size(), 7U);
    // Bits: up 8, left 4, right 2, down 1. The matrix, then each turn moves the need clockwise.
    EXPECT_EQ(setter.PositiveMatrix[0], 0b0010U);
    EXPECT_EQ(setter.NegativeMatrix[0], 0b0100U);
    // The need goes from right (2) to down (1), then left (4), then up (8).
    EXPECT_EQ(setter.PositiveMatrix[1], 0b0001U);
    EXPECT_EQ(setter.PositiveMatrix[2], 0b0100U);
    EXPECT_EQ(setter.PositiveMatrix[3], 0b1000U);
    EXPECT_EQ(setter.PositiveMatrix[5], 0b0100U) << "the flip of the first index mirrors left and right";
}

TEST(RoadAdjacentDirectionsOptionsTest, OptionsNestAndConvert) {
    RoadAdjacentDirectionsOptions options;
    const int sizes[] = {3, 3, 5, 5, 7, 7};
    // Two neighbouring options share each side length, so a step to the next option does not
    // always enlarge the matrix.
    for (int option = 0; option < 6; ++option) {
        EXPECT_EQ(options.DefineNewSize(option), sizes[option]);
    }
    EXPECT_EQ(options.GetDirections().size(), 5U);
    EXPECT_EQ(options.PreviousDirections().size(), 5U) << "stays at the first";
    // Eight steps are more than the six options allow, which shows that the step stops at the end
    // and does not wrap round.
    for (int i = 0; i < 8; ++i) {
        options.NextDirections();
    }
    EXPECT_EQ(options.GetDirections().size(), 29U) << "stays at the last";
    // Offsets count from the centre: with side 3, {1, -1} is the last column of the first row,
    // which is index 2. The round trip with side 5 covers a negative x.
    EXPECT_EQ(RoadAdjacentDirectionsOptions::Get1DPosition({1, -1}, 3), 2);
    EXPECT_EQ(RoadAdjacentDirectionsOptions::Get2DPosition(2, 3), (Vector2Int{1, -1}));
    EXPECT_EQ(RoadAdjacentDirectionsOptions::Get2DPosition(
                  RoadAdjacentDirectionsOptions::Get1DPosition({-2, 1}, 5), 5),
              (Vector2Int{-2, 1}));

    // The capture has to exist before the invalid option is used. GetDirections is called just
    // once under it, which is why one message is expected; the list returned is as long as the
    // last option's.
    engine::ScopedLogCapture log;
    options.CurrantOptionId = 9;
    EXPECT_EQ(options.GetDirections().size(), 29U);
    EXPECT_EQ(CountLogged(log, "Not Right!!!"), 1);

    // A 3 x 3 rule moved to the 5 x 5 neighbourhood keeps its values at their offsets.
    std::vector<RoadRuleSetter> rules{RoadRuleSetter(3, 3)};
    // The position is worked out for side 3 here and for side 5 below, because the same offset has
    // a different index in each.
    rules[0].SetRule(1, RoadAdjacentDirectionsOptions::Get1DPosition({1, 0}, 3));
    // From option 1 to option 2, the step where the side grows from 3 to 5 and the list from 9 to
    // 25 entries.
    options.ConvertRulesSetters(rules, 1, 2);
    EXPECT_EQ(rules[0].Cells, 5);
    EXPECT_EQ(rules[0].DirectionsRules.size(), 25U);
    EXPECT_EQ(rules[0].DirectionsRules[static_cast<std::size_t>(
                  RoadAdjacentDirectionsOptions::Get1DPosition({1, 0}, 5))],
              1);
}

// The shipped assets are the baked rule sets, so that the content and the game agree. With
// FD_WRITE_TILE_RULES set the test writes them anew from our rule records first.
TEST(RoadTileRulesTest, TheShippedAssetsReadBackAsTheBakedRules) {
    const std::pair<const char*, int> assets[] = {
        {"RoadTileRules.json", 4}, {"WallTileRules.json", 37}, {"GroundTileRules.json", 38}};
    for (const auto& [file, kind] : assets) {
        const std::string path = std::string(FD_SHIPPED_DATA_DIR) + "/content/settings/" + file;
        // Only the presence of the variable counts, so even an empty value turns the writing on,
        // and this run then overwrites the shipped files.
        if (std::getenv("FD_WRITE_TILE_RULES") != nullptr) {
            // The stream is a temporary that is closed at the end of this statement, so the read
            // below finds the complete file.
            std::ofstream(path) << WriteTileRulesSettings(RoadTileRulesFor(kind));
        }
        std::ifstream in(path);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        TileRulesSettings read;
        std::string error;
        // Stops the whole test at the first file that cannot be read; the ones after it are then
        // not compared.
        ASSERT_TRUE(ReadTileRulesSettings(text.str(), read, error)) << file << ": " << error;
        // Both sides pass through the same writer, so the layout of the file does not matter, only
        // the values that the writer puts out.
        EXPECT_EQ(WriteTileRulesSettings(read), WriteTileRulesSettings(RoadTileRulesFor(kind))) << file;
    }
}

}  // namespace road_tile_rules_tests
}  // namespace fd::test
