#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/DialogActions.h"
#include "tutorial/guide/actions/MergeActions.h"
#include "tutorial/guide/actions/PressActions.h"
#include "tutorial/guide/actions/ProductionActions.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_view_builders_tests {

class TutorialViewBuildersTest : public GuideFixture {};

// A missing button is refused, logged; a live one is appended with the button to highlight and
// enabled when the action starts.
TEST_F(TutorialViewBuildersTest, APressBuilderRefusesANullButtonAndEnablesALiveOneAtItsStart) {
    std::shared_ptr<ManualStep> step = MakeStep();
    EXPECT_EQ(step->AddPressButtonAction(nullptr), nullptr);
    EXPECT_TRUE(step->ActionsToDoList.empty()) << "nothing is appended";
    EXPECT_TRUE(Logged("Null button passed to HighlightPressButtonTutorialAction"));

    ui::Button& button = Child(*canvasObject, "Button").AddComponent<ui::Button>();
    button.SetEnabled(false);
    auto press = step->AddPressButtonAction(&button, false);
    ASSERT_NE(press, nullptr);
    ASSERT_EQ(step->ActionsToDoList.size(), 1u);
    EXPECT_EQ(step->ActionsToDoList.front(), press);
    EXPECT_EQ(press->ObjectToHighlight.Get(), &button.GetGameObject());
    EXPECT_FALSE(press->IsBuildingsNotInteractable);
    step->ProcessNextTutorialAction();
    EXPECT_TRUE(button.IsEnabled()) << "enabled as the action starts";
    step->Deactivate();
}

// The waiting builders: the seconds and free play of the wait, and whether buildings stay
// interactable meanwhile.
TEST_F(TutorialViewBuildersTest, AWaitForSecondsInFreePlayLeavesTheBuildingsInteractable) {
    const struct {
        float seconds;
        bool freePlay;
        bool notInteractable;
    } rows[] = {{2.0f, true, false}, {0.5f, false, true}};
    for (const auto& row : rows) {
        std::shared_ptr<ManualStep> step = MakeStep();
        auto wait = step->AddWaitForSecondsAction(row.seconds, row.freePlay);
        ASSERT_EQ(step->ActionsToDoList.size(), 1u);
        EXPECT_FLOAT_EQ(wait->Seconds, row.seconds);
        EXPECT_EQ(wait->FreePlay, row.freePlay);
        EXPECT_EQ(wait->IsBuildingsNotInteractable, row.notInteractable) << row.freePlay;
    }
}

// The upgrade builder appends a 0.2 s wait; at its completion the step gains the slots' fill
// actions and a 3 s wait, which run right after it.
TEST_F(TutorialViewBuildersTest, TheUpgradeBuilderWaitsAFifthOfASecondThenQueuesItsSlotsAndThreeSeconds) {
    std::shared_ptr<ManualStep> step = MakeStep();
    auto first = step->AddUpgradeBuildingActions();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Seconds, 0.2f);
    ASSERT_EQ(step->ActionsToDoList.size(), 1u);
    step->ProcessNextTutorialAction();
    Run(1.5f);
    ASSERT_TRUE(first->IsCompleted);
    ASSERT_GE(step->ActionsToDoList.size(), 2u);
    auto last = std::dynamic_pointer_cast<TutorialActionWaitForSecond>(step->ActionsToDoList.back());
    ASSERT_NE(last, nullptr) << "a wait closes the list";
    EXPECT_FLOAT_EQ(last->Seconds, 3.0f);
    EXPECT_EQ(step->CurrentAction(), step->ActionsToDoList[1].get()) << "the queued actions run next";
    step->Deactivate();
}

// The map builders preset what their kind reads.
TEST_F(TutorialViewBuildersTest, TheMergeAndDragBuildersHighlightTheSourceAndNameTheirTarget) {
    std::shared_ptr<ManualStep> step = MakeStep();
    MapObjectView& from = engine.CreateGameObject("From").AddComponent<MapObjectView>();
    MapObjectView& to = engine.CreateGameObject("To").AddComponent<MapObjectView>();
    auto merge = step->AddMergeMapObjects(&from, &to, true, true);
    EXPECT_EQ(merge->ObjectToHighlight.Get(), &from.GetGameObject());
    EXPECT_EQ(merge->MapObjectView.Get(), &from);
    EXPECT_EQ(merge->MapObjectViewToMerge.Get(), &to);
    EXPECT_TRUE(merge->DidStartWithDummyObject);
    EXPECT_TRUE(merge->FreePlay);
    auto drag = step->DragAndDropMapObjectView(&from, &to);
    EXPECT_EQ(drag->MapObjectView.Get(), &from);
    EXPECT_EQ(drag->TargetObjectView.Get(), &to);
    EXPECT_EQ(step->ActionsToDoList.size(), 2u);
    step->AddHudQuestButtonAction(3, BusinessSectorsTypes::Town);
    EXPECT_EQ(step->ActionsToDoList.size(), 2u) << "the quest button builder appends nothing";
}

// A start of production that cannot be built (no such building in the sector) is logged and not
// appended, rather than read from a null.
TEST_F(TutorialViewBuildersTest, AStartOfProductionWithoutItsBuildingIsNotAppended) {
    std::shared_ptr<ManualStep> step = MakeStep();
    EXPECT_EQ(step->AddStartProductionAction(5, 0, MapObjectintTypes::Mine, BusinessSectorsTypes::Town),
              nullptr);
    EXPECT_TRUE(step->ActionsToDoList.empty());
    EXPECT_TRUE(Logged("the start of production is not added"));
}

// Builders whose panel or fields are missing log it and append nothing; the step goes on.
TEST_F(TutorialViewBuildersTest, BuildersWithoutTheirPanelOrFieldsLogAndAppendNothing) {
    const struct {
        const char* name;
        std::function<bool(ManualStep&)> build;
        const char* logged;
    } rows[] = {
        {"unlock sector", [](ManualStep& step) { return step.AddUnlockSectorActions() == nullptr; },
         "WRONG CONFIG! No upgradePanel, dont forget to config click on locked area step before this "},
        {"booster", [](ManualStep& step) { return step.ActivateBooster(3) == nullptr; },
         "WRONG CONFIG! No activate booster, dont forget to config click on locked area step before this "},
        {"farm production",
         [](ManualStep& step) { return step.StartFarmProductionTutorialActions(4) == nullptr; },
         "the farm production is not added"},
        {"harvest", [](ManualStep& step) { return step.TutorialActionStartHarvestCrops() == nullptr; },
         "the harvest is not added"},
    };
    for (const auto& row : rows) {
        std::shared_ptr<ManualStep> step = MakeStep();
        EXPECT_TRUE(row.build(*step)) << row.name;
        EXPECT_TRUE(step->ActionsToDoList.empty()) << row.name;
        EXPECT_TRUE(Logged(row.logged)) << row.name;
    }
}

}  // namespace tutorial_view_builders_tests
}  // namespace fd::test
