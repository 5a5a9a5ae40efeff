/*
 * Checks the panel in which a player picks a stored layout to edit or apply. OpenChooser shows the
 * panel and answers its request with a given list; tests then press previews and buttons and read
 * the recorded windows, applies and edit mode states. Selecting a preview comes first, since both
 * actions stay disabled until then. Editing hands the layout id on to the editor panel, while
 * applying waits for the service's answer before the chooser closes.
 */
#include <any>
#include <string>
#include <vector>

#include "city/map/editmode/EditModePanelFixture.h"
#include "city/map/editmode/EditorPanelView.h"
#include "city/map/editmode/LayoutEditorPanelMediator.h"
#include "city/map/editmode/LayoutEditorPanelView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace layout_chooser_tests {

class LayoutChooserTest : public EditModePanelFixture {
protected:
    // Opens the chooser and answers its layout request with `layouts`.
    LayoutEditorPanelView& OpenChooser(std::vector<EditModeLayout> layouts) {
        Instance<ShowWindowSignal>().Dispatch(typeid(LayoutEditorPanelView), std::any());
        LayoutEditorPanelView* view = Chooser();
        // Throws instead of asserting, because gtest's ASSERT macros need a function that returns
        // void and this one returns a reference.
        if (view == nullptr || editMode->layoutsAsked.empty()) {
            throw std::runtime_error("the chooser did not open");
        }
        // Answers the newest request, so that a test can open the chooser a second time with
        // another list.
        editMode->layoutsAsked.back()(std::move(layouts));
        return *view;
    }

    // One layout more than the four previews. Ids 12 and 15 carry the flag that allows applying,
    // but 15 comes fifth and is never shown.
    static std::vector<EditModeLayout> FiveLayouts() {
        return {{11, "a", false}, {12, "b", true}, {13, "c", false}, {14, "d", false}, {15, "e", true}};
    }

    std::vector<std::string> PreviewTexts(LayoutEditorPanelView& view) {
        std::vector<std::string> texts;
        for (LayoutPreview* preview : view.Previews()) {
            texts.push_back(TextOf(*preview, LayoutPreview::kText));
        }
        return texts;
    }

    bool PressPreview(LayoutEditorPanelView& view, int index) {
        // An index outside the previews throws from at() instead of reading past the end.
        return events.Click(*view.Previews().at(static_cast<std::size_t>(index)));
    }
};

TEST_F(LayoutChooserTest, ShowsTheFirstLayoutsInTheServersOrderWithBothActionsDisabled) {
    LayoutEditorPanelView& view = OpenChooser(FiveLayouts());
    // The fifth layout, 15, has no preview and is dropped without an error.
    EXPECT_EQ(PreviewTexts(view), (std::vector<std::string>{"11", "12", "13", "14"}));
    EXPECT_FALSE(Interactable(view, LayoutEditorPanelView::kEditButton));
    EXPECT_FALSE(Interactable(view, LayoutEditorPanelView::kApplyButton));
}

// Position of the preview to press, counted from 0, and whether its layout may be applied.
struct SelectCase {
    const char* name;
    int preview;
    bool applicable;
};

class LayoutChooserSelectTest : public LayoutChooserTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(LayoutChooserSelectTest, SelectingEnablesEditAndApplyOnlyForTheActiveLayout) {
    LayoutEditorPanelView& view = OpenChooser(FiveLayouts());
    ASSERT_TRUE(PressPreview(view, GetParam().preview));
    const int id = FiveLayouts()[static_cast<std::size_t>(GetParam().preview)].LayoutId;
    // Despite its name, SelectedLayoutIndex holds the layout's id and not its position: pressing
    // preview 1 gives 12.
    EXPECT_EQ(view.SelectedLayoutIndex, id);
    EXPECT_TRUE(Interactable(view, LayoutEditorPanelView::kEditButton));
    EXPECT_EQ(Interactable(view, LayoutEditorPanelView::kApplyButton), GetParam().applicable);
    std::vector<std::string> expected{"11", "12", "13", "14"};
    // The text marks the selection, not the layout's own flag: preview 0 reads "Active" once
    // pressed, although layout 11 cannot be applied.
    expected[static_cast<std::size_t>(GetParam().preview)] = "Active";
    EXPECT_EQ(PreviewTexts(view), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutChooserSelectTest,
                         ::testing::Values(SelectCase{"Inactive", 0, false}, SelectCase{"Active", 1, true},
                                           SelectCase{"LastShown", 3, false}),
                         [](const ::testing::TestParamInfo<SelectCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(LayoutChooserTest, EditOpensTheEditorWithTheSelectedLayoutAndClosesTheChooser) {
    LayoutEditorPanelView& view = OpenChooser(FiveLayouts());
    ASSERT_TRUE(PressPreview(view, 2));
    // Opening the chooser went through the same signal, so the record is emptied to make entry 0
    // the window opened by the edit button.
    shownWindows.clear();
    ASSERT_TRUE(Press(view, LayoutEditorPanelView::kEditButton));

    ASSERT_FALSE(shownWindows.empty());
    EXPECT_EQ(shownWindows[0].first, std::type_index(typeid(EditorPanelView)));
    // The id must travel as a plain int, since any_cast throws for any other type. Preview 2 shows
    // layout 13.
    EXPECT_EQ(std::any_cast<int>(shownWindows[0].second), 13);
    EXPECT_EQ(Chooser(), nullptr);
    ASSERT_NE(Editor(), nullptr);
    ASSERT_EQ(editMode->layoutRequests.size(), 1u);
    EXPECT_EQ(editMode->layoutRequests[0].first, 13);
}

TEST_F(LayoutChooserTest, ApplyAppliesTheSelectedLayoutInEditModeAndClosesOnTheAnswer) {
    LayoutEditorPanelView& view = OpenChooser(FiveLayouts());
    ASSERT_TRUE(PressPreview(view, 1));
    ASSERT_TRUE(Press(view, LayoutEditorPanelView::kApplyButton));
    // Edit mode is switched on as soon as the request is sent, and the chooser stays open until
    // the answer comes.
    EXPECT_EQ(editModeStates, std::vector<bool>{true});
    ASSERT_EQ(editMode->applies.size(), 1u);
    EXPECT_EQ(editMode->applies[0].first, 12);
    EXPECT_NE(Chooser(), nullptr);

    // A refused apply is logged, but it still ends edit mode and closes the chooser, so the player
    // is not left waiting.
    editMode->applies[0].second(false);
    EXPECT_TRUE(Logged("Apply layout False"));
    EXPECT_EQ(editModeStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(Chooser(), nullptr);
}

TEST_F(LayoutChooserTest, ReopeningShowsFreshPreviewsAndDisabledActionsButKeepsTheSelection) {
    LayoutEditorPanelView& first = OpenChooser(FiveLayouts());
    ASSERT_TRUE(PressPreview(first, 1));
    ASSERT_TRUE(Press(first, LayoutEditorPanelView::kCloseButton));
    ASSERT_EQ(Chooser(), nullptr);

    // A single layout fills the first preview; the other three are still there, with empty texts.
    LayoutEditorPanelView& again = OpenChooser({{21, "", true}});
    EXPECT_EQ(PreviewTexts(again), (std::vector<std::string>{"21", "", "", ""}));
    EXPECT_FALSE(Interactable(again, LayoutEditorPanelView::kEditButton));
    EXPECT_FALSE(Interactable(again, LayoutEditorPanelView::kApplyButton));
    // The id 12 outlives the closed view although the new list does not contain it. The disabled
    // buttons keep that old selection from being used before a new press.
    EXPECT_EQ(again.SelectedLayoutIndex, 12);
    // An empty preview selects nothing.
    ASSERT_TRUE(PressPreview(again, 2));
    EXPECT_FALSE(Interactable(again, LayoutEditorPanelView::kEditButton));
}

}  // namespace layout_chooser_tests
}  // namespace fd::test
