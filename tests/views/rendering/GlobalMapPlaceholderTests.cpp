/*
 * Drives a GlobalMapPlaceholder through two signals and checks which material the renderers of its
 * scenery show. The fixture builds the engine, the shipped content and an injection context, binds
 * what the placeholder needs and ticks once; after that a test dispatches the loaded signal to get
 * the scenery and the Dark mode signal to switch its materials. Both tests run with the setting's
 * flag off and on: off switches within the dispatch, on needs frames to pass.
 */
#include <memory>
#include <string>
#include <vector>

#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "core/logging/Logging.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/Asset.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/ViewTemplatesStub.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "views/rendering/GlobalMapPlaceholder.h"

#include <gtest/gtest.h>

namespace fd {
namespace global_map_placeholder_tests {

using engine::Color;
using engine::MaterialPtr;

// The shipped Dark mode material.
constexpr const char* kDarkMaterial = "2481009516bc19a7866d2f410e9a6369";
// Must equal the _Color of the material in the shipped content, so changing that content fails the
// first test.
constexpr Color kShippedDark{0.3f, 0.3f, 0.35f, 1};

// The placeholder in a context of the shipped content, a global map of two renderers and the Dark
// mode setting of each case.
class GlobalMapPlaceholderTest : public ::testing::TestWithParam<bool> {
protected:
    GlobalMapPlaceholderTest()
        : content({std::string(FD_SHIPPED_DATA_DIR) + "/content", {}, {}}, engine, templates) {
        assets::RegisterSampleTemplates(templates);
        initialized = content.InitializeAsync().WaitForCompletion();
        auto root = std::make_unique<engine::GameObject>("Scenery");
        for (const char* name : {"Hills", "Sea"}) {
            // Both children share one material object, so a test can compare pointers to see that
            // it came back.
            root->CreateChild(name).AddComponent<engine::Renderer>().SetSharedMaterial(own);
        }
        // An offset the scenery has to lose: the first test expects local position (0, 0, 0) under
        // the placeholder.
        root->GetTransform().SetLocalPosition({5, 0, 5});
        resources.globalMap = std::make_shared<assets::TemplateAsset>("Scenery", "Scenery", std::move(root));
        // The case's flag chooses between a fade and an immediate switch; 1.0f is the fade's
        // length in seconds, which makes four frames of 0.25 s.
        settings._modeMaterialSettings._materialSetting[MaterialMode::Dark] = {
            GetParam(), 1.0f, addressables::AssetReference(kDarkMaterial)};

        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IResourcesManager>().ToValue(static_cast<IResourcesManager&>(resources));
        binder.Bind<IGlobalMapObjectViewSettings>().ToValue(
            static_cast<IGlobalMapObjectViewSettings&>(settings));
        binder.Bind<addressables::IAddressables>().ToValue(
            static_cast<addressables::IAddressables&>(content));
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        // Singletons, so the signals fetched below and dispatched by the tests are the same
        // objects the placeholder listens to.
        binder.Bind<GameResourcesLoadedSignal>().ToSingleton();
        binder.Bind<DarkModeStateChangedSignal>().ToSingleton();
        loaded = binder.GetInstance<GameResourcesLoadedSignal>().get();
        dark = binder.GetInstance<DarkModeStateChangedSignal>().get();
        placeholder = &engine.CreateGameObject("GlobalMapPlaceholder").AddComponent<GlobalMapPlaceholder>();
        placeholder->GetTransform().SetPosition({100, 0, 100});
        engine.Tick(0.0f);  // it starts listening
    }
    ~GlobalMapPlaceholderTest() override {
        // The placeholder releases its materials into the content system, which goes first.
        engine::DestroyImmediate(&placeholder->GetGameObject());
        // The channel mask is static and would otherwise stay switched on for later tests in the
        // same process.
        Logging::ActiveChannels(LoggingChannel::None);
    }

    // Call it after the loaded signal: until then Scenery() is null and is dereferenced here.
    std::vector<engine::Renderer*> Renderers() const {
        return placeholder->Scenery()->GetComponentsInChildren<engine::Renderer>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.25f);
        }
    }

    engine::Engine engine;
    assets::TemplateRegistry templates;
    addressables::Addressables content;
    test::ViewTemplatesStub resources;
    GlobalMapObjectViewSettings settings;
    MaterialPtr own = std::make_shared<engine::Material>("Scenery", "Sprites/Default");
    ioc::Context context;
    GameResourcesLoadedSignal* loaded = nullptr;
    DarkModeStateChangedSignal* dark = nullptr;
    GlobalMapPlaceholder* placeholder = nullptr;
    // Kept for a test to assert on, because gtest's fatal assertions cannot be used in a
    // constructor.
    bool initialized = false;
};

TEST_P(GlobalMapPlaceholderTest, DarkModeDimsTheLoadedSceneryAndGivesItsMaterialsBack) {
    ASSERT_TRUE(initialized) << "the shipped content";
    const bool fades = GetParam();
    // Not white, so a fade that began from the scenery's own colour would be noticed.
    own->SetColor("_Color", {0.9f, 0.8f, 0.7f, 1});
    loaded->Dispatch();
    ASSERT_NE(placeholder->Scenery(), nullptr);
    EXPECT_EQ(placeholder->Scenery()->Parent(), &placeholder->GetGameObject());
    EXPECT_EQ(placeholder->Scenery()->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
    ASSERT_EQ(Renderers().size(), 2u);

    dark->Dispatch(true);
    const MaterialPtr first = Renderers()[0]->SharedMaterial();
    ASSERT_NE(first, nullptr);
    if (fades) {
        EXPECT_EQ(first->GetColor("_Color"), (Color{1, 1, 1, 1})) << "the fade starts from white";
        // 5 x 0.25 s = 1.25 s, past the end of the 1 s fade. Without a fade the checks below must
        // hold before any frame has run.
        Frames(5);
    }
    const MaterialPtr darkMaterial = Renderers()[1]->SharedMaterial();
    EXPECT_EQ(darkMaterial->GetColor("_Color"), kShippedDark);
    EXPECT_EQ(darkMaterial->Name(), "BuildingDark");
    EXPECT_EQ(Renderers()[0]->SharedMaterial(), darkMaterial) << "the content's material itself at the end";

    dark->Dispatch(false);
    if (fades) {
        EXPECT_EQ(Renderers()[0]->SharedMaterial()->GetColor("_Color"), kShippedDark)
            << "back from the dark colour";
        // 0.5 s of the 1 s fade takes red from 0.3 towards 1: 0.3 + 0.7 x 0.5 = 0.65.
        Frames(2);
        EXPECT_FLOAT_EQ(Renderers()[0]->SharedMaterial()->GetColor("_Color").r, 0.65f) << "half way to white";
        Frames(3);
    }
    for (const engine::Renderer* renderer : Renderers()) {
        EXPECT_EQ(renderer->SharedMaterial(), own) << "the scenery's own material again";
    }
}

TEST_P(GlobalMapPlaceholderTest, ADarkModeChangeBeforeTheSceneryIsLoadedChangesNothing) {
    engine::ScopedLogCapture log;
    Logging::ActiveChannels(LoggingChannel::All);
    dark->Dispatch(true);
    EXPECT_EQ(placeholder->Scenery(), nullptr);
    // Fatal, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_NE(log.Entries().back().message.find("the global map is not loaded yet"), std::string::npos);
    loaded->Dispatch();
    // The earlier signal is not made up for: scenery that loads after it comes up in its own
    // material.
    for (const engine::Renderer* renderer : Renderers()) {
        EXPECT_EQ(renderer->SharedMaterial(), own);
    }
}

INSTANTIATE_TEST_SUITE_P(DarkSetting, GlobalMapPlaceholderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return std::string(row.param ? "Faded" : "AtOnce");
                         });

}  // namespace global_map_placeholder_tests
}  // namespace fd
