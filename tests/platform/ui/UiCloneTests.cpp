/*
 * Checks that cloning a panel rewires references between its own parts to the clone's parts, while
 * a reference to something outside still points at the same target. The fixture builds a template
 * outside the scene with one outward link, a toggle in the scene's shared group. Each test clones
 * it under root, then compares clone, template and shared group after clicks, scrolling or
 * destruction. State such as toggles, text and alpha is carried over; click listeners are not.
 */
#include <cstddef>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace ui_clone_tests {

using engine::Vector2;

// A panel template (an object in no scene) with tabs, a scroll list and a button, cloned into
// the scene as panels are.
class UiCloneTest : public UiTestScene {
protected:
    UiCloneTest() : shared(MakeRect(root, "SharedGroup", {0, 900}, {10, 10}).AddComponent<ToggleGroup>()) {
        templ.AddComponent<RectTransform>().SetSizeDelta({1000, 1000});
        templ.AddComponent<CanvasGroup>().SetAlpha(0.5f);
        engine::GameObject& tabs = MakeRect(templ, "Tabs", {0, 800}, {200, 100});
        ToggleGroup& group = tabs.AddComponent<ToggleGroup>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& tab = MakeImage(tabs, "Tab" + std::to_string(i), {100.0f * i, 0}, {100, 100});
            Toggle& toggle = tab.AddComponent<Toggle>();
            toggle.SetCheckmark(MakeImage(tab, "Check", {}, {100, 100}).GetComponent<Image>());
            toggle.SetGroup(&group);
            // Set after joining the group, so the group is already in charge when Tab0 goes on.
            // Tab1 is set to off, which leaves Tab0 as the one that is on.
            toggle.SetIsOn(i == 0);
        }
        engine::GameObject& other = MakeImage(templ, "Other", {300, 800}, {100, 100});
        // This puts one toggle in the shared group before any cloning, the base for the counts of
        // 2 and 1 in the tests.
        other.AddComponent<Toggle>().SetGroup(&shared);  // a group outside the template

        engine::GameObject& view = MakeImage(templ, "View", {0, 0}, {200, 200});
        ScrollRect& scroll = view.AddComponent<ScrollRect>();
        // The content is as wide as the view and 400 taller, so it can scroll only vertically,
        // from y -400 at the top to 0.
        engine::GameObject& content = MakeRect(view, "Content", {0, -400}, {200, 600});
        content.AddComponent<VerticalLayoutGroup>();
        scroll.SetContent(content.GetComponent<RectTransform>());

        engine::GameObject& okObject = MakeImage(templ, "Ok", {500, 0}, {100, 100});
        Button& ok = okObject.AddComponent<Button>();
        ok.SetTargetGraphic(okObject.GetComponent<Image>());
        ok.OnClick().AddListener([this] { ++templateClicks; }).Forget();
        MakeRect(okObject, "Caption", {}, {100, 100}).AddComponent<TextLabel>().SetText("OK");
    }

    ToggleGroup& shared;
    // Held by value, so it is destroyed with the fixture's members, before the base class and its
    // scene.
    engine::GameObject templ{"PanelTemplate"};
    int templateClicks = 0;
};

TEST_F(UiCloneTest, CloneKeepsItsWiringInsideTheClone) {
    engine::GameObject* panel = engine::Instantiate(templ, &root);
    ASSERT_NE(panel, nullptr);

    ToggleGroup* group = FindDescendant(*panel, "Tabs")->GetComponent<ToggleGroup>();
    Toggle* tab0 = FindDescendant(*panel, "Tabs/Tab0")->GetComponent<Toggle>();
    Toggle* tab1 = FindDescendant(*panel, "Tabs/Tab1")->GetComponent<Toggle>();
    EXPECT_EQ(tab0->Group(), group);
    // Exactly the clone's two tabs, in the template's order: a template tab in this list would
    // mean the groups were mixed.
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{tab0, tab1}));
    EXPECT_EQ(tab0->Checkmark(), FindDescendant(*panel, "Tabs/Tab0/Check")->GetComponent<Image>());
    EXPECT_TRUE(tab0->IsOn());

    // The click goes through the clone's group, which has to turn off the clone's Tab0 and not the
    // template's.
    EXPECT_TRUE(events.Click(*tab1));
    EXPECT_FALSE(tab0->IsOn());
    EXPECT_TRUE(tab1->IsOn());
    Toggle* templateTab0 = FindDescendant(templ, "Tabs/Tab0")->GetComponent<Toggle>();
    EXPECT_TRUE(templateTab0->IsOn());  // the template is untouched
    // Still two: the cloned tabs did not join the template's group as well.
    EXPECT_EQ(FindDescendant(templ, "Tabs")->GetComponent<ToggleGroup>()->Toggles().size(), 2u);

    // A reference out of the template stays on its target: the clone joins the same group.
    Toggle* other = FindDescendant(*panel, "Other")->GetComponent<Toggle>();
    EXPECT_EQ(other->Group(), &shared);
    EXPECT_EQ(shared.Toggles().size(), 2u);

    ScrollRect* scroll = FindDescendant(*panel, "View")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->Content(), FindDescendant(*panel, "View/Content")->GetComponent<RectTransform>());
    // Moves the clone's content from -400 to -300; the template's must stay at -400, which shows
    // that each ScrollRect moves its own content.
    scroll->ScrollBy({0, 100});
    EXPECT_EQ(scroll->ContentPosition(), (Vector2{0, -300}));
    EXPECT_EQ(FindDescendant(templ, "View")->GetComponent<ScrollRect>()->ContentPosition(),
              (Vector2{0, -400}));

    Button* ok = FindDescendant(*panel, "Ok")->GetComponent<Button>();
    EXPECT_EQ(ok->TargetGraphic(), FindDescendant(*panel, "Ok")->GetComponent<Image>());
    EXPECT_EQ(ShownText(*FindDescendant(*panel, "Ok")), "OK");
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    int cloneClicks = 0;
    // A listener of the clone's own proves that the click arrived, so templateClicks staying 0
    // means the template's listener was not called.
    ok->OnClick().AddListener([&cloneClicks] { ++cloneClicks; }).Forget();
    EXPECT_TRUE(events.Click(*ok));
    EXPECT_EQ(cloneClicks, 1);
    EXPECT_EQ(templateClicks, 0);  // listeners are not cloned
}

TEST_F(UiCloneTest, DestroyingACloneLeavesSharedGroupsClean) {
    // Counted before cloning, so the check after destruction does not depend on what else the
    // scene holds.
    const std::size_t children = root.ChildCount();
    engine::GameObject* panel = engine::Instantiate(templ, &root);
    ASSERT_NE(panel, nullptr);
    // Makes sure the clone's toggle did join; otherwise the count of 1 at the end would prove
    // nothing.
    ASSERT_EQ(shared.Toggles().size(), 2u);
    // The counts are read straight after this call with no frame in between, so the toggle has to
    // leave the group during the destruction itself.
    engine::DestroyImmediate(panel);
    EXPECT_EQ(root.ChildCount(), children);
    EXPECT_EQ(shared.Toggles().size(), 1u);
}

}  // namespace ui_clone_tests
}  // namespace fd::ui::test
