/*
 * Checks that pointer events find buttons on a world-space canvas at the pixels where the main
 * camera shows them. The fixture sets a camera and a scaled canvas beside the inherited screen
 * canvas, and MakeWorldButton hangs a button on an item with its own Transform. A test works out
 * the screen point for an item, sends clicks there through the event system and reads the counters
 * that the buttons' listeners raise. The pan test and the parameterised rows change the camera or
 * components after the button exists, so hits must follow the scene's current state.
 */
#include <string>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace world_space_canvas_tests {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The UI test scene with a main camera (1000 x 1000 pixels, 100 a world unit, the world origin at
// the screen's centre) and a world-space canvas scaled to one world unit per 100 layout units, as
// a sprite's pixels are. Items are placed by their Transform, as a looker places them over a
// building; their buttons are 100 x 100 rectangles centred on the item.
class WorldSpaceCanvasTest : public UiTestScene {
protected:
    // The base scene is built first, so the engine and the screen canvas `root` already exist when
    // the world objects are made.
    WorldSpaceCanvasTest() : world(engine.CreateGameObject("World")) {
        GameObject& object = engine.CreateGameObject("Main Camera");
        object.SetTag(std::string(input::Camera::kMainCameraTag));
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<input::Camera>();
        camera->pixelWidth = 1000;
        camera->pixelHeight = 1000;
        // Half the view height in world units: 10 units over 1000 pixels give the 100 pixels a
        // unit that the tests count with.
        camera->orthographicSize = 5.0f;
        // A 100-unit button becomes 100 * 0.01 = 1 world unit wide, which the camera shows as 100
        // pixels.
        world.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        worldCanvas = &world.AddComponent<Canvas>();
        worldCanvas->SetRenderMode(RenderMode::WorldSpace);
        world.AddComponent<GraphicRaycaster>();
    }

    // An item at `position` in the world with a centred button.
    Button& MakeWorldButton(const std::string& name, Vector3 position, int* clicks) {
        // The item gets a plain Transform and no RectTransform, so its position is a point in the
        // world and not an offset in a parent's rectangle.
        GameObject& item = world.CreateChild(name + "Item");
        item.GetTransform().SetPosition(position);
        Button& button = MakeButton(item, name, {}, {100.0f, 100.0f}, clicks);
        // MakeButton leaves pivot and anchors at the bottom-left corner. Without moving both to
        // the middle, the rectangle would extend up and to the right of the item instead of lying
        // 50 units to each side.
        RectTransform& rect = *button.GetGameObject().GetComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        return button;
    }

    // Names everything under the point in the order RaycastAll gives, front first, so a test can
    // check the drawing order as well as the hit.
    std::vector<std::string> HitNames(Vector2 at) const {
        std::vector<std::string> names;
        for (const RaycastResult& hit : events.RaycastAll(at)) {
            names.push_back(hit.gameObject->Name());
        }
        return names;
    }

    GameObject& world;
    // Set in the constructor body and borrowed from the object that holds the component, as
    // `camera` is.
    Canvas* worldCanvas = nullptr;
    input::Camera* camera = nullptr;
};

// With the camera at the origin, world (1, 2) lies 100 and 200 pixels from the centre (500, 500).
// The rectangle then covers x 550 to 650 and y 650 to 750, so (640, 740) is just inside and (660,
// 700) is 10 pixels out.
TEST_F(WorldSpaceCanvasTest, APressAndReleaseWhereTheCameraShowsAnItemReachesItsButton) {
    int clicks = 0;
    Button& button = MakeWorldButton("Gift", {1.0f, 2.0f, 0.0f}, &clicks);

    // (1, 2) shows at (600, 700); the button spans 50 pixels each way.
    events.PointerDown({640.0f, 740.0f});
    events.PointerUp({640.0f, 740.0f});
    EXPECT_EQ(clicks, 1);
    events.Click(Vector2{660.0f, 700.0f});
    events.Click(Vector2{600.0f, 500.0f});
    EXPECT_EQ(clicks, 1) << "outside the item's rectangle";

    // The camera pans: the item shows elsewhere, and a press by reference follows it.
    camera->GetGameObject().GetTransform().SetPosition({-1.0f, 0.0f, -10.0f});
    // With the camera one unit to the left the item shows 100 pixels further right, at (700, 700).
    // The old place must now miss, which a cached screen rectangle would get wrong.
    events.Click(Vector2{600.0f, 700.0f});
    EXPECT_EQ(clicks, 1);
    events.Click(Vector2{700.0f, 700.0f});
    EXPECT_EQ(clicks, 2);
    // The click by reference gives no point, so the event system has to find the button through
    // the panned camera itself.
    EXPECT_TRUE(events.Click(button));
    EXPECT_EQ(clicks, 3);
    const std::optional<Vector2> centre =
        ShownScreenCenter(*button.GetGameObject().GetComponent<RectTransform>());
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 700.0f, 0.01f);
    EXPECT_NEAR(centre->y, 700.0f, 0.01f);
}

TEST_F(WorldSpaceCanvasTest, ATurnedCameraAndAnItemTurnedToFaceItMeetOnTheItemsPlane) {
    int clicks = 0;
    const engine::Quaternion facing = engine::Quaternion::Euler(30.0f, 45.0f, 0.0f);
    GameObject& cameraObject = camera->GetGameObject();
    cameraObject.GetTransform().SetRotation(facing);
    // Backing off along its own view direction keeps the turned camera looking at the world
    // origin, from 50 units away.
    cameraObject.GetTransform().SetPosition(facing * Vector3{0.0f, 0.0f, -50.0f});
    Button& button = MakeWorldButton("Product", {3.0f, 0.0f, -2.0f}, &clicks);
    // The item takes the camera's rotation, so its plane is parallel to the view and its rectangle
    // shows undistorted. That is what lets the test count in plain pixels around the centre.
    button.GetGameObject().Parent()->GetTransform().SetRotation(facing);
    // The item's body is scaled (a growing bubble): half the rectangle takes rays.
    button.GetGameObject().GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});

    const Vector3 shown = camera->WorldToScreenPoint({3.0f, 0.0f, -2.0f});
    const Vector2 centre{shown.x, shown.y};
    // At scale 0.5 the 100-pixel rectangle reaches 25 pixels from the centre: an offset of 20 hits
    // and one of 30 misses.
    events.Click(centre + Vector2{20.0f, -20.0f});
    EXPECT_EQ(clicks, 1);
    events.Click(centre + Vector2{30.0f, 0.0f});
    EXPECT_EQ(clicks, 1) << "beyond the scaled half width";

    // The screen bounds a search for free ground avoids: the button's and its caption's.
    const std::vector<Rect> areas = events.RaycastAreas();
    // The caption has the button's size and lies exactly over it, so both areas share one centre
    // and one width of 50. The inherited screen canvas holds no graphic and adds none.
    ASSERT_EQ(areas.size(), 2u);
    for (const Rect& area : areas) {
        EXPECT_NEAR(area.Center().x, centre.x, 0.01f);
        EXPECT_NEAR(area.Width(), 50.0f, 0.01f);
    }
}

// The sorting orders are set against the expected result, 100 for the world and -100 for the HUD,
// so a comparison by order alone would fail here.
TEST_F(WorldSpaceCanvasTest, TheScreenLiesAboveTheWorldWhateverTheSortingOrders) {
    int worldClicks = 0;
    int screenClicks = 0;
    worldCanvas->SetSortingOrder(100);
    engine::GameObject& hud = MakeCanvas("Hud", -100);
    MakeButton(hud, "HudButton", {560.0f, 660.0f}, {20.0f, 20.0f}, &screenClicks);
    MakeWorldButton("Gift", {1.0f, 2.0f, 0.0f}, &worldClicks);
    // Centred at x = 620, it covers 570 to 670 and overlaps Gift's 550 to 650. It has no counter,
    // so a click it takes shows as Gift's count standing still.
    MakeWorldButton("Later", {1.2f, 2.0f, 0.0f}, nullptr);

    events.Click(Vector2{570.0f, 670.0f});
    EXPECT_EQ(screenClicks, 1);
    EXPECT_EQ(worldClicks, 0);
    events.Click(Vector2{590.0f, 700.0f});
    EXPECT_EQ(worldClicks, 0) << "the later world item is drawn over the earlier one";
    // x = 560 lies left of Later's edge at 570 and y = 720 is above the HUD button, so Gift alone
    // is under the pointer.
    events.Click(Vector2{560.0f, 720.0f});
    EXPECT_EQ(worldClicks, 1);
    // A caption is a child of its button and is hit before it, and the whole later item comes
    // before the earlier one.
    EXPECT_EQ(HitNames({590.0f, 700.0f}), (std::vector<std::string>{"Caption", "Later", "Caption", "Gift"}));
    EXPECT_EQ(HitNames({570.0f, 670.0f}).front(), "Caption");
    EXPECT_EQ(HitNames({570.0f, 670.0f}).at(1), "HudButton");
}

// Each row leaves a world item that takes no press, or (alpha 0) one that still does, as on a
// screen canvas.
struct WorldPassCase {
    const char* name;
    // A plain function pointer, so the rows' lambdas must not capture; they get what they change
    // as arguments.
    void (*change)(Button& button, GameObject& world, input::Camera& camera);
    // Expected of both the click and IsPointerOverUi, since a press that misses the UI belongs to
    // the ground.
    bool takesPress;
};

class WorldSpaceCanvasPassTest : public WorldSpaceCanvasTest,
                                 public ::testing::WithParamInterface<WorldPassCase> {};

TEST_P(WorldSpaceCanvasPassTest, PressesReachTheGroundOrTheItemAsOnTheScreen) {
    int clicks = 0;
    Button& button = MakeWorldButton("Gift", {1.0f, 2.0f, 0.0f}, &clicks);
    GetParam().change(button, world, *camera);
    // Asked before the click, at the item's centre, so the answer cannot depend on anything the
    // click changes.
    const bool over = events.IsPointerOverUi({600.0f, 700.0f});
    events.Click(Vector2{600.0f, 700.0f});
    EXPECT_EQ(clicks, GetParam().takesPress ? 1 : 0);
    EXPECT_EQ(over, GetParam().takesPress);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldSpaceCanvasPassTest,
    ::testing::Values(
        WorldPassCase{
            "ItemInactive",
            [](Button& b, GameObject&, input::Camera&) { b.GetGameObject().Parent()->SetActive(false); },
            false},
        WorldPassCase{
            "CanvasDisabled",
            [](Button&, GameObject& w, input::Camera&) { w.GetComponent<Canvas>()->SetEnabled(false); },
            false},
        WorldPassCase{"RaycasterDisabled",
                      [](Button&, GameObject& w, input::Camera&) {
                          w.GetComponent<GraphicRaycaster>()->SetEnabled(false);
                      },
                      false},
        WorldPassCase{"NoCamera", [](Button&, GameObject&, input::Camera& c) { c.SetEnabled(false); }, false},
        WorldPassCase{"ItemBehindTheCamera",
                      [](Button& b, GameObject&, input::Camera&) {
                          // The camera stands at z = -10, so z = -20 is behind it although x and y
                          // still project to the clicked pixel.
                          b.GetGameObject().Parent()->GetTransform().SetPosition({1.0f, 2.0f, -20.0f});
                      },
                      false},
        WorldPassCase{"GroupNotBlocking",
                      [](Button& b, GameObject&, input::Camera&) {
                          // The group sits on the item, above the button, so its setting has to
                          // reach the image and the caption below it.
                          b.GetGameObject().Parent()->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                      },
                      false},
        WorldPassCase{"TransparentCatcher",
                      [](Button& b, GameObject&, input::Camera&) {
                          b.GetGameObject().GetComponent<Image>()->SetAlpha(0.0f);
                          // The caption would take the press in the image's place, so it is
                          // switched off to leave the transparent image as the one candidate.
                          b.GetGameObject().GetChild(0).SetActive(false);
                      },
                      true},
        WorldPassCase{"NotATarget",
                      [](Button& b, GameObject&, input::Camera&) {
                          b.GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
                          // Without this the caption, still a target, would catch the press and
                          // hide the effect of the image's setting.
                          b.GetGameObject().GetChild(0).SetActive(false);
                      },
                      false}),
    [](const ::testing::TestParamInfo<WorldPassCase>& row) { return std::string(row.param.name); });

TEST_F(WorldSpaceCanvasTest, AWorldSpaceRootCanvasIsLaidOutByItsOwnValuesNotTheScreen) {
    // 300 x 200 units at scale 0.01 make 3 x 2 world units around the canvas's origin, hence the
    // corners (-1.5, -1) and (1.5, 1).
    world.AddComponent<RectTransform>().SetSizeDelta({300.0f, 200.0f});
    const RectTransform& rect = *world.GetComponent<RectTransform>();
    // Its own scale (0.01) is the rectangle's, as on a screen.
    EXPECT_EQ(rect.ScreenRect(), (Rect{{-1.5f, -1.0f}, {1.5f, 1.0f}}));
    // The screen canvas, by contrast, takes its rectangle from its pixel size.
    EXPECT_EQ(root.GetComponent<RectTransform>()->ScreenRect(), (Rect{{0.0f, 0.0f}, {1000.0f, 1000.0f}}));
}

}  // namespace world_space_canvas_tests
}  // namespace fd::ui::test
