/*
 * Checks that a building's template and sprites come out the same whichever resources policy
 * supplies them. Each parameter row pairs a policy with the place its data is put: a content
 * catalogue or a bundle, on disk or behind the scripted HTTP client. The fixture builds that
 * source first, the test then binds the resources group, loads the bundle where one is used,
 * announces that loading has finished and waits for the resources signal before it asks the
 * manager for anything. A separate test covers policy values outside the valid range.
 */
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ResourcesTestSupport.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "data/resources/ResourcesBindings.h"
#include "data/resources/ResourcesPolicy.h"
#include "data/resources/ResourcesPolicyCheck.h"
#include "platform/addressables/Addressables.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace resources_policy_tests {

// Reaches the code under test only through the server entry in the network settings, so a correct
// bundle address also shows that the entry was read.
const std::string kStore = "http://store.test/bundles";
const std::string kRemoteContent = "http://content.test/content";

// Where the test puts the data, which is not the same as the policy: the LocalResources and
// LocalContent policies are both fed from local content.
enum class Source { LocalContent, LocalBundles, RemoteBundles, RemoteContent };

struct PolicyRow {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores.
    const char* name;
    ResourcesPolicyType policy;
    Source source;
};

// One game context's resources group over real platform systems: content in a temporary folder
// (served over the scripted HTTP client for the remote routes) and bundles in the read-only data
// folder or the remote store.
class ResourcesPolicyTest : public ::testing::TestWithParam<PolicyRow> {
protected:
    // The read-only folder is redirected into the temporary one before MakeBundles writes there,
    // and the templates are registered before content or bundles that refer to them are opened.
    void SetUp() override {
        ResetResourcesState(managers);
        prefs::DataFolders::SetReadOnlyDataPath(temp.Path() / "readonly");
        assets::RegisterSampleTemplates(templates);
        SampleBuilding::Register(templates);
        network._currentServer = ServerSettings{"test", "http://game.test", kStore};
        binder.Bind<NetworkSettings>().ToValue(network);
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
    }
    void TearDown() override { ClearResourcesState(); }

    // Every asset of the building, plus the spawner templates, as content.
    void MakeContent(bool remote) {
        // Writes the same folder for both routes. For the remote one the files are then copied
        // into the scripted client and the content root becomes a URL, so the two runs differ in
        // transport and not in data.
        ContentFolder folder(temp.Path() / "content");
        SampleBuilding::AddTo(folder);
        folder.Add("Assets/Art/Prefabs/Map/Map.prefab", "template", TemplateRecord("Map"), {"map"});
        folder.Add("Assets/Art/Prefabs/Orbs/OrbSpawner.prefab", "template", TemplateRecord("OrbSpawner"),
                   {"orb_spawner"});
        // Writes the catalogue, so it has to follow the last Add; an asset added later would have
        // a file but no entry.
        folder.Write();
        addressables::AddressablesOptions options;
        options.contentRoot = remote ? kRemoteContent : folder.Root().string();
        options.cacheFolder = temp.Path() / "content-cache";
        if (remote) {
            for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Root())) {
                if (file.is_regular_file()) {
                    // Binary mode keeps the bytes as written, so the served length agrees with the
                    // size noted in the catalogue.
                    std::ifstream in(file.path(), std::ios::binary);
                    const std::string text((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
                    http.Serve(kRemoteContent + "/" +
                                   std::filesystem::relative(file.path(), folder.Root()).generic_string(),
                               text);
                }
            }
        }
        // Created only after the files are being served, because initialising fetches the
        // catalogue and would meet a 404 otherwise.
        content = std::make_unique<addressables::Addressables>(options, engine, templates, &http);
        binder.Bind<addressables::IAddressables>().ToValue(
            static_cast<addressables::IAddressables&>(*content));
        const auto init = content->InitializeAsync();
        ASSERT_TRUE(TickUntil(
            engine, [&] { return init.IsDone(); }, "the catalogue"));
        ASSERT_TRUE(init.Succeeded()) << init.Error();
        if (remote) {
            // What the start-up's content download does before it reports.
            for (const std::string& key : content->Keys()) {
                // Keys are downloaded one at a time, each waited for before the next, so later
                // requests for an asset find it already fetched.
                const auto download = content->DownloadDependenciesAsync(key, true);
                ASSERT_TRUE(TickUntil(
                    engine, [&] { return download.IsDone(); }, "the download of " + key));
            }
        }
    }

    // Puts identical bundle text in both places, under readonly/AssetBundles for the local policy
    // and under the store's /Main for the remote one, and leaves the choice to the policy. The
    // layout names DefaultQuality because this fixture stores no quality setting.
    void MakeBundles() {
        bundles::AssetBundleSystemOptions options;
        options.cacheFolder = temp.Path() / "bundle-cache";
        bundleSystem = std::make_unique<bundles::AssetBundleSystem>(options, engine, templates, &http);
        managers.Bundles().UseBundleSystem(bundleSystem.get());
        const std::string text = BundleText("buildings_resources", SampleBuilding::BundleAssets());
        const std::string layout = "DefaultQuality/StandaloneLinux64/57/buildings_resources";
        WriteFile(temp.Path() / "readonly" / "AssetBundles" / layout, text);
        http.Serve(kStore + "/Main/" + layout, text);
    }

    // Loads the bundle the way the bundle-loading start-up would.
    void LoadBundle(bool remote) {
        // The manager's loaders are routines that advance with the engine's frames, so they need a
        // component to run on.
        auto& runner = engine.CreateGameObject("runner").AddComponent<RoutineRunner>();
        bool done = false;
        if (remote) {
            // The callback marks the end whatever the result was. Success is proved by the table
            // lookup after the wait.
            runner.StartRoutine(managers.Bundles().DownloadAssetBundle(
                "buildings_resources", {},
                [&](const bundles::BundlePtr&, bundles::WebRequestResult) { done = true; }));
        } else {
            runner.StartRoutine(managers.Bundles().LoadLocalAssetBundle(
                "buildings_resources", [&](const bundles::BundlePtr&) { done = true; }));
        }
        ASSERT_TRUE(TickUntil(
            engine, [&] { return done; }, "the bundle"));
        ASSERT_NE(managers.Bundles().GetLoadedBundle("buildings_resources"), nullptr);
    }

    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    engine::Engine engine;
    assets::TemplateRegistry templates;
    ScriptedHttp http{engine};
    NetworkSettings network;
    // A row builds either this or the bundle system below; the other pointer stays null.
    std::unique_ptr<addressables::Addressables> content;
    std::unique_ptr<bundles::AssetBundleSystem> bundleSystem;
    // Last, so that the context's objects go before the systems they use.
    ioc::InjectionBinder binder;
    ioc::CommandBinder commands{binder};
};

// The same expectations hold for every row, so a difference between policies shows up as a failure
// in that row alone. The order of the steps follows a real start: source, bindings, bundle,
// finished signal, then requests.
TEST_P(ResourcesPolicyTest, ServesABuildingTemplateAndSpriteAtALevelFromTheChosenPolicy) {
    const PolicyRow row = GetParam();
    switch (row.source) {
        case Source::LocalContent:
        case Source::RemoteContent: MakeContent(row.source == Source::RemoteContent); break;
        case Source::LocalBundles:
        case Source::RemoteBundles: MakeBundles(); break;
    }
    BindResources(binder, commands, row.policy);
    managers.BindTo(binder);
    const auto manager = binder.GetInstance<IResourcesManager>();
    // Checked once the manager exists and before a bundle is loaded, because the remote download
    // builds its address from this root.
    EXPECT_EQ(managers.Bundles().Paths().AssetBundlesFolderURI(), kStore)
        << "the remote root comes from the server entry";
    if (row.source == Source::LocalBundles || row.source == Source::RemoteBundles) {
        LoadBundle(row.source == Source::RemoteBundles);
    }

    // Listening starts before the finished signal is sent; otherwise a policy that answers within
    // the dispatch would go unnoticed. The counter is read again at the end of the test to show
    // that the signal came exactly once.
    int loaded = 0;
    auto connection = binder.GetInstance<GameResourcesLoadedSignal>()->AddListener([&] { ++loaded; });
    binder.GetInstance<BundlesLoadingFinishedSignal>()->Dispatch(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return loaded > 0; }, "GameResourcesLoadedSignal"));

    // The numbers are id, level and art. Roof_2 and House_2 belong to level 2, and the same id
    // with level 1 gives House_1, so the level really selects the art.
    const MapObjectId level2{7, 2, SampleBuilding::kArtId};
    const std::shared_ptr<const MapObjectView> view = manager->GetBuildingPrefab(level2);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetGameObject().ChildCount(), 1u);
    EXPECT_EQ(view->GetGameObject().GetChild(0).Name(), "Roof_2");
    const SpritePtr sprite = manager->GetBuildingSprite(level2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "House_2");
    const SpritePtr level1 = manager->GetBuildingSprite({7, 1, SampleBuilding::kArtId});
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ(level1->name, "House_1");

    engine::ScopedLogCapture log;
    // Level 3 has a config without a sprite. The plain request returns null and logs one message,
    // in contrast to the art request below, which must stay silent.
    EXPECT_EQ(manager->GetBuildingSprite({7, 3, SampleBuilding::kArtId}), nullptr);
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages().front().find(
                  "There is no assets with id Id: 7, Level: 3, ArtId: 205 in building config."),
              std::string::npos);

    // A level whose config names no sprite shows a shape made for its art, as asked for the first
    // time (the box around it, its outline clockwise in world units); later requests get the same
    // picture, and the collider mesh is cut from it without a complaint.
    const MapObjectId bare{7, 3, SampleBuilding::kArtId};
    engine::ScopedLogCapture quiet;
    // The points span x from -60 to 100 and y from 0 to 100, which gives the 160 by 100 box. The
    // pivot is the origin measured from the box's lower left corner, (0 - -60, 0 - 0) = (60, 0).
    // The outline is divided by 100 and reversed, so the last point (-60, 50) comes first as
    // (-0.6, 0.5).
    const std::vector<engine::Vector2> diamond = {
        {0.0f, 0.0f}, {100.0f, 50.0f}, {0.0f, 100.0f}, {-60.0f, 50.0f}};
    const SpritePtr art = manager->GetBuildingArtSprite(bare, diamond);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->name, "Art_205_3");
    EXPECT_EQ(art->width, 160.0f);
    EXPECT_EQ(art->height, 100.0f);
    EXPECT_EQ(art->pivot, (engine::Vector2{60.0f, 0.0f}));
    EXPECT_EQ(art->texture, nullptr);
    EXPECT_EQ(art->outlineVertices,
              (std::vector<engine::Vector2>{{-0.6f, 0.5f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}}));
    // Two triangles fanned out from the first outline point cover the four corners.
    EXPECT_EQ(art->outlineTriangles, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    // Compares pointers: a different outline for the same id is ignored, and the first picture is
    // handed out again.
    EXPECT_EQ(manager->GetBuildingArtSprite(bare, {{0.0f, 0.0f}, {5.0f, 0.0f}, {0.0f, 5.0f}}), art);
    const SpritePtr named = manager->GetBuildingArtSprite(level2, diamond);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, "House_2") << "the config's sprite comes first";
    EXPECT_NE(manager->GetBuildingSpriteMesh(bare, nullptr, nullptr), nullptr);
    // front() is reached only if the check fails, and then there is at least one message to show.
    EXPECT_TRUE(quiet.Messages().empty()) << quiet.Messages().front();
    EXPECT_EQ(loaded, 1);
}

// One row for each of the five policies. A new policy needs a row here and a wider range in the
// check below.
INSTANTIATE_TEST_SUITE_P(
    Policies, ResourcesPolicyTest,
    ::testing::Values(
        PolicyRow{"LocalResources", ResourcesPolicyType::LocalResources, Source::LocalContent},
        PolicyRow{"LocalAssetBundles", ResourcesPolicyType::LocalAssetBundles, Source::LocalBundles},
        PolicyRow{"RemoteAssetBundles", ResourcesPolicyType::RemoteAssetBundles, Source::RemoteBundles},
        PolicyRow{"LocalContent", ResourcesPolicyType::LocalContent, Source::LocalContent},
        PolicyRow{"RemoteContent", ResourcesPolicyType::RemoteContent, Source::RemoteContent}),
    [](const ::testing::TestParamInfo<PolicyRow>& row) { return std::string(row.param.name); });

// Tries 5, the first value past the last policy, and a distant 255. The binder has to be empty
// afterwards, so the check must run before the first binding; a throw halfway through would leave
// a partly bound context behind.
TEST(ResourcesPolicyCheckTest, AValueOutsideTheFivePoliciesStopsTheStartBeforeAnythingIsBound) {
    for (const int value : {5, 255}) {
        const auto policy = static_cast<ResourcesPolicyType>(value);
        EXPECT_THROW(CheckResourcesPolicy(policy), std::out_of_range) << value;
        ioc::InjectionBinder binder;
        ioc::CommandBinder commands(binder);
        EXPECT_THROW(BindResources(binder, commands, policy), std::out_of_range) << value;
        EXPECT_FALSE(binder.HasBinding<IResourcesManager>());
        EXPECT_FALSE(binder.HasBinding<ResourcesPolicy>());
    }
    // Valid values come back unchanged, which lets the check be used inside an expression.
    for (int value = 0; value <= 4; ++value) {
        EXPECT_EQ(CheckResourcesPolicy(static_cast<ResourcesPolicyType>(value)),
                  static_cast<ResourcesPolicyType>(value));
    }
}

}  // namespace resources_policy_tests
}  // namespace fd::test
