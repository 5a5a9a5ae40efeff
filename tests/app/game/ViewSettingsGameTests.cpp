/*
 * Checks what a started game makes of its view settings: the shader globals it writes and the
 * scenery of the global map. Both tests change bindings through the rebind option, start the game
 * and then inspect the engine's state. The first looks up positions in one list of written shader
 * names to prove their order, while the second runs the start-up only until the placeholder has
 * its scenery. Each also requires that certain log texts are absent.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/camera/IGameCameraModel.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/views/rendering/DimensionToVFXMap.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/engine/Engine.h"
#include "support/WholeGame.h"
#include "views/mapobjects/components/ModeMaterialSettings.h"
#include "views/rendering/GlobalMapPlaceholder.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace view_settings_game_tests {

using fd::testing::WholeGame;

// The camera model comes with the camera's own issue; until then the test gives the game one with a
// zoom range of its own.
class FixedZoomCamera final : public IGameCameraModel {
public:
    // The zoom values all differ, so a mix-up shows: 42 must arrive in _CameraMaxZoom and 14 in
    // _CameraMinZoom.
    float MaxZoom() const override { return 42.0f; }
    float MinZoom() const override { return 14.0f; }
    float DefaultZoom() const override { return 20.0f; }
    float AngleDegrees() const override { return 30.0f; }
    engine::Vector3 Position() const override { return {}; }
};

// The running game reads the shipped view settings, binds them once for every view, and its first
// start-up step writes the global shader values from them and the camera's zoom range, in order.
TEST(ViewSettingsGameTest, TheGameWritesTheShaderGlobalsFromTheShippedViewSettings) {
    WholeGame::Options options;
    // The camera has to be bound before the start-up step reads its zoom range, so it is handed
    // over with the options.
    options.rebind = [](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IGameCameraModel>().ToValue(std::make_shared<FixedZoomCamera>());
    };
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const std::shared_ptr<IGlobalMapObjectViewSettings> settings = game.Get<IGlobalMapObjectViewSettings>();
    ASSERT_NE(settings, nullptr) << "the view settings are bound";
    EXPECT_EQ(settings->GetMaterialModeOrder().GetIndexOf(MaterialMode::Default), 0);
    EXPECT_FALSE(settings->GetMaterialModeOrder().ShouldShowError());
    EXPECT_NE(settings->GetModeMaterialSettings().GetSetting(MaterialMode::Dark), nullptr);
    EXPECT_NE(settings->VFXPickMap().Find({2, 2}), nullptr);

    const engine::ShaderGlobals& shaders = game.Engine().Shaders();
    // One local list serves all the order checks: place() returns iterators into it, and iterators
    // can be compared only within the same vector. A name that was not written gives names.end().
    const std::vector<std::string> names = shaders.NamesByLastWrite();
    const auto place = [&names](const char* name) { return std::find(names.begin(), names.end(), name); };
    // Asserting the last of the three names covers the others: a missing name would sit at
    // names.end(), behind every entry, and fail one of the two order checks below.
    ASSERT_NE(place("_CameraMinZoom"), names.end()) << "the three values are written";
    EXPECT_LT(place("_MainTexBias"), place("_CameraMaxZoom"));
    EXPECT_LT(place("_CameraMaxZoom"), place("_CameraMinZoom"));
    EXPECT_EQ(shaders.GetFloat("_MainTexBias"), -0.5f) << "the shipped texture bias";
    EXPECT_EQ(shaders.GetFloat("_CameraMaxZoom"), 42.0f);
    EXPECT_EQ(shaders.GetFloat("_CameraMinZoom"), 14.0f);
    EXPECT_FALSE(game.Logged("no map object view settings"));

    // The ground's environment values: the thirteen, in their order, once the scene is made.
    const char* const environment[] = {"_CloudsTex",
                                       "_CloudsCol",
                                       "_CloudUvX",
                                       "_CloudUvY",
                                       "_CloudsTwinkleIntensity",
                                       "_CloudsTwinkleScale",
                                       "_CloudsTwinkleSpeed",
                                       "_CloudsWiggleScale",
                                       "_CloudsWiggleIntensity",
                                       "_CloudsSpeed",
                                       "_TurnX",
                                       "_TurnY",
                                       "_TurnZ"};
    // Starts at 1 because each name is compared with the one before it. With _CloudsTex at
    // position p, _TurnZ must stand at p + 12 with nothing in between. A missing first name fails
    // too, as the distance from names.end() back to the second name is negative.
    for (std::size_t i = 1; i < std::size(environment); ++i) {
        ASSERT_NE(place(environment[i]), names.end()) << environment[i];
        EXPECT_EQ(place(environment[i]) - place(environment[i - 1]), 1) << environment[i] << " follows";
    }
    EXPECT_TRUE(shaders.HasTexture("_CloudsTex"));
    EXPECT_NE(shaders.GetTexture("_CloudsTex"), nullptr);
    EXPECT_TRUE(shaders.HasColor("_CloudsCol"));
    EXPECT_FLOAT_EQ(shaders.GetColor("_CloudsCol").a, 1.0f);

    EXPECT_FALSE(game.Logged("without an engine"));
}

// Once the content policy has loaded the shipped resources, the global map's scenery is made under
// its placeholder in the game scene.
TEST(ViewSettingsGameTest, TheGlobalMapPlaceholderMakesTheShippedScenery) {
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) {
        // The two changes belong together: the build settings select the policy type, and the
        // binding supplies the class for it as a single shared instance.
        context.BuildSettings->ResourcesPolicy(ResourcesPolicyType::LocalContent);
        context.GetInjectionBinder().Bind<ResourcesPolicy>().To<ContentResourcesPolicy>().ToSingleton();
    };
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // Declared outside the lambda, which sets it by reference, because the checks after the start
    // read it.
    const GlobalMapPlaceholder* placeholder = nullptr;
    // The search is repeated each time the condition is evaluated, as the placeholder may not
    // exist yet. Finding it is not enough: its scenery must be there as well, or the checks below
    // would dereference null.
    ASSERT_TRUE(game.StartUntil([&] {
        placeholder = game.Engine().FindObjectOfType<GlobalMapPlaceholder>();
        return placeholder != nullptr && placeholder->Scenery() != nullptr;
    }));
    EXPECT_EQ(placeholder->Scenery()->Parent(), &placeholder->GetGameObject());
    // Asserted and not just expected, since GetChild(0) needs a first child.
    ASSERT_GE(placeholder->Scenery()->ChildCount(), 1u);
    EXPECT_EQ(placeholder->Scenery()->GetChild(0).Name(), "Ground") << "the shipped map";
    EXPECT_FALSE(game.Logged("[GlobalMapPlaceholder]"));
}

}  // namespace view_settings_game_tests
}  // namespace fd::test
