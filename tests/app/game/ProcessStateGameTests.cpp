#include <memory>
#include <string_view>

#include "analytics/AnalyticsRunState.h"
#include "analytics/QueltAnalytics.h"
#include "app/loader/ApplicationReloadState.h"
#include "app/root/ProcessState.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundlePath.h"
#include "data/serialization/ConverterIMapObject.h"
#include "support/WholeGame.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace process_state_game_tests {

constexpr std::string_view kReloadLine = "[Reload] Loading the scene";

// The game's process state is one object for the whole run: the context after a reload serves
// the same one, with the reload over.
TEST(ProcessStateGameTest, TheContextAfterAReloadServesTheSameProcessState) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<ProcessState> process = game.Get<ProcessState>();
    const std::shared_ptr<ApplicationReloadState> before = game.Get<ApplicationReloadState>();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before.get(), &process->Reload());
    EXPECT_FALSE(before->IsReloading());

    const std::shared_ptr<SignalReloadApplication> reload = game.Get<SignalReloadApplication>();
    reload->Dispatch();
    ASSERT_TRUE(game.RunUntil([&] { return game.LogCount(kReloadLine) >= 1; }));
    ASSERT_TRUE(game.RunUntil([&] {
        return game.Get<ApplicationReloadState>() != nullptr && game.Get<SignalReloadApplication>() != reload;
    })) << "the scene was not loaded again";

    EXPECT_EQ(game.Get<ProcessState>().get(), process.get()) << "the new context has a state of its own";
    EXPECT_EQ(game.Get<ApplicationReloadState>().get(), before.get());
    EXPECT_FALSE(before->IsReloading()) << "the flag outlived the reload";
    ASSERT_TRUE(game.RunUntil([&] { return game.StartUpEnds() >= 2; })) << "the game did not start again";
    EXPECT_EQ(game.LogCount(kReloadLine), 1u);
}

// What one run of the game learns (a bundle the store answered missing, its remote root, a
// disposed analytics facade) belongs to that run: a second game in the same program starts from
// nothing of the first.
TEST(ProcessStateGameTest, ASecondGameSharesNothingWithTheFirst) {
    {
        fd::testing::WholeGame first;
        ASSERT_TRUE(first.ServerStarted()) << first.Server().LastError();
        ASSERT_TRUE(first.StartUpToTheChainsEnd());
        const std::shared_ptr<AssetBundlePath> paths = first.Get<AssetBundlePath>();
        ASSERT_NE(paths, nullptr);
        EXPECT_EQ(paths.get(), &first.Get<ProcessState>()->Resources().Bundles().Paths())
            << "the context serves the process's paths";
        paths->SetUseDefaultAssetBundlePath("map");
        paths->AssetBundlesFolderURI("http://first.test/bundles/");
        ASSERT_TRUE(paths->UseDefaultAssetBundlePath("map"));
        // The reload's disposal of the facade: the first run counts as reloaded from here on.
        dynamic_cast<QueltAnalytics&>(*first.Get<IQueltAnalytics>()).Dispose();
        ASSERT_TRUE(first.Get<AnalyticsRunState>()->IsGameReloaded());
    }

    fd::testing::WholeGame second;
    ASSERT_TRUE(second.ServerStarted()) << second.Server().LastError();
    ASSERT_TRUE(second.StartUpToTheChainsEnd());
    const std::shared_ptr<AssetBundlePath> paths = second.Get<AssetBundlePath>();
    ASSERT_NE(paths, nullptr);
    EXPECT_FALSE(paths->UseDefaultAssetBundlePath("map")) << "the first game's fallback stayed with it";
    EXPECT_NE(paths->AssetBundlesFolderURI(), "http://first.test/bundles/");
    EXPECT_FALSE(second.Get<AnalyticsRunState>()->IsGameReloaded())
        << "the second game reports its load steps as a first start";
    // Its map object kinds are those its own binding groups registered.
    const std::shared_ptr<MapObjectKinds> kinds = second.Get<MapObjectKinds>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_TRUE(kinds->Find(MapObjectintTypes::Warehouse));
}

}  // namespace process_state_game_tests
}  // namespace fd::test
