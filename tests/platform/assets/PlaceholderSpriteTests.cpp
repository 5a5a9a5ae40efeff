#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/assets/PlaceholderSprite.h"

#include <gtest/gtest.h>

namespace fd::test::placeholder_sprite_tests {

using engine::Vector2;

struct ShapeCase {
    std::string what;
    std::vector<Vector2> corners;
    float width;
    float height;
    Vector2 pivot;
    // The outline in world units, clockwise; empty for the one-pixel box.
    std::vector<Vector2> outline;
};

// Whichever way the corners turn, the outline runs clockwise (as the rectangle of a sprite
// without one does) around the pivot; a shape of no area is a one-pixel box at the pivot.
TEST(PlaceholderSpriteTest, AConvexShapeBecomesAClockwiseOutlineInTheBoxAroundIt) {
    const std::vector<ShapeCase> cases = {
        {"counter-clockwise",
         {{0, 0}, {100, 50}, {0, 100}, {-60, 50}},
         160,
         100,
         {60, 0},
         {{-0.6f, 0.5f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}}},
        {"clockwise",
         {{0, 0}, {-50, 0}, {-50, 200}},
         50,
         200,
         {50, 0},
         {{0.0f, 0.0f}, {-0.5f, 0.0f}, {-0.5f, 2.0f}}},
        {"corners on one line", {{0, 0}, {10, 10}, {20, 20}}, 1, 1, {0, 0}, {}},
        {"two corners", {{0, 0}, {10, 10}}, 1, 1, {0, 0}, {}},
        {"a corner not a number",
         {{0, 0}, {10, 0}, {0, std::numeric_limits<float>::quiet_NaN()}},
         1,
         1,
         {0, 0},
         {}},
    };
    for (const ShapeCase& shape : cases) {
        const ui::Sprite sprite = assets::MakePlaceholderSprite("Art_7_1", shape.corners);
        EXPECT_EQ(sprite.name, "Art_7_1") << shape.what;
        EXPECT_EQ(sprite.width, shape.width) << shape.what;
        EXPECT_EQ(sprite.height, shape.height) << shape.what;
        EXPECT_EQ(sprite.pivot, shape.pivot) << shape.what;
        EXPECT_EQ(sprite.outlineVertices, shape.outline) << shape.what;
        EXPECT_EQ(sprite.texture, nullptr) << shape.what;
        // A fan of triangles from the outline's first corner.
        std::vector<std::uint16_t> fan;
        for (std::uint16_t i = 1; static_cast<std::size_t>(i) + 1 < shape.outline.size(); ++i) {
            fan.insert(fan.end(), {0, i, static_cast<std::uint16_t>(i + 1)});
        }
        EXPECT_EQ(sprite.outlineTriangles, fan) << shape.what;
    }
}

}  // namespace fd::test::placeholder_sprite_tests
