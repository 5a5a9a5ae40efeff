/*
 * Plays one tutorial cut-scene step inside a whole running game and follows it from the panel's
 * opening to the step's completion. The fixture starts the game and lets it settle for 120 frames.
 * The test then binds a step type, gives the step one cut-scene action, starts it and presses the
 * panel's skip button. Signal listeners write what happens into local variables, and the later
 * waits poll those variables while frames run.
 */
#include <memory>
#include <string>

#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/WholeGame.h"
#include "tutorial/guide/actions/CutsceneActions.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/steps/TutorialViewBase.h"
#include "tutorial/guide/story/CutscenePanelView.h"
#include "tutorial/guide/story/CutsceneSignals.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_cutscene_game_tests {

using fd::testing::WholeGame;

// The sample collection's first cut-scene: skippable, with a trigger outro on its figure.
constexpr int kOpeningCutscene = 0;

class CutsceneStep final : public TutorialViewBase {};

class TutorialCutsceneGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Tutorial;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(std::move(options));
        // A fatal failure in SetUp makes googletest skip the test body, so the body can use the
        // game without checking that it started.
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);
    }

    std::unique_ptr<WholeGame> game;
};

// A step of one cut-scene: the panel opens on the collection's cut-scene with the HUD hidden; the
// player presses its skip button, the figure plays its outro, the panel closes and the step
// completes a second later with the HUD back.
TEST_F(TutorialCutsceneGameTest, ACutsceneStepOpensThePanelAndItsSkipButtonEndsIt) {
    game->Context()->GetInjectionBinder().Bind<CutsceneStep>().To<CutsceneStep>();
    std::shared_ptr<CutsceneStep> step = game->Get<CutsceneStep>();
    step->BaseInit(false);
    std::shared_ptr<TutorialActionCutscene> cutscene = step->AddCutsceneAction(kOpeningCutscene);
    ASSERT_NE(cutscene, nullptr);
    // Counts completions of this step alone, so a step that completed twice would show as 2 in the
    // final check. The counters are declared before the connections whose lambdas capture them, so
    // the connections are destroyed first.
    int stepsDone = 0;
    signals::ScopedConnection done = game->Get<TutorialStepCompleteSignal>()->AddListener(
        [&](TutorialViewBase* completed) { stepsDone += completed == step.get() ? 1 : 0; });
    int skipped = 0;
    signals::ScopedConnection skips = game->Get<SignalOnCutsceneSkipped>()->AddListener(
        [&](int index) { skipped += index == kOpeningCutscene; });
    // Starts as true, so the later check for false can pass only if a signal reported the HUD
    // hidden.
    bool hudShown = true;
    signals::ScopedConnection hud =
        game->Get<OnHudBottomPanelIsVisibleSignal>()->AddListener([&](bool visible) { hudShown = visible; });

    step->ProcessNextTutorialAction();
    game->RunFrames(10);
    IUIManager& ui = *game->Get<IUIManager>();
    ASSERT_TRUE(ui.IsViewVisible(typeid(CutscenePanelView))) << game->LogText();
    EXPECT_FALSE(hudShown) << "the HUD hides for the cut-scene";
    auto* panel = game->Find<CutscenePanelView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CutsceneIndex(), kOpeningCutscene);
    ASSERT_NE(panel->SpawnedAnimationObject(), nullptr) << "the figure plays";

    ASSERT_TRUE(game->Press(panel->GetGameObject(), std::string(CutscenePanelView::kButtonSkip)))
        << game->LogText();
    EXPECT_TRUE(panel->IsWatchingOutro()) << "the outro plays first";
    // The wait ends once the skip is counted, which puts the next two checks between the panel's
    // closing and the action's end, a second later.
    ASSERT_TRUE(game->RunUntil([&] { return skipped > 0; }, 600)) << game->LogText();
    EXPECT_FALSE(ui.IsViewVisible(typeid(CutscenePanelView)));
    EXPECT_FALSE(cutscene->IsCompleted) << "the action ends a second after the panel";
    ASSERT_TRUE(game->RunUntil([&] { return stepsDone > 0; }, 180)) << game->LogText();
    // Exact counts, where the waits above asked just for more than zero: a second skip or
    // completion signal fails here.
    EXPECT_EQ(stepsDone, 1);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(hudShown) << "the HUD is back";
    EXPECT_FALSE(game->Logged("already complete")) << "the panel's later closing changes nothing";
}

}  // namespace tutorial_cutscene_game_tests
}  // namespace fd::test
