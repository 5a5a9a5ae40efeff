/*
 * Checks how rectangles are placed from anchors, pivot, position and size delta, and how canvases
 * and canvas groups higher in the tree affect the objects below them. Placement is compared in
 * screen pixels with y growing upwards, first for unscaled parents and then through a scaled panel
 * under a root canvas. A longer test changes parents and components between reads, to prove that a
 * rectangle's parent and a graphic's canvas are looked up afresh when needed. The group cases
 * check that alpha, interaction and raycast blocking combine down the tree. Tests build their own
 * objects, so they share no state.
 */
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace rect_transform_tests {

using engine::Vector2;

// A child laid out in a 400 x 200 parent placed at (100, 50) on the screen.
struct LayoutCase {
    const char* name;
    // Anchors are fractions of the parent's rectangle, (0, 0) being its lower left corner and (1,
    // 1) its upper right. Equal anchors pin the child to a point; different ones stretch it with
    // the parent.
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    // Offset of the child's pivot from its anchor point, in pixels.
    Vector2 anchoredPosition;
    // Added to the span between the anchors: with equal anchors it is the size itself, while a
    // stretched child in a 400 wide parent with a delta of -20 is 380 wide.
    Vector2 sizeDelta;
    Rect expected;  // on the screen
};

class RectTransformLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectTransformLayoutTest, ScreenRectFollowsAnchorsPivotAndParent) {
    const LayoutCase& row = GetParam();
    engine::Engine engine;
    engine::GameObject& parent = engine.CreateGameObject("Parent");
    RectTransform& parentRect = parent.AddComponent<RectTransform>();
    // With the pivot in the lower left corner, the anchored position is that corner, so the parent
    // covers (100, 50) to (500, 250).
    parentRect.SetPivot({0.0f, 0.0f});
    parentRect.SetAnchoredPosition({100.0f, 50.0f});
    parentRect.SetSizeDelta({400.0f, 200.0f});
    RectTransform& rect = parent.CreateChild("Child").AddComponent<RectTransform>();
    rect.SetAnchors(row.anchorMin, row.anchorMax);
    rect.SetPivot(row.pivot);
    rect.SetAnchoredPosition(row.anchoredPosition);
    rect.SetSizeDelta(row.sizeDelta);

    EXPECT_EQ(rect.ScreenRect(), row.expected);
    // Nothing is scaled here, so the rectangle's own size equals its size on the screen.
    EXPECT_EQ(rect.Size(), row.expected.Size());
}

// For "TopLeftPivotAtCorner", the parent's top left corner (100, 250) plus (10, -20) gives the
// child's top left corner (110, 230), and 100 x 50 extends right and down from there. For
// "StretchedWithInsets", the size is 400 - 20 by 200 - 40, centred, which leaves 10 pixels at the
// sides and 20 above and below. For "StretchedHorizontally", the bottom edge lies 10 above the
// parent's middle at y = 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayoutTest,
    ::testing::Values(
        LayoutCase{"CentredPoint",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {{250, 125}, {350, 175}}},
        LayoutCase{
            "TopLeftPivotAtCorner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {{110, 180}, {210, 230}}},
        LayoutCase{
            "StretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{110, 70}, {490, 230}}},
        LayoutCase{"StretchedHorizontally",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0.5f, 0},
                   {0, 10},
                   {0, 30},
                   {{100, 160}, {500, 190}}},
        LayoutCase{"AnchoredOffsetFromRightEdge",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {-5, 5},
                   {50, 50},
                   {{445, 55}, {495, 105}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& row) { return std::string(row.param.name); });

TEST(RectTransformTest, ParentScaleAndRootCanvasPlaceChildren) {
    engine::Engine engine;
    engine::GameObject& canvasObject = engine.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>().SetPixelSize({800.0f, 600.0f});
    RectTransform& canvasRect = canvasObject.AddComponent<RectTransform>();
    canvasRect.SetAnchoredPosition({999.0f, 999.0f});  // a root canvas's own values do not move it
    EXPECT_EQ(canvasRect.ScreenRect(), (Rect{{0, 0}, {800, 600}}));

    engine::GameObject& panel = canvasObject.CreateChild("Panel");
    RectTransform& panelRect = panel.AddComponent<RectTransform>();  // centred 100 x 100
    panel.GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    // The panel is centred at (400, 300) and scales about its pivot: 100 * 2 = 200 wide and 100 *
    // 0.5 = 50 high.
    EXPECT_EQ(panelRect.ScreenRect(), (Rect{{300, 275}, {500, 325}}));
    EXPECT_EQ(panelRect.Size(), (Vector2{100, 100}));  // its own size is unscaled

    // The child is laid out in the panel's own space, then scaled with it.
    engine::GameObject& child = panel.CreateChild("Child");
    RectTransform& childRect = child.AddComponent<RectTransform>();
    childRect.SetAnchors({1, 1}, {1, 1});
    childRect.SetSizeDelta({20, 20});
    // In the panel's space the child is centred on the corner (50, 50) and spans 40 to 60 on both
    // axes. Scaled about (400, 300), x runs from 400 + 40 * 2 = 480 to 520 and y from 300 + 40 *
    // 0.5 = 320 to 330.
    EXPECT_EQ(childRect.ScreenRect(), (Rect{{480, 320}, {520, 330}}));
    // Local coordinates are measured from the pivot, which lies on the panel's upper right corner
    // on the screen.
    EXPECT_EQ(childRect.ScreenToLocal({500, 325}), (Vector2{0, 0}));
    const auto corners = childRect.GetWorldCorners();
    EXPECT_EQ(corners[1], (engine::Vector3{480, 330, 0}));  // top-left

    // Setting the size of a stretched rectangle keeps its anchors and adjusts the size delta.
    childRect.SetAnchors({0, 0}, {1, 1});
    childRect.SetSize({150, 80});
    // The anchors already span the panel's unscaled 100 x 100, so the delta holds just the
    // difference: 150 - 100 and 80 - 100.
    EXPECT_EQ(childRect.SizeDelta(), (Vector2{50, -20}));
    EXPECT_EQ(childRect.Size(), (Vector2{150, 80}));
}

TEST(RectTransformTest, PivotScreenPointMovesThroughAScaledParent) {
    engine::Engine engine;
    engine::GameObject& canvasObject = engine.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>().SetPixelSize({800.0f, 600.0f});
    canvasObject.AddComponent<RectTransform>();
    engine::GameObject& panel = canvasObject.CreateChild("Panel");
    panel.AddComponent<RectTransform>();
    panel.GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    engine::GameObject& card = panel.CreateChild("Card");
    RectTransform& cardRect = card.AddComponent<RectTransform>();
    cardRect.SetSizeDelta({20, 20});
    cardRect.SetPivot({0, 0});
    // The card's pivot sits on its anchor point, the panel's centre, which is also the canvas's
    // centre.
    EXPECT_EQ(cardRect.PivotScreenPoint(), (Vector2{400, 300}));

    cardRect.SetPivotScreenPoint({100, 500});
    EXPECT_EQ(cardRect.PivotScreenPoint(), (Vector2{100, 500}));
    // The screen distance from the anchor point is divided by the panel's scale: (100 - 400) / 2 =
    // -150 and (500 - 300) / 0.5 = 400.
    EXPECT_EQ(cardRect.AnchoredPosition(), (Vector2{-150, 400}));  // in the parent's own pixels
    EXPECT_EQ(cardRect.ScreenRect(), (Rect{{100, 500}, {140, 510}}));

    // With an x scale of zero, every local x lands on the same screen x, so the conversion cannot
    // be inverted. The call then leaves the whole position unchanged, including y, whose scale is
    // still usable.
    panel.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    cardRect.SetPivotScreenPoint({0, 0});  // no way to reach it through a flat parent
    EXPECT_EQ(cardRect.AnchoredPosition(), (Vector2{-150, 400}));
}

// Rectangles and graphics keep the walks to their parent rectangle and canvas between reads; every
// change of parents or components anywhere must be seen by the next read.
TEST(RectTransformTest, ParentRectAndCanvasFollowEveryHierarchyChange) {
    engine::Engine engine;
    engine::GameObject& canvasObject = engine.CreateGameObject("Canvas");
    Canvas& rootCanvas = canvasObject.AddComponent<Canvas>();
    rootCanvas.SetPixelSize({800.0f, 600.0f});
    canvasObject.AddComponent<RectTransform>();
    // Panels keep the default centred anchors and pivot, so they differ just in size, and an item
    // stretched over one shows by its size which panel it belongs to.
    const auto makePanel = [&canvasObject](const char* name, Vector2 size) -> engine::GameObject& {
        engine::GameObject& panel = canvasObject.CreateChild(name);
        auto& rect = panel.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        return panel;
    };
    engine::GameObject& left = makePanel("Left", {200, 100});
    engine::GameObject& right = makePanel("Right", {400, 300});
    // A holder without a rectangle between the panel and the stretched item.
    engine::GameObject& holder = left.CreateChild("Holder");
    engine::GameObject& item = holder.CreateChild("Item");
    RectTransform& itemRect = item.AddComponent<RectTransform>();
    itemRect.SetAnchors({0, 0}, {1, 1});
    // A zero delta between full anchors makes the item exactly as large as its parent rectangle,
    // so a stale parent would show up in the size checks too.
    itemRect.SetSizeDelta({0, 0});
    Image& image = item.AddComponent<Image>();

    // The search goes past the holder, which has no rectangle, to the nearest ancestor that has
    // one.
    EXPECT_EQ(itemRect.ParentRect(), left.GetComponent<RectTransform>());
    EXPECT_EQ(itemRect.Size(), (Vector2{200, 100}));
    EXPECT_EQ(image.GetCanvas(), &rootCanvas);

    // The item's own parent does not change here, only its grandparent, so watching the direct
    // parent alone would miss this move.
    ASSERT_TRUE(holder.SetParent(&right));
    EXPECT_EQ(itemRect.ParentRect(), right.GetComponent<RectTransform>());
    // The right panel is 400 x 300 centred in 800 x 600, which gives (200, 150) to (600, 450).
    EXPECT_EQ(itemRect.ScreenRect(), (Rect{{200, 150}, {600, 450}}));

    // Adding a rectangle in between makes the holder the nearest one, although no object has
    // moved.
    RectTransform& holderRect = holder.AddComponent<RectTransform>();
    holderRect.SetSizeDelta({50, 40});
    EXPECT_EQ(itemRect.ParentRect(), &holderRect);
    // The local rectangle is measured from the pivot, here the centre of 50 x 40, so it runs from
    // -25 to 25 and from -20 to 20.
    EXPECT_EQ(itemRect.LocalRect(), (Rect{{-25, -20}, {25, 20}}));

    // The component is gone when this call returns. A remembered parent pointer would now dangle,
    // so the next read has to search again; the local reference must not be used after this
    // either.
    engine::DestroyImmediate(&holderRect);
    EXPECT_EQ(itemRect.ParentRect(), right.GetComponent<RectTransform>());
    EXPECT_EQ(itemRect.Size(), (Vector2{400, 300}));

    // A nested canvas takes the graphic; switched off it hands it back without any hierarchy change.
    Canvas& nested = holder.AddComponent<Canvas>();
    EXPECT_EQ(image.GetCanvas(), &nested);
    EXPECT_EQ(nested.ParentCanvas(), &rootCanvas);
    nested.SetEnabled(false);
    EXPECT_EQ(image.GetCanvas(), &rootCanvas);
    // Both canvases are now disabled, so the search finds none and yields null instead of falling
    // back to a disabled one.
    rootCanvas.SetEnabled(false);
    EXPECT_EQ(image.GetCanvas(), nullptr);
    rootCanvas.SetEnabled(true);
    nested.SetEnabled(true);
    EXPECT_EQ(image.GetCanvas(), &nested);
    // The nested canvas was the image's current one, so the next lookup must drop that pointer and
    // find the root canvas again.
    engine::DestroyImmediate(&nested);
    EXPECT_EQ(image.GetCanvas(), &rootCanvas);

    // A clone's rectangle lies in the clone's parent, not in its original's.
    engine::GameObject* copy = engine.Instantiate(holder, &left);
    ASSERT_NE(copy, nullptr);
    // The holder was copied with its subtree, so the copy's first child is the cloned item. The
    // holder has no rectangle at this point, so the clone stretches over the left panel.
    const auto* copyRect = copy->GetChild(0).GetComponent<RectTransform>();
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->ParentRect(), left.GetComponent<RectTransform>());
    EXPECT_EQ(copyRect->Size(), (Vector2{200, 100}));
    // Cloning must leave the original item in the right panel with its size unchanged.
    EXPECT_EQ(itemRect.Size(), (Vector2{400, 300}));

    // Moved to the top of the scene: no rectangle or canvas lies above the item any more.
    ASSERT_TRUE(holder.SetParent(nullptr));
    EXPECT_EQ(itemRect.ParentRect(), nullptr);
    EXPECT_EQ(image.GetCanvas(), nullptr);
}

TEST(RectTransformTest, OffsetsMoveOneCornerOnly) {
    engine::Engine engine;
    engine::GameObject& parent = engine.CreateGameObject("Parent");
    RectTransform& parentRect = parent.AddComponent<RectTransform>();
    parentRect.SetPivot({0, 0});
    parentRect.SetSizeDelta({400, 200});
    RectTransform& rect = parent.CreateChild("Child").AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot makes the test stricter: moving one corner changes both the size and the
    // pivot's place, and both must be corrected to keep the other corner still.
    rect.SetPivot({0.25f, 0.5f});
    rect.SetSizeDelta({0, 0});
    EXPECT_EQ(rect.ScreenRect(), (Rect{{0, 0}, {400, 200}}));

    // The offset is measured from the upper anchor corner (400, 200), so the upper right corner
    // moves to (700, 180). With the pivot at a quarter of the width, the anchored x has to become
    // 300 * 0.25 = 75 for the left edge to stay at 0.
    rect.SetOffsetMax({300, -20});
    EXPECT_EQ(rect.OffsetMax(), (Vector2{300, -20}));
    EXPECT_EQ(rect.ScreenRect(), (Rect{{0, 0}, {700, 180}}));
    // Now the lower left corner moves by (10, 10) from its anchor corner, and the upper right one
    // must stay at (700, 180).
    rect.SetOffsetMin({10, 10});
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 10}));
    EXPECT_EQ(rect.ScreenRect(), (Rect{{10, 10}, {700, 180}}));
}

// Groups on a parent and a child; the child's effective values.
struct GroupCase {
    const char* name;
    // This field and the four after it are the setup; the last three are the values expected for
    // the child, whose own alpha is 0.5.
    float parentAlpha;
    bool parentInteractable;
    bool parentBlocks;
    bool childIgnoresParents;
    bool parentEnabled;
    float alpha;
    bool interactable;
    bool blocks;
};

class CanvasGroupCombinationTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CanvasGroupCombinationTest, ChildCombinesWithParentGroups) {
    const GroupCase& row = GetParam();
    engine::Engine engine;
    engine::GameObject& parent = engine.CreateGameObject("Parent");
    CanvasGroup& parentGroup = parent.AddComponent<CanvasGroup>();
    parentGroup.SetAlpha(row.parentAlpha);
    parentGroup.SetInteractable(row.parentInteractable);
    parentGroup.SetBlocksRaycasts(row.parentBlocks);
    parentGroup.SetEnabled(row.parentEnabled);
    // An object without a group in between checks that the search for parent groups passes over
    // it.
    engine::GameObject& middle = parent.CreateChild("NoGroup");
    engine::GameObject& child = middle.CreateChild("Child");
    CanvasGroup& group = child.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    group.SetIgnoreParentGroups(row.childIgnoresParents);
    Image& image = child.CreateChild("Image").AddComponent<Image>();
    image.SetColor({1, 1, 1, 0.8f});

    EXPECT_FLOAT_EQ(group.EffectiveAlpha(), row.alpha);
    EXPECT_EQ(group.EffectiveInteractable(), row.interactable);
    EXPECT_EQ(group.EffectiveBlocksRaycasts(), row.blocks);
    // The image has no group of its own object, so its colour's alpha is multiplied by the child's
    // combined alpha: 0.8 * 0.25 = 0.2 in the first case.
    EXPECT_FLOAT_EQ(image.VisibleAlpha(), 0.8f * row.alpha);
    // For an object without a group, the value comes from the groups above it. The child's choice
    // to ignore its parents has no effect here, so this stays 0.2 in "IgnoringParents".
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlphaOf(middle), row.parentEnabled ? row.parentAlpha : 1.0f);
}

// Alphas multiply, as in 0.5 * 0.5 = 0.25, while a parent that is not interactable or does not
// block turns that one flag off for the child. Ignoring the parents and disabling the parent's
// group both leave the child with its own 0.5 and both flags on.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasGroupCombinationTest,
    ::testing::Values(GroupCase{"AlphasMultiply", 0.5f, true, true, false, true, 0.25f, true, true},
                      GroupCase{"ParentNotInteractable", 1.0f, false, true, false, true, 0.5f, false, true},
                      GroupCase{"ParentDoesNotBlock", 1.0f, true, false, false, true, 0.5f, true, false},
                      GroupCase{"IgnoringParents", 0.2f, false, false, true, true, 0.5f, true, true},
                      GroupCase{"DisabledParentCountsForNothing", 0.2f, false, false, false, false, 0.5f,
                                true, true}),
    [](const ::testing::TestParamInfo<GroupCase>& row) { return std::string(row.param.name); });

TEST(CanvasGroupTest, AlphaAndFillAreKeptInRange) {
    // The object is built directly, without an engine, which is enough because these setters and
    // getters need no scene around them.
    engine::GameObject object("Template");
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    // Values outside 0 to 1 are clamped when set, so the getter returns exactly the nearest bound
    // and a plain equality check is enough.
    group.SetAlpha(1.5f);
    EXPECT_EQ(group.Alpha(), 1.0f);
    group.SetAlpha(-1.0f);
    EXPECT_EQ(group.Alpha(), 0.0f);
    Image& image = object.AddComponent<Image>();
    image.SetFillAmount(2.0f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
}

}  // namespace rect_transform_tests
}  // namespace fd::ui::test
