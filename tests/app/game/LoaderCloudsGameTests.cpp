#include <cstddef>
#include <cstdint>

#include "app/loader/CloudCoverEffect.h"
#include "app/loader/LoaderPanelView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "support/WholeGame.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace loader_clouds_game_tests {

using fd::testing::WholeGame;

// At the start the loader's first cloud play ends inside its call (the first screen is covered from
// its first frame) and the loaded game opens the clouds. A reload shows the same loader again: its clouds
// close over their second and the panel raises PreloaderCloudShowEnded once before the scene is loaded again.
TEST(LoaderCloudsGameTest, TheStartSkipsTheCloudsAndAReloadClosesThemOnce) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    auto* loader = game.Find<LoaderPanelView>();
    ASSERT_NE(loader, nullptr);
    PreloaderCloudAnimation* clouds = loader->CloudAnimation();
    ASSERT_NE(clouds, nullptr);
    ASSERT_NE(clouds->Clouds(), nullptr);
    // The start's screen was covered from the first play on; the loaded game opens the clouds.
    ASSERT_TRUE(game.RunUntil([&] { return !clouds->IsPlaying(); }, 200));
    EXPECT_TRUE(clouds->Clouds()->IsReversed());
    EXPECT_FLOAT_EQ(clouds->Clouds()->Coverage(), 0.0f);

    int showEnded = 0;
    float coverageAtEnd = -1.0f;
    // (The loader goes with the old scene right after: what is read of it is read here.)
    const engine::ObjectRef<PreloaderCloudAnimation> alive(clouds);
    signals::ScopedConnection heard = loader->PreloaderCloudShowEnded().AddListener([&] {
        ++showEnded;
        coverageAtEnd = alive.Get() != nullptr ? alive->Clouds()->Coverage() : -1.0f;
    });
    game.Get<SignalReloadApplication>()->Dispatch();
    ASSERT_TRUE(game.RunUntil([&] { return alive.Get() != nullptr && clouds->Clouds()->IsPlaying(); }, 10));
    const std::int64_t closing = game.Engine().Time().frameCount;
    EXPECT_EQ(showEnded, 0);
    ASSERT_TRUE(game.RunUntil([&] { return showEnded > 0; }, 200));
    EXPECT_GE(game.Engine().Time().frameCount - closing, 9) << "the clouds take their time";
    EXPECT_FLOAT_EQ(coverageAtEnd, 1.0f);
    game.RunFrames(30);
    EXPECT_EQ(showEnded, 1);
}

}  // namespace loader_clouds_game_tests
}  // namespace fd::test
