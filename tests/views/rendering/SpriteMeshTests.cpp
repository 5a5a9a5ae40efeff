/*
 * Checks the meshes built from sprites and hand-placed outlines, from single vertices up to rays
 * that hit the finished colliders. The first tests call MeshUtils directly for quads, sprite
 * outlines, combined and welded lists and ear clipping; later ones go through the components that
 * fill a MeshCollider, edit an outline or give a point to look at. Vertices are expected in the
 * frame of a destination transform, and expected errors are compared as whole lists. The clone
 * tests check that a component copied with its object works on the copy's own children.
 */
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapModelFakes.h"
#include "views/rendering/ColliderMeshProviders.h"
#include "views/rendering/LookAtPointProviders.h"
#include "views/rendering/MeshUtils.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace sprite_mesh_tests {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// An absolute tolerance in units: rotated corners do not come out exact in float.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Compares position by position, so the order of the vertices counts too. The fatal size check
// guards the indexing below; it leaves this function but not the calling test, which goes on with
// its next check.
void ExpectVertices(const engine::Mesh& mesh, const std::vector<Vector3>& expected) {
    ASSERT_EQ(mesh.vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectNear(mesh.vertices[i], expected[i], "vertex " + std::to_string(i));
    }
}

// Picks out the errors in logged order. Tests compare the whole list, so an unexpected extra error
// fails them, while entries of other types do not matter.
std::vector<std::string> Errors(const engine::ScopedLogCapture& log) {
    std::vector<std::string> errors;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.type == engine::LogType::Error) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}

// A 2 x 2 unit sprite around its bottom-left corner whose drawn outline is the triangle below its
// diagonal from (0, 2) to (2, 0): the rectangle's upper-right half is transparent.
ui::Sprite TriangleSprite() {
    // 200 pixels make 2 units, at 100 pixels to the unit. The outline below is given in units, its
    // UVs as fractions of the rectangle, so (0, 2) has UV (0, 1).
    ui::Sprite sprite{"Roof", 200.0f, 200.0f, {0.0f, 0.0f}};
    sprite.outlineVertices = {{0.0f, 0.0f}, {0.0f, 2.0f}, {2.0f, 0.0f}};
    sprite.outlineTriangles = {0, 1, 2};
    sprite.outlineUv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
    return sprite;
}

// A rectangle sprite of `size` units with its pivot at its bottom-left corner.
ui::Sprite RectSprite(std::string name, Vector2 size) {
    // Sets no outline, so the meshes come from the sprite's default one: the four corners
    // clockwise from the bottom left, with triangles 0 1 2 and 2 3 0.
    return ui::Sprite{std::move(name),
                      size.x * ui::Sprite::kPixelsPerUnit,
                      size.y * ui::Sprite::kPixelsPerUnit,
                      {0.0f, 0.0f}};
}

class SpriteMeshTest : public ::testing::Test {
protected:
    // Gives each renderer an object of its own at a world position. A sprite of nullopt makes a
    // renderer that has none.
    ui::SpriteRenderer& Renderer(const std::string& name, Vector3 position,
                                 std::optional<ui::Sprite> sprite) {
        engine::GameObject& object = m_engine.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<ui::SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }

    engine::Engine m_engine;
    // Stands for the destination frame. It starts at the origin without rotation, so until a test
    // moves it the expected vertices equal world positions.
    engine::GameObject& m_target = m_engine.CreateGameObject("Target");
};

struct RectCase {
    const char* name;
    Quaternion rotation;
};

class RectQuad : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectQuad, SpansTheCentresXAndZAtItsYAndTurnsEachCorner) {
    const engine::Mesh mesh = MeshUtils::GenerateMeshFromWithSize({1, 0, 2}, {4, 9, 6}, GetParam().rotation);
    // The centre (1, 0, 2) and size (4, 9, 6) give x from 1 - 2 to 1 + 2 and a second coordinate
    // from 2 - 3 to 2 + 3, taken from z. The third is the centre's y, here 0; the size's y, 9, has
    // no effect.
    const std::vector<Vector3> corners{{-1, -1, 0}, {3, -1, 0}, {-1, 5, 0}, {3, 5, 0}};
    std::vector<Vector3> turned;
    for (const Vector3& corner : corners) {
        // The rotation turns each corner about the origin, not about the quad's centre.
        turned.push_back(GetParam().rotation * corner);
    }
    ExpectVertices(mesh, turned);
    // The corners run row by row from the bottom left, so 0 2 1 and 2 3 1 are both clockwise and
    // share the diagonal from 2 to 1.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(mesh.name, "Rect mesh");
    EXPECT_EQ(mesh.normals.size(), 4U);
    // In the turned case this corner's z is not 0, so a box taken around the flat corners would
    // miss it.
    EXPECT_TRUE(mesh.bounds.Contains(turned[3]));
}

INSTANTIATE_TEST_SUITE_P(MeshUtils, RectQuad,
                         ::testing::Values(RectCase{"Unturned", Quaternion::Identity()},
                                           RectCase{"MapAligned", Quaternion::Euler(60.0f, 0.0f, 45.0f)}),
                         [](const ::testing::TestParamInfo<RectCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(SpriteMeshTest, TheRectQuadTwinCarriesCornersBetweenFrames) {
    engine::GameObject& from = m_engine.CreateGameObject("From");
    from.GetTransform().SetPosition({10, 0, 0});
    m_target.GetTransform().SetPosition({0, 1, 0});
    const engine::Mesh mesh = MeshUtils::GenerateMeshFromWithSize({1, 0, 2}, {4, 9, 6}, from.GetTransform(),
                                                                  m_target.GetTransform());
    // Each corner goes out of the source frame into the world and from there into the target's:
    // (-1, -1, 0) + (10, 0, 0) - (0, 1, 0) = (9, -2, 0).
    ExpectVertices(mesh, {{9, -2, 0}, {13, -2, 0}, {9, 4, 0}, {13, 4, 0}});
}

TEST_F(SpriteMeshTest, ASpriteMeshIsItsOutlineInItsOwnOrTheTargetsFrame) {
    const ui::Sprite sprite = TriangleSprite();
    // Without transforms the outline stays in the sprite's own units with z = 0.
    const std::optional<engine::Mesh> own = MeshUtils::GenerateMeshFromSprite(&sprite);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->name, "Roof mesh");
    ExpectVertices(*own, {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
    EXPECT_EQ(own->triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(own->uv, sprite.outlineUv);
    EXPECT_EQ(own->tangents.size(), 3U);

    const ui::SpriteRenderer& renderer = Renderer("Roof", {5, 0, 1}, sprite);
    m_target.GetTransform().SetPosition({1, 0, 0});
    const std::optional<engine::Mesh> placed = MeshUtils::GenerateMeshFromSprite(
        &sprite, renderer.GetGameObject().GetTransform(), m_target.GetTransform());
    ASSERT_TRUE(placed.has_value());
    // Outline point (0, 2) sits at (5, 2, 1) in the world and so at (4, 2, 1) seen from the target
    // at (1, 0, 0).
    ExpectVertices(*placed, {{4, 0, 1}, {4, 2, 1}, {6, 0, 1}});
    // The moved triangle spans x 4 to 6 and y 0 to 2 at z 1, which puts the middle of its box at
    // (5, 1, 1).
    ExpectNear(placed->bounds.center, {5, 1, 1}, "bounds follow the moved vertices");
}

TEST_F(SpriteMeshTest, AMissingSpriteGivesNoMeshAndOnlyTheRebasedFormLogs) {
    engine::ScopedLogCapture log;
    // The plain form answers a null sprite with an empty optional and stays silent, so the caller
    // can treat it as a normal case.
    EXPECT_FALSE(MeshUtils::GenerateMeshFromSprite(nullptr).has_value());
    EXPECT_TRUE(Errors(log).empty());
    EXPECT_FALSE(
        MeshUtils::GenerateMeshFromSprite(nullptr, m_target.GetTransform(), m_target.GetTransform()));
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"No Sprite!"}));
}

TEST_F(SpriteMeshTest, ARendererWithoutASpriteMidListShiftsNoIndices) {
    const ui::SpriteRenderer& first = Renderer("First", {0, 0, 0}, RectSprite("A", {1, 1}));
    const ui::SpriteRenderer& empty = Renderer("Empty", {0, 0, 0}, std::nullopt);
    const ui::SpriteRenderer& last = Renderer("Last", {3, 0, 0}, TriangleSprite());
    // Covers both kinds of gap, a renderer without a sprite and a null pointer, between two usable
    // entries.
    const std::vector<const ui::SpriteRenderer*> renderers{&first, &empty, nullptr, &last};

    engine::ScopedLogCapture log;
    const std::optional<engine::Mesh> mesh =
        MeshUtils::GenerateMeshFromSprites(renderers, m_target.GetTransform());
    ASSERT_TRUE(mesh.has_value());
    EXPECT_EQ(mesh->name, "Combined Sprite Mesh");
    ExpectVertices(*mesh, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {3, 0, 0}, {3, 2, 0}, {5, 0, 0}});
    // Indices are offset by the vertices added so far, not by the place in the list: First brings
    // four, the gaps none, so Last's 0 1 2 become 4 5 6. A wrong offset would join corners of
    // different sprites.
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6}));
    EXPECT_TRUE(mesh->uv.empty());
    // Two equal messages, one for each gap; neither stops the rest from being combined.
    EXPECT_EQ(Errors(log), (std::vector<std::string>(2, "SpriteRenderer is missing a sprite!")));
}

TEST_F(SpriteMeshTest, NoRenderersGiveNoMeshWithEitherCombination) {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(MeshUtils::GenerateMeshFromSprites({}, m_target.GetTransform()).has_value());
    EXPECT_FALSE(MeshUtils::GenerateOptimizedCollisionMesh({}, m_target.GetTransform(), 0.1f).has_value());
    // One message from each call, since an empty list is an error for both.
    EXPECT_EQ(Errors(log), (std::vector<std::string>(2, "No SpriteRenderers provided!")));
}

TEST_F(SpriteMeshTest, WeldingJoinsTouchingCornersAndDropsCollapsedTriangles) {
    const ui::SpriteRenderer& left = Renderer("Left", {0, 0, 0}, RectSprite("L", {1, 1}));
    // Starts 0.05 right of the left square's right edge: its left corners weld onto that edge.
    const ui::SpriteRenderer& right = Renderer("Right", {1.05f, 0, 0}, RectSprite("R", {1, 1}));
    // A sliver whose first two corners lie within 0.1 of each other.
    ui::Sprite sliver{"Sliver", 100.0f, 100.0f, {0.0f, 0.0f}};
    // The gap of 0.08 is below the first weld distance of 0.1 and above the second of 0.01, as is
    // the gap of 0.05 between the squares.
    sliver.outlineVertices = {{0.0f, 0.0f}, {0.0f, 0.08f}, {1.0f, 0.0f}};
    sliver.outlineTriangles = {0, 1, 2};
    const ui::SpriteRenderer& thin = Renderer("Thin", {0, 5, 0}, sliver);
    const std::vector<const ui::SpriteRenderer*> renderers{&left, &right, &thin};

    const std::optional<engine::Mesh> welded =
        MeshUtils::GenerateOptimizedCollisionMesh(renderers, m_target.GetTransform(), 0.1f);
    ASSERT_TRUE(welded.has_value());
    EXPECT_EQ(welded->name, "Optimized Collision Mesh");
    // A welded corner takes the position of the vertex that came first: the right square's (1.05,
    // 1) and (1.05, 0) become (1, 1) and (1, 0). Of the sliver, (0, 5.08) falls onto (0, 5), which
    // leaves 4 + 2 + 2 = 8 vertices.
    ExpectVertices(
        *welded,
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2.05f, 1, 0}, {2.05f, 0, 0}, {0, 5, 0}, {1, 5, 0}});
    // The right square reuses vertices 3 and 2 and adds 4 and 5, so 0 1 2 2 3 0 turns into 3 2 4 4
    // 5 3. The sliver would be 6 6 7, which has no area and is dropped, though its vertices remain
    // in the list.
    EXPECT_EQ(welded->triangles, (std::vector<int>{0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3}));
    EXPECT_TRUE(welded->normals.empty());

    const std::optional<engine::Mesh> apart =
        MeshUtils::GenerateOptimizedCollisionMesh(renderers, m_target.GetTransform(), 0.01f);
    ASSERT_TRUE(apart.has_value());
    // Nothing is near enough to join now: 4 + 4 + 3 vertices and 6 + 6 + 3 indices.
    EXPECT_EQ(apart->vertices.size(), 11U);
    EXPECT_EQ(apart->triangles.size(), 15U);
}

TEST_F(SpriteMeshTest, TryCreateMeshInstallsOnlyAMeshWithSize) {
    ui::Sprite point{"Point", 100.0f, 100.0f, {0.0f, 0.0f}};
    // Three equal points form a valid triangle list but a mesh without any extent.
    point.outlineVertices = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    point.outlineTriangles = {0, 1, 2};
    ui::SpriteRenderer& renderer = Renderer("Shape", {0, 0, 0}, point);
    auto& provider = renderer.GetGameObject().AddComponent<CustomCoolliderMeshProvider>();
    provider.spriteRenderer = &renderer;
    auto& collider = renderer.GetGameObject().AddComponent<input::MeshCollider>();
    // Filled beforehand, so that finding null afterwards proves the provider cleared it and did
    // not just leave it alone.
    collider.sharedMesh = std::make_shared<engine::Mesh>();

    EXPECT_EQ(provider.TryCreateMesh(m_target.GetTransform(), &collider), nullptr);
    EXPECT_EQ(collider.sharedMesh, nullptr) << "a zero-area outline clears the collider";
    // The collider is optional; passing none must not be dereferenced.
    EXPECT_EQ(provider.TryCreateMesh(m_target.GetTransform(), nullptr), nullptr);

    renderer.SetSprite(TriangleSprite());
    const std::shared_ptr<const engine::Mesh> mesh =
        provider.TryCreateMesh(m_target.GetTransform(), &collider);
    ASSERT_NE(mesh, nullptr);
    // The returned mesh and the installed one are the same object, not two equal ones.
    EXPECT_EQ(collider.sharedMesh, mesh);

    // The collider still holds the triangle's mesh here. Losing the sprite has to take that away
    // too, or rays would go on hitting a shape that is no longer drawn.
    renderer.SetSprite(std::nullopt);
    engine::ScopedLogCapture log;
    EXPECT_EQ(provider.TryCreateMesh(m_target.GetTransform(), &collider), nullptr);
    EXPECT_EQ(collider.sharedMesh, nullptr);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"No Sprite!"}));
}

struct ClipCase {
    const char* name;
    std::vector<Vector3> polygon;
    // Counts triangles; the returned list has three indices for each.
    std::size_t triangles;
};

class EarClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EarClipping, ClipsOnlyClockwiseCorners) {
    const std::vector<int> triangles = MeshUtils::Triangulate(GetParam().polygon);
    EXPECT_EQ(triangles.size(), GetParam().triangles * 3);
}

// A clockwise polygon of n corners is cut into n - 2 triangles: 2 for the square, 4 for the
// six-cornered L, whose inner corner at (1, 1) cannot be cut first. Counter-clockwise input and
// fewer than three points give an empty list, not an error.
INSTANTIATE_TEST_SUITE_P(
    MeshUtils, EarClipping,
    ::testing::Values(
        ClipCase{"CounterClockwiseSquare", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0},
        ClipCase{"ClockwiseSquare", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 2},
        ClipCase{"ClockwiseNotchedL", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, 4},
        ClipCase{"TwoPoints", {{0, 0, 0}, {0, 1, 0}}, 0}),
    [](const ::testing::TestParamInfo<ClipCase>& row) { return std::string(row.param.name); });

TEST_F(SpriteMeshTest, TheColliderEditorCutsItsGridPolygonAndInvertFlipsIt) {
    engine::GameObject& object = m_engine.CreateGameObject("Editor");
    object.GetTransform().SetPosition({1, 0, 1});
    auto& editor = object.AddComponent<MeshColliderEditor>();
    // The outline is given in grid cells around the editor's position: vertex (1, 1) lies at x = 1
    // + 1 x 2 = 3 and z = 1 + 1 x 2 = 3 on the map.
    editor.gridCellScale = 2.0f;
    editor.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Turned so that the map's depth (z) is the destination's height (y).
    m_target.GetTransform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));

    const std::shared_ptr<const engine::Mesh> forward = editor.CreateMesh(m_target.GetTransform());
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->name, "Outline Mesh");
    ExpectVertices(*forward, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
    // A polygon with the wrong winding still gives a mesh with its vertices, so a caller that
    // tests for null alone would not notice that it has no faces.
    EXPECT_TRUE(forward->triangles.empty()) << "counter-clockwise in the destination's plane";

    // Flips the winding, which makes the same square clockwise: two triangles, six indices.
    editor.invert = true;
    const std::shared_ptr<const engine::Mesh> inverted = editor.CreateMesh(m_target.GetTransform());
    ASSERT_NE(inverted, nullptr);
    EXPECT_EQ(inverted->triangles.size(), 6U);

    // Two points span no area. Unlike the wrong winding, this is refused with null and an error.
    editor.vertices.resize(2);
    engine::ScopedLogCapture log;
    EXPECT_EQ(editor.CreateMesh(m_target.GetTransform()), nullptr);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"Need at least 3 vertices to create a mesh."}));
}

// In a running context the grid is the city map settings' own; 2.32 only stands in without one.
TEST_F(SpriteMeshTest, TheColliderEditorTakesTheCellSizeOfTheRunningContext) {
    engine::GameObject& object = m_engine.CreateGameObject("Editor");
    auto& editor = object.AddComponent<MeshColliderEditor>();
    editor.vertices = {{0, 0}, {0, 1}, {1, 1}};
    m_target.GetTransform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Asked before a context exists, since the answer changes once one is running.
    EXPECT_FLOAT_EQ(editor.CellScale(), MeshColliderEditor::kDefaultGridCellScale);

    ioc::Context context;
    context.GetInjectionBinder().Bind<ICityMapSettings>().ToValue(
        std::make_shared<test::FakeCityMapSettings>(3.0f));
    // The same editor, untouched in between, now gives another value: the cell size is looked up
    // on each call, not stored when the component is added.
    EXPECT_FLOAT_EQ(editor.CellScale(), 3.0f);
    const std::shared_ptr<const engine::Mesh> mesh = editor.CreateMesh(m_target.GetTransform());
    ASSERT_NE(mesh, nullptr);
    // Vertex (1, 1) times the context's cell size of 3 gives (3, 3), so CreateMesh uses the same
    // lookup as CellScale(). This outline is clockwise as listed and needs no invert.
    ExpectVertices(*mesh, {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}});
}

// The last two are the same component; kWelded sets its optimizeVertices flag.
enum class Provider { kCustom, kCombined, kWelded };

struct RayCase {
    const char* name;
    Provider provider;
};

// Adds the parameter to a fixture that derives from plain Test, which TestWithParam could not do
// without a second Test base.
class SpriteCollider : public SpriteMeshTest, public ::testing::WithParamInterface<RayCase> {};

// The sprite stands 5 units in front of the camera; rays look along +z.
TEST_P(SpriteCollider, ARayHitsTheDrawnOutlineAndMissesTheTransparentRest) {
    ui::SpriteRenderer& renderer = Renderer("Roof", {0, 0, 5}, TriangleSprite());
    engine::GameObject& view = renderer.GetGameObject();
    std::shared_ptr<const engine::Mesh> mesh;
    if (GetParam().provider == Provider::kCustom) {
        auto& provider = view.AddComponent<CustomCoolliderMeshProvider>();
        provider.spriteRenderer = &renderer;
        // The destination is the view's own transform, because the collider sits on that object
        // and its mesh has to be in that object's frame.
        mesh = provider.TryCreateMesh(view.GetTransform(), &view.AddComponent<input::MeshCollider>());
    } else {
        auto& provider = view.AddComponent<CombinedSpritesColliderMeshProvider>();
        provider.sprites = {&renderer};
        provider.optimizeVertices = GetParam().provider == Provider::kWelded;
        // No collider was added to the view in this branch; the one checked below comes from the
        // provider.
        mesh = provider.CreateCollider();
        EXPECT_EQ(provider.Collider(), view.GetComponent<input::MeshCollider>());
    }
    ASSERT_NE(mesh, nullptr);

    const auto towards = [](float x, float y) { return input::Ray{{x, y, 0}, {0, 0, 1}}; };
    input::RaycastHit hit;
    // The outline's long side is x + y = 2. This point has 0.4 + 0.4 = 0.8 and lies inside; the
    // later one has 1.6 + 1.6 = 3.2 and lies outside, although both its coordinates are below the
    // rectangle's 2.
    ASSERT_TRUE(input::Physics::Raycast(towards(0.4f, 0.4f), hit, 100.0f, input::LayerMask::kEverything));
    EXPECT_EQ(&hit.collider->GetGameObject(), &view);
    // The sprite is flat, so the hit lies at the depth of its object.
    EXPECT_NEAR(hit.point.z, 5.0f, kTolerance);
    EXPECT_FALSE(input::Physics::Raycast(towards(1.6f, 1.6f), hit, 100.0f, input::LayerMask::kEverything))
        << "inside the sprite's rectangle but outside its outline";
}

INSTANTIATE_TEST_SUITE_P(MeshUtils, SpriteCollider,
                         ::testing::Values(RayCase{"OneSprite", Provider::kCustom},
                                           RayCase{"CombinedSprites", Provider::kCombined},
                                           RayCase{"WeldedSprites", Provider::kWelded}),
                         [](const ::testing::TestParamInfo<RayCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(SpriteMeshTest, ACombinedProviderBuiltOnCreationFillsItsClonesOwnCollider) {
    engine::GameObject& view = m_engine.CreateGameObject("View");
    engine::GameObject& art = m_engine.CreateGameObject("Art", &view);
    auto& renderer = art.AddComponent<ui::SpriteRenderer>();
    renderer.SetSprite(TriangleSprite());
    // Switched off before the provider is added, so the fields can be filled in before the object
    // goes live.
    view.SetActive(false);
    auto& provider = view.AddComponent<CombinedSpritesColliderMeshProvider>();
    provider.sprites = {&renderer};
    provider.createMeshOnBuild = true;

    engine::GameObject* clone = engine::Instantiate(view);
    ASSERT_NE(clone, nullptr);
    // The collider is looked for after the clone is switched on; the test never calls
    // CreateCollider itself, so the mesh must come from createMeshOnBuild.
    clone->SetActive(true);
    const auto* collider = clone->GetComponent<input::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(collider->sharedMesh, nullptr);
    // The reference has to be redirected to the clone's child. If it still pointed at the
    // template's Art, the clone would depend on an object that can move or vanish independently of
    // it.
    EXPECT_EQ(clone->GetComponent<CombinedSpritesColliderMeshProvider>()->sprites.front().Get(),
              clone->GetComponentInChildren<ui::SpriteRenderer>());
}

TEST_F(SpriteMeshTest, TheLookAtPointFollowsTheTargetInTheClone) {
    engine::GameObject& view = m_engine.CreateGameObject("View");
    view.GetTransform().SetPosition({2, 0, 3});
    engine::GameObject& roof = m_engine.CreateGameObject("Roof", &view);
    roof.GetTransform().SetLocalPosition({0, 4, 0});
    auto& provider = view.AddComponent<DefaultLookAtPointProvider>();
    // Without a target the provider falls back to the position of its own object.
    ExpectNear(provider.GetLookAtPointWorld(), {2, 0, 3}, "no target: the view itself");
    provider.target = &roof.AddComponent<ui::SpriteRenderer>();

    engine::GameObject* clone = engine::Instantiate(view);
    ASSERT_NE(clone, nullptr);
    clone->GetTransform().SetPosition({10, 0, 0});
    // The clone's roof keeps its local offset of (0, 4, 0), so moving the clone to (10, 0, 0) puts
    // the point at (10, 4, 0). It is asked for through the interface, which shows that the
    // component can be found by it.
    ExpectNear(clone->GetComponent<ILookAtPointProvider>()->GetLookAtPointWorld(), {10, 4, 0},
               "the clone's roof");
    // Moving the clone must leave the template's point where it was: (2, 0, 3) + (0, 4, 0).
    ExpectNear(provider.GetLookAtPointWorld(), {2, 4, 3}, "the template's roof");
}

}  // namespace sprite_mesh_tests
}  // namespace fd::test
