#include <memory>
#include <string>

#include "contracts/camera/InputSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "support/WholeGame.h"
#include "ui/hud/worldbuttons/LongTapProgressMediator.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace long_tap_progress_game_tests {

using fd::testing::WholeGame;

// The running game binds the world-space canvas: one object of the game scene with the parents
// of the attention bubbles. A ring taken from it, as the input layer takes one, fills on the start
// signal over the long-touch time less the delay and goes back to the pool when full; one whose
// touch ends early goes back emptied.
TEST(LongTapProgressGameTest, ARingOfTheCanvasFillsAndReturnsOnTheLongTapSignals) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const std::shared_ptr<IWorldSpaceCanvas> bound = game.Get<IWorldSpaceCanvas>();
    auto* canvas = dynamic_cast<WorldSpaceCanvas*>(bound.get());
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->Root(), nullptr);
    ASSERT_NE(canvas->Root()->GetScene(), nullptr);
    EXPECT_EQ(canvas->Root()->GetScene(), &game.Engine().Scenes().ActiveScene());
    EXPECT_EQ(canvas->Root()->GetScene()->Name(), "Game");
    ASSERT_NE(canvas->BuildingAttentionsParent(), nullptr);
    ASSERT_NE(canvas->CitizensGiftsAttentionsParent(), nullptr);
    EXPECT_EQ(canvas->BuildingAttentionsParent()->Parent(), canvas->Root());
    EXPECT_EQ(canvas->CitizensGiftsAttentionsParent()->Parent(), canvas->Root());
    EXPECT_EQ(canvas->AttentionTemplateReference(), "BuildingStatesAttentionView");

    const std::shared_ptr<IBuildSettings> settings = game.Get<IBuildSettings>();
    settings->LongTouchDuration(900);
    settings->LongTouchProgressDelay(300);
    auto start = game.Get<SignalOnStartLongTapMapObjectView>();
    auto end = game.Get<SignalOnEndLongTapMapObjectView>();

    LongTapProgressView* ring = canvas->PopLongTapProgress();
    ASSERT_NE(ring, nullptr) << game.LogText();
    ASSERT_EQ(ring->Mediators().size(), 1u) << "the ring's mediator is bound";
    EXPECT_NE(dynamic_cast<LongTapProgressMediator*>(ring->Mediators().front()), nullptr);
    int actions = 0;
    start->Dispatch(nullptr, [&] { ++actions; });
    for (int frame = 0; frame < 10; ++frame) {
        game.Tick(0.05f);
    }
    EXPECT_GT(ring->FillAmount(), 0.0f);
    EXPECT_LT(ring->FillAmount(), 1.0f);
    EXPECT_EQ(actions, 0);
    for (int frame = 0; frame < 4; ++frame) {
        game.Tick(0.05f);
    }
    EXPECT_EQ(actions, 1) << "full after 900 - 300 ms";
    EXPECT_FALSE(ring->IsRetained());
    EXPECT_FALSE(ring->GetGameObject().ActiveSelf());
    EXPECT_EQ(canvas->LongTapProgressInUse(), 0u);

    ASSERT_EQ(canvas->PopLongTapProgress(), ring);
    start->Dispatch(nullptr, nullptr);
    game.RunFrames(5);
    ASSERT_GT(ring->FillAmount(), 0.0f);
    end->Dispatch();
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
    EXPECT_FALSE(ring->IsRetained());
    EXPECT_EQ(canvas->LongTapProgressInUse(), 0u);
    EXPECT_EQ(canvas->LongTapProgressCount(), 1u);
}

}  // namespace long_tap_progress_game_tests
}  // namespace fd::test
