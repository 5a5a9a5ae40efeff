#include <cstddef>
#include <memory>

#include "app/root/ProcessState.h"
#include "data/resources/AtlasManager.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "data/resources/ScriptableObjectsManagerJson.h"
#include "data/settings/BuildSettingsAsset.h"
#include "data/settings/SettingsAssetsJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace resource_managers_game_tests {

// Runs the test's routines in the game scene.
class TestRoutines final : public engine::Component {};

// The resource managers belong to the process: the context after a reload serves the same ones,
// and what they loaded before it is still loaded, without a second load.
TEST(ResourceManagersGameTest, WhatTheManagersLoadedBeforeAReloadIsServedAfterIt) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<ProcessState> process = game.Get<ProcessState>();
    const std::shared_ptr<AtlasManager> atlases = game.Get<AtlasManager>();
    const std::shared_ptr<ScriptableObjectsManager> objects = game.Get<ScriptableObjectsManager>();
    ASSERT_NE(atlases, nullptr);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(atlases.get(), &process->Resources().Atlases());
    EXPECT_EQ(objects.get(), &process->Resources().ScriptableObjects());

    std::shared_ptr<assets::SpriteAtlasAsset> before;
    atlases->RequestAtlas("UiAtlas",
                          [&](const std::shared_ptr<assets::SpriteAtlasAsset>& atlas) { before = atlas; });
    if (!atlases->AssetsLoaded()) {
        // The build's policy loads no atlases at its start: the content is made ready here.
        (void)game.Engine()
            .CreateGameObject("AtlasLoader")
            .AddComponent<TestRoutines>()
            .StartRoutine(atlases->LoadAtlases());
    }
    ASSERT_TRUE(game.RunUntil([&] { return before != nullptr; })) << "the atlas did not load";
    const std::size_t handles = atlases->HandleCount();
    ASSERT_GT(handles, 0u);

    ASSERT_TRUE(game.Reload());

    const std::shared_ptr<AtlasManager> atlasesAfter = game.Get<AtlasManager>();
    ASSERT_EQ(atlasesAfter.get(), atlases.get()) << "the new context has atlases of its own";
    EXPECT_EQ(game.Get<ScriptableObjectsManager>().get(), objects.get())
        << "the new context has settings assets of its own";
    bool answered = false;
    std::shared_ptr<assets::SpriteAtlasAsset> after;
    atlasesAfter->RequestAtlas("UiAtlas", [&](const std::shared_ptr<assets::SpriteAtlasAsset>& atlas) {
        answered = true;
        after = atlas;
    });
    EXPECT_TRUE(answered) << "a loaded atlas is answered at once";
    EXPECT_EQ(after, before) << "the atlas was loaded again";
    EXPECT_EQ(atlasesAfter->HandleCount(), handles);
    EXPECT_NE(objects->Get<BuildSettingsAsset>(), nullptr) << "the settings assets read again after it";
}

}  // namespace resource_managers_game_tests
}  // namespace fd::test
