/*
 * Runs the whole game against the local server and checks how its world-space canvas lends out the
 * buttons that stand over map objects. The fixture brings the game to its ready line before a test
 * body starts, then takes the canvas as its concrete class so that tests can read the pool
 * counters. Tests then act as the game does, by signals, taps and presses, and compare three
 * things: the counters, the parent a button hangs under, and whether it is shown. The requests
 * recorded by the server confirm that an upgrade really left the client.
 */
#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/HighwayRoad.h"
#include "city/mapobjects/rewards/MapObjectButtons.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "localserver/LocalServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/ServiceFinder.h"
#include "player/IPlayerResources.h"
#include "support/RewardButtonTap.h"
#include "support/WholeGame.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace world_buttons_game_tests {

using fd::testing::WholeGame;

// The sample Town's highway (type 83): level 2 without a price, level 3 for 20 coins.
constexpr int kHighway = 193;

// The whole start against the local server, with the game's own world-space canvas.
class WorldButtonsGameTest : public ::testing::Test {
protected:
    // Options() is static, so it can be called here while the fixture's own members are not built
    // yet.
    WorldButtonsGameTest() : game(Options()) {}

    static WholeGame::Options Options() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        return options;
    }

    // The steps build on each other: server, start-up, ready line, some frames, and only then the
    // canvas. A fatal failure here makes GoogleTest skip the test body, so tests may use canvas
    // without a null check.
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
        game.RunFrames(30);
        canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(game.Get<IWorldSpaceCanvas>());
        ASSERT_NE(canvas, nullptr);
    }

    // Counts upgrade requests for the highway only. A request to the same path with another action
    // adds 0, because the comparison result is added as 0 or 1.
    std::size_t Upgrades() const {
        std::size_t count = 0;
        for (const localserver::RecordedRequest& request : game.Requests()) {
            if (request.path == "/v1/user/building/" + std::to_string(kHighway)) {
                for (const auto& [name, value] : request.parameters) {
                    count += name == "action" && value == "upgrade";
                }
            }
        }
        return count;
    }
    // A player's claim through the game's reward button over the highway.
    void ClaimAll(const std::shared_ptr<HighwayRoad>& highway) {
        // ASSERT macros return from the function they stand in, which is why this helper returns
        // void. Claiming goes on over later frames, so the second step runs the game until the
        // flag drops and the caller can go on with the highway.
        ASSERT_TRUE(fd::testing::ClaimThroughRewardButton(game, highway).has_value()) << game.LogText();
        ASSERT_TRUE(game.RunUntil([&] { return !highway->Rewards().IsClaiming(); })) << game.LogText();
    }

    // Declared before canvas, so it is destroyed after it: the fixture's share of the canvas is
    // released while the game still exists.
    WholeGame game;
    std::shared_ptr<WorldSpaceCanvas> canvas;
};

// The first map initialisation makes the pools and pops one pick button, one use-deposit button
// and the repair bubble, hidden and kept, and makes a loading spinner ahead; a later one makes
// nothing again.
TEST_F(WorldButtonsGameTest, TheFirstMapInitialisationMakesThePoolsAndKeepsOnePickAndUseDepositButton) {
    ASSERT_TRUE(canvas->PoolsInitialized());
    fd::PickButtonView* pick = canvas->PickButtonView();
    ASSERT_NE(pick, nullptr) << game.LogText();
    IUseDepositButton* deposit = canvas->UseDepositButtonView();
    ASSERT_NE(deposit, nullptr);
    // The first number is how many were made and the second how many are out of the pool. {1, 1}
    // therefore means that the single button is held by the canvas, even though it is hidden.
    EXPECT_EQ(canvas->PickButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    EXPECT_EQ(canvas->UseDepositButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    EXPECT_EQ(pick->GetGameObject().Parent(), canvas->PickButtonParent());
    auto* depositView = dynamic_cast<fd::UseDepositButtonView*>(deposit);
    ASSERT_NE(depositView, nullptr);
    EXPECT_EQ(depositView->GetGameObject().Parent(), canvas->UseDepositButtonParent());
    EXPECT_FALSE(pick->IsVisible());
    EXPECT_FALSE(pick->GetGameObject().ActiveSelf());
    EXPECT_FALSE(depositView->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pick->IsRegistered()) << "injected by the game's context";
    EXPECT_FALSE(game.Logged("not found in PrefabsLinks")) << game.LogText();
    EXPECT_FALSE(game.Logged("Unable to load prefab")) << game.LogText();
    RepairRepairablePanel* repair = canvas->RepairRepairablePanelView();
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(canvas->RepairSeaportPanels(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    EXPECT_EQ(repair->GetGameObject().Parent(), canvas->RepairSeaportPanelParent());
    EXPECT_FALSE(repair->IsVisible);
    EXPECT_FALSE(repair->GetGameObject().ActiveSelf());
    EXPECT_EQ(canvas->LoadingSpinners(), (WorldSpaceCanvas::ButtonCounts{1, 0})) << "one made ahead";
    EXPECT_EQ(canvas->LongTapProgressCount(), 1u);
    // The pop takes the counts from {1, 0} to {1, 1}. A pool that built a new spinner instead of
    // using the waiting one would show 2 as its first number.
    LoadingSpinner* spinner = canvas->PopLoadingSpinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->GetGameObject().Parent(), canvas->LoadingSpinnersParent());
    EXPECT_EQ(canvas->LoadingSpinners(), (WorldSpaceCanvas::ButtonCounts{1, 1})) << "the one made ahead";
    canvas->PushLoadingSpinner(spinner);
    // The same spinner is pushed twice on purpose. The second push must change nothing, so the
    // counts stay at {1, 0}.
    canvas->PushLoadingSpinner(spinner);
    EXPECT_EQ(canvas->LoadingSpinners(), (WorldSpaceCanvas::ButtonCounts{1, 0}));

    // Raises the map initialisation again by hand. The pointers kept from the first round are
    // compared as well as the counts, since a replaced button could leave the counts equal.
    game.Get<StartCityMapInitializationSignal>()->Dispatch(nullptr);
    game.RunFrames(2);
    EXPECT_EQ(canvas->PickButtonView(), pick);
    EXPECT_EQ(canvas->PickButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1})) << "not made again";
    EXPECT_EQ(canvas->UseDepositButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    EXPECT_EQ(canvas->RepairRepairablePanelView(), repair);
    EXPECT_EQ(canvas->RepairSeaportPanels(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    EXPECT_EQ(canvas->LoadingSpinners(), (WorldSpaceCanvas::ButtonCounts{1, 0}));
}

// The highway's priced upgrade shows on the game's upgrade button over it: its name, levels and
// price; a press through the event system pays and upgrades, and the button goes back under the
// returned buttons' parent, still known to the canvas.
TEST_F(WorldButtonsGameTest, TheHighwaysUpgradeButtonShowsTheOfferAndItsPressUpgrades) {
    ICityMap* town = game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const auto highway =
        std::dynamic_pointer_cast<HighwayRoad>(town->GetMapObjectById(Id_IMapObject(kHighway)));
    ASSERT_NE(highway, nullptr);
    ClaimAll(highway);
    // With no price to confirm, the tap itself upgrades, and the level is checked before another
    // frame runs. This is the first of the two upgrade requests awaited at the end.
    highway->OnBuildingTap();
    ASSERT_EQ(highway->Level(), 2) << "level 2 has no price";
    // The test announces the end of the upgrade itself instead of running frames until it comes.
    highway->OnFinishedUpgrade().Dispatch();
    ClaimAll(highway);

    // The next level costs 20, so this tap leaves the level alone and puts up an offer with a
    // button.
    highway->OnBuildingTap();
    ASSERT_TRUE(highway->UpgradeOffer().has_value());
    auto* button = dynamic_cast<fd::HighwayUpgradeWorldButtonView*>(highway->UpgradeWorldButtonView());
    ASSERT_NE(button, nullptr) << "the game's canvas gave its button";
    EXPECT_EQ(canvas->HighwayUpgradeWorldButtonView(), button);
    EXPECT_EQ(button->GetGameObject().Parent(), canvas->PickButtonParent());
    EXPECT_TRUE(button->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(button->LabelText(WorldButtonView::kTitle), highway->GetName());
    // The bytes e2 86 92 are the UTF-8 right arrow. The space after them also ends the hex escape,
    // which would otherwise swallow a following digit.
    EXPECT_EQ(button->LabelText(fd::HighwayUpgradeWorldButtonView::kLevels), "2 \xe2\x86\x92 3");
    EXPECT_EQ(button->LabelText(fd::HighwayUpgradeWorldButtonView::kPrice), "20");

    // Read after both claims and the free upgrade, so the difference below holds only the price.
    const int before = game.Get<IPlayerResources>()->SoftCurrency();
    game.RunFrames(2);
    ASSERT_TRUE(game.Press(button->GetGameObject())) << "the button stands over the highway, on screen";
    game.RunFrames(2);
    EXPECT_EQ(game.Get<IPlayerResources>()->SoftCurrency(), before - 20) << "charged once";
    EXPECT_EQ(highway->Level(), 3);
    // Coins and level have already changed after two frames, while the server's record is waited
    // for. The 2 is the free upgrade to level 2 plus the paid one to level 3.
    ASSERT_TRUE(game.RunUntil([&] { return Upgrades() == 2; })) << game.LogText();
    EXPECT_FALSE(button->IsShown());
    EXPECT_EQ(button->GetGameObject().Parent(), canvas->WorldButtonParent()) << "given back";
    EXPECT_EQ(canvas->HighwayButtons(), (WorldSpaceCanvas::ButtonCounts{1, 0}));
    // A non-null view from the canvas does not mean that the button is up; IsShown tells that.
    EXPECT_EQ(canvas->HighwayUpgradeWorldButtonView(), button) << "a push does not clear it";
}

// A map object's open and info buttons come from the game's pools: the reward box's beside the
// mine buttons, the info button on the pick buttons' canvas; a tap on the ground (the game's
// closer) gives both back, the info button under the returned buttons' parent, and the next show
// reuses them.
TEST_F(WorldButtonsGameTest, AMapObjectsOpenAndInfoButtonsComeFromThePoolsAndAGroundTapReturnsThem) {
    const ioc::ServiceFinder finder(game.Context()->GetInjectionBinder());
    const MapObjectButtons::Closers closers = MapObjectButtons::Closers::Find(&finder);
    // Captured by reference in the action, so it is declared before data and buttons and outlives
    // both.
    int opened = 0;
    MapObjectWorldButtonData data;
    data.Title = "Box";
    data.Action = [&opened] { ++opened; };
    MapObjectButtons buttons;
    ASSERT_TRUE(buttons.ShowOpen(*canvas, data, closers));
    ASSERT_TRUE(buttons.ShowInfo(*canvas, data, closers));
    EXPECT_EQ(canvas->RewardBoxButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    EXPECT_EQ(canvas->MergeableButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    auto* info = dynamic_cast<fd::MergeableWorldButtonView*>(canvas->MergeableWorldButtonView());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetGameObject().Parent(), canvas->PickButtonParent());
    EXPECT_TRUE(info->IsShown());
    EXPECT_EQ(info->LabelText(WorldButtonView::kTitle), "Box");
    // Calls the click handler directly, without the event system, so the button's place on screen
    // does not matter here.
    info->OnClick();
    EXPECT_EQ(opened, 1);

    // One dispatch closes both buttons, and the checks follow without running a frame, so the
    // closing has to happen inside the dispatch.
    game.Get<SignalOnGroundTap>()->Dispatch();
    EXPECT_FALSE(buttons.IsOpenShown());
    EXPECT_FALSE(buttons.IsInfoShown());
    EXPECT_EQ(canvas->RewardBoxButtons(), (WorldSpaceCanvas::ButtonCounts{1, 0}));
    EXPECT_EQ(canvas->MergeableButtons(), (WorldSpaceCanvas::ButtonCounts{1, 0}));
    EXPECT_EQ(info->GetGameObject().Parent(), canvas->WorldButtonParent());
    EXPECT_FALSE(info->GetGameObject().ActiveSelf());

    // Still one made, now out again: a second button would give {2, 1}.
    ASSERT_TRUE(buttons.ShowInfo(*canvas, data, closers));
    EXPECT_EQ(canvas->MergeableButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1})) << "reused";
    buttons.Close();
}

}  // namespace world_buttons_game_tests
}  // namespace fd::test
