#include <memory>
#include <string>

#include "app/root/FarrowdaleGameContext.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "data/resources/ResourceSignals.h"
#include "data/resources/ResourcesPolicy.h"
#include "data/settings/IBuildSettings.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using fd::testing::WholeGame;

TEST(ContentGameTest, TheContentPolicyLoadsTheShippedMapAndSpawnerTemplates) {
    // The build settings name the content policy; the test hears when the policy has loaded.
    auto resourcesLoaded = std::make_shared<int>(0);
    WholeGame::Options options;
    options.rebind = [resourcesLoaded](FarrowdaleGameContext& context) {
        context.BuildSettings->ResourcesPolicy(ResourcesPolicyType::LocalContent);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<ResourcesPolicy>().To<ContentResourcesPolicy>().ToSingleton();
        binder.GetInstance<GameResourcesLoadedSignal>()->AddListener(
            [resourcesLoaded] { ++*resourcesLoaded; });
    };
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();

    // The content step of start-up reports the shipped content in; the policy loads from it.
    ASSERT_TRUE(game.StartUntil([&] { return *resourcesLoaded > 0; }));

    const auto policy = game.Get<ResourcesPolicy>();
    ASSERT_NE(dynamic_cast<ContentResourcesPolicy*>(policy.get()), nullptr);
    EXPECT_NE(policy->GlobalMap(), nullptr);
    EXPECT_NE(policy->OrbSpawner(), nullptr);
    EXPECT_NE(policy->BubbleSpawner(), nullptr);
    EXPECT_FALSE(game.Logged("no template builder named")) << game.LogText();
}

}  // namespace
}  // namespace fd::test
