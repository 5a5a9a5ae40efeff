/*
 * Starts the whole game against its local server and checks that hiding puts the Town's dwelling
 * houses into the HideEye material mode and locks their attention bubbles, and that restoring
 * undoes both. The fixture finds the toggle's mediator and gathers the houses once; the tests then
 * call OnClick on the mediator directly, with no pointer input, and compare BuildingsAreHidden
 * with what each house shows. One test restores through a window signal, the other through a tap
 * while a tutorial runs.
 */
#include <any>
#include <memory>
#include <typeinfo>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "platform/engine/GameObject.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HideBuildingsButtonView.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace hide_buildings_game_tests {

using fd::testing::WholeGame;

// A general tutorial that is running or not, as the test says.
class RunningTutorial final : public IGeneralTutorial {
public:
    // Changed by the test between taps; the mediator is given a pointer to this object, so its
    // next question gets the new answer.
    bool active = false;
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    bool IsGeneralTutorialActive() const override { return active; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
};

// The whole game at GameReady with the HUD's hide-buildings toggle.
class HideBuildingsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        // Built here and not in a constructor, because a failed ASSERT in SetUp makes gtest skip
        // the test body.
        game.emplace(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        // A ShowWindowSignal restores hidden houses, so panels the start still opens should be
        // past before a test taps.
        game->RunFrames(120);
        auto* view = game->Find<HideBuildingsButtonView>(true);
        ASSERT_NE(view, nullptr) << "the HUD carries the toggle";
        for (ioc::Mediator* mediator : view->Mediators()) {
            if (auto* found = dynamic_cast<HideBuildingsButtonMediator*>(mediator)) {
                toggle = found;
            }
        }
        ASSERT_NE(toggle, nullptr);
        // The pointers are borrowed from the map view. Requiring a semi-transparent component here
        // is what lets the tests dereference it without a check.
        for (MapObjectView* shown :
             game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town)->Objects()) {
            if (std::dynamic_pointer_cast<IDwellingHouseMapObject>(shown->MapObjectModel()) != nullptr &&
                shown->SemiTransparentComponent() != nullptr) {
                houses.push_back(shown);
            }
        }
        ASSERT_FALSE(houses.empty()) << "the sample Town has houses";
    }

    // The view must have a semi-transparent component, as everything in houses has.
    bool SeeThrough(const MapObjectView& view) const {
        return view.SemiTransparentComponent()->ActiveMods().contains(MaterialMode::HideEye);
    }
    // Looks the bubble up by the house's map id. The result may be null, so callers test it first.
    BuildingStatesAttentionView* Bubble(const MapObjectView& view) const {
        return game->Get<IBuildingAttentionsController>()->GetAttentionView(
            view.MapObjectModel()->MapID().Value());
    }

    // Toggle and houses point into this game and must not be used once it is gone.
    std::optional<WholeGame> game;
    HideBuildingsButtonMediator* toggle = nullptr;
    std::vector<MapObjectView*> houses;
};

// A tap makes the Town's houses see-through with their bubbles locked; an opened window brings
// them back with their bubbles.
TEST_F(HideBuildingsGameTest, TheToggleHidesTheHousesUntilAWindowOpens) {
    // Without a HideEye material the mode cannot become active, so the first house's answer, read
    // before the tap, is the value expected of every house.
    const bool modeHasMaterial =
        houses.front()->SemiTransparentComponent()->HasMaterial(MaterialMode::HideEye);
    toggle->OnClick();
    ASSERT_TRUE(toggle->BuildingsAreHidden());
    for (const MapObjectView* house : houses) {
        EXPECT_EQ(SeeThrough(*house), modeHasMaterial);
        if (BuildingStatesAttentionView* bubble = Bubble(*house)) {
            EXPECT_TRUE(bubble->IsLocked());
        }
    }
    // No window is really opened: the signal alone, with the toggle's own view type and an empty
    // argument, must bring the houses back.
    game->Get<ShowWindowSignal>()->Dispatch(typeid(HideBuildingsButtonView), std::any());
    EXPECT_FALSE(toggle->BuildingsAreHidden());
    for (const MapObjectView* house : houses) {
        EXPECT_FALSE(SeeThrough(*house));
        if (BuildingStatesAttentionView* bubble = Bubble(*house)) {
            EXPECT_FALSE(bubble->IsLocked());
        }
    }
}

// While a general tutorial runs the toggle may only bring the houses back: a tap on hidden houses
// restores them and their bubbles, a tap on shown ones leaves them shown.
TEST_F(HideBuildingsGameTest, InAGeneralTutorialTheToggleOnlyRestores) {
    RunningTutorial tutorial;
    toggle->jGeneralTutorial = &tutorial;
    const bool modeHasMaterial =
        houses.front()->SemiTransparentComponent()->HasMaterial(MaterialMode::HideEye);
    toggle->OnClick();
    ASSERT_TRUE(toggle->BuildingsAreHidden()) << "no tutorial yet";
    EXPECT_EQ(SeeThrough(*houses.front()), modeHasMaterial);

    // Switched on while the houses are hidden, the state in which a tap during a tutorial still
    // has something to restore.
    tutorial.active = true;
    toggle->OnClick();
    EXPECT_FALSE(toggle->BuildingsAreHidden());
    for (const MapObjectView* house : houses) {
        EXPECT_FALSE(SeeThrough(*house));
        if (BuildingStatesAttentionView* bubble = Bubble(*house)) {
            EXPECT_FALSE(bubble->IsLocked());
        }
    }
    // Outside a tutorial this third tap would hide the houses again; here it must change nothing.
    toggle->OnClick();
    EXPECT_FALSE(toggle->BuildingsAreHidden()) << "the tutorial keeps the houses shown";
    for (const MapObjectView* house : houses) {
        EXPECT_FALSE(SeeThrough(*house));
    }
    // The mediator belongs to the fixture's game and outlives this local tutorial, so the pointer
    // is cleared first.
    toggle->jGeneralTutorial = nullptr;
}

}  // namespace hide_buildings_game_tests
}  // namespace fd::test
