#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TileLayer.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::test::draw_list_tests {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using render::BuildDrawList;
using render::DrawItem;
using render::DrawKind;
using render::DrawList;

// The UI test scene (a 1000 x 1000 canvas of order 0) with a main camera at the origin looking
// along +z: 192 screen pixels a world unit on the default 1080 x 1920 screen.
class DrawListTest : public ui::test::UiTestScene {
protected:
    DrawListTest() {
        GameObject& object = engine.CreateGameObject("Main Camera");
        object.SetTag(std::string(input::Camera::kMainCameraTag));
        camera = &object.AddComponent<input::Camera>();
    }

    // A 1 x 1 unit sprite (100 px, pivot at its bottom-left corner) at `position`.
    ui::SpriteRenderer& MakeSprite(const std::string& name, Vector3 position, int order) {
        GameObject& object = engine.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<ui::SpriteRenderer>();
        renderer.SetSprite(ui::Sprite{name, 100.0f, 100.0f, {0.0f, 0.0f}});
        renderer.SortingOrder = order;
        return renderer;
    }

    DrawList Build() const { return BuildDrawList(engine); }

    // The names of the objects drawn, bottom first.
    static std::vector<std::string> Names(const DrawList& list) {
        std::vector<std::string> names;
        for (const DrawItem& item : list.items) {
            names.push_back(item.object->Name());
        }
        return names;
    }

    input::Camera* camera = nullptr;
};

TEST_F(DrawListTest, SpritesDrawBySortingLayerThenOrderThenNearerOnTop) {
    MakeSprite("order2", {0.0f, 0.0f, 5.0f}, 2);
    MakeSprite("order1", {0.5f, 0.5f, 1.0f}, 1);  // nearer, but of a lower order
    MakeSprite("far", {0.2f, 0.2f, 9.0f}, 0);
    MakeSprite("near", {0.3f, 0.3f, 2.0f}, 0);
    ui::SpriteRenderer& top = MakeSprite("ground", {0.0f, 0.0f, 3.0f}, -10);
    top.SortingLayerName = "Overlay";

    render::DrawListOptions options;
    options.sortingLayers = {"Default", "Overlay"};
    const DrawList list = BuildDrawList(engine.Scenes().ActiveScene(), camera, options);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"far", "near", "order1", "order2", "ground"}));
    EXPECT_EQ(list.firstUiItem, list.items.size());  // the canvas holds no graphic

    // Each item is its sprite's rectangle through the camera: 1 unit is 192 px, from the centre.
    const DrawItem& order2 = list.items[3];
    EXPECT_EQ(order2.kind, DrawKind::Sprite);
    EXPECT_EQ(order2.name, "order2");
    EXPECT_EQ(order2.points.size(), 4u);
    EXPECT_EQ(order2.triangles.size(), 6u);
    EXPECT_EQ(order2.bounds, (ui::Rect{{540.0f, 960.0f}, {732.0f, 1152.0f}}));
}

TEST_F(DrawListTest, SpritesUseTheirOutlineFlipAndTint) {
    ui::SpriteRenderer& renderer = MakeSprite("tri", {0.0f, 0.0f, 1.0f}, 0);
    ui::Sprite sprite{"tri", 100.0f, 100.0f, {0.0f, 0.0f}};
    sprite.outlineVertices = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.5f}};
    sprite.outlineTriangles = {0, 1, 2};
    renderer.SetSprite(sprite);
    renderer.SetFlipX(true);
    renderer.SetColor({0.5f, 1.0f, 1.0f, 0.25f});

    const DrawList list = Build();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.triangles, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(item.bounds, (ui::Rect{{348.0f, 960.0f}, {540.0f, 1056.0f}}));  // mirrored leftwards
    const engine::Color placeholder = render::PlaceholderColor("tri");
    const engine::Color fill = render::FillColor(item);
    EXPECT_FLOAT_EQ(fill.r, placeholder.r * 0.5f);
    EXPECT_FLOAT_EQ(fill.g, placeholder.g);
    EXPECT_FLOAT_EQ(fill.a, 0.25f);
    EXPECT_EQ(render::PlaceholderColor("tri"), placeholder);
    EXPECT_NE(render::PlaceholderColor("house"), placeholder);
}

// The list reads the renderers near the screen, kept as they move, change shape, come and go
// between lists: each step changes one thing after a list was built, and the next list holds what
// the screen shows now. The screen shows x from -2.8125 to 2.8125 and y from -5 to 5 around the
// camera.
TEST_F(DrawListTest, ListsFollowWhatChangedSinceTheLastOne) {
    ui::SpriteRenderer& walker = MakeSprite("walker", {10.0f, 0.0f, 1.0f}, 0);
    GameObject& parent = engine.CreateGameObject("parent");
    parent.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    GameObject& childObject = parent.CreateChild("child");
    childObject.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    auto& child = childObject.AddComponent<ui::SpriteRenderer>();
    child.SetSprite(ui::Sprite{"child", 100.0f, 100.0f, {0.0f, 0.0f}});
    ui::SpriteRenderer& edge = MakeSprite("edge", {-3.3f, 0.0f, 1.0f}, 0);  // across the left edge
    auto& blank = engine.CreateGameObject("blank").AddComponent<ui::SpriteRenderer>();  // nearest
    MakeSprite("far", {30.0f, 0.0f, 1.0f}, 0);
    MakeSprite("aside", {33.5f, 0.0f, 1.0f}, 0);  // right of the screen at x 30, above it rolled
    // A ground wider than a great many buckets: read by every list.
    ui::SpriteRenderer& ground = MakeSprite("ground", {0.0f, 0.0f, 2.0f}, -1);
    ground.SetSprite(ui::Sprite{"ground", 100000.0f, 100000.0f, {50000.0f, 50000.0f}});

    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> shown;  // bottom first
    };
    const std::vector<Step> steps = {
        {"nothing yet", [] {}, {"ground", "edge"}},
        {"a renderer walks onto the screen",
         [&] {
             walker.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
         },
         {"ground", "walker", "edge"}},
        {"a parent brings its child",
         [&] {
             parent.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
         },
         {"ground", "walker", "child", "edge"}},
        {"a flip takes a sprite off the left edge",
         [&] { edge.SetFlipX(true); },
         {"ground", "walker", "child"}},
        {"a sprite is given",
         [&] {
             blank.SetSprite(ui::Sprite{"blank", 100.0f, 100.0f, {0.0f, 0.0f}});
         },
         {"ground", "walker", "child", "blank"}},
        {"an object is switched off",
         [&] { walker.GetGameObject().SetActive(false); },
         {"ground", "child", "blank"}},
        {"it is switched on and another destroyed",
         [&] {
             walker.GetGameObject().SetActive(true);
             engine::DestroyImmediate(&child.GetGameObject());
         },
         {"ground", "walker", "blank"}},
        {"the camera moves",
         [&] {
             camera->GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
         },
         {"ground", "far"}},
        {"the camera rolls a quarter turn",
         [&] { camera->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f)); },
         {"ground", "far", "aside"}},
        {"the camera turns back and zooms out",
         [&] {
             camera->GetTransform().SetRotation(engine::Quaternion::Identity());
             camera->orthographicSize = 100.0f;
         },
         {"ground", "walker", "edge", "far", "aside", "blank"}},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(Names(Build()), step.shown) << step.change;
    }
}

TEST_F(DrawListTest, CanvasesDrawBySortingOrderAndSiblingsInHierarchyOrder) {
    GameObject& high = MakeCanvas("High", 5);
    MakeImage(high, "popup", {0.0f, 0.0f}, {100.0f, 100.0f});
    MakeImage(root, "earlier", {0.0f, 0.0f}, {100.0f, 100.0f});
    GameObject& later = MakeImage(root, "later", {50.0f, 50.0f}, {100.0f, 100.0f});
    MakeImage(later, "child", {0.0f, 0.0f}, {10.0f, 10.0f});
    MakeSprite("world", {0.0f, 0.0f, 1.0f}, 100);

    const DrawList list = Build();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"world", "earlier", "later", "child", "popup"}));
    EXPECT_EQ(list.firstUiItem, 1u);
    EXPECT_EQ(list.items[2].bounds, (ui::Rect{{50.0f, 50.0f}, {150.0f, 150.0f}}));
}

TEST_F(DrawListTest, HiddenThingsContributeNothing) {
    GameObject& faded = MakeRect(root, "faded group", {}, {100.0f, 100.0f});
    faded.AddComponent<ui::CanvasGroup>().SetAlpha(0.0f);
    MakeImage(faded, "in faded group", {}, {10.0f, 10.0f});
    GameObject& closed = MakeCanvas("Closed", 3);
    closed.GetComponent<ui::Canvas>()->SetEnabled(false);
    MakeImage(closed, "in disabled canvas", {}, {10.0f, 10.0f});
    MakeImage(root, "switched off", {}, {10.0f, 10.0f}).SetActive(false);
    MakeImage(root, "clear", {}, {10.0f, 10.0f}).GetComponent<ui::Image>()->SetAlpha(0.0f);
    MakeImage(root, "disabled image", {}, {10.0f, 10.0f}).GetComponent<ui::Image>()->SetEnabled(false);
    MakeRect(root, "empty label", {}, {10.0f, 10.0f}).AddComponent<ui::TextLabel>();
    MakeSprite("hidden sprite", {0.0f, 0.0f, 1.0f}, 0).SetEnabled(false);
    MakeSprite("clear sprite", {0.0f, 0.0f, 1.0f}, 0).SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    MakeSprite("switched off sprite", {0.0f, 0.0f, 1.0f}, 0).GetGameObject().SetActive(false);
    MakeSprite("off screen sprite", {3.0f, 0.0f, 1.0f}, 0);   // 1116 to 1308 px: right of the screen
    MakeSprite("straddling sprite", {2.5f, -5.5f, 1.0f}, 0);  // 1020 to 1212 px, -96 to 96 px
    GameObject& half = MakeImage(root, "half", {}, {10.0f, 10.0f});
    half.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);

    const DrawList list = Build();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"straddling sprite", "half"}));
    EXPECT_FLOAT_EQ(list.items[1].color.a, 0.5f);
}

// A sprite deep in a hierarchy of moved, turned and scaled parents, seen by a turned camera, lies
// where the camera projects its transform's points, and sorts by its own world position's depth.
TEST_F(DrawListTest, SpritesUnderTurnedAndScaledParentsLieWhereTheCameraProjectsThem) {
    const engine::Quaternion turn = engine::Quaternion::Euler(30.0f, 45.0f, 0.0f);
    camera->GetTransform().SetRotation(turn);
    camera->orthographicSize = 4.0f;
    GameObject& outer = engine.CreateGameObject("outer");
    outer.GetTransform().SetLocalPosition({1.0f, -2.0f, 3.0f});
    outer.GetTransform().SetLocalRotation(engine::Quaternion::Euler(10.0f, 20.0f, 30.0f));
    outer.GetTransform().SetLocalScale({2.0f, 0.5f, 1.5f});
    GameObject& inner = outer.CreateChild("inner");
    inner.GetTransform().SetLocalPosition({0.5f, 1.0f, -0.5f});
    inner.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, -40.0f, 15.0f));
    inner.GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});
    auto& renderer = inner.CreateChild("sprite").AddComponent<ui::SpriteRenderer>();
    renderer.SetSprite(ui::Sprite{"deep", 80.0f, 120.0f, {20.0f, 10.0f}});
    renderer.SetFlipX(true);
    // Ten units in front of the camera, a little off the screen's centre.
    camera->GetTransform().SetPosition(renderer.GetTransform().Position() -
                                       turn * Vector3{0.5f, 0.3f, 10.0f});

    const DrawList list = Build();
    ASSERT_EQ(list.items.size(), 1u);
    const std::vector<Vector2> corners = renderer.GetSprite()->Vertices();
    ASSERT_EQ(list.items[0].points.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 world = renderer.GetTransform().TransformPoint({-corners[i].x, corners[i].y, 0.0f});
        const Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(list.items[0].points[i].x, screen.x, 1e-2f) << "corner " << i;
        EXPECT_NEAR(list.items[0].points[i].y, screen.y, 1e-2f) << "corner " << i;
    }
}

TEST_F(DrawListTest, MasksClipTheirChildren) {
    GameObject& viewport = MakeRect(root, "viewport", {100.0f, 100.0f}, {200.0f, 200.0f});
    viewport.AddComponent<ui::RectMask>();
    GameObject& inner = MakeRect(viewport, "inner", {50.0f, 50.0f}, {100.0f, 100.0f});
    inner.AddComponent<ui::RectMask>();
    MakeImage(inner, "straddling", {-80.0f, 20.0f}, {150.0f, 20.0f});
    MakeImage(viewport, "scrolled out", {0.0f, 300.0f}, {50.0f, 50.0f});
    MakeImage(root, "outside", {0.0f, 300.0f}, {50.0f, 50.0f});

    const DrawList list = Build();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"straddling", "outside"}));
    EXPECT_EQ(list.items[0].clip, (ui::Rect{{150.0f, 150.0f}, {250.0f, 250.0f}}));
    EXPECT_EQ(list.items[0].bounds, (ui::Rect{{70.0f, 170.0f}, {220.0f, 190.0f}}));
    EXPECT_FALSE(list.items[1].clip);
    // The ray test follows the clip: the clipped-off part of the image takes no ray.
    EXPECT_EQ(list.TopmostRayTarget({200.0f, 180.0f}), &list.items[0]);
    EXPECT_EQ(list.TopmostRayTarget({100.0f, 180.0f}), nullptr);
}

TEST_F(DrawListTest, ImagesLabelsAndFillsCarryWhatTheyShow) {
    GameObject& icon = MakeImage(root, "icon", {0.0f, 0.0f}, {100.0f, 40.0f});
    ui::Image& image = *icon.GetComponent<ui::Image>();
    image.SetSprite(ui::Sprite{"coin", 10.0f, 10.0f, {}});
    image.SetType(ui::ImageType::Filled);
    image.SetFillMethod(ui::FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    GameObject& radial = MakeImage(root, "radial", {0.0f, 0.0f}, {100.0f, 100.0f});
    radial.GetComponent<ui::Image>()->SetType(ui::ImageType::Filled);
    radial.GetComponent<ui::Image>()->SetFillAmount(0.5f);
    auto& caption =
        MakeRect(root, "caption", {0.0f, 0.0f}, {100.0f, 40.0f}).AddComponent<ui::RichTextLabel>();
    caption.SetText("Build");
    caption.SetFontSize(20.0f);
    caption.SetAlignment(ui::TextAlignment::Center);
    caption.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    MakeRect(root, "photo", {0.0f, 0.0f}, {10.0f, 10.0f})
        .AddComponent<ui::RawImage>()
        .SetTexture(ui::Texture{"avatar", 64, 64});

    const DrawList list = Build();
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0].kind, DrawKind::Image);
    EXPECT_EQ(list.items[0].name, "coin");
    EXPECT_EQ(list.items[0].bounds, (ui::Rect{{0.0f, 0.0f}, {100.0f, 40.0f}}));  // the whole rectangle
    EXPECT_FLOAT_EQ(list.items[0].points[2].x, 25.0f);                           // the shown quarter
    // Half a turn clockwise from the top: the fan covers the right half of the rectangle.
    for (const Vector2& point : list.items[1].points) {
        EXPECT_GE(point.x, 50.0f - 1e-3f);
    }
    EXPECT_EQ(list.items[1].triangles.size() % 3, 0u);
    EXPECT_EQ(list.items[2].kind, DrawKind::Label);
    EXPECT_EQ(list.items[2].text, "Build");
    EXPECT_FLOAT_EQ(list.items[2].fontSize, 20.0f);
    EXPECT_EQ(list.items[2].alignment, ui::TextAlignment::Center);
    EXPECT_EQ(render::FillColor(list.items[2]), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(list.items[3].kind, DrawKind::RawImage);
    EXPECT_EQ(list.items[3].name, "avatar");
}

// The topmost item that takes rays is what the event system hits, over a scene of the cases its
// hit test distinguishes: buttons with captions, a mask, a caption that takes no rays, a group
// that blocks no rays, a canvas without raycaster and a nested canvas with its own order.
TEST_F(DrawListTest, TopmostRayTargetIsWhatTheEventSystemHits) {
    MakeButton(root, "Shop", {0.0f, 0.0f}, {300.0f, 100.0f}, nullptr);
    GameObject& list = MakeImage(root, "List", {0.0f, 200.0f}, {400.0f, 300.0f});
    list.AddComponent<ui::RectMask>();
    MakeButton(list, "Row", {-50.0f, 250.0f}, {300.0f, 100.0f}, nullptr);
    GameObject& caption = MakeRect(list, "Title", {100.0f, 0.0f}, {100.0f, 50.0f});
    caption.AddComponent<ui::TextLabel>().SetText("Title");
    caption.GetComponent<ui::TextLabel>()->SetRaycastTarget(false);
    GameObject& passive = MakeImage(root, "Passive", {500.0f, 0.0f}, {200.0f, 200.0f});
    passive.AddComponent<ui::CanvasGroup>().SetBlocksRaycasts(false);
    GameObject& deaf = MakeCanvas("Deaf", 9);
    deaf.GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
    MakeImage(deaf, "Overlay", {0.0f, 0.0f}, {1000.0f, 60.0f});
    GameObject& nested = root.CreateChild("Nested");
    nested.AddComponent<ui::RectTransform>();
    nested.AddComponent<ui::Canvas>().SetOverrideSorting(true);
    nested.GetComponent<ui::Canvas>()->SetSortingOrder(4);
    nested.AddComponent<ui::GraphicRaycaster>();
    MakeImage(nested, "Badge", {-450.0f, -480.0f}, {100.0f, 100.0f});
    GameObject& popupCanvas = MakeCanvas("Popup", 2);
    MakeButton(popupCanvas, "Confirm", {200.0f, 50.0f}, {200.0f, 300.0f}, nullptr);

    const DrawList drawn = Build();
    int hits = 0;
    for (float x = 5.0f; x < 1000.0f; x += 30.0f) {
        for (float y = 5.0f; y < 1000.0f; y += 30.0f) {
            const DrawItem* top = drawn.TopmostRayTarget({x, y});
            const GameObject* expected = events.RaycastTop({x, y});
            ASSERT_EQ(top == nullptr ? nullptr : top->object, expected) << "at " << x << ", " << y;
            hits += expected != nullptr ? 1 : 0;
        }
    }
    EXPECT_GT(hits, 20);
}

// The list reads the sprite renderers and canvases that are running, which the engine keeps in the
// order they started to run; what it draws still follows the hierarchy. At equal layer, order and
// depth a child is above its parent and a later sibling above an earlier one, whichever started
// running first, and a move among the siblings moves the drawing; canvases of one order draw in
// hierarchy order; a canvas under a disabled one draws nothing, and a mask above a root canvas
// clips it.
TEST_F(DrawListTest, DrawingFollowsTheHierarchyNotTheOrderThingsStartedRunning) {
    GameObject& map = engine.CreateGameObject("map");
    const auto sprite = [](GameObject& parent, const std::string& name,
                           Vector3 local) -> ui::SpriteRenderer& {
        GameObject& object = parent.CreateChild(name);
        object.GetTransform().SetLocalPosition(local);
        auto& renderer = object.AddComponent<ui::SpriteRenderer>();
        renderer.SetSprite(ui::Sprite{name, 100.0f, 100.0f, {0.0f, 0.0f}});
        return renderer;
    };
    ui::SpriteRenderer& a = sprite(map, "a", {0.0f, 0.0f, 1.0f});
    ui::SpriteRenderer& b = sprite(map, "b", {0.2f, 0.2f, 1.0f});
    ui::SpriteRenderer& child = sprite(a.GetGameObject(), "a's child", {0.1f, 0.1f, 0.0f});
    MakeSprite("after map", {0.3f, 0.3f, 1.0f}, 0);
    // `a` and its child start running again, after everything else.
    a.SetEnabled(false);
    a.SetEnabled(true);
    child.GetGameObject().SetActive(false);
    child.GetGameObject().SetActive(true);
    EXPECT_EQ(Names(Build()), (std::vector<std::string>{"a", "a's child", "b", "after map"}));
    b.GetGameObject().SetSiblingIndex(0);
    EXPECT_EQ(Names(Build()), (std::vector<std::string>{"b", "a", "a's child", "after map"}));

    MakeImage(root, "in the first canvas", {}, {10.0f, 10.0f});
    GameObject& second = MakeCanvas("Second", 0);
    MakeImage(second, "in the second canvas", {}, {10.0f, 10.0f});
    GameObject& closed = MakeCanvas("Closed", 7);
    closed.GetComponent<ui::Canvas>()->SetEnabled(false);
    GameObject& inner = closed.CreateChild("Inner");
    inner.AddComponent<ui::RectTransform>();
    inner.AddComponent<ui::Canvas>().SetOverrideSorting(true);
    MakeImage(inner, "under a disabled canvas", {}, {10.0f, 10.0f});
    GameObject& frame = engine.CreateGameObject("frame");
    auto& frameRect = frame.AddComponent<ui::RectTransform>();
    frameRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    frameRect.SetPivot({0.0f, 0.0f});
    frameRect.SetSizeDelta({50.0f, 50.0f});
    frame.AddComponent<ui::RectMask>();
    GameObject& framed = frame.CreateChild("Framed");
    framed.AddComponent<ui::Canvas>().SetSortingOrder(1);
    framed.AddComponent<ui::RectTransform>();
    MakeImage(framed, "in the framed canvas", {}, {100.0f, 100.0f});
    // The first canvas starts running again, after the second.
    root.GetComponent<ui::Canvas>()->SetEnabled(false);
    root.GetComponent<ui::Canvas>()->SetEnabled(true);

    const DrawList list = Build();
    const std::vector<std::string> names = Names(list);
    ASSERT_EQ(
        std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(list.firstUiItem), names.end()),
        (std::vector<std::string>{"in the first canvas", "in the second canvas", "in the framed canvas"}));
    EXPECT_EQ(list.items.back().clip, frameRect.ScreenRect().Normalized());
}

// A world-space canvas is drawn where its plane shows through the camera: after every world
// item, before the screen's UI, its rectangles carried as the event system carries them (so what
// the list says is the topmost target under a point is what a touch there hits), its label's text
// scaled with its rectangle; a branch off the screen is left out.
TEST_F(DrawListTest, WorldSpaceCanvasesDrawOverTheMapAndUnderTheScreen) {
    MakeSprite("building", {0.0f, 0.0f, 5.0f}, 0);
    MakeImage(root, "hud", {0.0f, 0.0f}, {50.0f, 50.0f});
    GameObject& layer = engine.CreateGameObject("Bars");
    layer.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});  // a layout unit is 0.01 world units
    layer.AddComponent<ui::Canvas>().SetRenderMode(ui::RenderMode::WorldSpace);
    layer.AddComponent<ui::GraphicRaycaster>();
    GameObject& bar = MakeImage(layer, "bar", {0.0f, 0.0f}, {100.0f, 50.0f});
    bar.GetTransform().SetPosition({0.25f, 0.5f, 4.0f});
    GameObject& time = MakeRect(bar, "time", {0.0f, 0.0f}, {100.0f, 50.0f});
    time.AddComponent<ui::TextLabel>().SetText("59m 52s");
    time.GetComponent<ui::TextLabel>()->SetRaycastTarget(false);
    GameObject& away = MakeImage(layer, "away", {0.0f, 0.0f}, {100.0f, 50.0f});
    away.GetTransform().SetPosition({40.0f, 0.0f, 4.0f});

    const DrawList list = Build();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"building", "bar", "time", "hud"}));
    EXPECT_EQ(list.firstUiItem, 1u);
    EXPECT_EQ(list.firstScreenItem, 3u);
    const DrawItem& shown = list.items[1];
    EXPECT_TRUE(shown.worldSpace);
    EXPECT_FALSE(list.items[3].worldSpace);
    const std::optional<ui::Rect> expected = ui::ShownScreenBounds(*bar.GetComponent<ui::RectTransform>());
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(shown.bounds, *expected);
    EXPECT_NEAR(shown.bounds.Width(), 192.0f, 0.01f) << "100 layout units are one world unit, 192 px";
    EXPECT_EQ(list.items[2].text, "59m 52s");
    EXPECT_NEAR(list.items[2].fontSize, 36.0f * 1.92f, 0.01f) << "the text keeps its size to its rectangle";

    const Vector2 centre = shown.bounds.Center();
    const DrawItem* top = list.TopmostRayTarget(centre);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->object, events.RaycastTop(centre));
    EXPECT_EQ(top->object, &bar);

    // A branch whose top-most rectangle lies just off the screen still draws what it holds on it.
    GameObject& beside = MakeRect(layer, "beside", {0.0f, 0.0f}, {100.0f, 50.0f});
    beside.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});  // 1116 px: right of the screen
    MakeImage(beside, "peek", {-150.0f, 0.0f}, {100.0f, 50.0f});
    EXPECT_EQ(Names(Build()), (std::vector<std::string>{"building", "bar", "time", "peek", "hud"}));
}

// A sprite renderer's look replaces what its sprite would show: its faces as one shape (a fan per
// face, a shade per point), its fill and caption; a flat look draws under what stands up whatever
// its order; a locked look is greyed.
TEST_F(DrawListTest, SpriteLooksReplaceShapeFillAndCaption) {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    struct Row {
        const char* name;
        std::optional<ui::PlaceholderLook> look;
        std::string caption;
        std::size_t triangles;
        std::vector<float> shades;
    };
    ui::PlaceholderLook box;
    box.caption = "Mill 2";
    box.fill = red;
    box.faces = {{{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}, 0.5f},
                 {{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.5f}}, 1.0f}};
    ui::PlaceholderLook road;
    road.flat = true;
    road.fill = red;
    ui::PlaceholderLook locked = box;
    locked.style = ui::PlaceholderStyle::Locked;
    const std::vector<Row> rows = {
        {"no look", std::nullopt, "no look", 2, {}},
        {"box", box, "Mill 2", 3, {0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f}},
        {"road", road, "", 2, {}},
        {"locked", locked, "Mill 2", 3, {0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f}},
    };
    float x = -2.0f;
    for (const Row& row : rows) {
        ui::SpriteRenderer& renderer = MakeSprite(row.name, {x, 0.0f, 1.0f}, 5);
        if (row.look) {
            renderer.SetLook(*row.look);
        }
        x += 1.0f;
    }
    const DrawList list = Build();
    ASSERT_EQ(list.items.size(), rows.size());
    EXPECT_EQ(list.items[0].object->Name(), "road") << "a flat look lies under the standing sprites";
    for (const Row& row : rows) {
        const DrawItem* item = nullptr;
        for (const DrawItem& drawn : list.items) {
            item = drawn.object->Name() == row.name ? &drawn : item;
        }
        ASSERT_NE(item, nullptr) << row.name;
        EXPECT_EQ(item->caption, row.caption) << row.name;
        EXPECT_EQ(item->triangles.size(), row.triangles * 3) << row.name;
        EXPECT_EQ(item->shades, row.shades) << row.name;
        EXPECT_EQ(item->points.size(), item->shades.empty() ? 4u : item->shades.size()) << row.name;
    }
    const engine::Color plain = render::FillColor(list.items[2]);
    EXPECT_EQ(list.items[2].object->Name(), "box");
    EXPECT_EQ(plain, red);
    const engine::Color greyed = render::FillColor(list.items[3]);
    EXPECT_LT(greyed.r, 0.7f) << "a locked look is darker";
    EXPECT_LT(greyed.r - greyed.g, 0.2f) << "and most of its hue is taken out (red is near grey)";
    EXPECT_GT(greyed.g, 0.1f) << "and most of its hue is taken out (red is near grey)";
}

// Tile layers lie under every sprite, by their order; only the tiles on the screen are listed,
// each a quad with its colour at its four points. A pictureless image is captioned with its
// object's name.
TEST_F(DrawListTest, TileLayersDrawUnderTheMapAndPicturelessImagesSayWhatTheyAre) {
    MakeSprite("house", {0.0f, 0.0f, 1.0f}, -100);
    const auto makeLayer = [this](const std::string& name, int order) -> ui::TileLayer& {
        GameObject& object = engine.CreateGameObject(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        object.GetTransform().SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        auto& layer = object.AddComponent<ui::TileLayer>();
        layer.order = order;
        return layer;
    };
    const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    ui::TileLayer& grid = makeLayer("grid", 1);
    grid.Add({0.0f, 0.0f}, {1.0f, 1.0f}, green);
    ui::TileLayer& ground = makeLayer("ground", 0);
    ground.Add({0.0f, 0.0f}, {1.0f, 1.0f}, green);
    ground.Add({1.0f, 0.0f}, {2.0f, 1.0f}, green);
    ground.Add({100.0f, 0.0f}, {101.0f, 1.0f}, green);  // off the screen
    ground.SetColor(1, {0.0f, 0.0f, 1.0f, 1.0f});
    makeLayer("far away", 0).Add({200.0f, 0.0f}, {201.0f, 1.0f}, green);
    MakeImage(root, "ShopButton", {0.0f, 0.0f}, {50.0f, 50.0f});

    const DrawList list = Build();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"ground", "grid", "house", "ShopButton"}));
    const DrawItem& tiles = list.items[0];
    EXPECT_EQ(tiles.kind, DrawKind::Tiles);
    ASSERT_EQ(tiles.points.size(), 8u) << "the two tiles on the screen";
    ASSERT_EQ(tiles.colors.size(), 8u);
    EXPECT_EQ(tiles.colors[0], green);
    EXPECT_EQ(tiles.colors[4], (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(tiles.triangles.size(), 12u);
    EXPECT_GT(tiles.bounds.Height(), 100.0f) << "the ground plane is seen from above, not edge on";
    EXPECT_EQ(list.items[3].caption, "ShopButton");
}

}  // namespace fd::test::draw_list_tests
