#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/Mergeable.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/clock/ITimerManager.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "core/localization/LocalizationUtils.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Label.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "ui/framework/widgets/LabelWidgets.h"
#include "ui/hud/worldspace/ConstructionProgressBar.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/CityMapView.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"
#include "views/mapobjects/components/MapObjectsVFXComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace construction_bars_game_tests {

using fd::testing::WholeGame;

// The sample Town's building that is still being built.
constexpr long long kBuildingMidBuild = 109;

// The whole game against the local server, ready, on the Town.
class ConstructionBarsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        canvas = game->Get<WorldSpaceCanvas>();
        ASSERT_NE(canvas, nullptr);
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
    }

    MapObjectView* ViewOf(long long mapId) const {
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            if (model != nullptr && model->MapID().Value() == mapId) {
                return view;
            }
        }
        return nullptr;
    }
    static IConstructionProgressBar* BarOf(const MapObjectView& view) {
        const auto* component = view.FindComponent<MapObjectProgressBarComponent>();
        return component != nullptr ? component->ConstructionProgressBar() : nullptr;
    }
    // Constructed views that are not roads, walls or tiles, without a bar.
    std::vector<MapObjectView*> IdleBuildings() const {
        std::vector<MapObjectView*> found;
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            if (model != nullptr && model->MapObjectType() != MapObjectintTypes::Road &&
                model->IsConstructed() && view->FindComponent<MapObjectProgressBarComponent>() != nullptr &&
                BarOf(*view) == nullptr) {
                found.push_back(view);
            }
        }
        return found;
    }

    std::unique_ptr<WholeGame> game;
    std::shared_ptr<WorldSpaceCanvas> canvas;
    CityMapView* town = nullptr;
};

// The canvas made its pools at the map's first initialisation; a view whose building is mid-build
// has its bar from its initialisation, following it under the bars' parent; roads have none.
TEST_F(ConstructionBarsGameTest, TheBuildingMidBuildHasItsBarFromTheStartAndRoadsHaveNone) {
    EXPECT_TRUE(canvas->PoolsInitialized());
    MapObjectView* building = ViewOf(kBuildingMidBuild);
    ASSERT_NE(building, nullptr);
    IConstructionProgressBar* bar = BarOf(*building);
    ASSERT_NE(bar, nullptr) << "the building mid-build shows its bar";
    EXPECT_EQ(bar->Target(), building);
    auto* shown = dynamic_cast<ConstructionProgressBar*>(bar);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsShown());
    EXPECT_TRUE(shown->GetGameObject().IsChildOf(*canvas->ProgressBarsParent()));
    EXPECT_FALSE(bar->IsSpeedUpButtonActive());
    std::size_t bars = 0;
    for (MapObjectView* view : town->Objects()) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (BarOf(*view) != nullptr) {
            ++bars;
        }
        if (model != nullptr && model->MapObjectType() == MapObjectintTypes::Road) {
            EXPECT_EQ(BarOf(*view), nullptr) << "a road never shows a bar";
        }
    }
    EXPECT_EQ(bars, canvas->ActiveProgressBars().size());
    EXPECT_EQ(canvas->ProgressBarCount(), bars) << "one bar made per bar shown";

    // A second build start replaces the bar instead of adding one.
    const std::shared_ptr<IMapObject> model = building->MapObjectModel();
    model->EventOnMapObjectBuildStarted().Dispatch(*model);
    EXPECT_NE(BarOf(*building), nullptr);
    EXPECT_EQ(canvas->ActiveProgressBars().size(), bars);
    EXPECT_EQ(canvas->ProgressBarCount(), bars) << "the freed bar is reused";

    // The finish hands it back.
    model->EventOnMapObjectBuildFinished().Dispatch(*model);
    EXPECT_EQ(BarOf(*building), nullptr);
    EXPECT_EQ(canvas->ActiveProgressBars().size(), bars - 1);
}

// A tap on the building shows its skip button; a tap on the ground, a tap on another idle
// building or a window that opens hides it again.
TEST_F(ConstructionBarsGameTest, ATapOnTheBuildingShowsTheSkipButtonAndAGroundTapHidesIt) {
    MapObjectView* building = ViewOf(kBuildingMidBuild);
    ASSERT_NE(building, nullptr);
    IConstructionProgressBar* bar = BarOf(*building);
    ASSERT_NE(bar, nullptr);
    const std::vector<MapObjectView*> idle = IdleBuildings();
    ASSERT_FALSE(idle.empty());
    auto tap = game->Get<SignalOnMapObjectViewTap>();

    tap->Dispatch(building);
    game->RunFrames(2);
    EXPECT_TRUE(bar->IsSpeedUpButtonActive()) << game->LogText();
    game->Get<SignalOnGroundTap>()->Dispatch();
    game->RunFrames(2);
    EXPECT_FALSE(bar->IsSpeedUpButtonActive());

    tap->Dispatch(building);
    game->RunFrames(2);
    ASSERT_TRUE(bar->IsSpeedUpButtonActive());
    tap->Dispatch(idle.front());
    game->RunFrames(2);
    EXPECT_FALSE(bar->IsSpeedUpButtonActive()) << "a tap on another idle building hides it";

    tap->Dispatch(building);
    game->RunFrames(2);
    ASSERT_TRUE(bar->IsSpeedUpButtonActive());
    game->Get<WindowOpenedSignal>()->Dispatch(typeid(ConstructionBarsGameTest));
    game->RunFrames(2);
    EXPECT_FALSE(bar->IsSpeedUpButtonActive()) << "an opened window hides it";
}

// At each depth update the bars' drawing order follows their targets' depths: 0.006 apart they
// are ordered, 0.004 apart they are equal and keep their order, and a bar following nothing is
// dropped from the order.
TEST_F(ConstructionBarsGameTest, BarsFollowTheirTargetsDepthsAtEachDepthUpdate) {
    const std::vector<MapObjectView*> idle = IdleBuildings();
    ASSERT_GE(idle.size(), 2u);
    MapObjectView* building = ViewOf(kBuildingMidBuild);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(BarOf(*building), nullptr);
    building->FindComponent<MapObjectProgressBarComponent>()
        ->RemoveProgressBar();  // out of this test's order
    IConstructionProgressBar* first = canvas->GetConstractionProgressBar();
    IConstructionProgressBar* second = canvas->GetConstractionProgressBar();
    IConstructionProgressBar* following = canvas->GetConstractionProgressBar();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(following, nullptr);
    first->StartTiming(*idle[0]);
    second->StartTiming(*idle[1]);
    auto order = [this] {
        std::vector<ConstructionProgressBar*> bars = canvas->ActiveProgressBars();
        std::vector<std::size_t> indexes;
        for (ConstructionProgressBar* bar : bars) {
            indexes.push_back(bar->GetGameObject().GetSiblingIndex());
        }
        return std::make_pair(bars, indexes);
    };
    auto* firstBar = dynamic_cast<ConstructionProgressBar*>(first);
    auto* secondBar = dynamic_cast<ConstructionProgressBar*>(second);
    const auto update = game->Get<UpdateWorldSpaceDepth>();

    struct Case {
        float firstDepth;
        float secondDepth;
        std::vector<ConstructionProgressBar*> expected;
    };
    const std::vector<Case> cases = {
        {2.006f, 2.0f, {secondBar, firstBar}},  // ordered: the smaller depth first
        {2.0f, 2.004f, {secondBar, firstBar}},  // equal: the last order stands
        {2.0f, 2.006f, {firstBar, secondBar}},  // ordered again
        {2.004f, 2.0f, {firstBar, secondBar}},  // equal
    };
    for (const Case& c : cases) {
        idle[0]->Depth = c.firstDepth;
        idle[1]->Depth = c.secondDepth;
        update->Dispatch();
        const auto [bars, indexes] = order();
        EXPECT_EQ(bars, c.expected) << c.firstDepth << " against " << c.secondDepth;
        ASSERT_EQ(indexes.size(), 2u) << "the bar following nothing is dropped";
        EXPECT_EQ(indexes[0], 0u);
        EXPECT_EQ(indexes[1], 1u);
    }
    canvas->RemoveConstractionProgressBar(first);
    canvas->RemoveConstractionProgressBar(second);
    EXPECT_TRUE(canvas->ActiveProgressBars().empty());
}

// Showing a bar asks for an ordering, as each build start does: however often it is asked for in
// a frame, the bars are ordered once, at the frame's end.
TEST_F(ConstructionBarsGameTest, BarsAskedToBeOrderedAreOrderedAtTheFramesEnd) {
    const std::vector<MapObjectView*> idle = IdleBuildings();
    ASSERT_GE(idle.size(), 2u);
    MapObjectView* building = ViewOf(kBuildingMidBuild);
    ASSERT_NE(building, nullptr);
    building->FindComponent<MapObjectProgressBarComponent>()->RemoveProgressBar();
    auto* first = dynamic_cast<ConstructionProgressBar*>(canvas->GetConstractionProgressBar());
    auto* second = dynamic_cast<ConstructionProgressBar*>(canvas->GetConstractionProgressBar());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    idle[0]->Depth = 2.5f;
    idle[1]->Depth = 2.0f;
    first->StartTiming(*idle[0]);
    second->StartTiming(*idle[1]);
    canvas->OrderProgressBars();
    canvas->OrderProgressBars();
    EXPECT_EQ(canvas->ActiveProgressBars(), (std::vector<ConstructionProgressBar*>{first, second}))
        << "not before the frame's end";
    game->RunFrames(1);
    EXPECT_EQ(canvas->ActiveProgressBars(), (std::vector<ConstructionProgressBar*>{second, first}));
    EXPECT_LT(second->GetGameObject().GetSiblingIndex(), first->GetGameObject().GetSiblingIndex());
    canvas->RemoveConstractionProgressBar(first);
    canvas->RemoveConstractionProgressBar(second);
}

// A build's start plays the build effect over the building; a skipped build ends with the speed-up
// effect and the skipped flag cleared, an unskipped one with the upgrade effect; each effect goes
// back to its pool by itself once played, and the next show takes a fresh one.
TEST_F(ConstructionBarsGameTest, BuildsStartAndEndWithTheirEffects) {
    MapObjectView* building = ViewOf(kBuildingMidBuild);
    ASSERT_NE(building, nullptr);
    auto* effects = building->FindComponent<MapObjectsVFXComponent>();
    ASSERT_NE(effects, nullptr) << "the building's kind lists the effects component";
    const std::shared_ptr<IMapObject> model = building->MapObjectModel();

    // Effects played at the start are back by now.
    game->RunFrames(90);
    EXPECT_EQ(canvas->BuildEffectsInUse(), 0u);
    EXPECT_EQ(canvas->UpgradeEffectsInUse(), 0u);
    model->EventOnMapObjectBuildStarted().Dispatch(*model);
    ASSERT_NE(effects->BuildingBuildEffect(), nullptr);
    EXPECT_EQ(effects->BuildingBuildEffect()->Target(), building);
    EXPECT_TRUE(effects->BuildingBuildEffect()->IsPlaying());
    EXPECT_EQ(canvas->BuildEffectsInUse(), 1u);

    model->IsSkipped(true);
    model->EventOnMapObjectBuildFinished().Dispatch(*model);
    EXPECT_FALSE(model->IsSkipped()) << "the finish clears the skipped flag";
    ASSERT_NE(effects->BuildingSpeedUpEffect(), nullptr);
    EXPECT_TRUE(effects->BuildingSpeedUpEffect()->IsPlaying());
    EXPECT_EQ(effects->BuildingUpgradeEffect(), nullptr) << "a skipped build shows no upgrade effect";
    EXPECT_EQ(canvas->SpeedUpEffectsInUse(), 1u);

    // Played out (a particle system's duration is 1 s), every effect is back in its pool.
    for (int frame = 0; frame < 90; ++frame) {
        game->Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(canvas->BuildEffectsInUse(), 0u);
    EXPECT_EQ(canvas->SpeedUpEffectsInUse(), 0u);

    model->EventOnMapObjectBuildFinished().Dispatch(*model);
    ASSERT_NE(effects->BuildingUpgradeEffect(), nullptr);
    EXPECT_TRUE(effects->BuildingUpgradeEffect()->IsPlaying());
    model->EventOnMapObjectBuildFinished().Dispatch(*model);
    EXPECT_EQ(canvas->UpgradeEffectsInUse(), 1u)
        << "the upgrade effect shown before went back for the fresh one";
}

// The bar fills by the part of the full construction time that is done and labels the seconds
// left, read at each server tick: a mergeable's full time is its own; a full time of 0 (not known)
// shows a full bar rather than a ratio of nothing.
TEST_F(ConstructionBarsGameTest, TheFillIsThePartOfTheFullTimeDone) {
    MapObjectView* mergeable = nullptr;
    for (MapObjectView* view : IdleBuildings()) {
        // One without a timer of its own, whose time would be shown instead.
        if (dynamic_cast<Mergeable*>(view->MapObjectModel().get()) != nullptr &&
            view->MapObjectModel()->IsTimerFinished()) {
            mergeable = view;
            break;
        }
    }
    ASSERT_NE(mergeable, nullptr) << "the sample Town has an idle mergeable";
    auto* model = dynamic_cast<Mergeable*>(mergeable->MapObjectModel().get());
    // A tick carries the server time, which the clock takes: send the time it has.
    const auto tick = [this] {
        game->Get<ServerTimeTickSignal>()->Dispatch(game->Get<ITimerManager>()->CurrentTime());
    };
    struct Case {
        const char* name;
        int fullTime;
        int left;
        float fill;
        std::string label;
    };
    const Case cases[] = {
        {"a quarter left", 100, 25, 0.75f, "25s"},
        {"just started", 100, 100, 0.0f, "01m 40s"},
        {"full time not known", 0, 25, 1.0f, "25s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->MaxConstructionTime(c.fullTime);
        model->StartBuildTimer(c.left);
        auto* bar = dynamic_cast<ConstructionProgressBar*>(BarOf(*mergeable));
        ASSERT_NE(bar, nullptr);
        tick();
        EXPECT_EQ(bar->Duration(), c.fullTime);
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.fill);
        EXPECT_EQ(bar->TimeText(), c.label);
    }
}

// While a road is drawn the parts are hidden by the next tick (the speed-up button with them), and
// after placing they show again without it.
TEST_F(ConstructionBarsGameTest, DrawingRoadsHidesThePartsAtTheNextTick) {
    MapObjectView* building = ViewOf(kBuildingMidBuild);
    ASSERT_NE(building, nullptr);
    auto* bar = dynamic_cast<ConstructionProgressBar*>(BarOf(*building));
    ASSERT_NE(bar, nullptr);
    // A tick carries the server time, which the clock takes: send the time it has.
    const auto tick = [this] {
        game->Get<ServerTimeTickSignal>()->Dispatch(game->Get<ITimerManager>()->CurrentTime());
    };
    tick();
    EXPECT_TRUE(bar->ArePartsVisible());

    bar->TrySetActiveSkipButton();
    ASSERT_TRUE(bar->IsSpeedUpButtonActive());
    auto controller = game->Get<IConstructionController>();
    auto roadMode = game->Get<RoadConstructSetActiveSignal>();
    roadMode->Dispatch(true);
    ASSERT_TRUE(controller->IsBuildModeEnabled() || controller->IsRoadBuildingMode());
    tick();
    EXPECT_FALSE(bar->ArePartsVisible());
    EXPECT_FALSE(bar->IsSpeedUpButtonActive()) << "placing hides the speed-up button too";
    bar->TrySetActiveSkipButton();
    EXPECT_FALSE(bar->IsSpeedUpButtonActive()) << "no speed-up while placing";
    roadMode->Dispatch(false);
    ASSERT_FALSE(controller->IsBuildModeEnabled() || controller->IsRoadBuildingMode());
    tick();
    EXPECT_TRUE(bar->ArePartsVisible());
    EXPECT_FALSE(bar->IsSpeedUpButtonActive()) << "leaving road mode does not bring the button back";
}

// The speed-up button reads the free label and hides the gift bubbles while it shows; its click
// skips the construction with one skip request, opens no popup, and the bar goes.
TEST_F(ConstructionBarsGameTest, TheFreeSpeedUpSkipsTheConstructionWithoutAPopup) {
    MapObjectView* building = ViewOf(kBuildingMidBuild);
    ASSERT_NE(building, nullptr);
    auto* bar = dynamic_cast<ConstructionProgressBar*>(BarOf(*building));
    ASSERT_NE(bar, nullptr);
    MapObjectView* activated = nullptr;
    signals::ScopedConnection shown = game->Get<SignalOnFastFinishButtonActivated>()->AddListener(
        [&](IMapObjectView* view) { activated = dynamic_cast<MapObjectView*>(view); });
    engine::GameObject* gifts = canvas->CitizensGiftsAttentionsParent();
    ASSERT_NE(gifts, nullptr);

    bar->TrySetActiveSkipButton();
    ASSERT_TRUE(bar->IsSpeedUpButtonActive());
    EXPECT_EQ(activated, building);
    EXPECT_FALSE(gifts->ActiveSelf()) << "the gift bubbles hide while the button shows";
    PriceButton* price = bar->SpeedUpPriceButton();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->Price(), 0);
    ASSERT_NE(price->PriceLabel(), nullptr);
    EXPECT_EQ(price->PriceLabel()->Text(),
              LocalizationUtils::Localize(*game->Get<localization::TranslationTable>(), "FREE_LABEL"));
    bar->TurnSpeedUpButton(false);
    EXPECT_TRUE(gifts->ActiveSelf()) << "hiding the button shows them again";

    bar->TrySetActiveSkipButton();
    ASSERT_TRUE(game->Press(*bar->SpeedUpButton()));
    game->RunFrames(30);
    std::vector<std::string> actions;
    for (const auto& request : game->Requests()) {
        if (request.path == "/v1/user/building/109") {
            actions.push_back(fd::testing::Parameter(request, "action"));
        }
    }
    EXPECT_EQ(actions, std::vector<std::string>{"skip"}) << game->LogText();
    EXPECT_TRUE(game->Get<IPopupManager>()->HasNoActivePopup()) << "the free speed-up asks nothing";
    EXPECT_EQ(BarOf(*building), nullptr) << "the finished construction frees its bar";
    EXPECT_TRUE(gifts->ActiveSelf());
}

}  // namespace construction_bars_game_tests
}  // namespace fd::test
