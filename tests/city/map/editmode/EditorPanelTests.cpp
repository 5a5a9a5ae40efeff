/*
 * Drives the layout editor panel the way a player would and checks what reaches the services
 * behind it. Tests open the panel by signal, press its buttons or drag its list items, then read
 * what the fixture recorded: layout requests, applies, clears, restored buildings and camera
 * flights. The recorded requests hold callbacks that a test runs itself, so the state between a
 * request and its answer can be checked too. Tests that need listed buildings fill the storage
 * before the panel opens. Most state changes are confirmed twice, on the view and on the mediator
 * or recorder.
 */
#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "city/map/editmode/EditModeHappinessPanel.h"
#include "city/map/editmode/EditModePanelFixture.h"
#include "city/map/editmode/EditorPanelMediator.h"
#include "city/map/editmode/EditorPanelView.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/popups/ConfirmPopupView.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace editor_panel_tests {

using Sector = BusinessSectorsTypes;

// Base of the parameterised suites below as well, so they share the same sample storage and
// mediator lookup.
class EditorPanelTest : public EditModePanelFixture {
protected:
    // Two stored houses in the Town, a mill on the Farm, and a road that should never be listed.
    void StoreSample() {
        // Later checks find these buildings by id: 301 is looked up in the cache for the mill, and
        // 401 must turn up in the log message about the stray road.
        Store(101, "House A", Sector::Town);
        Store(102, "House B", Sector::Town);
        Store(301, "Mill", Sector::Farm);
        Store(401, "Lost road", Sector::Town, MapObjectintTypes::Road);
    }

    // Returns the first mediator found, so the loop body runs at most once. With no mediator it
    // throws, which gtest reports as a failure of the running test, so callers can use the
    // reference without a null check.
    EditorPanelMediator& Mediator() {
        for (auto* mediator : engine.FindObjectsOfType<EditorPanelMediator>()) {
            return *mediator;
        }
        throw std::runtime_error("no editor mediator");
    }
};

TEST_F(EditorPanelTest, OpeningLocksLoadsTheLayoutAndListsEverySectorsStorage) {
    StoreSample();
    // The payload is the layout id. It comes back as the first member of the recorded layout
    // request, 7 here.
    Instance<ShowWindowSignal>().Dispatch(typeid(EditorPanelView), std::any(7));
    EditorPanelView* view = Editor();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsLocked());
    ASSERT_EQ(editMode->layoutRequests.size(), 1u);
    EXPECT_EQ(editMode->layoutRequests[0].first, 7);
    EXPECT_EQ(editModeStates, std::vector<bool>{true});
    EXPECT_EQ(hudBottomVisible, false);
    EXPECT_EQ(hudButtonsClickable, false);
    EXPECT_EQ(balanceVisible, false);
    // The storage is already filled, but nothing is listed until the layout has been answered.
    EXPECT_TRUE(ListedTitles(*view).empty());
    // The lock takes every press while the layout loads.
    EXPECT_FALSE(Press(*view, EditorPanelView::kSaveButton));
    EXPECT_TRUE(editMode->applies.empty());

    // Running the stored callback plays the part of the arriving layout: it releases the lock and
    // fills the list. Happiness comes separately, through its own signal.
    editMode->layoutRequests[0].second();
    Instance<SignalOnEditModeHappinessUpdate>().Dispatch(64);
    EXPECT_FALSE(view->IsLocked());
    // Unsupported doubles as the state in which no sector is chosen, and the list then shows the
    // buildings of both stored sectors.
    EXPECT_EQ(Mediator().CurrentChosenBusinessSector(), Sector::Unsupported);
    EXPECT_EQ(ListedTitles(*view), (std::vector<std::string>{"House A", "House B", "Mill"}));
    // The stored road is reported in the log and left out of the titles above, although its sector
    // is Town like the houses.
    EXPECT_TRUE(Logged("simple Road was found on storage, why?! id 401 bss 1"));
    EXPECT_TRUE(Interactable(*view, EditorPanelView::kTownFilter));
    // A filter can be pressed only if its sector has something stored; the sample has Town and
    // Farm buildings but none for heavy industry.
    EXPECT_FALSE(Interactable(*view, EditorPanelView::kHeavyIndustryFilter));
    EXPECT_TRUE(Interactable(*view, EditorPanelView::kFarmFilter));
    // One value feeds two displays: 64 becomes the text "64%", and 64 / 100 = 0.64 drives the
    // sprite.
    EXPECT_EQ(TextOf(*view, "HappinessPanel/HappinessLabel"), "64%");
    EXPECT_FLOAT_EQ(view->Happiness()->SpriteValue(), 0.64f);
}

TEST_F(EditorPanelTest, OpeningWithoutALayoutIdIsAnErrorAndClosesThePanel) {
    // An empty payload carries no id, so the panel closes itself before any layout is requested,
    // and only the log tells why.
    Instance<ShowWindowSignal>().Dispatch(typeid(EditorPanelView), std::any());
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(editMode->layoutRequests.empty());
    EXPECT_TRUE(Logged("Opened without a layout id"));
}

TEST_F(EditorPanelTest, ATapTakesTheBuildingOutAtTheZeroPosition) {
    StoreSample();
    EditorPanelView& view = OpenEditor();
    // Starts with the erase tool on, so that the single false recorded below shows the tap
    // switching it off.
    editMode->erase = true;
    engine::GameObject* item = ListedItem(view, "Mill");
    ASSERT_NE(item, nullptr);
    // Opening the panel already sent false here. The value is emptied so that the check after the
    // click can only be met by the tap itself.
    hudButtonsClickable.reset();

    ASSERT_TRUE(events.Click(*item));

    ASSERT_EQ(controller->restored.size(), 1u);
    EXPECT_EQ(controller->restored[0].first, editMode->cache.at(301));
    // A tap has no drag position to hand over, so the building starts at the origin. A drag passes
    // the finger's position instead, as the drag suite checks.
    EXPECT_EQ(controller->restored[0].second, (engine::Vector3{0.0f, 0.0f, 0.0f}));
    // The list item is hidden, not destroyed, which is why the pointer taken before the click can
    // still be read.
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(hudButtonsClickable, false);
    ASSERT_EQ(sound->effects.size(), 1u);
    EXPECT_EQ(sound->effects[0].first, SfxSoundTypes::ChangeBuildingmenu);
    EXPECT_EQ(sound->effects[0].second, SoundChannel::SoundFX);
    // Taking a building out switches the erase tool off.
    EXPECT_EQ(erases, std::vector<bool>{false});
    EXPECT_EQ(TextOf(view, EditorPanelView::kEraseText), "Erase: off");
}

// One finger movement, given as an offset from the centre of the list item, and whether it should
// take the building out of storage.
struct DragCase {
    const char* name;
    engine::Vector2 move;
    bool takesOut;
};

class EditorPanelDragTest : public EditorPanelTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(EditorPanelDragTest, OnlyALongEnoughUpwardDragTakesTheBuildingOut) {
    // Enough items to give the list room to scroll, which the leftward cases rely on at the end.
    for (int index = 0; index < 8; ++index) {
        Store(500 + index, "Shop " + std::to_string(index), Sector::Town);
    }
    EditorPanelView& view = OpenEditor();
    // The loop gives this item id 501 (500 + 1), the id used for the cache lookup below.
    engine::GameObject* item = ListedItem(view, "Shop 1");
    ASSERT_NE(item, nullptr);
    ui::ScrollRect* scroll = view.ScrollList();
    ASSERT_NE(scroll, nullptr);
    // Both positions have to be read before the drag, because the drag may scroll the list or hide
    // the item.
    const engine::Vector2 before = scroll->ContentPosition();
    const engine::Vector2 from = item->GetComponent<ui::RectTransform>()->ScreenRect().Center();

    FingerDrag(from, from + GetParam().move, 8);

    if (GetParam().takesOut) {
        ASSERT_EQ(controller->restored.size(), 1u);
        EXPECT_EQ(controller->restored[0].first, editMode->cache.at(501));
        // At the finger, somewhere on the drag beyond the minimum length.
        const engine::Vector3 at = controller->restored[0].second;
        // The exact point depends on which step of the drag crosses the limit, so only distance
        // and direction are checked. For StraightUp dx is 0, so dy alone has to exceed 30, and any
        // point up to the full 120 passes.
        const float dx = at.x - from.x;
        const float dy = at.y - from.y;
        EXPECT_GT(std::sqrt(dx * dx + dy * dy), 30.0f);
        EXPECT_GT(dy, 0.0f);
        EXPECT_FALSE(item->ActiveSelf());
    } else {
        EXPECT_TRUE(controller->restored.empty());
        EXPECT_TRUE(item->ActiveSelf());
    }
    // Applies to FlatLeft and Sideways only. Down and ShortUp have an x of 0, and SteepLeft takes
    // the building out. Moving the finger left moves the content left, so its x must shrink.
    if (GetParam().move.x < 0.0f && !GetParam().takesOut) {
        EXPECT_LT(scroll->ContentPosition().x, before.x) << "a sideways drag scrolls the list";
    }
}

// The angle from straight up is atan(|x| / y). 104 over 60 gives about 60 degrees and a length of
// about 120; 197 over 35 gives about 80 degrees and a length of about 200. FlatLeft is therefore
// refused for its angle despite being longer, while ShortUp has the right direction but only 25
// units, below the 30 checked above.
INSTANTIATE_TEST_SUITE_P(Drags, EditorPanelDragTest,
                         ::testing::Values(DragCase{"StraightUp", {0.0f, 120.0f}, true},
                                           // 60 degrees from straight up, to the right and to the left.
                                           DragCase{"SteepRight", {104.0f, 60.0f}, true},
                                           DragCase{"SteepLeft", {-104.0f, 60.0f}, true},
                                           // 80 degrees from straight up: a sideways drag.
                                           DragCase{"FlatLeft", {-197.0f, 35.0f}, false},
                                           DragCase{"Sideways", {-200.0f, 0.0f}, false},
                                           DragCase{"Down", {0.0f, -120.0f}, false},
                                           DragCase{"ShortUp", {0.0f, 25.0f}, false}),
                         [](const ::testing::TestParamInfo<DragCase>& row) {
                             // The row's name becomes part of the test's name, where gtest accepts
                             // only letters, digits and underscores, so names must have no spaces
                             // and must differ within the suite.
                             return std::string(row.param.name);
                         });

TEST_F(EditorPanelTest, FiltersListOneSectorToggleOffAndFlyTheCameraUnlessItIsThere) {
    StoreSample();
    EditorPanelView& view = OpenEditor();
    // The first press on a filter does two things: it narrows the list to that sector and sends
    // the camera there.
    ASSERT_TRUE(Press(view, EditorPanelView::kFarmFilter));
    EXPECT_EQ(ListedTitles(view), std::vector<std::string>{"Mill"});
    ASSERT_EQ(camera->flights.size(), 1u);
    // This reference is read only before the next press. Another flight may grow the container and
    // move its elements, so later checks index it again.
    const RecordingCamera::Flight& flight = camera->flights[0];
    EXPECT_EQ(flight.x, -39.0f);
    EXPECT_EQ(flight.y, 0.0f);
    EXPECT_EQ(flight.mode, CameraSwipeMode::Fly);
    EXPECT_EQ(flight.zoom, 8.0f);
    EXPECT_EQ(flight.duration, CameraDuration::Speed(4.0f));
    EXPECT_TRUE(flight.hard);
    EXPECT_FALSE(flight.autoZoom);

    // The chosen sector's filter again lists every sector; the camera is there now.
    gameManager->underCamera = Sector::Farm;
    // Pressing the chosen filter again clears the choice. The flight count stays at 1 because the
    // camera is already reported over the Farm.
    ASSERT_TRUE(Press(view, EditorPanelView::kFarmFilter));
    EXPECT_EQ(ListedTitles(view), (std::vector<std::string>{"House A", "House B", "Mill"}));
    EXPECT_EQ(camera->flights.size(), 1u);

    // The camera is still reported over the Farm, so choosing Town needs a second flight, to a
    // destination of its own.
    ASSERT_TRUE(Press(view, EditorPanelView::kTownFilter));
    EXPECT_EQ(ListedTitles(view), (std::vector<std::string>{"House A", "House B"}));
    ASSERT_EQ(camera->flights.size(), 2u);
    EXPECT_EQ(camera->flights[1].x, 6.0f);
    EXPECT_EQ(camera->flights[1].y, 15.0f);
}

// What lies under the camera when the storage changes, and the sector that should be chosen
// afterwards. An empty underCamera means that no sector is reported at all.
struct StorageFollowCase {
    const char* name;
    std::optional<Sector> underCamera;
    Sector chosen;
};

class EditorPanelStorageTest : public EditorPanelTest,
                               public ::testing::WithParamInterface<StorageFollowCase> {};

TEST_P(EditorPanelStorageTest, AfterAStorageChangeTheFilterFollowsTheCameraOnlyToAStoredSector) {
    StoreSample();
    EditorPanelView& view = OpenEditor();
    gameManager->underCamera = GetParam().underCamera;
    // The signal does two jobs: it makes the filter follow the camera, and its flag decides
    // whether saving is possible. Sending false and then true shows the save button following the
    // flag both ways.
    Instance<SignalOnEditModeStorageUpdate>().Dispatch(false);
    EXPECT_EQ(Mediator().CurrentChosenBusinessSector(), GetParam().chosen);
    EXPECT_FALSE(Interactable(view, EditorPanelView::kSaveButton));
    Instance<SignalOnEditModeStorageUpdate>().Dispatch(true);
    EXPECT_TRUE(Interactable(view, EditorPanelView::kSaveButton));

    // A swipe that ends over another sector follows it the same way.
    gameManager->underCamera = Sector::Town;
    // Town has stored houses, so it becomes the choice whichever sector the row left chosen
    // before.
    Instance<SignalOnSwipeEnd>().Dispatch();
    EXPECT_EQ(Mediator().CurrentChosenBusinessSector(), Sector::Town);
    EXPECT_EQ(ListedTitles(view), (std::vector<std::string>{"House A", "House B"}));
}

// Farm holds the mill and is followed. HeavyIndustry has nothing in the sample storage, so its row
// ends with no sector chosen, just like the row without any sector under the camera.
INSTANTIATE_TEST_SUITE_P(
    Sectors, EditorPanelStorageTest,
    ::testing::Values(StorageFollowCase{"Stored", Sector::Farm, Sector::Farm},
                      StorageFollowCase{"NothingStored", Sector::HeavyIndustry, Sector::Unsupported},
                      StorageFollowCase{"NoMap", std::nullopt, Sector::Unsupported}),
    [](const ::testing::TestParamInfo<StorageFollowCase>& row) { return std::string(row.param.name); });

TEST_F(EditorPanelTest, CancellingAPlacementWhileASectorIsChosenListsEverySector) {
    StoreSample();
    EditorPanelView& view = OpenEditor();
    ASSERT_TRUE(Press(view, EditorPanelView::kTownFilter));
    engine::GameObject* item = ListedItem(view, "House B");
    ASSERT_NE(item, nullptr);
    // The click takes House B out and so begins the placement that the signal below cancels.
    ASSERT_TRUE(events.Click(*item));
    // Choosing Town may already have moved the camera, so the count is taken here and the later
    // checks are relative to it.
    const std::size_t flights = camera->flights.size();

    Instance<SignalOnCancelConstruct>().Dispatch();
    EXPECT_EQ(Mediator().CurrentChosenBusinessSector(), Sector::Unsupported);
    // House B is back in the list although the click had hidden its item.
    EXPECT_EQ(ListedTitles(view), (std::vector<std::string>{"House A", "House B", "Mill"}));
    EXPECT_EQ(camera->flights.size(), flights + 1);

    // Heard once per placement.
    Instance<SignalOnCancelConstruct>().Dispatch();
    // The second signal finds no placement in progress, so it must not cause another flight.
    EXPECT_EQ(camera->flights.size(), flights + 1);
}

TEST_F(EditorPanelTest, TheEraseButtonTogglesTheEraseToolAndAnErasedBuildingListsEverySector) {
    StoreSample();
    EditorPanelView& view = OpenEditor();
    ASSERT_TRUE(Press(view, EditorPanelView::kEraseButton));
    EXPECT_EQ(TextOf(view, EditorPanelView::kEraseText), "Erase: on");
    ASSERT_TRUE(Press(view, EditorPanelView::kFarmFilter));
    // Stored while the Farm filter is active. The Town building shows that the filter is really
    // dropped after the removal, not merely refreshed.
    Store(302, "Barn", Sector::Farm);
    Store(103, "House C", Sector::Town);
    Instance<SignalOnEditModeRemoveBuild>().Dispatch();
    EXPECT_EQ(Mediator().CurrentChosenBusinessSector(), Sector::Unsupported);
    // Titles are grouped by sector, Town before Farm, and keep storing order within a sector.
    // House C therefore comes before Mill although it was stored last.
    EXPECT_EQ(ListedTitles(view),
              (std::vector<std::string>{"House A", "House B", "House C", "Mill", "Barn"}));
    ASSERT_TRUE(Press(view, EditorPanelView::kEraseButton));
    EXPECT_EQ(TextOf(view, EditorPanelView::kEraseText), "Erase: off");
    // Just the two presses of the erase button appear: neither choosing a filter nor the removed
    // building switched the tool.
    EXPECT_EQ(erases, (std::vector<bool>{true, false}));
}

TEST_F(EditorPanelTest, ClearingAsksFirstAndListsEverySectorOnceCleared) {
    StoreSample();
    EditorPanelView& view = OpenEditor();
    ASSERT_TRUE(Press(view, EditorPanelView::kFarmFilter));

    ASSERT_TRUE(Press(view, EditorPanelView::kRemoveAllButton));
    // Lets the running effects end before the popup is read or pressed; the same is done after
    // each later step that opens or closes it.
    FinishEffects();
    EXPECT_EQ(TextOf(Shown("ConfirmPopupView"), ConfirmPopupView::kMessage), "Clear the whole layout?");
    EXPECT_EQ(TextOf(Shown("ConfirmPopupView"), ConfirmPopupView::kTitle), "");
    ASSERT_TRUE(Press(Shown("ConfirmPopupView"), ConfirmPopupView::kCancelButton));
    FinishEffects();
    // Refusing in the popup must not reach the service, so no clear has been requested yet.
    EXPECT_TRUE(editMode->clears.empty());

    ASSERT_TRUE(Press(view, EditorPanelView::kRemoveAllButton));
    FinishEffects();
    ASSERT_TRUE(Press(Shown("ConfirmPopupView"), ConfirmPopupView::kConfirmButton));
    FinishEffects();
    ASSERT_EQ(editMode->clears.size(), 1u);
    // Confirming only sends the request. The Farm filter stays in force until the clear is
    // answered.
    EXPECT_EQ(ListedTitles(view), std::vector<std::string>{"Mill"});
    // The answer, not the button, drops the filter and lists both sectors again.
    editMode->clears[0]();
    EXPECT_EQ(Mediator().CurrentChosenBusinessSector(), Sector::Unsupported);
    EXPECT_EQ(ListedTitles(view), (std::vector<std::string>{"House A", "House B", "Mill"}));
    // The panel is opaque again once the popup has gone.
    EXPECT_FALSE(view.IsPhotoMode());
}

TEST_F(EditorPanelTest, SavingAppliesTheCurrentLayoutAndTheReloadedCityClosesThePanel) {
    EditorPanelView& view = OpenEditor();
    ASSERT_TRUE(Press(view, EditorPanelView::kSaveButton));
    EXPECT_TRUE(view.IsLocked());
    ASSERT_EQ(editMode->applies.size(), 1u);
    // Saving hands over -1 in place of a layout id, whereas applying from the chooser hands over
    // the id of the selected layout.
    EXPECT_EQ(editMode->applies[0].first, -1);
    editMode->applies[0].second(true);
    EXPECT_TRUE(Logged("Apply layout True"));
    // A successful answer is only logged. The panel stays open, and locked against further
    // presses, until the city has been restored.
    EXPECT_NE(Editor(), nullptr);

    Instance<SignalOnFinishRestoreCity>().Dispatch();
    EXPECT_EQ(Editor(), nullptr);
    // Closing undoes what opening did: edit mode goes from true to false, and the HUD parts hidden
    // on opening come back.
    EXPECT_EQ(editModeStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(hudBottomVisible, true);
    EXPECT_EQ(hudButtonsClickable, true);
    EXPECT_EQ(balanceVisible, true);
    // Closed, it no longer hears the reload.
    Instance<SignalOnFinishRestoreCity>().Dispatch();
    EXPECT_EQ(editModeStates, (std::vector<bool>{true, false}));
}

TEST_F(EditorPanelTest, CancellingDropsTheLayoutAndTheReloadedCityClosesThePanel) {
    EditorPanelView& view = OpenEditor();
    ASSERT_TRUE(Press(view, EditorPanelView::kCancelButton));
    EXPECT_TRUE(view.IsLocked());
    // Cancelling goes through its own service call and applies nothing, yet it waits for the same
    // restore signal as saving before the panel closes.
    EXPECT_EQ(editMode->cancels, 1);
    EXPECT_TRUE(editMode->applies.empty());
    Instance<SignalOnFinishRestoreCity>().Dispatch();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(editModeStates.back(), false);
}

TEST_F(EditorPanelTest, RoadToolsStartAndStopRoadWorkInPhotoMode) {
    EditorPanelView& view = OpenEditor();
    EditorPanelMediator& mediator = Mediator();
    // One press announces road work, creates the first road piece at the origin and makes the
    // panel see-through, so the map can be used underneath.
    ASSERT_TRUE(Press(view, EditorPanelView::kBuildRoadButton));
    EXPECT_EQ(roadStates, std::vector<bool>{true});
    ASSERT_EQ(controller->created.size(), 1u);
    EXPECT_EQ(controller->created[0].typeId, 31);
    EXPECT_EQ(controller->created[0].sectorId, 1);
    EXPECT_EQ(controller->created[0].position, (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(controller->created[0].subCategory, BuildingSubCategories::Common);
    EXPECT_TRUE(view.IsPhotoMode());
    EXPECT_EQ(view.GetGameObject().GetComponent<ui::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_TRUE(mediator.IsRoadCreationEnabled());

    // Return ends the road work and leaves photo mode.
    ASSERT_TRUE(Press(view, EditorPanelView::kReturnButton));
    EXPECT_FALSE(view.IsPhotoMode());
    // This count keeps growing through the test: 1 after the return button, 2 once removal has
    // stopped the second round of building.
    EXPECT_EQ(controller->cancels, 1);
    EXPECT_EQ(roadStates, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mediator.IsRoadContainerEnabled());
    EXPECT_FALSE(mediator.IsRoadCreationEnabled());

    // Removal while building: building stops first.
    ASSERT_TRUE(Press(view, EditorPanelView::kBuildRoadButton));
    // Leaves photo mode directly, so the panel takes presses again while building is still on. The
    // return button would have ended the road work and spoilt the case.
    view.SetPhotoMode(false, false);
    ASSERT_TRUE(Press(view, EditorPanelView::kRemoveRoadButton));
    EXPECT_FALSE(mediator.IsRoadCreationEnabled());
    EXPECT_TRUE(mediator.IsRoadRemoveEnabled());
    EXPECT_EQ(controller->cancels, 2);
    // In order: first build, return, second build, removal. Going from building to removal cancels
    // the build but announces no false in between.
    EXPECT_EQ(roadStates, (std::vector<bool>{true, false, true, true}));

    // The road work ending elsewhere clears both tools.
    Instance<RoadConstructSetActiveSignal>().Dispatch(false);
    EXPECT_FALSE(mediator.IsRoadRemoveEnabled());
    // The container stays enabled here, unlike after the return button, which switches it off
    // together with the tool.
    EXPECT_TRUE(mediator.IsRoadContainerEnabled());
}

TEST_F(EditorPanelTest, ThePhotoButtonHidesThePanelUntilReturn) {
    EditorPanelView& view = OpenEditor();
    // The button is found while inactive, so a non-null result says nothing about whether it is
    // shown; that is checked separately.
    engine::GameObject* back = ui::FindDescendant(view.GetGameObject(), EditorPanelView::kReturnButton);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->ActiveSelf());
    ASSERT_TRUE(Press(view, EditorPanelView::kPhotoButton));
    EXPECT_TRUE(view.IsPhotoMode());
    // With raycasts not blocked, a press passes through the panel, which is why the save press
    // further down has no effect.
    EXPECT_FALSE(view.GetGameObject().GetComponent<ui::CanvasGroup>()->BlocksRaycasts());
    ASSERT_TRUE(back->ActiveSelf());
    // The see-through panel lets presses through, except on its return button.
    EXPECT_FALSE(Press(view, EditorPanelView::kSaveButton));
    EXPECT_TRUE(editMode->applies.empty());
    ASSERT_TRUE(Press(view, EditorPanelView::kReturnButton));
    EXPECT_FALSE(view.IsPhotoMode());
    EXPECT_EQ(view.GetGameObject().GetComponent<ui::CanvasGroup>()->Alpha(), 1.0f);
    // No road tool was open: the build mode is left alone.
    EXPECT_EQ(controller->cancels, 0);
}

TEST_F(EditorPanelTest, AReloadOfTheApplicationClosesTheEditor) {
    // The returned view is not kept, because the signal below closes it.
    OpenEditor();
    Instance<SignalReloadApplication>().Dispatch();
    EXPECT_EQ(Editor(), nullptr);
    // Closing by this path must also end edit mode, just as saving and cancelling do.
    EXPECT_EQ(editModeStates.back(), false);
}

}  // namespace editor_panel_tests
}  // namespace fd::test
