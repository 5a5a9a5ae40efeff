#include <memory>
#include <string>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "data/resources/AssetBundleResourcesPolicy.h"
#include "data/resources/LocalResourcesPolicy.h"
#include "data/resources/ResourcesPolicy.h"
#include "data/settings/BuildSettings.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/BindingError.h"
#include "platform/tween/Tween.h"
#include "support/GameContext.h"

#include <gtest/gtest.h>

namespace fd {
namespace game_context_values_tests {

class GameContextValuesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    engine::Engine engine;
    FarrowdaleGameContext context;
};

// A scene object the root did not hand over stays unbound, so that whoever asks for it learns at
// once which type is missing; the test's start binds a quiet popup manager in place of the scene's.
TEST_F(GameContextValuesTest, WhatTheRootDidNotHandOverStaysUnbound) {
    testing::StartGameContext(context);
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    EXPECT_FALSE(binder.HasBinding<IUIManager>());
    EXPECT_FALSE(binder.HasBinding<ICityMapSettings>());
    EXPECT_THROW(static_cast<void>(binder.GetInstance<IUIManager>()), ioc::BindingError);
    EXPECT_NE(dynamic_cast<testing::QuietPopupManager*>(binder.GetInstance<IPopupManager>().get()), nullptr);
}

// Without the process's platform services a context makes the in-process ones for itself, each
// once: a tweener on its engine's frames, a template registry that the groups fill, and a content
// system over them.
TEST_F(GameContextValuesTest, WithoutThePlatformTheContextMakesItsOwnInProcessServices) {
    testing::StartGameContext(context);
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    const auto tweener = binder.GetInstance<tween::Tweener>();
    const auto templates = binder.GetInstance<assets::TemplateRegistry>();
    const auto content = binder.GetInstance<addressables::IAddressables>();
    ASSERT_NE(tweener, nullptr);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(binder.GetInstance<tween::Tweener>(), tweener);
    EXPECT_EQ(binder.GetInstance<assets::TemplateRegistry>(), templates);
    EXPECT_FALSE(templates->Names().empty()) << "the groups register their templates into it";
}

struct PolicyRow {
    const char* name;
    ResourcesPolicyType policy;
    bool (*isExpected)(const ResourcesPolicy*);
};

template <typename Expected>
bool Is(const ResourcesPolicy* policy) {
    return dynamic_cast<const Expected*>(policy) != nullptr;
}

class GameContextPolicyTest : public GameContextValuesTest,
                              public ::testing::WithParamInterface<PolicyRow> {};

// The resources group reads the policy from the build settings the context bound.
TEST_P(GameContextPolicyTest, TheResourcesPolicyIsTheOneTheBoundBuildSettingsName) {
    const PolicyRow row = GetParam();
    auto settings = std::make_shared<BuildSettings>();
    settings->ResourcesPolicy(row.policy);
    testing::GameContextValues values;
    values.buildSettings = settings;
    testing::StartGameContext(context, std::move(values));
    EXPECT_TRUE(row.isExpected(context.GetInjectionBinder().GetInstance<ResourcesPolicy>().get()));
}

INSTANTIATE_TEST_SUITE_P(
    Policies, GameContextPolicyTest,
    ::testing::Values(PolicyRow{"LocalResources", ResourcesPolicyType::LocalResources,
                                &Is<LocalResourcesPolicy>},
                      PolicyRow{"RemoteAssetBundles", ResourcesPolicyType::RemoteAssetBundles,
                                &Is<AssetBundleResourcesPolicy>}),
    [](const ::testing::TestParamInfo<PolicyRow>& row) { return std::string(row.param.name); });

}  // namespace game_context_values_tests
}  // namespace fd
