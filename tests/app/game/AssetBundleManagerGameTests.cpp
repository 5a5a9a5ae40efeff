#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/root/ProcessState.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundlePath.h"
#include "data/resources/ResourcesTestSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/DataFolders.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace asset_bundle_manager_game_tests {

class BundleRoutines final : public engine::Component {};

// The bundle table belongs to the process: a bundle loaded before a reload is the same loaded
// bundle in the context after it, and the new context's loader reaches the same manager.
TEST(AssetBundleManagerGameTest, ABundleLoadedBeforeAReloadIsStillLoadedAfterIt) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<ProcessState> process = game.Get<ProcessState>();
    const std::shared_ptr<AssetBundleManager> bundles = game.Get<AssetBundleManager>();
    ASSERT_NE(bundles, nullptr);
    EXPECT_EQ(bundles.get(), &process->Resources().Bundles());

    // The shipped data holds no bundle: one is laid out in a folder of the test's own, read from
    // there, and the shipped data folder is put back before the reload.
    testing_support::TempFolder folder;
    prefs::DataFolders::SetReadOnlyDataPath(folder.Path());
    const std::string path = bundles->Paths().GetLocalAssetBundlePath("tiles");
    ASSERT_FALSE(path.empty());
    WriteFile(path, BundleText("tiles", nlohmann::json::array()));
    bool done = false;
    (void)game.Engine()
        .CreateGameObject("BundleLoader")
        .AddComponent<BundleRoutines>()
        .StartRoutine(
            bundles->LoadLocalAssetBundle("tiles", [&](const bundles::BundlePtr&) { done = true; }));
    ASSERT_TRUE(game.RunUntil([&] { return done; })) << "the bundle did not load";
    prefs::DataFolders::SetReadOnlyDataPath(FD_SHIPPED_DATA_DIR);
    const bundles::BundlePtr before = bundles->GetLoadedBundle("tiles");
    ASSERT_NE(before, nullptr);

    ASSERT_TRUE(game.Reload());

    const std::shared_ptr<AssetBundleManager> after = game.Get<AssetBundleManager>();
    ASSERT_EQ(after.get(), bundles.get()) << "the new context has a bundle table of its own";
    EXPECT_EQ(after->GetLoadedBundle("tiles"), before) << "the bundle was dropped by the reload";
}

}  // namespace asset_bundle_manager_game_tests
}  // namespace fd::test
