/*
 * Checks the policies that load and look up game assets, using a catalogue written to a temporary
 * folder and the bindings of the resources group. A test may add records, calls Start to build the
 * content system and obtain the bound policy, and then often calls Finish to report how the
 * download ended. A forwarding wrapper sits between policy and content system and notes load
 * requests and the frames in which loads end, so the tests can relate them to the frame of the
 * loaded signal. Messages for failed lookups are captured and compared as well.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ResourcesTestSupport.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "data/resources/LocalResourcesPolicy.h"
#include "data/resources/ResourcesBindings.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using assets::AssetKind;

// Forwards to a content system and notes the frame in which each load it hands out ends.
class RecordingAddressables final : public addressables::IAddressables {
public:
    RecordingAddressables(addressables::IAddressables& inner, engine::Engine& engine)
        : m_inner(inner), m_engine(engine) {}

    // Initialisation, downloads and cache or catalogue work are forwarded without a note, so ends
    // covers location lookups and asset loads alone.
    assets::AsyncOperation<addressables::Done> InitializeAsync() override {
        return m_inner.InitializeAsync();
    }
    bool IsInitialized() const override { return m_inner.IsInitialized(); }
    std::vector<std::string> Keys() const override { return m_inner.Keys(); }
    assets::AsyncOperation<std::vector<addressables::ResourceLocation>> LoadResourceLocationsAsync(
        const std::string& key, AssetKind kind) override {
        return Note(m_inner.LoadResourceLocationsAsync(key, kind));
    }
    using IAddressables::GetDownloadSizeAsync;
    // The using declaration above keeps the base class's overloads of this name visible, which
    // this override would otherwise hide.
    assets::AsyncOperation<std::int64_t> GetDownloadSizeAsync(const std::vector<std::string>& keys) override {
        return m_inner.GetDownloadSizeAsync(keys);
    }
    assets::AsyncOperation<addressables::Done> DownloadDependenciesAsync(const std::string& key,
                                                                         bool autoRelease) override {
        return m_inner.DownloadDependenciesAsync(key, autoRelease);
    }
    assets::AsyncOperation<bool> ClearDependencyCacheAsync(const std::string& key) override {
        return m_inner.ClearDependencyCacheAsync(key);
    }
    assets::AsyncOperation<assets::AssetPtr> LoadAssetAsync(const std::string& key, AssetKind kind) override {
        // Counts requests before their outcome is known, so failures count too. The kind's text is
        // joined to the key, as in "templateAssets/Missing.prefab", which keeps loads of one key
        // as different kinds apart.
        ++loads[std::string(assets::ToString(kind)) + key];
        return Note(m_inner.LoadAssetAsync(key, kind));
    }
    assets::AsyncOperation<assets::AssetList> LoadAssetsAsync(const std::string& key,
                                                              addressables::PerAssetCallback perAsset,
                                                              AssetKind kind, bool failOnAnyError) override {
        return Note(m_inner.LoadAssetsAsync(key, std::move(perAsset), kind, failOnAnyError));
    }
    void Release(const assets::OperationHandle& handle) override { m_inner.Release(handle); }
    void ReleaseAsset(const assets::AssetPtr& asset) override { m_inner.ReleaseAsset(asset); }
    int LoadCount(const std::string& guid) const override { return m_inner.LoadCount(guid); }
    assets::AsyncOperation<std::vector<std::string>> CheckForCatalogUpdatesAsync() override {
        return m_inner.CheckForCatalogUpdatesAsync();
    }
    assets::AsyncOperation<std::vector<std::string>> UpdateCatalogsAsync() override {
        return m_inner.UpdateCatalogsAsync();
    }

    // The latest frame in which a noted load ended, or -1 while none has.
    std::int64_t LastEnd() const { return ends.empty() ? -1 : *std::max_element(ends.begin(), ends.end()); }

    std::vector<std::int64_t> ends;
    std::map<std::string, int> loads;

private:
    template <typename T>
    assets::AsyncOperation<T> Note(assets::AsyncOperation<T> operation) {
        // Hooks in before the caller receives the operation, so the note is registered ahead of
        // any callback the caller adds. The callback uses this wrapper and its engine, which must
        // still exist when the load ends.
        operation.OnCompleted(
            [this](const assets::AsyncOperation<T>&) { ends.push_back(m_engine.Time().frameCount); });
        return operation;
    }

    addressables::IAddressables& m_inner;
    engine::Engine& m_engine;
};

const MapObjectId kLevel2{7, 2, SampleBuilding::kArtId};

class ContentPolicyTest : public ::testing::Test {
protected:
    // Leaves the content system unstarted: tests add their own records to folder first, and Start
    // writes the catalogue from them.
    void SetUp() override {
        ResetResourcesState(managers);
        assets::RegisterSampleTemplates(templates);
        SampleBuilding::Register(templates);
        folder = std::make_unique<ContentFolder>(temp.Path() / "content");
        SampleBuilding::AddTo(*folder);
    }
    void TearDown() override { ClearResourcesState(); }

    // Writes the catalogue, starts the content system and the policy the resources group binds for
    // a build of local resources or of local content.
    template <typename Policy>
    Policy& Start() {
        // Picked at compile time from the policy type: LocalResourcesPolicy gives LocalResources,
        // and any other type gives LocalContent.
        constexpr ResourcesPolicyType kBuilt = std::is_same_v<Policy, LocalResourcesPolicy>
                                                   ? ResourcesPolicyType::LocalResources
                                                   : ResourcesPolicyType::LocalContent;
        folder->Write();
        addressables::AddressablesOptions options;
        options.contentRoot = folder->Root().string();
        options.cacheFolder = temp.Path() / "cache";
        inner = std::make_unique<addressables::Addressables>(options, engine, templates);
        content = std::make_unique<RecordingAddressables>(*inner, engine);
        const auto init = content->InitializeAsync();
        EXPECT_TRUE(TickUntil(
            engine, [&] { return init.IsDone(); }, "the catalogue"));
        // Bound as interfaces and before the policy is asked for; the policy thereby gets the
        // recording wrapper rather than the inner system.
        binder.Bind<addressables::IAddressables>().ToValue(
            static_cast<addressables::IAddressables&>(*content));
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        BindResources(binder, commands, kBuilt);
        managers.BindTo(binder);
        // Stores the frame of each signal, so the vector's size tells how often it was sent and
        // its entries tell when.
        connection = binder.GetInstance<GameResourcesLoadedSignal>()->AddListener(
            [this] { loadedFrames.push_back(engine.Time().frameCount); });
        content->ends.clear();
        // The cast to a reference throws std::bad_cast if the bindings chose another policy, so
        // this also checks the choice made by kBuilt.
        return dynamic_cast<Policy&>(*binder.GetInstance<ResourcesPolicy>());
    }
    void Finish(bool success) { binder.GetInstance<BundlesLoadingFinishedSignal>()->Dispatch(success); }

    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    engine::Engine engine;
    assets::TemplateRegistry templates;
    std::unique_ptr<ContentFolder> folder;
    std::unique_ptr<addressables::Addressables> inner;
    std::unique_ptr<RecordingAddressables> content;
    std::vector<std::int64_t> loadedFrames;
    signals::ScopedConnection connection;
    ioc::InjectionBinder binder;
    ioc::CommandBinder commands{binder};
};

TEST_F(ContentPolicyTest, LoadedSignalComesOneFrameAfterTheLastStartUpLoadAndOnlyOnce) {
    // The last argument holds the labels by which start-up loads find a record: the policy asks
    // for "map", not for the prefab path.
    folder->Add("Assets/Art/Prefabs/Map/Map.prefab", "template", TemplateRecord("Map"), {"map"});
    folder->Add("Assets/Art/Prefabs/Orbs/OrbSpawner.prefab", "template", TemplateRecord("OrbSpawner"),
                {"orb_spawner"});
    folder->Add("Assets/Art/Prefabs/Bubbles/BubbleSpawner.prefab", "template",
                TemplateRecord("BubbleSpawner"), {"bubble_spawner"});
    folder->Add("EventAtlas", "atlas", AtlasRecord({"12_Chest", "13_Key"}), {"event_sprites"});
    folder->Add("BoostersAtlas", "atlas", AtlasRecord({"Speed", "Luck"}), {"boosters"});
    ContentResourcesPolicy& policy = Start<ContentResourcesPolicy>();
    EXPECT_EQ(policy.GlobalMap(), nullptr) << "nothing is loaded before the download reports";

    Finish(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return !loadedFrames.empty(); }, "GameResourcesLoadedSignal"));
    ASSERT_FALSE(content->ends.empty());
    // If the last noted load ends in frame 20, the signal has to come in frame 21.
    EXPECT_EQ(loadedFrames.front(), content->LastEnd() + 1);
    for (int frame = 0; frame < 5; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(loadedFrames.size(), 1u);

    ASSERT_NE(policy.GlobalMap(), nullptr);
    EXPECT_EQ(policy.GlobalMap()->TemplateName(), "Map");
    ASSERT_NE(policy.BubbleSpawner(), nullptr);
    ASSERT_NE(policy.GetEventSprite(12), nullptr);
    // The number before the underscore is the lookup key, 12 here, while the returned sprite keeps
    // the whole name plus the clone suffix.
    EXPECT_EQ(policy.GetEventSprite(12)->name, "12_Chest(Clone)");
    ASSERT_NE(policy.GetBoosterSprite("Luck"), nullptr) << "filed under the name before its suffix";
    ASSERT_NE(policy.GetAsset<MapObjectView>(kLevel2), nullptr);
}

TEST_F(ContentPolicyTest, AFailedDownloadLoadsNothingAndNeverSendsTheLoadedSignal) {
    ContentResourcesPolicy& policy = Start<ContentResourcesPolicy>();
    Finish(false);
    // Ten frames give a load or a signal time to appear, since their absence is what is being
    // tested.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_TRUE(loadedFrames.empty());
    EXPECT_TRUE(content->ends.empty()) << "no load was started";
    engine::ScopedLogCapture log;
    // With no configs filed, the lookup returns null and writes one message naming all three parts
    // of the id.
    EXPECT_EQ(policy.GetAsset<ui::Sprite>(kLevel2), nullptr);
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(
        log.Messages().front().find("Building configs loaded from AssetBundles not contains config with Id "
                                    "Id: 7, Level: 2, ArtId: 205"),
        std::string::npos);
}

// The folder holds just the sample building, so the three prefab keys have no records. Each
// missing key is logged, yet the loaded signal still comes and the remaining results are usable.
TEST_F(ContentPolicyTest, KeysWithoutLocationsAreLoggedAndTheOthersStillFinish) {
    ContentResourcesPolicy& policy = Start<ContentResourcesPolicy>();
    engine::ScopedLogCapture log;
    Finish(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return !loadedFrames.empty(); }, "GameResourcesLoadedSignal"));
    EXPECT_EQ(policy.GlobalMap(), nullptr);
    for (const char* key : {"map", "orb_spawner", "bubble_spawner"}) {
        const std::vector<std::string> messages = log.Messages();
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [key](const std::string& message) {
            return message.find("No location found for the key " + std::string(key) + ".") !=
                   std::string::npos;
        })) << key;
    }
    EXPECT_NE(policy.GetAsset<ui::Sprite>(kLevel2), nullptr) << "the configs were filed all the same";
}

TEST_F(ContentPolicyTest, AtlasSpritesAreFiledOnceTheFirstOfAKeyWinning) {
    // Both atlases carry a sprite numbered 12. The one from EventAtlasA is kept, 12_Other is
    // dropped, and 14_Gem is filed because its number is still free.
    folder->Add("EventAtlasA", "atlas", AtlasRecord({"12_Chest", "NoNumber"}), {"event_sprites"});
    folder->Add("EventAtlasB", "atlas", AtlasRecord({"12_Other", "14_Gem"}), {"event_sprites"});
    folder->Add("DebrisAtlas", "atlas", AtlasRecord({"Stone", "Stone"}), {"debris"});
    ContentResourcesPolicy& policy = Start<ContentResourcesPolicy>();
    Finish(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return !loadedFrames.empty(); }, "GameResourcesLoadedSignal"));
    ASSERT_NE(policy.GetEventSprite(12), nullptr);
    EXPECT_EQ(policy.GetEventSprite(12)->name, "12_Chest(Clone)");
    EXPECT_NE(policy.GetEventSprite(14), nullptr);
    EXPECT_EQ(policy.DebrisSprites().size(), 1u);

    // A second successful report loads again: entries stay, nothing is doubled.
    Finish(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return loadedFrames.size() == 2; }, "the second GameResourcesLoadedSignal"));
    EXPECT_EQ(policy.GetEventSprite(12)->name, "12_Chest(Clone)");
}

TEST_F(ContentPolicyTest, LookupMissesLogTheirMessagesAndDialogZeroIsSilent) {
    ContentResourcesPolicy& policy = Start<ContentResourcesPolicy>();
    engine::ScopedLogCapture log;
    // Finish is not called, so the tables are empty and each lookup here misses. Index 0 stands
    // apart: it gives null without a message, whereas index 4 is logged.
    EXPECT_EQ(policy.GetDialogBgSprite(0), nullptr);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(policy.GetEventSprite(3), nullptr);
    EXPECT_EQ(policy.GetDialogBgSprite(4), nullptr);
    EXPECT_EQ(policy.GetBoosterSprite("Speed"), nullptr);
    EXPECT_EQ(policy.GetUiSprite("Close"), nullptr);
    const std::vector<std::string> messages = log.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_NE(messages[0].find("ProductIcon for Index 3 not found."), std::string::npos);
    EXPECT_NE(messages[1].find("Background for dialog not found, index : 4 ."), std::string::npos);
    EXPECT_NE(messages[2].find("Booster sprite not found, index : Speed ."), std::string::npos);
    EXPECT_NE(messages[3].find("UI sprite not found, index : Close ."), std::string::npos);
}

TEST_F(ContentPolicyTest, AddressLoadsAreKeptPerKindAndFailuresAreRetried) {
    ContentResourcesPolicy& policy = Start<ContentResourcesPolicy>();
    const std::string sprite = SampleBuilding::Sprite(1);
    const auto first = policy.GetAsset<assets::SpriteAsset>(sprite);
    ASSERT_NE(first, nullptr);
    // The second argument plays no part in finding the entry: the same object comes back and the
    // load count stays at 1.
    EXPECT_EQ(policy.GetAsset<assets::SpriteAsset>(sprite, "ignored"), first);
    EXPECT_EQ(content->loads["sprite" + sprite], 1) << "the second request is served from the table";
    EXPECT_NE(policy.GetAsset<assets::Asset>(sprite), nullptr);
    EXPECT_EQ(content->loads["any" + sprite], 1) << "another type is its own entry";

    engine::ScopedLogCapture log;
    // A null result is not put in the table, so both requests reach the content system and the
    // count becomes 2. The log must hold both wordings, one with path and one with address.
    EXPECT_EQ(policy.GetAsset<assets::TemplateAsset>("Assets/Missing.prefab"), nullptr);
    EXPECT_EQ(policy.GetAsset<assets::TemplateAsset>("Assets/Missing.prefab", "bundle"), nullptr);
    EXPECT_EQ(content->loads["templateAssets/Missing.prefab"], 2) << "a failure is not remembered";
    const std::vector<std::string> messages = log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message == "Failed to load asset at path: Assets/Missing.prefab";
    }));
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message == "Failed to load asset at address: Assets/Missing.prefab";
    }));
}

TEST_F(ContentPolicyTest, TheFirstRequestOfAnIdShapesTheMeshEveryLaterOneGets) {
    ContentResourcesPolicy& policy = Start<ContentResourcesPolicy>();
    Finish(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return !loadedFrames.empty(); }, "GameResourcesLoadedSignal"));
    engine::GameObject& spriteObject = engine.CreateGameObject("sprite");
    // An offset that is easy to spot: the first vertex at -0.64 moves to 10 - 0.64 = 9.36.
    spriteObject.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    engine::GameObject& target = engine.CreateGameObject("target");
    const MeshPtr placed =
        policy.GetBuildingSpriteMesh(kLevel2, &spriteObject.GetTransform(), &target.GetTransform());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->name, "House_2 mesh");
    EXPECT_FLOAT_EQ(placed->vertices.front().x, 10.0f - 0.64f) << "moved by the sprite transform";
    // Null transforms are accepted, and the mesh already kept for this id comes back with its
    // offset unchanged.
    EXPECT_EQ(policy.GetBuildingSpriteMesh(kLevel2, nullptr, nullptr), placed);
    // Level 1 is a separate id, first requested without transforms, so its mesh stays at -0.64.
    const MeshPtr own = policy.GetBuildingSpriteMesh({7, 1, SampleBuilding::kArtId}, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own->vertices.front().x, -0.64f);
    EXPECT_EQ(policy.GetShopItem(kLevel2), nullptr) << "the level has no shop item";
}

// This policy sends the loaded signal inside the dispatch of the first report, with no frame in
// between, and even when that report says false. The second report has no effect, though it says
// true.
TEST_F(ContentPolicyTest, TheLocalPolicyAnswersTheFirstReportWhateverItsValue) {
    LocalResourcesPolicy& policy = Start<LocalResourcesPolicy>();
    Finish(false);
    EXPECT_EQ(loadedFrames.size(), 1u) << "dispatched at once";
    Finish(true);
    EXPECT_EQ(loadedFrames.size(), 1u) << "only the first report counts";
    ASSERT_NE(policy.GetAsset<MapObjectView>(kLevel2), nullptr);
    engine::ScopedLogCapture log;
    EXPECT_EQ(policy.GetAsset<ui::Sprite>(MapObjectId{1, 1, 999}), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages().front().find("Config path for id 999 not found."), std::string::npos);
    // Empties the capture so that the next count covers the following two lookups: the empty
    // booster name is logged, dialog index 0 is not.
    log.Clear();
    EXPECT_EQ(policy.GetBoosterSprite(""), nullptr);
    EXPECT_EQ(policy.GetDialogBgSprite(0), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages().front().find("Booster sprite not found, wrong index "), std::string::npos);
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST_F(ContentPolicyTest, ASingleAssetLoadHandsItOverReleasesItAndCompletesItsNotice) {
    ContentResourcesPolicy& policy = Start<ContentResourcesPolicy>();
    assets::AssetPtr got;
    const rx::Observable<rx::Unit> notice = policy.LoadAsset(
        SampleBuilding::Sprite(2), AssetKind::Sprite, [&](const assets::AssetPtr& asset) { got = asset; });
    ASSERT_TRUE(TickUntil(
        engine, [&] { return got != nullptr; }, "the load"));
    // The content system's count is back at zero by the time the callback's result is seen, while
    // got still holds its pointer to the asset.
    EXPECT_EQ(inner->LoadCount(folder->GuidOf(SampleBuilding::Sprite(2))), 0)
        << "released after the callback";
    int completions = 0;
    // Subscribed after the load has ended and checked without a tick, so the notice has to
    // remember its completion and replay it at once.
    notice.Subscribe([](const rx::Unit&) {}, [](std::exception_ptr) {}, [&] { ++completions; }).Forget();
    EXPECT_EQ(completions, 1) << "a late subscriber still gets the completion";

    int downloaded = 0;
    // Here the notice must emit a value, unlike above where its completion is counted; the emitted
    // unit carries nothing but the fact that the download reported.
    policy.DownloadAsync("buildings_resources").Subscribe([&](const rx::Unit&) { ++downloaded; }).Forget();
    ASSERT_TRUE(TickUntil(
        engine, [&] { return downloaded == 1; }, "the download notice"));
}

}  // namespace
}  // namespace fd::test
