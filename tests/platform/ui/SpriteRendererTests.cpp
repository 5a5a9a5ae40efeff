/*
 * Checks the geometry a Sprite hands out and how a SpriteRenderer shows, bounds and clones it. A
 * sprite draws its outline if it has one and its rectangle otherwise; the renderer applies flip
 * and transform to that shape to get world bounds. Cloned renderers refer to one shared sprite
 * value, and setting a sprite replaces the reference of that renderer alone. Most tests make their
 * own engine and start from the House or Roof sprite.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Renderer.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace fd::ui {
namespace sprite_renderer_tests {

using engine::Vector2;
using engine::Vector3;

// 200 x 100 pixels with the pivot at the middle of the bottom edge: 2 x 1 units, x from -1 to 1.
Sprite House() {
    // Sizes and pivot are in pixels, at 100 pixels to the unit.
    return Sprite{"house", 200.0f, 100.0f, {100.0f, 0.0f}};
}

// The same picture cut tight around a triangular roof.
Sprite Roof() {
    Sprite sprite = House();
    // Outline vertices are in units measured from the pivot, unlike the pixel sizes above.
    sprite.outlineVertices = {{-1, 0}, {0, 1}, {1, 0}};
    sprite.outlineTriangles = {0, 1, 2};
    return sprite;
}

TEST(SpriteGeometryTest, ASpriteWithoutAnOutlineIsItsRectangle) {
    const Sprite sprite = House();
    EXPECT_FALSE(sprite.HasOutline());
    // The corners run bottom left, top left, top right, bottom right. Triangles() indexes this
    // order and Uv() follows it, so the three lists must change together.
    EXPECT_EQ(sprite.Vertices(), (std::vector<Vector2>{{-1, 0}, {-1, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(sprite.Triangles(), (std::vector<std::uint16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(sprite.Uv(), (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(sprite.LocalBounds().Min(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(sprite.LocalBounds().Max(), (Vector3{1, 1, 0}));
}

TEST(SpriteGeometryTest, AnOutlineIsWhatTheSpriteDraws) {
    Sprite sprite = Roof();
    EXPECT_TRUE(sprite.HasOutline());
    EXPECT_EQ(sprite.Vertices(), (std::vector<Vector2>{{-1, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(sprite.Triangles(), (std::vector<std::uint16_t>{0, 1, 2}));
    // Without outlineUv, each vertex is mapped by its place in the rectangle: the roof's top {0,
    // 1} lies 1 of 2 units from the left and at full height, which gives {0.5, 1}.
    EXPECT_EQ(sprite.Uv(), (std::vector<Vector2>{{0, 0}, {0.5f, 1}, {1, 0}})) << "placed in the rectangle";
    sprite.outlineUv = {{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}};
    EXPECT_EQ(sprite.Uv(), sprite.outlineUv) << "its own coordinates win";
    EXPECT_NE(sprite, Roof()) << "the outline is part of the value";

    const Sprite empty{};
    // A sprite without size still yields four vertices and four coordinates. A division of zero by
    // zero would give NaN, which equals nothing, so the comparison below would fail.
    EXPECT_EQ(empty.LocalBounds().size, Vector3::Zero());
    EXPECT_EQ(empty.Uv(), (std::vector<Vector2>(4, Vector2{0, 0}))) << "no size, no division";
}

TEST(SpriteRendererTest, DefaultsAndRendererKind) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("house");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    EXPECT_FALSE(renderer.GetSprite().has_value());
    EXPECT_EQ(renderer.GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(renderer.FlipX());
    EXPECT_TRUE(renderer.IsEnabled());
    EXPECT_EQ(renderer.SharedMaterial(), nullptr);
    // The lookup by base type must find the derived component, so code that handles renderers in
    // general reaches sprites too.
    EXPECT_EQ(object.GetComponent<engine::Renderer>(), &renderer) << "a sprite renderer is a renderer";
}

// One row: a sprite, its flip and the object's transform, with the world-space corners expected
// from them. The yaw is in degrees about the y axis.
struct BoundsCase {
    const char* name;
    Sprite sprite;
    bool flipX;
    Vector3 position;
    Vector3 scale;
    float yawDegrees;
    Vector3 min;
    Vector3 max;
};

class SpriteRendererBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SpriteRendererBounds, FollowTheGeometryAndTheTransform) {
    const BoundsCase& row = GetParam();
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("house");
    object.GetTransform().SetPosition(row.position);
    object.GetTransform().SetLocalScale(row.scale);
    object.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, row.yawDegrees, 0));
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(row.sprite);
    renderer.SetFlipX(row.flipX);
    const engine::Bounds bounds = renderer.WorldBounds();
    // Compared with a tolerance, because a rotation by 90 degrees leaves small rounding errors
    // where exact zeros are expected.
    for (const auto& [got, want] : {std::pair{bounds.Min(), row.min}, std::pair{bounds.Max(), row.max}}) {
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
}

// All of the sign lies to the right of its pivot, so a flip or a turn moves its bounds. House is
// symmetric about its pivot, and a flip would leave its bounds unchanged.
Sprite OffCentre() {
    return Sprite{"sign", 100.0f, 100.0f, {0.0f, 0.0f}};  // x from 0 to 1
}

// Moved shifts x -1..1 by 3 to 2..4. Scaled stretches x to -2..2 and the height of 1 to 3. Turned
// by 90 degrees, the sign's x 0..1 becomes z 0..-1; flipped, it becomes x -1..0. The roof touches
// all four sides of its rectangle, so its bounds equal the rectangle's.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteRendererBounds,
    ::testing::Values(
        BoundsCase{"Rectangle", House(), false, {0, 0, 0}, {1, 1, 1}, 0, {-1, 0, 0}, {1, 1, 0}},
        BoundsCase{"Moved", House(), false, {3, 4, 5}, {1, 1, 1}, 0, {2, 4, 5}, {4, 5, 5}},
        BoundsCase{"Scaled", House(), false, {0, 0, 0}, {2, 3, 1}, 0, {-2, 0, 0}, {2, 3, 0}},
        BoundsCase{"Turned", OffCentre(), false, {0, 0, 0}, {1, 1, 1}, 90, {0, 0, -1}, {0, 1, 0}},
        BoundsCase{"FlippedAboutThePivot", OffCentre(), true, {0, 0, 0}, {1, 1, 1}, 0, {-1, 0, 0}, {0, 1, 0}},
        BoundsCase{"Outline", Roof(), false, {0, 0, 0}, {1, 1, 1}, 0, {-1, 0, 0}, {1, 1, 0}}),
    [](const ::testing::TestParamInfo<BoundsCase>& row) { return std::string(row.param.name); });

TEST(SpriteRendererTest, WithoutASpriteTheBoundsAreTheObjectsPosition) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("house");
    object.GetTransform().SetPosition({1, 2, 3});
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(House());
    // Setting a sprite first shows that its bounds do not linger once it is taken away.
    renderer.SetSprite(std::nullopt);
    EXPECT_EQ(renderer.WorldBounds(), (engine::Bounds{{1, 2, 3}, {0, 0, 0}}));
}

TEST(SpriteRendererTest, AClonedRendererKeepsWhatItShowsAndItsSortingAndMaterial) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("house");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    // The sprite, colour, flip, enabled state and material set here all differ from a new
    // renderer's defaults, so a clone that missed one of them would be caught.
    renderer.SetSprite(Roof());
    renderer.SetColor({0.5f, 0.5f, 0.5f, 1});
    renderer.SetFlipX(true);
    renderer.SortingOrder = 3;
    renderer.SetEnabled(false);
    const auto material = std::make_shared<engine::Material>("Wood", "Sprites/Default");
    renderer.SetSharedMaterial(material);

    engine::GameObject* clone = engine::Instantiate(object);
    ASSERT_NE(clone, nullptr);
    const auto* copy = clone->GetComponent<SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSprite(), Roof());
    EXPECT_EQ(copy->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(copy->FlipX());
    EXPECT_EQ(copy->SortingOrder, 3);
    EXPECT_FALSE(copy->IsEnabled());
    // Compares the pointers: the clone refers to the same Material object, not to an equal one.
    EXPECT_EQ(copy->SharedMaterial(), material);
}

// Clones show their template's sprite without a copy of it each; a sprite given to one of them
// later, or to the template, leaves the others showing what they showed.
TEST(SpriteRendererTest, ClonesShareTheSpriteUntilOneIsGivenAnother) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("house");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Roof());
    auto* first = engine::Instantiate(object)->GetComponent<SpriteRenderer>();
    auto* second = engine::Instantiate(object)->GetComponent<SpriteRenderer>();
    // Compares addresses, since two separate copies would also be equal by value.
    EXPECT_EQ(&first->GetSprite(), &renderer.GetSprite()) << "one value, not a copy a clone";

    // Replacing the template's sprite must not write into the shared value, or the second clone
    // would turn into a house as well.
    renderer.SetSprite(House());
    first->SetSprite(std::nullopt);
    EXPECT_EQ(renderer.GetSprite(), House());
    EXPECT_FALSE(first->GetSprite().has_value());
    EXPECT_EQ(second->GetSprite(), Roof());

    // The version is read after the earlier changes and compared as a difference, so the test does
    // not depend on how many there were.
    const std::uint32_t version = first->SpriteVersion();
    first->ShareSprite(second->SharedSpriteValue());
    EXPECT_EQ(first->GetSprite(), Roof());
    EXPECT_EQ(first->SpriteVersion(), version + 1) << "sharing a sprite counts as setting one";
    EXPECT_TRUE(first->SharedSpriteValue().SameAs(second->SharedSpriteValue()));
    EXPECT_FALSE(first->SharedSpriteValue().SameAs(renderer.SharedSpriteValue()));
}

}  // namespace sprite_renderer_tests
}  // namespace fd::ui
