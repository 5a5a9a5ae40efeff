/*
 * Checks pointer and named input, scripted touches, colliders, casts, trigger contacts and cameras
 * by building small scenes in a local engine and comparing results with hand-worked values. Casts
 * name no engine: they look in the current one, the last engine constructed in these tests. Layer
 * names are shared state too, so the physics fixture resets them around each of its tests. Ties
 * between equally distant hits follow the order in which colliders started running, so the order
 * of creating, enabling and disabling objects is part of the expected results. Edges, trigger
 * contacts and deferred destruction take effect on a tick, which is why many checks come in pairs
 * before and after one.
 */
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerScript.h"

#include <gtest/gtest.h>

namespace fd::input::test {
namespace input_tests {

using engine::Vector2;
using engine::Vector3;

// The button goes down once and stays down over a tick, so the "down" edge and the held state can
// be told apart: the tick clears the first and leaves the second.
TEST(PointerInputTest, ButtonEdgesAndScrollLastOneFrame) {
    engine::ManualFrameHooks hooks;
    PointerInput input(&hooks);
    input.SetMouseButton(MouseButton::Left, true);
    input.SetScroll(0.5f);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_FLOAT_EQ(input.GetAxis(PointerInput::kScrollWheelAxis), 0.5f);
    // An axis name that was not set reads as 0; the scroll value set above shows up under its own
    // axis name only.
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // The hooks passed to the constructor tell the input that a frame has ended. Without this tick
    // the edge and the scroll amount would still be readable below.
    hooks.Tick(0.1f);
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(input.GetAxis(PointerInput::kScrollWheelAxis), 0.0f);
    input.SetMouseButton(MouseButton::Left, false);
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    hooks.Tick(0.1f);
    EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));
}

// Readers pass over the named look-ups while nothing named is held or off 0: the count behind it
// follows every change, including repeated and new names, and edges still read as before.
TEST(PointerInputTest, NamedInputIsReportedWhileAButtonIsHeldOrAnAxisIsOffZero) {
    // The sequence is chosen so that a wrong count shows at the end: if the move from 0.5 to -1
    // counted "Horizontal" twice, setting it back to 0 would leave one behind and the last check
    // on the axes would still report input.
    engine::ManualFrameHooks hooks;
    PointerInput input(&hooks);
    EXPECT_FALSE(input.AnyNamedInput());
    input.SetAxisRaw("Horizontal", 0.0f);  // a new name at 0
    EXPECT_FALSE(input.AnyNamedInput());
    input.SetAxisRaw("Horizontal", 0.5f);
    input.SetAxisRaw("Horizontal", -1.0f);  // still off 0: counted once
    input.SetAxisRaw("Vertical", 1.0f);
    input.SetAxisRaw("Horizontal", 0.0f);
    EXPECT_TRUE(input.AnyNamedInput());
    input.SetAxisRaw("Vertical", 0.0f);
    EXPECT_FALSE(input.AnyNamedInput());

    input.SetButton("Submit", true);
    // Pressing a held button again must not count twice. With a count of 2, the one release
    // further down would leave 1, and AnyNamedInput would stay true.
    input.SetButton("Submit", true);
    EXPECT_TRUE(input.AnyNamedInput());
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    hooks.Tick(0.1f);
    EXPECT_FALSE(input.GetButtonDown("Submit"));
    EXPECT_TRUE(input.GetButton("Submit"));
    input.SetButton("Cancel", false);  // a new name, not held
    input.SetButton("Submit", false);
    EXPECT_FALSE(input.AnyNamedInput());
    // Closes the frame of the release, so the press that follows is a fresh one in a new frame and
    // must raise the down edge again.
    hooks.Tick(0.1f);
    input.SetButton("Submit", true);
    EXPECT_TRUE(input.GetButtonDown("Submit"));
}

// Elements later in the list lie on top of earlier ones, so hits come back in reverse list order.
// The hidden object is last and covers the point too; its absence from the hits shows that
// inactive objects are skipped and do not merely sort lower.
TEST(PointerInputTest, UiHitsAreTopmostFirstAndSkipGoneObjects) {
    engine::Engine engine;
    engine::GameObject& panel = engine.CreateGameObject("Panel");
    engine::GameObject& button = engine.CreateGameObject("Button");
    engine::GameObject& hidden = engine.CreateGameObject("Hidden");
    hidden.SetActive(false);
    PointerInput input;
    input.SetUiElements({UiElement{{0, 0}, {100, 100}, &panel}, UiElement{{10, 10}, {20, 20}, &button},
                         UiElement{{0, 0}, {100, 100}, &hidden}});
    // The point (15, 15) lies in all three rectangles. Dropping the inactive one leaves two hits,
    // with the button before the panel it lies on.
    const auto hits = input.RaycastUi({15, 15});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &button);
    EXPECT_EQ(hits[1], &panel);

    // Touch ids are looked up, not list positions: id 3 is over the panel, id 4 lies outside every
    // element, and id 9 belongs to no touch and therefore counts as not over the UI.
    input.SetTouches(
        {Touch{3, {50, 50}, {}, TouchPhase::Began}, Touch{4, {500, 500}, {}, TouchPhase::Began}});
    EXPECT_TRUE(input.IsPointerOverUi(3));
    EXPECT_FALSE(input.IsPointerOverUi(4));
    EXPECT_FALSE(input.IsPointerOverUi(9));
    // The mouse has its own pointer id and uses the mouse position, so (5, 5) hits the panel
    // whatever the touches are doing.
    input.SetMousePosition({5, 5, 0});
    EXPECT_TRUE(input.IsPointerOverUi(PointerInput::kMousePointerId));

    // The element list still names the panel after this. At (50, 50) only the panel and the
    // inactive object have a rectangle, so the result is empty once the destroyed one is skipped.
    engine::DestroyImmediate(&panel);
    EXPECT_TRUE(input.RaycastUi({50, 50}).empty());
}

// Gives each test a fresh engine, named layers and a ray straight down the y axis. Tests that need
// other layers can add to the names, since both SetUp and TearDown reset them.
class PhysicsTest : public ::testing::Test {
protected:
    // Layer names live outside the fixture, so names set by an earlier test would still be there.
    // The reset comes first because it would wipe the two names set after it. "UI" and "Water"
    // need no entry here: the tests find them straight after a reset.
    void SetUp() override {
        LayerMask::ResetNames();
        LayerMask::SetLayerName(8, "Building");
        LayerMask::SetLayerName(9, "Ground");
    }
    void TearDown() override { LayerMask::ResetNames(); }

    // Adds the component last, when position and layer are already set, so a collider starts
    // running at its final place and on its final layer. The engine owns the object; the returned
    // reference is good until that object is destroyed. The layer name must be known, as
    // NameToLayer gives -1 for others.
    template <typename C>
    C& Place(const char* name, Vector3 position, const char* layer) {
        engine::GameObject& object = engine.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(LayerMask::NameToLayer(layer));
        return object.AddComponent<C>();
    }

    engine::Engine engine;
    // Starts at y = 10 and points along -y, so a surface at height y is hit at distance 10 - y.
    const Ray down{{0, 10, 0}, {0, -1, 0}};
};

TEST_F(PhysicsTest, LayersByName) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // The unknown name adds no bit to the mask: bits 8 and 9 give 256 + 512 = 768 with or without
    // "Nope".
    EXPECT_EQ(LayerMask::GetMask({"Building", "Ground", "Nope"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::LayerToName(8), "Building");
    // A number beyond the 32 bits of a mask has no name and gives an empty string.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

// The roof's top is at 3 + 1 = 4, so the ray from y = 10 meets it after 6. The disabled ball at y
// = 6 lies higher on the same line and would be met first if disabled colliders counted. The ball
// at x = 5 is too far to the side.
TEST_F(PhysicsTest, RaycastFindsNearestOnTheMaskOnly) {
    Place<BoxCollider>("Ground", {0, 0, 0}, "Ground");
    auto& roof = Place<SphereCollider>("Roof", {0, 3, 0}, "Building");
    roof.radius = 1.0f;
    Place<SphereCollider>("Beside", {5, 3, 0}, "Building");
    auto& off = Place<SphereCollider>("Disabled", {0, 6, 0}, "Building");
    off.SetEnabled(false);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, 1000.0f, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, &roof);
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-4f);

    // With only the "Ground" bit set, the roof no longer blocks the ray. The box at the origin has
    // its top at 0.5, which gives 10 - 0.5 = 9.5.
    ASSERT_TRUE(Physics::Raycast(down, hit, 1000.0f, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Ground");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    // The nearest surface is 6 away, so a limit of 5 misses. The same hit object is reused on
    // purpose: a miss must clear the collider left by the cast before it.
    EXPECT_FALSE(Physics::Raycast(down, hit, 5.0f, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, nullptr);

    std::array<RaycastHit, 1> one;
    // The return value is the number of entries written, not the number of colliders on the ray:
    // roof and ground both lie on it, but a buffer of one gives 1.
    EXPECT_EQ(Physics::RaycastNonAlloc(down, one, 1000.0f, LayerMask::kEverything), 1);
    std::array<RaycastHit, 8> many;
    ASSERT_EQ(Physics::RaycastNonAlloc(down, many, 1000.0f, LayerMask::kEverything), 2);
    EXPECT_LT(many[0].distance, many[1].distance);
}

// The ball's centre is 1.5 from the ray and its radius is 0.5, so the plain ray passes 1.0 away
// from its surface. A sphere of radius 2 reaches it, because 2 + 0.5 is more than 1.5.
TEST_F(PhysicsTest, SphereCastTouchesWhatTheRayMisses) {
    auto& ball = Place<SphereCollider>("Ball", {1.5f, 0, 0}, "Building");
    ball.radius = 0.5f;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(down, hit, 1000.0f, LayerMask::kEverything));
    EXPECT_TRUE(Physics::SphereCast(down, 2.0f, hit, 1000.0f, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, &ball);
}

// The buffer form writes every hit of the sphere, nearest first, the ray's misses included; two
// hits at one distance keep the order their colliders started running in; a full buffer keeps the
// nearest; the mask holds.
TEST_F(PhysicsTest, SphereCastIntoABufferWritesEveryHitNearestFirst) {
    // The three "Building" balls sit 0.8 from the ray. Their radius of 0.25 keeps the ray off
    // them, while a cast sphere of 0.6 reaches out to 0.6 + 0.25 = 0.85 and touches all. The two
    // low ones are offset along different axes at one height, which makes their distances equal.
    auto& high = Place<SphereCollider>("High", {0.8f, 5, 0}, "Building");
    auto& lowFirst = Place<SphereCollider>("LowFirst", {-0.8f, 2, 0}, "Building");
    auto& lowSecond = Place<SphereCollider>("LowSecond", {0, 2, 0.8f}, "Building");
    Place<SphereCollider>("Ground", {0, 1, 0}, "Ground");
    for (SphereCollider* ball : {&high, &lowFirst, &lowSecond}) {
        ball->radius = 0.25f;
    }
    std::array<RaycastHit, 8> hits;
    EXPECT_EQ(Physics::RaycastNonAlloc(down, hits, 1000.0f, LayerMask::GetMask({"Building"})), 0);
    ASSERT_EQ(Physics::SphereCastNonAlloc(down, 0.6f, hits, 1000.0f, LayerMask::GetMask({"Building"})), 3);
    EXPECT_EQ(hits[0].collider, &high);
    EXPECT_EQ(hits[1].collider, &lowFirst);
    EXPECT_EQ(hits[2].collider, &lowSecond);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_FLOAT_EQ(hits[1].distance, hits[2].distance);

    // Two of the hits share a distance but only one place is left for them. The one that started
    // first takes it, so a full buffer settles ties the same way a large one does.
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(Physics::SphereCastNonAlloc(down, 0.6f, two, 1000.0f, LayerMask::kEverything), 2);
    EXPECT_EQ(two[0].collider, &high);
    EXPECT_EQ(two[1].collider, &lowFirst);
    // An empty buffer is allowed: nothing is written and the count is 0, although colliders lie in
    // the way.
    EXPECT_EQ(
        Physics::SphereCastNonAlloc(down, 0.6f, std::span<RaycastHit>(), 1000.0f, LayerMask::kEverything), 0);
}

// Colliders at one distance hit in the order they started running, also after many of them
// stopped (in any order, also the last) and one started again, which puts it last.
TEST_F(PhysicsTest, StoppingCollidersKeepsTheOrderOfTheOthers) {
    // All balls share one place, so their distances tie and the hits come out purely in starting
    // order.
    std::vector<SphereCollider*> balls;
    for (int i = 0; i < 12; ++i) {
        auto& ball = Place<SphereCollider>("Ball", {0, 2, 0}, "Building");
        ball.radius = 0.5f;
        balls.push_back(&ball);
    }
    // Stops eight of the twelve and leaves 2, 4, 6 and 9 running. Ball 3 then starts again behind
    // them and ball 4 is destroyed, so 2, 6, 9, 3 is the order to expect.
    for (const int stopped : {11, 3, 0, 7, 5, 8, 10, 1}) {
        balls[static_cast<std::size_t>(stopped)]->SetEnabled(false);
    }
    balls[3]->SetEnabled(true);
    engine::DestroyImmediate(&balls[4]->GetGameObject());
    // Among the gaps of the stopped ones, a collider that goes to another layer and comes back
    // finds its place again.
    balls[6]->GetGameObject().SetLayer(LayerMask::NameToLayer("Ground"));
    // A layer change does not stop the collider, so ball 6 must return between 2 and 9 and not go
    // to the end as the restarted ball 3 did.
    balls[6]->GetGameObject().SetLayer(LayerMask::NameToLayer("Building"));

    std::array<RaycastHit, 12> hits;
    ASSERT_EQ(Physics::RaycastNonAlloc(down, hits, 1000.0f, LayerMask::kEverything), 4);
    const std::vector<Collider*> order{hits[0].collider, hits[1].collider, hits[2].collider,
                                       hits[3].collider};
    EXPECT_EQ(order, (std::vector<Collider*>{balls[2], balls[6], balls[9], balls[3]}));
}

// Unit squares in the x-y plane, two clockwise triangles each, at the given lower-left corners.
std::shared_ptr<const engine::Mesh> Squares(std::initializer_list<Vector2> corners) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (const Vector2 corner : corners) {
        // Index of this square's first vertex, taken before its four are added. The second square
        // starts at 4, so its triangles are 4, 5, 6 and 6, 7, 4; without the offset every square
        // would draw the first one again.
        const int first = static_cast<int>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {{corner.x, corner.y, 0},
                                                     {corner.x, corner.y + 1, 0},
                                                     {corner.x + 1, corner.y + 1, 0},
                                                     {corner.x + 1, corner.y, 0}});
        mesh->triangles.insert(mesh->triangles.end(),
                               {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    return mesh;
}

// One row of the cast table. A radius of 0 stands for a plain ray; a larger one sweeps a sphere
// along it, and the distance is then how far the sphere's centre travels before touching.
struct MeshCastCase {
    const char* name;
    Ray ray;
    float radius;
    float maxDistance;
    float distance;  // negative: a miss
};

class MeshColliderCast : public ::testing::TestWithParam<MeshCastCase> {};

// One unit square five units in front of the origin, facing it.
TEST_P(MeshColliderCast, HitsFacesEdgesAndCornersOfTheWorldMesh) {
    const MeshCastCase& row = GetParam();
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Square");
    object.GetTransform().SetPosition({0, 0, 5});
    auto& collider = object.AddComponent<MeshCollider>();
    collider.sharedMesh = Squares({{0, 0}});
    // Asks the collider itself, so layers and the list of running colliders play no part. A miss
    // comes back as a negative number, which leaves 0 free to mean that the sphere touches at the
    // start.
    const float distance = collider.Cast(row.ray, row.radius, row.maxDistance);
    if (row.distance < 0.0f) {
        EXPECT_LT(distance, 0.0f);
    } else {
        EXPECT_NEAR(distance, row.distance, 1e-4f);
    }
}

// The square fills x and y from 0 to 1 at z = 5. For "SphereOnAnEdge" the path runs 0.2 outside
// the edge, so a radius of 0.25 touches sqrt(0.0625 - 0.04) = 0.15 early, at 4.85. At the corner
// the squared offset is 0.04 + 0.04 = 0.08: radius 0.3 gives sqrt(0.09 - 0.08) = 0.1 and so 4.9,
// while radius 0.25 falls short, as 0.0625 is less than 0.08. The row names become test names, so
// they must hold letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Physics, MeshColliderCast,
    ::testing::Values(MeshCastCase{"FrontFace", {{0.5f, 0.5f, 0}, {0, 0, 1}}, 0.0f, 100.0f, 5.0f},
                      MeshCastCase{"BackFace", {{0.5f, 0.5f, 10}, {0, 0, -1}}, 0.0f, 100.0f, 5.0f},
                      MeshCastCase{"OnTheEdge", {{1.0f, 0.5f, 0}, {0, 0, 1}}, 0.0f, 100.0f, 5.0f},
                      MeshCastCase{"Beside", {{1.5f, 0.5f, 0}, {0, 0, 1}}, 0.0f, 100.0f, -1.0f},
                      MeshCastCase{"Behind", {{0.5f, 0.5f, 0}, {0, 0, -1}}, 0.0f, 100.0f, -1.0f},
                      MeshCastCase{"TooFar", {{0.5f, 0.5f, 0}, {0, 0, 1}}, 0.0f, 4.0f, -1.0f},
                      MeshCastCase{"SphereOnTheFace", {{0.5f, 0.5f, 0}, {0, 0, 1}}, 0.5f, 100.0f, 4.5f},
                      MeshCastCase{"SphereOnAnEdge", {{1.2f, 0.5f, 0}, {0, 0, 1}}, 0.25f, 100.0f, 4.85f},
                      MeshCastCase{"SphereOnACorner", {{1.2f, 1.2f, 0}, {0, 0, 1}}, 0.3f, 100.0f, 4.9f},
                      MeshCastCase{"SpherePassingBy", {{1.2f, 1.2f, 0}, {0, 0, 1}}, 0.25f, 100.0f, -1.0f},
                      MeshCastCase{
                          "SphereStartingOnIt", {{0.5f, 0.5f, 4.5f}, {0, 0, 1}}, 1.0f, 100.0f, 0.0f}),
    [](const ::testing::TestParamInfo<MeshCastCase>& row) { return std::string(row.param.name); });

TEST_F(PhysicsTest, MeshCollidersFollowTheirTransformAndHitOnlyTheirTriangles) {
    // An L of three squares: the notch at (1..2, 1..2) lies inside the bounds but is not drawn.
    const auto outline = Squares({{0, 0}, {1, 0}, {0, 1}});
    // Both colliders hold the same mesh and differ only in their z, so a hit's position must come
    // from the object's transform and not from the mesh alone.
    auto& near = Place<MeshCollider>("Near", {0, 0, 2}, "Building");
    near.sharedMesh = outline;
    auto& far = Place<MeshCollider>("Far", {0, 0, 4}, "Building");
    far.sharedMesh = outline;
    // Makes a ray that starts in the plane z = 0 and looks along +z, which puts "Near" 2 and "Far"
    // 4 away from it.
    const auto towards = [](float x, float y) { return Ray{{x, y, 0}, {0, 0, 1}}; };

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(towards(0.5f, 1.5f), hit, 100.0f, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
    // The ray goes through the notch. A test against the bounds alone, 0 to 2 on both axes, would
    // report a hit here.
    EXPECT_FALSE(Physics::Raycast(towards(1.5f, 1.5f), hit, 100.0f, LayerMask::kEverything));

    std::array<RaycastHit, 4> hits;
    EXPECT_EQ(Physics::RaycastNonAlloc(towards(1.5f, 0.5f), hits, 100.0f, LayerMask::kEverything), 2)
        << "one shared mesh serves both colliders";

    // Disabling the nearer collider lets the ray reach the one behind it, although both share a
    // mesh.
    near.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(towards(0.5f, 0.5f), hit, 100.0f, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, &far);
    // No mesh and a mesh without triangles both count as a miss. "Near" is still disabled, so
    // nothing else can answer these two casts. "Far" keeps its empty mesh from here on, which
    // leaves "Near" as the only possible hit below.
    far.sharedMesh = nullptr;
    EXPECT_FALSE(Physics::Raycast(towards(0.5f, 0.5f), hit, 100.0f, LayerMask::kEverything));
    far.sharedMesh = std::make_shared<engine::Mesh>();
    EXPECT_FALSE(Physics::Raycast(towards(0.5f, 0.5f), hit, 100.0f, LayerMask::kEverything));

    // Scale and rotation apply: doubled, the L reaches x = 3.5; turned a quarter about y, the
    // square stands in the y-z plane (+x went to -z).
    near.SetEnabled(true);
    // The square at x from 1 to 2 now covers 2 to 4, with y from 0 to 2, so a ray at (3.5, 1) hits
    // it. At the old size that ray would pass well outside.
    near.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_TRUE(Physics::Raycast(towards(3.5f, 1.0f), hit, 100.0f, LayerMask::kEverything));
    // The scale goes back to one before the turn, so that the distances below depend on the
    // rotation alone.
    near.GetTransform().SetLocalScale(Vector3::One());
    near.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    // A local point (x, y, 0) now stands at (0, y, 2 - x). The ray at z = 1.5 and y = 0.5
    // therefore meets local (0.5, 0.5), inside the first square, and reaches the plane x = 0 after
    // 5 units from x = -5.
    ASSERT_TRUE(Physics::Raycast(Ray{{-5, 0.5f, 1.5f}, {1, 0, 0}}, hit, 100.0f, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);

    // A copied collider points at the same mesh object as its source; the comparison is of
    // pointers, not of vertices.
    engine::GameObject* clone = engine::Instantiate(near.GetGameObject());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<MeshCollider>()->sharedMesh, outline);
}

// The orthographic size is half the visible height, so 100 pixels show 10 units and 200 pixels
// show 20. The pixel (200, 100) then lies 10 right of and 5 above the centre, where the target box
// is placed.
TEST_F(PhysicsTest, MainCameraCastsThroughScreenPoints) {
    EXPECT_EQ(Camera::Main(), nullptr);
    engine::GameObject& cameraObject = engine.CreateGameObject("Camera");
    cameraObject.SetTag(std::string(Camera::kMainCameraTag));
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5.0f;
    camera.pixelWidth = 200;
    camera.pixelHeight = 100;
    ASSERT_EQ(Camera::Main(), &camera);

    // The middle of the screen looks straight along the camera's forward axis, here +z, from the
    // camera's own x.
    const Ray centre = camera.ScreenPointToRay({100, 50, 0});
    EXPECT_NEAR(centre.origin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
    const Ray corner = camera.ScreenPointToRay({200, 100, 0});
    EXPECT_NEAR(corner.origin.x, 10.0f, 1e-4f);
    EXPECT_NEAR(corner.origin.y, 5.0f, 1e-4f);

    // Lies on the corner ray, so the hit shows that a ray from the camera can be handed straight
    // to a cast.
    auto& target = Place<BoxCollider>("Target", {10, 5, 0}, "Building");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(corner, hit, 1000.0f, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, &target);
}

// The main camera follows what runs: a camera switched off, untagged or destroyed is not it; of
// two, the first in the scene's order is; a copy is one once it runs itself.
TEST_F(PhysicsTest, TheMainCameraIsTheFirstRunningTaggedCameraOfTheScene) {
    // Tags the object before adding the camera, so a tagged camera carries its tag from the moment
    // it starts running.
    const auto makeCamera = [this](const std::string& name, bool tagged) -> Camera& {
        engine::GameObject& object = engine.CreateGameObject(name);
        if (tagged) {
            object.SetTag(std::string(Camera::kMainCameraTag));
        }
        return object.AddComponent<Camera>();
    };
    makeCamera("Untagged", false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = makeCamera("First", true);
    Camera& second = makeCamera("Second", true);
    EXPECT_EQ(Camera::Main(), &first);
    // Switched off and on again, the first runs after the second but still comes first in the scene.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    // Deactivating the object has the same effect as disabling the camera component: the next
    // tagged camera takes over.
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    // The first camera is still inactive here and the remaining one is untagged, so there is no
    // main camera until the first is switched on again.
    engine::DestroyImmediate(&second.GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    first.GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &first);

    // The copy takes over tag and camera from its source. It is looked up only after the source is
    // destroyed, since the source comes earlier in the scene and would win while it runs.
    engine::GameObject* copy = engine::Instantiate(first.GetGameObject());
    ASSERT_NE(copy, nullptr);
    engine::DestroyImmediate(&first.GetGameObject());
    EXPECT_EQ(Camera::Main(), copy->GetComponent<Camera>());
}

// A tilted camera, as the city's: a world point goes to the screen point whose ray passes through
// it, at its distance in front of the camera.
TEST_F(PhysicsTest, WorldPointsGoToTheScreenPointsWhoseRaysReachThem) {
    // The camera needs no tag, as it is used directly and not through Camera::Main.
    engine::GameObject& cameraObject = engine.CreateGameObject("Camera");
    cameraObject.GetTransform().SetPosition({3, 20, -7});
    cameraObject.GetTransform().SetRotation(engine::Quaternion::Euler(50, 30, 0));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 8.0f;
    camera.pixelWidth = 300;
    camera.pixelHeight = 600;

    // The centre, a corner and a point off both axes are tried, so swapped axes or a wrong origin
    // cannot cancel out. The screen is taller than wide, which also brings the aspect ratio into
    // play.
    for (const engine::Vector3& screen :
         {engine::Vector3{150, 300, 0}, engine::Vector3{0, 0, 0}, engine::Vector3{280, 40, 0}}) {
        const Ray ray = camera.ScreenPointToRay(screen);
        // An orthographic camera's rays all run along its forward axis, so a point 12.5 along the
        // ray is also 12.5 in front of the camera. That is the value expected back in z.
        const engine::Vector3 world = ray.GetPoint(12.5f);
        const engine::Vector3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_NEAR(back.z, 12.5f, 1e-3f);
    }
}

// A buffer smaller than the hits keeps the nearest ones, nearest first, whatever order the
// colliders were made, switched off and on, or destroyed in.
TEST_F(PhysicsTest, ABoundedBufferKeepsTheNearestHitsInOrder) {
    // After the changes the balls at 2, 6, 4, 1 and 8 run, in that starting order. The three
    // nearest have their tops at 8.25, 6.25 and 4.25, so the ball that started last comes first:
    // distance decides, and starting order matters only for ties.
    std::vector<SphereCollider*> stack;
    for (const float height : {2.0f, 6.0f, 4.0f, 8.0f, 1.0f, 7.0f}) {
        stack.push_back(&Place<SphereCollider>("Ball", {0, height, 0}, "Building"));
        stack.back()->radius = 0.25f;
    }
    stack[3]->SetEnabled(false);                           // 8 goes
    stack[3]->SetEnabled(true);                            // and comes back
    engine::DestroyImmediate(&stack[5]->GetGameObject());  // 7 goes for good
    std::array<RaycastHit, 3> hits;
    ASSERT_EQ(Physics::RaycastNonAlloc(down, hits, 1000.0f, LayerMask::kEverything), 3);
    EXPECT_NEAR(hits[0].point.y, 8.25f, 1e-4f);
    EXPECT_NEAR(hits[1].point.y, 6.25f, 1e-4f);
    EXPECT_NEAR(hits[2].point.y, 4.25f, 1e-4f);
}

// Four balls stacked where the ray meets them at one distance, started in the order A, B, C, D:
// A and C on "Building" (C the child of "Holder", itself on "Ground"), B on "Ground", D on "Water".
struct BallStack {
    // The engine owns these objects. A row may destroy some of them and leave the pointer as it
    // is, so nothing should go through this struct after such a row has run; the checks read names
    // from the hit colliders instead.
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* c = nullptr;
    engine::GameObject* d = nullptr;
    engine::GameObject* holder = nullptr;
};

// One row: a change to make to the stack, then the casts to try. The two lists run in parallel, so
// the entry at index i in one belongs to the same index in the other.
struct LayerListCase {
    const char* name;
    // A plain function pointer, so a row's lambda cannot capture anything and has to work through
    // the stack it is given.
    void (*change)(BallStack&);
    std::vector<std::vector<const char*>> masks;  // the layer names of each mask cast
    std::vector<std::vector<std::string>> hits;   // the objects each mask hits, in order
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test by way of PhysicsTest; TestWithParam would bring in that base a second time.
class LayerListsTest : public PhysicsTest, public ::testing::WithParamInterface<LayerListCase> {
protected:
    // The base must run first: it names "Building" and "Ground", and without those names
    // NameToLayer would give -1. The order of the calls to Ball is the starting order A, B, C, D
    // that the table relies on.
    void SetUp() override {
        PhysicsTest::SetUp();
        m_stack.a = &Ball("A", "Building", nullptr);
        m_stack.b = &Ball("B", "Ground", nullptr);
        m_stack.holder = &engine.CreateGameObject("Holder");
        m_stack.holder->SetLayer(LayerMask::NameToLayer("Ground"));
        m_stack.c = &Ball("C", "Building", m_stack.holder);
        m_stack.d = &Ball("D", "Water", nullptr);
    }

    engine::GameObject& Ball(const char* name, const char* layer, engine::GameObject* parent) {
        engine::GameObject& object =
            parent != nullptr ? parent->CreateChild(name) : engine.CreateGameObject(name);
        // Set as a world position after the parent is known, so the child of "Holder" lands on the
        // same spot as the others and its distance ties with theirs.
        object.GetTransform().SetPosition({0, 2, 0});
        object.SetLayer(LayerMask::NameToLayer(layer));
        // Added after the layer is set, so the collider starts on it. The balls keep the default
        // radius, which makes their hit distances equal.
        object.AddComponent<SphereCollider>();
        return object;
    }

    // The names of what the ray hits on the mask, in the buffer's order; the single cast must give
    // the first of them.
    std::vector<std::string> Hits(int mask) {
        // Larger than the number of balls, so that the buffer cannot cut off a hit and hide an
        // unexpected one.
        std::array<RaycastHit, 8> hits;
        const int count = Physics::RaycastNonAlloc(down, hits, 1000.0f, mask);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(hits[static_cast<std::size_t>(i)].collider->GetGameObject().Name());
        }
        RaycastHit nearest;
        const bool any = Physics::Raycast(down, nearest, 1000.0f, mask);
        EXPECT_EQ(any, !names.empty());
        // A failed EXPECT does not end the function, so both conditions are tested again before
        // the hit's collider and the first name are read.
        if (any && !names.empty()) {
            EXPECT_EQ(nearest.collider->GetGameObject().Name(), names.front()) << "the single cast's tie";
        }
        return names;
    }

    // Turns a row's layer names into a mask; no names at all means every layer. For example,
    // "Building" and "Ground" give 256 | 512 = 768. Apart from "31", the names must be known ones,
    // because an unknown name would lead to a shift by -1.
    static int MaskOf(const std::vector<const char*>& names) {
        if (names.empty()) {
            return LayerMask::kEverything;
        }
        int mask = 0;
        for (const char* name : names) {
            // Layer 31 is given by its number instead of a name. Its bit is the sign bit of an
            // int, so the shift is done unsigned. The string_view makes the comparison one of
            // characters; two const char pointers would be compared by address.
            mask |= name == std::string_view("31") ? static_cast<int>(1u << 31)
                                                   : 1 << LayerMask::NameToLayer(name);
        }
        return mask;
    }

    BallStack m_stack;
};

// Whatever happens to the colliders and their objects, a cast finds the running colliders on the
// layers of its mask, and ties keep the order in which the colliders started running; a layer
// change keeps a running collider's place in that order.
TEST_P(LayerListsTest, ACastHitsTheRunningCollidersOfItsLayersInTheirStartingOrder) {
    const LayerListCase& row = GetParam();
    row.change(m_stack);
    // Stops the test on a row with lists of different length, as the loop indexes both with one
    // counter.
    ASSERT_EQ(row.masks.size(), row.hits.size());
    for (std::size_t i = 0; i < row.masks.size(); ++i) {
        EXPECT_EQ(Hits(MaskOf(row.masks[i])), row.hits[i]) << row.name << ", mask " << i;
    }
}

// Stands outside the fixture so that the table's captureless lambdas can call it.
void SetLayerOf(engine::GameObject* object, const char* layer) {
    object->SetLayer(LayerMask::NameToLayer(layer));
}

// In each row the first braces after the lambda hold the masks and the second the names expected
// for them; an empty mask entry casts on every layer. The row texts contain spaces and
// punctuation, which are not allowed in test names, so the tests are named by row number and the
// text appears in the failure message.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayerListsTest,
    ::testing::Values(LayerListCase{"nothing changed",
                                    [](BallStack&) {},
                                    {{}, {"Building"}, {"Building", "Ground"}, {"Ground", "Water"}, {"UI"}},
                                    {{"A", "B", "C", "D"}, {"A", "C"}, {"A", "B", "C"}, {"B", "D"}, {}}},
                      LayerListCase{"a running collider's layer changes",
                                    [](BallStack& s) { SetLayerOf(s.b, "Building"); },
                                    {{"Building"}, {"Ground"}, {"Building", "Water"}},
                                    {{"A", "B", "C"}, {}, {"A", "B", "C", "D"}}},
                      LayerListCase{"the layer changes there and back",
                                    [](BallStack& s) {
                                        // A leaves "Building" and comes back after D has joined
                                        // it. It must still be listed before C and D, because its
                                        // place follows when it started running and not when it
                                        // entered the layer.
                                        SetLayerOf(s.a, "Water");
                                        SetLayerOf(s.d, "Building");
                                        SetLayerOf(s.a, "Building");
                                    },
                                    {{"Building"}, {"Water"}, {}},
                                    {{"A", "C", "D"}, {}, {"A", "B", "C", "D"}}},
                      LayerListCase{"the layer changes while the collider is off; it starts again last",
                                    [](BallStack& s) {
                                        // Here the collider stops and starts, so A loses its first
                                        // place and comes after D. The layer set while it was off
                                        // must count at the restart: the "Ground" cast finds B and
                                        // then A.
                                        s.a->GetComponent<Collider>()->SetEnabled(false);
                                        SetLayerOf(s.a, "Ground");
                                        s.a->GetComponent<Collider>()->SetEnabled(true);
                                    },
                                    {{"Ground"}, {"Building"}, {}},
                                    {{"B", "A"}, {"C"}, {"B", "C", "D", "A"}}},
                      LayerListCase{"a disabled collider",
                                    [](BallStack& s) { s.c->GetComponent<Collider>()->SetEnabled(false); },
                                    {{"Building"}, {}},
                                    {{"A"}, {"A", "B", "D"}}},
                      LayerListCase{"an inactive parent, then active again",
                                    [](BallStack& s) {
                                        // Switching the parent off stops C although C itself was
                                        // not touched. Switching it on starts C anew, behind D,
                                        // which gives A, B, D, C.
                                        s.holder->SetActive(false);
                                        EXPECT_FALSE(s.c->GetComponent<Collider>()->IsActiveAndEnabled());
                                        s.holder->SetActive(true);
                                    },
                                    {{"Building"}, {}},
                                    {{"A", "C"}, {"A", "B", "D", "C"}}},
                      LayerListCase{"an inactive parent",
                                    [](BallStack& s) { s.holder->SetActive(false); },
                                    {{"Building"}, {}},
                                    {{"A"}, {"A", "B", "D"}}},
                      LayerListCase{"a parent's layer is not its child's",
                                    [](BallStack& s) { SetLayerOf(s.holder, "Water"); },
                                    {{"Water"}, {"Building"}},
                                    {{"D"}, {"A", "C"}}},
                      LayerListCase{"destroyed",
                                    [](BallStack& s) {
                                        // Destroying the holder takes its child C with it, so only
                                        // B and D are left and the "Building" cast finds nothing.
                                        engine::DestroyImmediate(s.a);
                                        engine::DestroyImmediate(s.holder);
                                    },
                                    {{}, {"Building"}},
                                    {{"B", "D"}, {}}},
                      LayerListCase{"the last layer and a layer out of range",
                                    [](BallStack& s) {
                                        // Layer 31 is the highest a mask can hold and is hit as
                                        // usual. Layer 40 has no bit, so D is missed even by a
                                        // cast on every layer.
                                        s.b->SetLayer(31);
                                        s.d->SetLayer(40);
                                    },
                                    {{"31"}, {}},
                                    {{"B"}, {"A", "B", "C"}}},
                      LayerListCase{"out of range and back",
                                    [](BallStack& s) {
                                        // A passes through a layer no mask can name while it keeps
                                        // running. Back on "Building" it is found again, still
                                        // ahead of C.
                                        s.a->SetLayer(-1);
                                        SetLayerOf(s.a, "Building");
                                    },
                                    {{"Building"}},
                                    {{"A", "C"}}}),
    [](const ::testing::TestParamInfo<LayerListCase>& row) { return "Row" + std::to_string(row.index); });

// Runs `update` in its Update.
class UpdateHook final : public engine::Component {
public:
    // Must be set before the first tick: calling an empty std::function throws.
    std::function<void()> update;

protected:
    void Update() override { update(); }
};

// A collider whose object is destroyed during a frame is hit until the frame's end, when the
// destruction takes place; a collider of another engine is never hit.
TEST_F(LayerListsTest, AColliderDestroyedDuringAFrameGoesAtItsEndAndOtherEnginesAreNotHit) {
    std::vector<std::string> during;
    engine.CreateGameObject("Hook").AddComponent<UpdateHook>().update = [&] {
        // The check for null makes the body run on the first update only. The pointer is cleared
        // because the object behind it will be gone once the frame ends.
        if (m_stack.a != nullptr) {
            engine::Destroy(m_stack.a);
            m_stack.a = nullptr;
            // Casts after Destroy but within the same update, while the object is only marked for
            // destruction. All four names are therefore still expected.
            during = Hits(LayerMask::kEverything);
        }
    };
    engine.Tick(0.1f);
    EXPECT_EQ(during, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Hits(LayerMask::kEverything), (std::vector<std::string>{"B", "C", "D"}));

    engine::Engine other;  // the current engine from now on
    // Placed where the first engine's balls are, so a cast that also looked there would list B, C
    // and D beside it.
    engine::GameObject& elsewhere = other.CreateGameObject("Elsewhere");
    elsewhere.GetTransform().SetPosition({0, 2, 0});
    elsewhere.AddComponent<SphereCollider>();
    EXPECT_EQ(Hits(LayerMask::kEverything), (std::vector<std::string>{"Elsewhere"}));
}

// The camera's screen, viewport and world points convert into each other.
TEST(CameraTest, ScreenViewportAndWorldPointsRoundTrip) {
    // The pixel size of 1000 by 2000 gives the two axes different scales, so a mix-up of width and
    // height would show in the values below.
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Main Camera");
    object.GetTransform().SetRotation(engine::Quaternion::Euler(30.0f, 45.0f, 0.0f));
    object.GetTransform().SetPosition({3.0f, 40.0f, -7.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.pixelWidth = 1000;
    camera.pixelHeight = 2000;
    // Viewport coordinates are fractions of the screen: 250 / 1000 = 0.25 and 1500 / 2000 = 0.75.
    // The z value is the distance from the camera and passes through unchanged.
    const Vector3 viewport = camera.ScreenToViewportPoint({250.0f, 1500.0f, 12.0f});
    EXPECT_NEAR(viewport.x, 0.25f, 1e-6f);
    EXPECT_NEAR(viewport.y, 0.75f, 1e-6f);
    EXPECT_NEAR(viewport.z, 12.0f, 1e-6f);
    const Vector3 world = camera.ViewportToWorldPoint(viewport);
    const Vector3 back = camera.WorldToViewportPoint(world);
    EXPECT_NEAR(back.x, 0.25f, 1e-4f);
    EXPECT_NEAR(back.y, 0.75f, 1e-4f);
    EXPECT_NEAR(back.z, 12.0f, 1e-3f);
    // Goes from screen to world and back in one step. The tolerance is wider here because the
    // results are in pixels and run into the hundreds.
    const Vector3 screen = camera.WorldToScreenPoint(camera.ScreenToWorldPoint({640.0f, 80.0f, 3.0f}));
    EXPECT_NEAR(screen.x, 640.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 80.0f, 1e-2f);
}

// A camera on a rig projects from where it stands now: after each write to it or to a parent
// above it, and after a move under another parent, it agrees with a camera made afresh there.
TEST(CameraTest, ProjectsFromWhereItsRigHasMovedIt) {
    engine::Engine engine;
    engine::GameObject& rig = engine.CreateGameObject("Rig");
    // The camera hangs two levels down, so a change to the rig reaches it only through the arm.
    // That covers changes to a parent that is not its direct one.
    engine::GameObject& arm = rig.CreateChild("Arm");
    engine::GameObject& other = engine.CreateGameObject("Other rig");
    other.GetTransform().SetPosition({-40.0f, 0.0f, 9.0f});
    engine::GameObject& object = arm.CreateChild("Camera");
    object.GetTransform().SetLocalRotation(engine::Quaternion::Euler(50.0f, 30.0f, 0.0f));
    Camera& camera = object.AddComponent<Camera>();
    // Has no parent, so its pose is exactly what is written to it. It serves as the yardstick for
    // the camera on the rig.
    engine::GameObject& fresh = engine.CreateGameObject("Fresh");
    Camera& reference = fresh.AddComponent<Camera>();
    const Vector3 point{4.0f, 1.0f, 6.0f};
    const Vector3 screen{700.0f, 300.0f, 0.0f};
    // Copies the rig camera's world pose and zoom to the free camera, then compares a projected
    // point and a ray of both. The free camera is written to before each comparison, whereas the
    // one on the rig must notice by itself that something above it has moved.
    const auto agree = [&](const char* after) {
        SCOPED_TRACE(after);
        fresh.GetTransform().SetPosition(object.GetTransform().Position());
        fresh.GetTransform().SetRotation(object.GetTransform().Rotation());
        reference.orthographicSize = camera.orthographicSize;
        const Vector3 expected = reference.WorldToScreenPoint(point);
        const Vector3 got = camera.WorldToScreenPoint(point);
        EXPECT_NEAR(got.x, expected.x, 1e-3f);
        EXPECT_NEAR(got.y, expected.y, 1e-3f);
        EXPECT_NEAR(got.z, expected.z, 1e-3f);
        const Ray ray = camera.ScreenPointToRay(screen);
        const Ray expectedRay = reference.ScreenPointToRay(screen);
        // Compares origins and directions by the length of their difference, which covers all
        // three axes in one check.
        EXPECT_NEAR((ray.origin - expectedRay.origin).Magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR((ray.direction - expectedRay.direction).Magnitude(), 0.0f, 1e-5f);
    };
    // Projects once before anything moves. If the camera held on to values from this first use,
    // one of the later calls would differ.
    agree("first use");
    rig.GetTransform().SetPosition({10.0f, 20.0f, -5.0f});
    agree("the rig moved");
    arm.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    agree("the arm turned");
    object.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    agree("the camera moved");
    camera.orthographicSize = 12.0f;
    agree("the zoom changed");
    // With false the world pose changes instead of the local one: the camera keeps its local
    // position (0, 3, 0) and so jumps to (-40, 3, 9) under the other rig.
    ASSERT_TRUE(object.SetParent(&other, false));  // its local values stay as they were
    agree("under another rig");
}

// A script's frames: the press, the held frames, a drag ending on its path's last point at an even
// pace, the release, a pinch of two fingers, and no touch once it is used up.
TEST(PointerScriptTest, FeedsTheFramesOfAPressDragReleaseAndPinch) {
    // The script plays 11 frames: one press, one hold, four of dragging, one release, then the
    // pinch with its start, two steps and its end. The drag path is 100 + 100 = 200 long, so each
    // of its four frames covers 50, and the second ends exactly on the bend.
    PointerInput input;
    PointerScript script(input);
    script.Press({100, 100}).Hold(1).DragAlong({{200, 100}, {200, 200}}, 4).Release();
    // Two fingers around x = 500 start 300 apart and end 100 apart. They begin at 350 and 650, and
    // over two steps the first moves 50 each time, to 400 and then 450.
    script.Pinch({500, 500}, 300.0f, 100.0f, 2);
    // What one frame should show: the number of touches, and the state of the first of them.
    struct Expected {
        int touches;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const std::vector<Expected> frames = {
        {1, TouchPhase::Began, {100, 100}, {0, 0}},  {1, TouchPhase::Stationary, {100, 100}, {0, 0}},
        {1, TouchPhase::Moved, {150, 100}, {50, 0}}, {1, TouchPhase::Moved, {200, 100}, {50, 0}},
        {1, TouchPhase::Moved, {200, 150}, {0, 50}}, {1, TouchPhase::Moved, {200, 200}, {0, 50}},
        {1, TouchPhase::Ended, {200, 200}, {0, 0}},  {2, TouchPhase::Began, {350, 500}, {0, 0}},
        {2, TouchPhase::Moved, {400, 500}, {50, 0}}, {2, TouchPhase::Moved, {450, 500}, {50, 0}},
        {2, TouchPhase::Ended, {450, 500}, {0, 0}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_TRUE(script.Step());
        // An ASSERT, as the touch is read by index right after it and must exist.
        ASSERT_EQ(input.TouchCount(), frames[i].touches);
        const Touch& touch = input.GetTouch(0);
        EXPECT_EQ(touch.phase, frames[i].phase);
        EXPECT_NEAR(touch.position.x, frames[i].position.x, 1e-3f);
        EXPECT_NEAR(touch.position.y, frames[i].position.y, 1e-3f);
        EXPECT_NEAR(touch.deltaPosition.x, frames[i].delta.x, 1e-3f);
        EXPECT_NEAR(touch.deltaPosition.y, frames[i].delta.y, 1e-3f);
        if (frames[i].touches == 2) {
            // Both fingers keep the same distance from x = 500, so their x values add up to 1000;
            // 350 goes with 650.
            EXPECT_NEAR(input.GetTouch(1).position.x, 1000.0f - frames[i].position.x, 1e-3f) << "mirrored";
        }
    }
    // A used-up script returns false and also takes the last touch away. The ended touch was still
    // counted in the frame before.
    EXPECT_FALSE(script.Step());
    EXPECT_EQ(input.TouchCount(), 0);
}

// Writes "<object> enter|exit <other>" for each trigger contact of its object.
class ContactJournal final : public engine::CloneableComponent<ContactJournal>, public ITriggerListener {
public:
    // The default null lets the component be made without a journal, but a contact would then
    // write through the null pointer. A journal must be passed wherever contacts can happen.
    explicit ContactJournal(std::vector<std::string>* journal = nullptr) : m_journal(journal) {}
    // A copy writes to the same journal as its source. The listener base has nothing to take over
    // and is constructed anew.
    ContactJournal(const ContactJournal& other)
        : engine::CloneableComponent<ContactJournal>(other), ITriggerListener(), m_journal(other.m_journal) {}

    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, Collider& other) {
        m_journal->push_back(GetGameObject().Name() + " " + what + " " + other.GetGameObject().Name());
    }
    // Not owned; it has to outlive the component, including the exits reported while the engine is
    // torn down.
    std::vector<std::string>* m_journal;
};

// Trigger colliders hear overlaps once a frame: enters when boxes start to overlap, exits when
// they part or one stops running; colliders that are not triggers take no part.
TEST(TriggerContactsTest, OverlapsBeginAndEndOnceEach) {
    // The journal outlives the engine: its teardown ends the contacts still open.
    std::vector<std::string> journal;
    engine::Engine engine;
    // Builds the object while it is inactive, so that the trigger flag and the journal are in
    // place when the collider starts running. Switching it on is the last step for that reason.
    const auto make = [&](const char* name, float x, bool trigger) -> engine::GameObject& {
        engine::GameObject& object = engine.CreateGameObject(name);
        object.SetActive(false);
        object.GetTransform().SetPosition({x, 0.0f, 0.0f});
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.isTrigger = trigger;
        object.AddComponent<ContactJournal>(&journal);
        object.SetActive(true);
        return object;
    };
    engine::GameObject& a = make("a", 0.0f, true);
    engine::GameObject& b = make("b", 0.5f, true);
    // Overlaps both triggers but is not one itself, so it must appear in no journal entry.
    make("solid", 0.25f, false);
    EXPECT_TRUE(journal.empty()) << "contacts come with the frame";
    engine.Tick(0.1f);
    // Each side of the pair is told about the other, so one overlap gives two entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter b", "b enter a"}));
    EXPECT_EQ(Physics::TriggerContactsOf(*a.GetComponent<Collider>()),
              (std::vector<Collider*>{b.GetComponent<Collider>()}));
    journal.clear();
    engine.Tick(0.1f);
    EXPECT_TRUE(journal.empty()) << "a lasting overlap is told once";

    b.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a exit b", "b exit a"}));
    journal.clear();

    // At 0.9 apart the boxes still overlap, which begins a new contact after the one that ended.
    // Only the number of entries matters here, as it sets up the deactivation below.
    b.GetTransform().SetPosition({0.9f, 0.0f, 0.0f});
    engine.Tick(0.1f);
    ASSERT_EQ(journal.size(), 2u);
    journal.clear();
    // No tick follows before the check: a collider that stops ends its contacts at once. Only the
    // partner hears of it, so there is one entry and not two as when the boxes part.
    b.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a exit b"})) << "the partner of a collider that stops";
    EXPECT_TRUE(Physics::TriggerContactsOf(*a.GetComponent<Collider>()).empty());
    journal.clear();
    // The exit was already reported, so the next frame must not report it a second time.
    engine.Tick(0.1f);
    EXPECT_TRUE(journal.empty());

    b.SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter b", "b enter a"})) << "a trigger that runs again";
    journal.clear();
    engine::DestroyImmediate(&b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a exit b"})) << "the partner of a destroyed trigger";
    engine.Tick(0.1f);
    // The journal was not cleared after the destruction, so a second exit from this tick would
    // show up as an extra entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"a exit b"}));
    EXPECT_TRUE(Physics::TriggerContactsOf(*a.GetComponent<Collider>()).empty());

    journal.clear();
    engine.Tick(0.1f);
    // Moves the remaining trigger away from the solid box as well, before a new partner is made
    // 0.5 beside it.
    a.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    engine.Tick(0.1f);
    EXPECT_TRUE(journal.empty()) << "a trigger alone touches nothing";
    make("c", 5.5f, true);
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter c", "c enter a"})) << "a second trigger beside it";
}

// Each time it is destroyed, makes another trigger box like its own object in its engine, so a
// scene holding one never runs out of objects while it is unloaded.
class TriggerRespawner final : public engine::CloneableComponent<TriggerRespawner> {
public:
    // The replacement carries this same component, so destroying it makes yet another. The engine
    // pointer is checked first, since there may be none to create in.
    void OnDestroy() override {
        if (engine::Engine* engine = GetEngine()) {
            MakeTriggerBox(*engine, "again");
        }
    }

    // Sets the trigger flag while the object is inactive, so that the box first runs as a trigger.
    // The position is left alone, which puts all boxes made here on one spot, where they overlap
    // each other.
    static engine::GameObject& MakeTriggerBox(engine::Engine& engine, const char* name) {
        engine::GameObject& object = engine.CreateGameObject(name);
        object.SetActive(false);
        object.AddComponent<BoxCollider>().isTrigger = true;
        object.AddComponent<TriggerRespawner>();
        object.SetActive(true);
        return object;
    }
};

// A scene whose objects keep being made while it is unloaded loses the last of them without their
// callbacks; their trigger colliders leave the frame's trigger watch all the same, so the frames
// after the unload read no freed collider (the sanitizers see it if they do).
TEST(TriggerContactsTest, TriggersOfAnUnloadThatGaveUpLeaveTheWatch) {
    engine::Engine engine;
    engine.Scenes().RegisterScene("Town", [](engine::Scene& /*scene*/) {});
    engine.Scenes().RegisterScene("Map", [](engine::Scene& /*scene*/) {});
    engine.Scenes().LoadScene("Town");
    engine::GameObject& first = TriggerRespawner::MakeTriggerBox(engine, "first");
    // A plain trigger on the same spot as the first box. It gives that box a contact which is open
    // when the scene is unloaded.
    engine::GameObject& partner = engine.CreateGameObject("partner");
    partner.SetActive(false);
    partner.AddComponent<BoxCollider>().isTrigger = true;
    partner.SetActive(true);
    engine.Tick(0.1f);
    // Makes sure that the watch knows the pair before the scene goes; without a contact the rest
    // of the test would prove little.
    ASSERT_EQ(Physics::TriggerContactsOf(*first.GetComponent<Collider>()).size(), 1u);

    engine.Scenes().LoadScene("Map");
    engine::GameObject& later = TriggerRespawner::MakeTriggerBox(engine, "later");
    // Runs frames after the scene change, in which the watch goes over its triggers. One left over
    // from the old scene would be read here.
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    // The later box stands where those of the old scene stood, so any of them still watched would
    // be listed as a contact.
    EXPECT_TRUE(Physics::TriggerContactsOf(*later.GetComponent<Collider>()).empty())
        << "nothing of the unloaded scene is left to touch it";
}

}  // namespace input_tests
}  // namespace fd::input::test
