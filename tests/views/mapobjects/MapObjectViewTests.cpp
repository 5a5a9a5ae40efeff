#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/data/resources/IResourcesManager.h"
#include "core/pools/MObjectsPull.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapObjectViewTemplates.h"
#include "support/ViewTemplatesStub.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/rendering/MeshUtils.h"

#include <gtest/gtest.h>

namespace fd {
namespace map_object_view_tests {

using testing::NamedComponentsView;
using testing::ViewModel;

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class MapObjectViewTest : public testing::ViewFixture {
protected:
    // A placed view of the model on `cell`, as the map places one.
    MapObjectView& Placed(const std::shared_ptr<ViewModel>& model, engine::Vector2Int cell) {
        MapObjectView& view = MakeView<MapObjectView>("View");
        view.InitializeView(model);
        view.SetGridPosition(cell);
        return view;
    }
};

// --- Positioning ---

struct PositionCase {
    const char* name;
    Vector2F dimensions;
    engine::Vector2Int cell;
    float cellScale;
    bool useCustomHeight;
    bool ignoreDepthSort;
    engine::Vector2 worldSpacePosition;
    engine::Vector2Int gridDimensions;
    engine::Vector3 isoSize;
    float depthShift;
};

class MapObjectViewPositionTest : public MapObjectViewTest,
                                  public ::testing::WithParamInterface<PositionCase> {};

// The cell gives the world position, the footprint the isometric box and the depth shift; the view
// faces the camera (pitch, 45, 0) and stands at its depth-placed local position.
TEST_P(MapObjectViewPositionTest, CellAndFootprintGiveWorldIsometryAndDepth) {
    const PositionCase& c = GetParam();
    settings.gridCellScale = c.cellScale;
    auto model = std::make_shared<ViewModel>();
    model->dimensions = c.dimensions;
    MapObjectView& view = MakeView<MapObjectView>("View");
    view.UseCustomHeight = c.useCustomHeight;
    view.CustomHeight = 0.5f;
    view.IgnoreDepthSort(c.ignoreDepthSort);
    view.InitializeView(model);
    view.SetGridPosition(c.cell);

    EXPECT_FLOAT_EQ(view.WorldSpacePosition().x, c.worldSpacePosition.x);
    EXPECT_FLOAT_EQ(view.WorldSpacePosition().y, c.worldSpacePosition.y);
    EXPECT_EQ(view.GridDimensions(), c.gridDimensions);
    ExpectNear(view.IsoPosition(), {static_cast<float>(c.cell.x), static_cast<float>(c.cell.y), 0.0f},
               "iso position");
    ExpectNear(view.IsoSize(), c.isoSize, "iso size");
    EXPECT_NEAR(view.DepthShift(), c.depthShift, 1e-5f);
    EXPECT_FLOAT_EQ(view.IsoBox().XMax, static_cast<float>(c.cell.x) + c.isoSize.x);
    EXPECT_FLOAT_EQ(view.IsoBox().ZMax, c.isoSize.z);
    const float x = static_cast<float>(c.cell.x);
    const float y = static_cast<float>(c.cell.y);
    EXPECT_NEAR(view.IsoHexagon().XMax, x + c.isoSize.x + c.isoSize.z, 1e-4f);
    EXPECT_NEAR(view.IsoHexagon().HMin, (x - (y + c.isoSize.y)) * 0.8660254f, 1e-4f);
    EXPECT_NEAR(view.IsoHexagon().HMax, (x + c.isoSize.x - y) * 0.8660254f, 1e-4f);

    const engine::Vector3 local{c.worldSpacePosition.x, 0.0f, c.worldSpacePosition.y};
    ExpectNear(view.GetTransform().Position(),
               MapObjectGeometry::PlaceObjectInDepth(local, c.depthShift, 0.0f), "depth-placed position");
    const engine::Vector3 forward = view.GetTransform().Rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
    ExpectNear(forward, engine::Quaternion::Euler(35.0f, 45.0f, 0.0f) * engine::Vector3{0.0f, 0.0f, 1.0f},
               "facing the camera");
}

const float kSqrt2 = std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, MapObjectViewPositionTest,
    ::testing::Values(
        PositionCase{"OneByOneAtThreeFour",
                     {1, 1},
                     {3, 4},
                     1.0f,
                     false,
                     false,
                     {3, 4},
                     {1, 1},
                     {1, 1, 1},
                     2.0f - 0.5f * kSqrt2},
        PositionCase{"CellScaleTwo",
                     {1, 1},
                     {3, 4},
                     2.0f,
                     false,
                     false,
                     {6, 8},
                     {1, 1},
                     {1, 1, 1},
                     2.0f - 0.5f * kSqrt2},
        PositionCase{"HeightIsTheFootprintsX",
                     {3, 2},
                     {0, 0},
                     1.0f,
                     false,
                     false,
                     {0, 0},
                     {3, 2},
                     {3, 2, 3},
                     2.0f - 0.5f * std::sqrt(13.0f)},
        PositionCase{"CustomHeight",
                     {3, 2},
                     {0, 0},
                     1.0f,
                     true,
                     false,
                     {0, 0},
                     {3, 2},
                     {3, 2, 0.5f},
                     2.0f - 0.5f * std::sqrt(13.0f)},
        PositionCase{"HalvesRoundToEven",
                     {2.5f, 3.5f},
                     {1, 1},
                     1.0f,
                     false,
                     false,
                     {1, 1},
                     {2, 4},
                     {2, 4, 2},
                     2.0f - 0.5f * std::sqrt(20.0f)},
        PositionCase{
            "ZeroSideHasNoShift", {0, 2}, {1, 1}, 1.0f, false, false, {1, 1}, {0, 2}, {0, 2, 0}, 0.0f},
        PositionCase{"IgnoredViewStandsAtOneHundred",
                     {2, 2},
                     {1, 1},
                     1.0f,
                     false,
                     true,
                     {1, 1},
                     {2, 2},
                     {2, 2, 2},
                     100.0f}),
    [](const ::testing::TestParamInfo<PositionCase>& param) { return std::string(param.param.name); });

// A new cell is told to the model first (its action when it has one, else its position); the same
// cell again tells nobody but still re-sorts.
TEST_F(MapObjectViewTest, ANewCellIsToldToTheModelOnce) {
    auto model = std::make_shared<ViewModel>();
    MapObjectView& view = Placed(model, {2, 5});
    EXPECT_EQ(model->position.intX(), 2);
    EXPECT_EQ(model->position.intY(), 5);
    EXPECT_EQ(model->positionWrites, 1);

    view.GetTransform().SetPosition({40.0f, 40.0f, 40.0f});
    view.SetGridPosition({2, 5});
    EXPECT_EQ(model->positionWrites, 1);
    EXPECT_NE(view.GetTransform().Position().x, 40.0f);

    std::vector<engine::Vector2Int> told;
    model->onChange = [&told](engine::Vector2Int cell) { told.push_back(cell); };
    view.SetGridPosition({7, 1});
    EXPECT_EQ(told, std::vector<engine::Vector2Int>{engine::Vector2Int(7, 1)});
    EXPECT_EQ(model->positionWrites, 1);
}

// --- Pool ---

// A view given back to its pool and taken again shows the sprite and material it had when first
// seen, whatever was put on it meanwhile.
TEST_F(MapObjectViewTest, APooledViewShowsItsFirstSeenSpriteAndMaterial) {
    assets::TemplateRegistry registry;
    testing::RegisterMapObjectViewTemplates(registry);
    const std::unique_ptr<engine::GameObject> dwelling = registry.Build(testing::kDwellingViewTemplate);
    ASSERT_NE(dwelling, nullptr);
    auto* prototype = dwelling->GetComponent<MapObjectView>();
    const ui::Sprite house{"house", 200.0f, 300.0f, {100.0f, 0.0f}};
    const auto brick = std::make_shared<engine::Material>("Brick", "Sprites/Default");
    prototype->SpriteRenderer()->SetSprite(house);
    prototype->SpriteRenderer()->SetSharedMaterial(brick);

    MObjectsPull pool;
    pool.InstanitePull(prototype);
    auto* view = dynamic_cast<MapObjectView*>(pool.GetInstance());
    ASSERT_NE(view, nullptr);
    binder.InjectInto(*view);
    ASSERT_NE(view->SpriteRenderer(), prototype->SpriteRenderer());
    view->InitializeView(std::make_shared<ViewModel>());
    view->SpriteRenderer()->SetSprite(ui::Sprite{"ruin", 10.0f, 10.0f, {}});
    view->SpriteRenderer()->SetSharedMaterial(std::make_shared<engine::Material>("Glow", "Sprites/Default"));
    view->Dispose();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->Interactable);

    auto* again = dynamic_cast<MapObjectView*>(pool.GetInstance());
    ASSERT_EQ(again, view);
    EXPECT_TRUE(again->Interactable);
    ASSERT_TRUE(again->SpriteRenderer()->GetSprite().has_value());
    EXPECT_EQ(again->SpriteRenderer()->GetSprite()->name, "house");
    EXPECT_EQ(again->SpriteRenderer()->SharedMaterial(), brick);
}

// A view without a pool is destroyed when freed.
TEST_F(MapObjectViewTest, AViewWithoutAPoolIsDestroyedWhenFreed) {
    MapObjectView& view = Placed(std::make_shared<ViewModel>(), {0, 0});
    const engine::ObjectRef<MapObjectView> ref(&view);
    view.Dispose();
    engine.Tick(0.016f);
    EXPECT_EQ(ref.Get(), nullptr);
}

// A view's animator and clip player: none until one is set or found on its object, and a clone of a
// template that carries them answers with its own.
TEST_F(MapObjectViewTest, AnimatorAndClipsAreTheViewsOwnOnceSetOrFound) {
    MapObjectView& bare = MakeView<MapObjectView>("Bare");
    EXPECT_EQ(bare.Animator(), nullptr);
    EXPECT_EQ(bare.Animation(), nullptr);
    EXPECT_TRUE(bare.AnimatedSprites().empty());
    EXPECT_TRUE(bare.VfxParticles().empty());
    bare.Animator(nullptr);
    bare.AnimatedSprites({});
    EXPECT_EQ(bare.Animator(), nullptr);
    auto& animator = bare.GetGameObject().AddComponent<engine::Animator>();
    bare.Animator(&animator);
    EXPECT_EQ(bare.Animator(), &animator);
    bare.Animator(nullptr);
    EXPECT_EQ(bare.Animator(), nullptr);

    engine::GameObject prefab("Animated");
    auto& view = prefab.AddComponent<MapObjectView>();
    view.Animator(&prefab.AddComponent<engine::Animator>());
    auto& animation = prefab.AddComponent<engine::Animation>();
    animation.AddClip({"idle", 1.0f});
    view.Animation(&animation);
    view.SetClipNames("", "idle", "");
    engine::GameObject* clone = engine.Instantiate(prefab);
    ASSERT_NE(clone, nullptr);
    auto* cloned = clone->GetComponent<MapObjectView>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Animator(), clone->GetComponent<engine::Animator>());
    EXPECT_EQ(cloned->Animation(), clone->GetComponent<engine::Animation>());
    EXPECT_EQ(cloned->LoopingAnimation(), "idle");
    EXPECT_EQ(view.Animator(), prefab.GetComponent<engine::Animator>()) << "the template keeps its own";
}

// --- Taps and clips ---

class MapObjectViewTapTest : public MapObjectViewTest {
protected:
    // A view with a legacy animation of an appear clip of `appearSeconds` and a disappear clip.
    MapObjectView& Animated(float appearSeconds, float disappearSeconds = 0.5f) {
        MapObjectView& view = MakeView<MapObjectView>("Tapped");
        auto& animation = view.GetGameObject().AddComponent<engine::Animation>();
        animation.AddClip({"appear", appearSeconds});
        animation.AddClip({"vanish", disappearSeconds});
        view.Animation(&animation);
        view.SetClipNames("appear", "", "vanish");
        view.InitializeView(model);
        view.SetGridPosition({1, 1});
        return view;
    }

    void Step(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(seconds);
        }
    }

    std::shared_ptr<ViewModel> model = std::make_shared<ViewModel>();
};

// Taps are ignored while the appear clip plays and once the view is disposing.
TEST_F(MapObjectViewTapTest, TapsDuringTheAppearClipOrWhileDisposingAreIgnored) {
    MapObjectView& view = Animated(0.5f);
    EXPECT_FALSE(view.Appear);
    view.OnMapObjectViewTap();
    EXPECT_FALSE(view.ScaleTween().IsActive());

    Step(0.1f, 6);
    EXPECT_TRUE(view.Appear);
    view.OnMapObjectViewTap();
    EXPECT_TRUE(view.ScaleTween().IsActive());
    Step(0.1f, 5);

    view.DisposeView();
    EXPECT_TRUE(view.IsDisposing);
    view.OnMapObjectViewTap();
    EXPECT_FALSE(view.ScaleTween().IsActive());
}

// The punch shakes the local scale by 0.1 of itself for 0.4 s with vibrato 5 and elasticity 0.5,
// and comes back to it.
TEST_F(MapObjectViewTapTest, TheTapPunchIsATenthOfTheScaleForFourTenthsOfASecond) {
    MapObjectView& view = Animated(0.0f);
    Step(0.1f, 1);
    ASSERT_TRUE(view.Appear);
    view.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    view.OnMapObjectViewTap();
    ASSERT_TRUE(view.ScaleTween().IsActive());

    engine.Tick(0.1f);
    const float expected = 2.0f + 0.2f * tween::PunchOffset(0.25f, 5, 0.5f);
    EXPECT_NEAR(view.GetTransform().LocalScale().x, expected, 1e-4f);
    EXPECT_NEAR(view.GetTransform().LocalScale().z, expected, 1e-4f);
    Step(0.1f, 3);
    EXPECT_FALSE(view.ScaleTween().IsActive());
    ExpectNear(view.GetTransform().LocalScale(), {2.0f, 2.0f, 2.0f}, "scale after the punch");
}

// No punch while an object is selected for placing.
TEST_F(MapObjectViewTapTest, NoPunchWhileAnObjectIsSelectedForPlacing) {
    MapObjectView& view = Animated(0.0f);
    Step(0.1f, 1);
    controller.selecting = true;
    view.OnMapObjectViewTap();
    EXPECT_FALSE(view.ScaleTween().IsActive());
}

// A clip that runs longer than a second ends its wait after one second; a clip the animation does
// not have ends it at once, with a line in the log.
TEST_F(MapObjectViewTapTest, ClipWaitsEndAfterOneSecondOrAtOnceWithoutTheClip) {
    MapObjectView& slow = Animated(5.0f);
    Step(0.25f, 3);
    EXPECT_FALSE(slow.Appear);
    Step(0.25f, 2);
    EXPECT_TRUE(slow.Appear);

    MapObjectView& missing = MakeView<MapObjectView>("Missing");
    missing.Animation(&missing.GetGameObject().AddComponent<engine::Animation>());
    missing.SetClipNames("absent", "", "");
    missing.InitializeView(model);
    EXPECT_TRUE(missing.Appear);
    EXPECT_EQ(Logged("Missing has no clip absent"), 1);
}

// Disposing plays the disappear clip before the view is freed; after an application reload the
// view is freed at once.
TEST_F(MapObjectViewTapTest, DisposingWaitsForTheDisappearClipUnlessTheApplicationReloads) {
    MapObjectView& first = Animated(0.0f, 0.3f);
    const engine::ObjectRef<MapObjectView> firstRef(&first);
    Step(0.1f, 1);
    first.DisposeView();
    Step(0.1f, 1);
    EXPECT_NE(firstRef.Get(), nullptr);
    Step(0.1f, 4);
    EXPECT_EQ(firstRef.Get(), nullptr);

    MapObjectView& second = Animated(0.0f, 0.3f);
    const engine::ObjectRef<MapObjectView> secondRef(&second);
    Step(0.1f, 1);
    reload.Dispatch();
    second.DisposeView();
    Step(0.016f, 1);
    EXPECT_EQ(secondRef.Get(), nullptr);
}

// --- Colliders ---

// Resources that build the collider mesh of the one sprite they are given with the real sprite
// mesh code; everything else is missing.
std::unique_ptr<test::ViewTemplatesStub> SpriteMeshResources(const ui::Sprite& sprite) {
    auto resources = std::make_unique<test::ViewTemplatesStub>();
    resources->spriteMeshes = [sprite](const MapObjectId&, const engine::Transform* spriteTransform,
                                       const engine::Transform* targetTransform) -> MeshPtr {
        std::optional<engine::Mesh> mesh =
            spriteTransform != nullptr && targetTransform != nullptr
                ? MeshUtils::GenerateMeshFromSprite(&sprite, *spriteTransform, *targetTransform)
                : MeshUtils::GenerateMeshFromSprite(&sprite);
        return mesh ? std::make_shared<const engine::Mesh>(std::move(*mesh)) : nullptr;
    };
    return resources;
}

class MapObjectViewColliderTest : public MapObjectViewTest {
protected:
    // A 4 × 4 unit sprite standing on its bottom centre, of which only a bar 1 unit wide up the
    // middle is drawn.
    static ui::Sprite Tower() {
        ui::Sprite sprite{"tower", 400.0f, 400.0f, {200.0f, 0.0f}};
        sprite.outlineVertices = {{-0.5f, 0.0f}, {-0.5f, 4.0f}, {0.5f, 4.0f}, {0.5f, 0.0f}};
        sprite.outlineTriangles = {0, 1, 2, 2, 3, 0};
        return sprite;
    }

    MapObjectView& Shown(const ui::Sprite& sprite) {
        resources = SpriteMeshResources(sprite);
        binder.Bind<IResourcesManager>().ToValue(*resources);
        engine::GameObject& object = engine.CreateGameObject("Tower");
        auto& renderer = object.AddComponent<ui::SpriteRenderer>();
        renderer.SetSprite(sprite);
        MapObjectView& view = object.AddComponent<MapObjectView>();
        view.SpriteRenderer(&renderer);
        binder.InjectInto(view);
        auto model = std::make_shared<ViewModel>();
        model->dimensions = {2.0f, 2.0f};
        view.InitializeView(model);
        view.SetGridPosition({4, 4});
        view.OnPositionSet();
        return view;
    }

    // A ray along the camera's view direction through `world`.
    static input::Ray CameraRayThrough(const engine::Vector3& world) {
        const engine::Vector3 forward =
            engine::Quaternion::Euler(35.0f, 45.0f, 0.0f) * engine::Vector3{0, 0, 1};
        return {world - forward * 50.0f, forward};
    }

    static const input::Collider* HitBy(const input::Ray& ray) {
        input::RaycastHit hit;
        return input::Physics::Raycast(ray, hit, 200.0f, input::LayerMask::kEverything) ? hit.collider
                                                                                        : nullptr;
    }

    std::unique_ptr<test::ViewTemplatesStub> resources;
};

// A ray through the drawn outline hits the view; one through a transparent corner of the sprite's
// rectangle, away from the footprint, misses; the footprint quad catches taps over the footprint.
TEST_F(MapObjectViewColliderTest, TheSpritesOutlineAndTheFootprintQuadCatchTaps) {
    MapObjectView& view = Shown(Tower());
    const engine::Transform& transform = view.GetTransform();
    ASSERT_NE(view.MeshCollider(), nullptr);
    ASSERT_NE(view.MeshCollider()->sharedMesh, nullptr);

    const input::Collider* onOutline = HitBy(CameraRayThrough(transform.TransformPoint({0.0f, 3.0f, 0.0f})));
    ASSERT_NE(onOutline, nullptr);
    EXPECT_EQ(&onOutline->GetGameObject(), &view.GetGameObject());
    EXPECT_EQ(HitBy(CameraRayThrough(transform.TransformPoint({-1.8f, 3.8f, 0.0f}))), nullptr);

    const std::vector<input::MeshCollider*> colliders =
        view.GetGameObject().GetComponents<input::MeshCollider>();
    ASSERT_EQ(colliders.size(), 2u);
    const engine::Mesh& quad = *colliders[1]->sharedMesh;
    EXPECT_EQ(quad.name, "Rect mesh");
    engine::Vector3 centre;
    for (const engine::Vector3& vertex : quad.vertices) {
        centre = centre + vertex * 0.25f;
    }
    view.MeshCollider()->SetEnabled(false);
    const input::Collider* overFootprint = HitBy(CameraRayThrough(transform.TransformPoint(centre)));
    EXPECT_EQ(overFootprint, colliders[1]);
}

// Switching the colliders switches them all and says so.
TEST_F(MapObjectViewColliderTest, SwitchingTheCollidersSwitchesAllAndTellsListeners) {
    MapObjectView& view = Shown(Tower());
    std::vector<bool> told;
    const signals::ScopedConnection listening =
        view.OnColliderStateChanged.AddListener([&told](bool on) { told.push_back(on); });
    view.SetColliderActive(false);
    for (const input::Collider* collider : view.GetGameObject().GetComponents<input::Collider>()) {
        EXPECT_FALSE(collider->IsEnabled());
    }
    view.SetColliderActive(true);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    for (const input::Collider* collider : view.GetGameObject().GetComponents<input::Collider>()) {
        EXPECT_TRUE(collider->IsEnabled());
    }
}

// A view whose object carries colliders besides its own switches those too once they are cached,
// and only its own while it is not.
TEST_F(MapObjectViewColliderTest, CollidersBesidesTheViewsOwnAreSwitchedOnceCached) {
    MapObjectView& view = Shown(Tower());
    input::BoxCollider& extra = view.GetGameObject().AddComponent<input::BoxCollider>();
    view.SetColliderActive(false);
    EXPECT_TRUE(extra.IsEnabled()) << "not cached yet";
    view.CacheCurrentColliders();
    view.SetColliderActive(false);
    const std::vector<input::Collider*> colliders = view.GetGameObject().GetComponents<input::Collider>();
    ASSERT_EQ(colliders.size(), 3u);
    for (const input::Collider* collider : colliders) {
        EXPECT_FALSE(collider->IsEnabled());
    }
    view.SetColliderActive(true);
    for (const input::Collider* collider : colliders) {
        EXPECT_TRUE(collider->IsEnabled());
    }

    engine::DestroyImmediate(&extra);
    view.CacheCurrentColliders();
    view.SetColliderActive(false);
    for (const input::Collider* collider : view.GetGameObject().GetComponents<input::Collider>()) {
        EXPECT_FALSE(collider->IsEnabled());
    }
}

// A view without a sprite gets the footprint quad only.
TEST_F(MapObjectViewColliderTest, AViewWithoutASpriteGetsOnlyTheFootprintQuad) {
    MapObjectView& bare = MakeView<MapObjectView>("Bare");
    bare.InitializeView(std::make_shared<ViewModel>());
    bare.SetGridPosition({0, 0});
    bare.OnPositionSet();
    EXPECT_EQ(bare.MeshCollider(), nullptr);
    EXPECT_EQ(bare.GetGameObject().GetComponents<input::MeshCollider>().size(), 1u);
}

// The footprint quad is one mesh for every view of a footprint; a view of another footprint, or
// one whose footprint changes, gets a quad of its own size.
TEST_F(MapObjectViewColliderTest, ViewsOfOneFootprintShareOneQuad) {
    const auto quadOf = [this](const char* name, Vector2F dimensions) {
        MapObjectView& view = MakeView<MapObjectView>(name);
        auto model = std::make_shared<ViewModel>();
        model->dimensions = dimensions;
        view.InitializeView(model);
        view.SetGridPosition({0, 0});
        view.OnPositionSet();
        return view.GetGameObject().GetComponents<input::MeshCollider>().back()->sharedMesh;
    };
    const std::shared_ptr<const engine::Mesh> first = quadOf("First", {2.0f, 2.0f});
    const std::shared_ptr<const engine::Mesh> second = quadOf("Second", {2.0f, 2.0f});
    const std::shared_ptr<const engine::Mesh> wide = quadOf("Wide", {3.0f, 1.0f});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, wide);
    EXPECT_NE(first->vertices, wide->vertices);
}

}  // namespace map_object_view_tests
}  // namespace fd
