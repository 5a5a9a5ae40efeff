/*
 * Tests how pointer input reaches UI objects through the event system: which object a raycast
 * finds, which handler then receives the press, release, click, drag, drop or hover, and when the
 * input module runs. Nearly all cases build a small scene of rectangles given by position and
 * size, send synthetic pointer calls through `events`, and compare counters or an ordered log that
 * listeners and small recording components fill. State carries over between the steps of a test,
 * such as the held press, the selection, the scroll position and the engine's time, so the order
 * of the calls is part of what is checked. The last test instead builds its own engine, pointer
 * input and event system, to check their connection and its end.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace event_system_tests {

using engine::Vector2;

// Adds nothing to the scene; it gives the tests a suite name of their own. The engine, `events`,
// `root` and the Make helpers all come from UiTestScene.
class EventSystemTest : public UiTestScene {};

TEST_F(EventSystemTest, TopMostTargetWinsBySortingOrderThenSiblingOrder) {
    int lowClicks = 0;
    int highClicks = 0;
    int laterClicks = 0;
    // The canvas made later in the hierarchy has the lower sorting order: order beats hierarchy.
    engine::GameObject& high = MakeCanvas("High", 5);
    engine::GameObject& low = MakeCanvas("Low", 1);
    // The three buttons overlap in steps along the diagonal: this one spans 0..200 on both axes,
    // HighButton 100..300 and LaterSibling 150..350. So (50, 50) lies in one of them, (120, 120)
    // in two and (180, 180) in all three.
    MakeButton(low, "LowButton", {0, 0}, {200, 200}, &lowClicks);
    MakeButton(high, "HighButton", {100, 100}, {200, 200}, &highClicks);
    MakeButton(high, "LaterSibling", {150, 150}, {200, 200}, &laterClicks);

    events.Click(Vector2{50, 50});  // only the low canvas is there
    events.Click(Vector2{120, 120});
    events.Click(Vector2{180, 180});  // both high buttons: the later sibling is drawn on top
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(laterClicks, 1);

    // RaycastAll lists every hit from the top down, not just the winner. Each button contributes
    // two entries, its caption child first because a child is drawn over its parent, so the clicks
    // above really landed on captions and were passed up to the buttons.
    const std::vector<RaycastResult> hits = events.RaycastAll({180, 180});
    std::vector<std::string> order;
    for (const RaycastResult& hit : hits) {
        order.push_back(hit.gameObject->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Caption", "LaterSibling", "Caption", "HighButton", "Caption",
                                               "LowButton"}));
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingDrawsAboveItsParentCanvas) {
    int nestedClicks = 0;
    int coverClicks = 0;
    // The nested canvas needs a raycaster of its own for Inside to be hit. Both buttons cover the
    // same 100 x 100 square, so only the drawing order decides which of them gets the click at
    // (50, 50).
    engine::GameObject& nested = MakeRect(root, "Nested", {0, 0}, {400, 400});
    Canvas& canvas = nested.AddComponent<Canvas>();
    nested.AddComponent<GraphicRaycaster>();
    MakeButton(nested, "Inside", {0, 0}, {100, 100}, &nestedClicks);
    MakeButton(root, "Cover", {0, 0}, {100, 100}, &coverClicks);  // later sibling of the nested canvas

    events.Click(Vector2{50, 50});
    EXPECT_EQ(coverClicks, 1);  // without override the nested canvas draws in hierarchy order
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(3);
    events.Click(Vector2{50, 50});
    EXPECT_EQ(nestedClicks, 1);
    // Still 1 from the first click: once the nested canvas sorts by itself, the press goes to
    // Inside alone and Cover does not get it as well.
    EXPECT_EQ(coverClicks, 1);
}

// Each row covers a button with a panel that should let the pointer through to it.
struct PassThroughCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the rows capture nothing; a row
    // that needs a capture would not convert to it.
    void (*makePassable)(engine::GameObject& cover);
};

// UiTestScene is already a gtest fixture, so only the parameter interface is added here.
// TestWithParam would bring in a second ::testing::Test base.
class EventSystemPassThroughTest : public UiTestScene,
                                   public ::testing::WithParamInterface<PassThroughCase> {};

TEST_P(EventSystemPassThroughTest, PointerReachesTheButtonBehind) {
    int behind = 0;
    MakeButton(root, "Behind", {0, 0}, {100, 100}, &behind);
    engine::GameObject& cover = MakeImage(root, "Cover", {0, 0}, {500, 500});
    // The child lies over the button too, so a row passes only if it lets rays through both
    // images, the cover's and this one's.
    MakeImage(cover, "CoverChild", {0, 0}, {100, 100});

    events.Click(Vector2{50, 50});
    // Proves the cover was in the way. Without this check a row whose change does nothing could
    // pass on a scene that never blocked, and the 1 expected below could come from the first
    // click.
    ASSERT_EQ(behind, 0) << "the cover must block before it is made passable";
    GetParam().makePassable(cover);
    events.Click(Vector2{50, 50});
    EXPECT_EQ(behind, 1);
    // The topmost object is now the button's caption, so neither the cover nor its child is hit at
    // all; the click got to the button by bubbling up from there.
    EXPECT_EQ(events.RaycastTop({50, 50})->Name(), "Caption");
}

INSTANTIATE_TEST_SUITE_P(
    Covers, EventSystemPassThroughTest,
    ::testing::Values(PassThroughCase{"NotRaycastTargets",
                                      [](engine::GameObject& cover) {
                                          // The flag belongs to one image and is not inherited, so
                                          // the child's has to be cleared as well.
                                          cover.GetComponent<Image>()->SetRaycastTarget(false);
                                          cover.GetChild(0).GetComponent<Image>()->SetRaycastTarget(false);
                                      }},
                      PassThroughCase{"GroupThatDoesNotBlock",
                                      [](engine::GameObject& cover) {
                                          // One group on the cover is enough here: its setting
                                          // also holds for the images below it in the hierarchy.
                                          cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                                      }},
                      PassThroughCase{"Inactive", [](engine::GameObject& cover) { cover.SetActive(false); }},
                      PassThroughCase{"ImagesDisabled",
                                      [](engine::GameObject& cover) {
                                          cover.GetComponent<Image>()->SetEnabled(false);
                                          cover.GetChild(0).GetComponent<Image>()->SetEnabled(false);
                                      }},
                      PassThroughCase{
                          "OwnCanvasDisabled",
                          [](engine::GameObject& cover) { cover.AddComponent<Canvas>().SetEnabled(false); }},
                      PassThroughCase{"OwnCanvasWithRaycasterDisabled",
                                      [](engine::GameObject& cover) {
                                          // With a canvas of its own the cover and its child are
                                          // no longer tested by the raycaster of the canvas above,
                                          // so turning off the cover's own raycaster takes both
                                          // out of every raycast.
                                          cover.AddComponent<Canvas>();
                                          cover.AddComponent<GraphicRaycaster>().SetEnabled(false);
                                      }}),
    [](const ::testing::TestParamInfo<PassThroughCase>& row) { return std::string(row.param.name); });

TEST_F(EventSystemTest, GroupThatIgnoresParentsBlocksAgainInsideAPassableGroup) {
    int behind = 0;
    MakeButton(root, "Behind", {0, 0}, {100, 100}, &behind);
    engine::GameObject& cover = MakeImage(root, "Cover", {0, 0}, {500, 500});
    cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    engine::GameObject& inner = MakeImage(cover, "Inner", {0, 0}, {100, 100});
    // The inner group blocks by default. Ignoring its parents cuts it off from the cover's
    // setting, so Inner takes the press although the cover around it still lets rays through.
    inner.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);

    events.Click(Vector2{50, 50});
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(events.RaycastTop({50, 50}), &inner);
}

// The areas where the UI takes rays answer, for every point, what a raycast there answers: a scroll
// view's content clipped by its mask (twice nested), a group that lets rays through with a child
// that blocks again, an image that takes no rays and an inactive cover.
TEST_F(EventSystemTest, TheRaycastAreasHoldExactlyThePointsARaycastHits) {
    MakeImage(root, "Back", {0, 0}, {100, 100});
    engine::GameObject& view = MakeImage(root, "View", {150, 150}, {200, 200});
    view.AddComponent<RectMask>();
    // In canvas units this mask spans 200..400 by 150..300, but the view's mask ends at x = 350,
    // so what is inside shows only in 200..350 by 150..300.
    engine::GameObject& inner = MakeRect(view, "Inner", {50, 0}, {200, 150});
    inner.AddComponent<RectMask>();
    // Unclipped this image would span 100..500 by 50..450, well past the view. An area list that
    // missed either mask would therefore claim points where the raycast finds nothing.
    MakeImage(inner, "Content", {-100, -100}, {400, 400});
    engine::GameObject& passable = MakeImage(root, "Passable", {400, 0}, {200, 300});
    passable.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // Takes rays in 400..450 by 0..50 only; the rest of Passable, up to x = 600 and y = 300, must
    // stay out of the areas.
    engine::GameObject& blocking = MakeImage(passable, "Blocking", {0, 0}, {50, 50});
    blocking.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    MakeImage(root, "NoRays", {0, 400}, {200, 200}).GetComponent<Image>()->SetRaycastTarget(false);
    MakeImage(root, "Inactive", {300, 400}, {200, 200}).SetActive(false);

    const std::vector<Rect> areas = events.RaycastAreas();
    int hits = 0;
    // The steps give -10, 2.5, 15 and so on up to 640 on each axis. No rectangle edge in this
    // scene falls on a sample, so the comparison does not depend on whether an edge counts as
    // inside. Keep that in mind when moving a rectangle or changing the step.
    for (float x = -10.0f; x <= 650.0f; x += 12.5f) {
        for (float y = -10.0f; y <= 650.0f; y += 12.5f) {
            const Vector2 point{x, y};
            const bool inArea =
                std::ranges::any_of(areas, [&](const Rect& area) { return area.Contains(point); });
            const bool hit = events.RaycastTop(point) != nullptr;
            EXPECT_EQ(inArea, hit) << "at (" << x << ", " << y << ")";
            hits += hit ? 1 : 0;
        }
    }
    // If both sides found nothing anywhere, every comparison above would agree; this rules out
    // such an empty pass.
    EXPECT_GT(hits, 0);
}

TEST_F(EventSystemTest, NonInteractableButtonDoesNotClickAndStillTakesThePress) {
    int behind = 0;
    int front = 0;
    MakeButton(root, "Behind", {0, 0}, {100, 100}, &behind);
    Button& button = MakeButton(root, "Front", {0, 0}, {100, 100}, &front);

    button.SetInteractable(false);
    // Click returns whether the press reached the button, not whether its listeners ran, hence
    // true here with a count of 0. The button behind also stays at 0: a disabled button does not
    // let the press through.
    EXPECT_TRUE(events.Click(button));
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);

    button.SetInteractable(true);
    CanvasGroup& group = button.GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    // The button's own flag is true again at this point; the group alone makes it
    // non-interactable.
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_TRUE(events.Click(button));
    EXPECT_EQ(front, 0);

    group.SetInteractable(true);
    EXPECT_TRUE(events.Click(button));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(behind, 0);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    int first = 0;
    int second = 0;
    Button& a = MakeButton(root, "A", {0, 0}, {100, 100}, &first);
    MakeButton(root, "B", {200, 0}, {100, 100}, &second);

    events.PointerDown({50, 50});
    EXPECT_TRUE(a.IsPressed());
    // Selection happens on the press, before any release, and names the button itself although the
    // ray hits its caption.
    EXPECT_EQ(events.CurrentSelected(), &a.GetGameObject());
    // Released over B: the press on A ends, but A gets no click because the pointer is elsewhere,
    // and B gets none because it was never pressed.
    events.PointerUp({250, 50});
    EXPECT_FALSE(a.IsPressed());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);

    // Two fingers at once are separate pointers.
    events.PointerDown({50, 50}, 0);
    // The second press starts while the first is held, and the releases come in the opposite
    // order. Each release must be matched with the press of its own pointer id for both buttons to
    // count one click.
    events.PointerDown({250, 50}, 1);
    events.PointerUp({250, 50}, 1);
    events.PointerUp({50, 50}, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A press whose release was lost is ended, unclicked, by the pointer's next press.
    events.PointerDown({50, 50});
    events.PointerDown({250, 50});
    EXPECT_FALSE(a.IsPressed());
    events.PointerUp({250, 50});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    // A press on empty space clears the selection left by the click on B, and no pointer record
    // remains afterwards.
    events.Click(Vector2{700, 700});  // nothing there
    EXPECT_EQ(events.CurrentSelected(), nullptr);
    EXPECT_EQ(events.Pointer(EventSystem::kMousePointerId), nullptr);
}

// Records the click count of each click it receives.
class ClickCounter final : public engine::Component, public IPointerClickHandler {
public:
    // Keeps a reference, not a copy, so several counters can write to one list in the order of the
    // clicks. The list must be alive whenever a click can arrive.
    explicit ClickCounter(std::vector<int>& counts) : m_counts(counts) {}
    void OnPointerClick(const PointerEventData& data) override { m_counts.push_back(data.clickCount); }

private:
    std::vector<int>& m_counts;
};

TEST_F(EventSystemTest, QuickPressesOnOneTargetCountAsAMultipleClick) {
    std::vector<int> counts;
    MakeImage(root, "A", {0, 0}, {100, 100}).AddComponent<ClickCounter>(counts);
    MakeImage(root, "B", {200, 0}, {100, 100}).AddComponent<ClickCounter>(counts);
    events.Click(Vector2{50, 50});
    // Only Tick moves the time that the click count is measured with. The third click comes 0.4 s
    // after the first but 0.2 s after the second and still counts as 3, so the gap is measured
    // from the previous click; a gap of 0.4 s starts over.
    engine.Tick(0.2f);
    events.Click(Vector2{50, 50});
    engine.Tick(0.2f);
    events.Click(Vector2{50, 50});
    engine.Tick(0.4f);
    events.Click(Vector2{50, 50});   // too late: a new single click
    events.Click(Vector2{250, 50});  // another target starts over
    // No time passes between the last three clicks, so only the change of target explains the 1s:
    // going to B and back does not resume the count on A.
    events.Click(Vector2{50, 50});
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1, 1, 1}));
}

TEST_F(EventSystemTest, ClickByReferenceReportsACoveredButton) {
    int clicks = 0;
    Button& button = MakeButton(root, "Ok", {0, 0}, {100, 100}, &clicks);
    EXPECT_TRUE(events.Click(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ShownText(button.GetGameObject()), "Ok");

    // A later sibling over the whole area. Clicking by reference still goes through the raycast,
    // so the call reports false and the listener does not run, just as for a real pointer.
    MakeImage(root, "Overlay", {0, 0}, {1000, 1000});
    EXPECT_FALSE(events.Click(button));
    EXPECT_EQ(clicks, 1);

    // An object without a rectangle has no point to click; the call must return false for it.
    engine::GameObject bare("NoRect");
    EXPECT_FALSE(events.Click(bare));
}

TEST_F(EventSystemTest, DragOverAScrollViewScrollsAndIsNoClick) {
    int clicks = 0;
    engine::GameObject& view = MakeImage(root, "View", {0, 0}, {200, 200});
    view.AddComponent<RectMask>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    // Content spans y -400..200 and the item sits 400 above its lower edge, so the item starts at
    // 0..100, inside the view's 0..200.
    engine::GameObject& content = MakeRect(view, "Content", {0, -400}, {200, 600});
    scroll.SetContent(content.GetComponent<RectTransform>());
    scroll.SetHorizontal(false);
    Button& item = MakeButton(content, "Item", {0, 400}, {200, 100}, &clicks);

    events.Drag({100, 450}, {100, 480});  // starts outside the view: nothing to drag
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, -400}));

    // The pointer moves by (30, 50). The content follows by 50 in y, from -400 to -350, and the 30
    // in x is dropped because horizontal scrolling is off. The drag also cancels the item's press,
    // so the release is no click.
    events.Drag({100, 50}, {130, 100});  // pressed on the item
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item.IsPressed());
    EXPECT_EQ(scroll.ContentPosition(), (Vector2{0, -350}));  // vertical only

    // A press that stays within the drag threshold is still a click.
    events.Drag({100, 120}, {104, 120});
    // After the scroll the item lies at y 50..150, so the press at 120 is on it, and a move of 4
    // units is too short to become a drag.
    EXPECT_EQ(clicks, 1);

    // The item is scrolled up out of the viewport: the mask stops presses on its part outside.
    scroll.SetContentPosition({0, -100});
    // With the content at -100 the item spans y 300..400. The point (100, 350) is inside its
    // rectangle but above the view's upper edge at 200.
    EXPECT_EQ(events.RaycastTop({100, 350}), nullptr);
    EXPECT_FALSE(events.Click(item));
    EXPECT_EQ(clicks, 1);
}

// Records the events it receives, for the routing order.
class Recorder final : public engine::Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IDropHandler {
public:
    // Several recorders may share one log, which makes the order between objects visible; each
    // entry starts with the object's name to tell them apart.
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    void OnPointerDown(const PointerEventData&) override { m_log.push_back(Name() + " down"); }
    void OnPointerUp(const PointerEventData&) override { m_log.push_back(Name() + " up"); }
    void OnPointerClick(const PointerEventData&) override { m_log.push_back(Name() + " click"); }
    void OnDrop(const PointerEventData&) override { m_log.push_back(Name() + " drop"); }

private:
    std::vector<std::string>& m_log;
};

// Logs the drag half of the sequence without a name, since the test has a single source. It is
// apart from Recorder so that an object can take presses and drops without being draggable.
class DragSource final : public engine::Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    explicit DragSource(std::vector<std::string>& log) : m_log(log) {}
    void OnBeginDrag(const PointerEventData&) override { m_log.push_back("begin drag"); }
    void OnDrag(const PointerEventData& data) override {
        // Logs the movement since the previous drag event, cut to a whole number, and not the
        // position.
        m_log.push_back("drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { m_log.push_back("end drag"); }

private:
    std::vector<std::string>& m_log;
};

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndDropsEndDrags) {
    std::vector<std::string> log;
    engine::GameObject& source = MakeImage(root, "Source", {0, 0}, {100, 100});
    source.AddComponent<Recorder>(log);
    source.AddComponent<DragSource>(log);
    MakeImage(source, "Icon", {0, 0}, {50, 50});  // no handlers: events bubble to Source
    engine::GameObject& target = MakeImage(root, "Target", {300, 0}, {100, 100});
    target.AddComponent<Recorder>(log);

    events.Click(Vector2{25, 25});
    // The ray hits Icon, which lies over Source at (25, 25). Each event climbs to the first object
    // with a handler for it and is logged once.
    EXPECT_EQ(log, (std::vector<std::string>{"Source down", "Source up", "Source click"}));

    log.clear();
    // The way of 300 units is made in 2 steps, hence two drag entries of 150. On release the up
    // goes to the pressed object, the drop to the object under the pointer, and the end of the
    // drag comes last, so a drop handler runs while the drag is still on. There is no click.
    events.Drag({25, 25}, {325, 25}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Source down", "begin drag", "drag 150", "drag 150", "Source up",
                                             "Target drop", "end drag"}));
}

// Unlike a click, which stops at the nearest handler, enter and exit go to the object under the
// pointer and to its ancestors as well, the child first.
class HoverRecorder final : public engine::Component,
                            public IPointerEnterHandler,
                            public IPointerExitHandler {
public:
    explicit HoverRecorder(std::vector<std::string>& log) : m_log(log) {}
    void OnPointerEnter(const PointerEventData&) override { m_log.push_back("enter " + Name()); }
    void OnPointerExit(const PointerEventData&) override { m_log.push_back("exit " + Name()); }

private:
    std::vector<std::string>& m_log;
};

TEST_F(EventSystemTest, EnterAndExitFollowTheObjectUnderThePointer) {
    std::vector<std::string> log;
    engine::GameObject& panel = MakeImage(root, "Panel", {0, 0}, {400, 100});
    panel.AddComponent<HoverRecorder>(log);
    engine::GameObject& left = MakeImage(panel, "Left", {0, 0}, {100, 100});
    left.AddComponent<HoverRecorder>(log);
    MakeImage(panel, "Right", {300, 0}, {100, 100}).AddComponent<HoverRecorder>(log);

    events.PointerMove({50, 50});  // the mouse hovers without a press
    EXPECT_EQ(log, (std::vector<std::string>{"enter Left", "enter Panel"}));
    log.clear();
    events.PointerMove({200, 50});  // still inside the panel: only the child is left
    events.PointerMove({350, 50});
    // Panel is missing from this log: moving from one child to another through the bare panel
    // never leaves the panel, so it gets neither an exit nor a second enter.
    EXPECT_EQ(log, (std::vector<std::string>{"exit Left", "enter Right"}));
    log.clear();
    events.PointerMove({700, 700});
    EXPECT_EQ(log, (std::vector<std::string>{"exit Right", "exit Panel"}));

    // A finger enters on its press, exits while held when it leaves, and leaves all on release.
    log.clear();
    events.PointerDown({50, 50}, 0);
    // Panel is only 100 high, so y = 150 is outside both objects; coming back to (52, 50) enters
    // both again although the finger stayed down.
    events.PointerMove({52, 150}, 0);
    events.PointerMove({52, 50}, 0);
    events.PointerUp({52, 50}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Left", "enter Panel", "exit Left", "exit Panel",
                                             "enter Left", "enter Panel", "exit Left", "exit Panel"}));
    // A finger's record is dropped on release, since a lifted finger does not hover as a mouse
    // does.
    EXPECT_EQ(events.Pointer(0), nullptr);
}

TEST_F(EventSystemTest, ClickListenerMayDestroyTheButton) {
    int clicks = 0;
    Button& button = MakeButton(root, "Close", {0, 0}, {100, 100}, &clicks);
    engine::GameObject* object = &button.GetGameObject();
    // The counting listener given to MakeButton still runs, so the count is 1. The button is
    // destroyed in the middle of its own click, and the event system must finish the release
    // without it. From then on `button` refers to a destroyed component and must not be used.
    button.OnClick().AddListener([object] { engine::DestroyImmediate(object); }).Forget();
    EXPECT_TRUE(events.Click(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.RaycastTop({50, 50}), nullptr);
}

// A module that feeds finger 0 only, standing in for the UI's own.
class FingerZeroModule final : public IInputModule {
public:
    void Process() override { ++processed; }
    bool ShouldActivateModule() const override { return true; }
    void DeactivateModule() override {}
    void ActivateModule() override { ++activated; }
    void UpdateModule() override {}
    bool IsModuleSupported() const override { return true; }
    // Finger 0 alone; the mouse id and other fingers are refused, which the over-UI test has to
    // respect.
    bool ServesPointer(int pointerId) const override { return pointerId == 0; }
    int processed = 0;
    int activated = 0;
};

// The event system answers the input's over-UI test while it lives, for the pointers its input
// module serves, and runs that module in every input phase.
TEST(EventSystemInputTest, ServesPointerOverUiAndRunsItsInputModule) {
    engine::Engine engine;
    input::PointerInput pointer(&engine);
    // Declared outside the inner block, like the pointer input, so that both outlive the event
    // system that holds their addresses.
    FingerZeroModule module;
    {
        EventSystem events(&engine, &pointer);
        engine::GameObject& canvasObject = engine.CreateGameObject("Canvas");
        canvasObject.AddComponent<Canvas>().SetPixelSize({1000, 1000});
        canvasObject.AddComponent<GraphicRaycaster>();
        canvasObject.AddComponent<RectTransform>();
        engine::GameObject& buttonObject = canvasObject.CreateChild("Button");
        RectTransform& rect = buttonObject.AddComponent<RectTransform>();
        rect.SetSizeDelta({100, 100});  // centred on the canvas: 450..550
        buttonObject.AddComponent<Image>();
        buttonObject.AddComponent<Button>();

        pointer.SetMousePosition({500, 500, 0});
        EXPECT_TRUE(pointer.IsPointerOverUi(input::PointerInput::kMousePointerId));
        pointer.SetMousePosition({100, 100, 0});
        // The canvas covers this point, but it has no image there: only something that takes rays
        // counts as UI.
        EXPECT_FALSE(pointer.IsPointerOverUi(input::PointerInput::kMousePointerId));
        pointer.SetTouches({input::Touch{0, {500, 500}, {}, input::TouchPhase::Began},
                            input::Touch{1, {510, 510}, {}, input::TouchPhase::Began}});
        EXPECT_TRUE(pointer.IsPointerOverUi(1)) << "without a module every pointer is served";

        engine.Tick(0.1f);
        EXPECT_EQ(module.processed, 0) << "no module, no input";
        // From here on the module is activated once and processed once per tick, so two ticks give
        // 1 and 2. The tick before had no module and adds nothing.
        events.SetInputModule(&module);
        engine.Tick(0.1f);
        engine.Tick(0.1f);
        EXPECT_EQ(module.activated, 1);
        EXPECT_EQ(module.processed, 2);
        EXPECT_TRUE(pointer.IsPointerOverUi(0));
        // Finger 1 is still over the button at (510, 510), where the same question was answered
        // with true before the module was set; only ServesPointer changes the answer.
        EXPECT_FALSE(pointer.IsPointerOverUi(1)) << "finger 1 is not the UI's";
        pointer.SetTouches({});
    }
    // The mouse is back over the button, which belongs to the engine and outlives the block. The
    // answer is false because the event system took itself out of the pointer input when it was
    // destroyed.
    pointer.SetMousePosition({500, 500, 0});
    EXPECT_EQ(pointer.UiRaycaster(), nullptr);
    EXPECT_FALSE(pointer.IsPointerOverUi(input::PointerInput::kMousePointerId));
}

}  // namespace event_system_tests
}  // namespace fd::ui::test
