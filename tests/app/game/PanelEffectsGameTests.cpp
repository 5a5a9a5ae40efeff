/*
 * Runs a whole game and checks that panels with show and hide animations finish closing, and that
 * a finished close lets the next queued window through. The fixture records what
 * WindowClosedSignal reports, so a test can count closes by panel type. The level-up tests first
 * get a cached view, hang a hide container on it, then ask for two shows and follow the hand-over
 * through the log and the close count. The confirm popup test uses no queue: it steps frames
 * through the fade and samples the alpha.
 */
#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/signals/Signal.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/levelup/LevelUpPanelView.h"
#include "support/WholeGame.h"
#include "ui/framework/effects/FadeEffects.h"
#include "ui/framework/effects/PanelEffects.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/ConfirmPopupView.h"
#include "ui/popups/PopupTemplateParts.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace panel_effects_game_tests {

using fd::testing::WholeGame;

// The queue tests read log lines, so the UI channel is added to the default channels instead of
// replacing them.
WholeGame::Options WithTheUiLog() {
    WholeGame::Options options;
    options.channels = options.channels | LoggingChannel::Ui;
    return options;
}

// Each test gets its own game, so a cached view and the effects hung on it do not carry over to
// the next test.
class PanelEffectsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        // Connected after the start-up, so windows that close while the game starts are not
        // counted.
        closed = game.Get<WindowClosedSignal>()->AddListener(
            [this](std::type_index type) { closedTypes.push_back(type); });
    }

    int Closed(std::type_index type) const {
        return static_cast<int>(std::count(closedTypes.begin(), closedTypes.end(), type));
    }
    // Null also when the view exists but is hidden, so a non-null result means the panel is on
    // screen, not just cached.
    LevelUpPanelView* LevelUp() const {
        LevelUpPanelView* panel = game.Find<LevelUpPanelView>();
        return panel != nullptr && panel->Visible() ? panel : nullptr;
    }
    void ShowLevelUp() { game.Get<ShowWindowSignal>()->Dispatch(typeid(LevelUpPanelView), std::any{}); }
    void HideLevelUp() { game.Get<HideWindowSignal>()->Dispatch(typeid(LevelUpPanelView)); }

    // Opens and closes the level-up panel once, so that its view waits in the cache; its object,
    // to which a test gives a hide container before the next show.
    engine::GameObject& CacheTheLevelUp() {
        ShowLevelUp();
        EXPECT_TRUE(game.RunUntil([&] { return LevelUp() != nullptr; }, 600));
        // Taken while the panel is visible, since LevelUp() gives null once it has closed.
        LevelUpPanelView* panel = LevelUp();
        HideLevelUp();
        EXPECT_TRUE(game.RunUntil([&] { return Closed(typeid(LevelUpPanelView)) == 1; }, 600));
        // Forgets this warm-up close; the later check for exactly one close would otherwise count
        // 2.
        closedTypes.clear();
        return panel->GetGameObject();
    }
    // The cached level-up with an AfterParent hide container over a wait of 0.3 s on a child.
    WaitForSecondsEffect& CacheTheLevelUpWithAWaitingHide() {
        engine::GameObject& root = CacheTheLevelUp();
        // The wait sits on its own child, so a test can destroy it and leave the panel and its
        // hide container alive.
        auto& wait = root.CreateChild("HideWait").AddComponent<WaitForSecondsEffect>();
        // About 18 frames at 60 a second, far below the 600-frame limits of the waits.
        wait.AnimationPlayTime = 0.3f;
        auto& hide = root.AddComponent<UIPanelHideEffect>();
        hide.SubEffectsMode = SubEffectsPlayMode::AfterParent;
        hide.AddSubEffect(wait);
        return wait;
    }

    // Two level-ups: the second waits in the queue until the first has closed, then shows. Once
    // `hideRuns` holds during the first one's hide, `midHide` runs.
    void TheSecondLevelUpShowsOnceTheFirstHasClosed(const std::function<bool()>& hideRuns = nullptr,
                                                    const std::function<void()>& midHide = nullptr) {
        // Queue lines left from caching the view could otherwise satisfy the log checks below.
        game.ClearLog();
        ShowLevelUp();
        ShowLevelUp();
        ASSERT_TRUE(game.RunUntil([&] { return LevelUp() != nullptr; }, 600));
        EXPECT_TRUE(game.Logged("Pushed LevelUpPanelView to queue"));
        game.RunFrames(120);
        HideLevelUp();
        // hideRuns is used only along with midHide, so a caller that passes midHide must pass
        // both.
        if (midHide) {
            ASSERT_TRUE(game.RunUntil(hideRuns, 600));
            midHide();
        }
        ASSERT_TRUE(
            game.RunUntil([&] { return game.Logged("Panel LevelUpPanelView popped from queue"); }, 600))
            << "the hide never ended and the queue stalled";
        // Two would mean the hide reported its end twice, zero that the queue moved on without a
        // close.
        EXPECT_EQ(Closed(typeid(LevelUpPanelView)), 1);
        ASSERT_TRUE(game.RunUntil([&] { return LevelUp() != nullptr; }, 600)) << "the second level-up shows";
    }

    // Members are destroyed in reverse order: first the connection, then the vector its listener
    // writes to, then the game.
    WholeGame game{WithTheUiLog()};
    std::vector<std::type_index> closedTypes;
    signals::ScopedConnection closed;
};

TEST_F(PanelEffectsGameTest, TheConfirmPopupFadesInOverItsFadeAndOutAgainAndClosesOnce) {
    game.Get<IPopupManager>()->Show(
        std::make_shared<ConfirmPopupSettings>(std::string("Title"), std::string("Text")), nullptr);
    ConfirmPopupView* popup = game.Find<ConfirmPopupView>();
    ASSERT_NE(popup, nullptr);
    // Compares the view, so another popup's close does not count.
    int popupsClosed = 0;
    signals::ScopedConnection heardClose = game.Get<PopupClosedSignal>()->AddListener(
        [&](BasePopupView* view) { popupsClosed += view == popup ? 1 : 0; });
    auto* group = popup->GetGameObject().GetComponent<ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "the show starts transparent";
    EXPECT_TRUE(popup->SpecialShowEffect()->IsPlaying());

    // Six frames are 0.1 s at 60 a second, so the fade has to last longer than that for the alpha
    // to lie strictly between 0 and 1.
    game.RunFrames(6);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    // Asked for in the middle of the show. The checks after the show still expect full alpha and a
    // visible popup, until the hide is asked for again.
    popup->SafeHide();
    EXPECT_FALSE(popup->IsHideAnimationPlaying()) << "a guarded hide waits for the show";
    // The cast rounds down, but six frames have already run, so this many more still pass the end
    // of the fade.
    const int fadeFrames = static_cast<int>(popup_templates::kFadeSeconds * 60.0);
    game.RunFrames(fadeFrames);
    EXPECT_FALSE(popup->SpecialShowEffect()->IsPlaying());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(popup->Visible());

    popup->SafeHide();
    EXPECT_TRUE(popup->IsHideAnimationPlaying());
    game.RunFrames(fadeFrames / 2);
    EXPECT_LT(group->Alpha(), 1.0f) << "it fades out";
    EXPECT_TRUE(popup->Visible()) << "on screen while it fades out";
    ASSERT_TRUE(game.RunUntil([&] { return !popup->Visible(); }, fadeFrames + 10));
    // Gives a late second close time to arrive before the count is checked.
    game.RunFrames(30);
    EXPECT_EQ(popupsClosed, 1);
}

// The undisturbed case: the wait runs to its end and the container closes the panel.
TEST_F(PanelEffectsGameTest, AnAfterParentHideOverAWaitReleasesTheQueuedLevelUp) {
    CacheTheLevelUpWithAWaitingHide();
    TheSecondLevelUpShowsOnceTheFirstHasClosed();
}

TEST_F(PanelEffectsGameTest, AHideWhoseWaitIsDestroyedMidwayStillReleasesTheQueue) {
    WaitForSecondsEffect& wait = CacheTheLevelUpWithAWaitingHide();
    // Fetched before the hide starts; the helper does not call hideRuns again once midHide has
    // destroyed the object.
    engine::GameObject& waitObject = wait.GetGameObject();
    TheSecondLevelUpShowsOnceTheFirstHasClosed([&] { return wait.IsPlaying(); },
                                               [&] { engine::Destroy(&waitObject); });
}

TEST_F(PanelEffectsGameTest, AHideWhoseFadeLosesAGraphicStillReleasesTheQueue) {
    engine::GameObject& root = CacheTheLevelUp();
    // The shade and the fade are separate children, so destroying the shade takes the fade's
    // target but leaves the effect itself.
    engine::GameObject& shade = root.CreateChild("Shade");
    shade.AddComponent<ui::Image>();
    auto& fade = root.CreateChild("ShadeFade").AddComponent<FadeAlphaEffect>();
    fade.TargetsToDeactivate.emplace_back(&shade);
    fade.Speed = 0.5f;
    auto& hide = root.AddComponent<UIPanelHideEffect>();
    hide.SubEffectsMode = SubEffectsPlayMode::AfterParent;
    hide.AddSubEffect(fade);

    int playedFrames = 0;
    // The count rises only while the fade plays, so this holds at the third playing check (1, 2,
    // then 3 > 2), when the fade is already under way.
    TheSecondLevelUpShowsOnceTheFirstHasClosed([&] { return fade.IsPlaying() && ++playedFrames > 2; },
                                               [&] { engine::Destroy(&shade); });
    // Shows that the fade really met the missing target and did not just end before the shade was
    // destroyed.
    EXPECT_TRUE(game.Logged("Something wrong. target is null"));
}

}  // namespace panel_effects_game_tests
}  // namespace fd::test
