/*
 * Checks the addressables system on content read from a local folder, with a real engine whose
 * ticks finish the operations. A test makes a system over the sample content or over a temporary
 * folder it fills itself, initialises it, starts operations and then ticks until they end or waits
 * for them on the spot, which local content allows. Loads of one asset share an object and are
 * counted by its GUID, and releases lower that count, so many tests read it to see who still holds
 * what. Failures are looked for in the operation's status and error, and often in the captured log
 * too.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/AssetReference.h"
#include "platform/assets/AssetJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd::addressables {
namespace addressables_tests {

using assets::AssetKind;
using assets::AssetPtr;
using assets::AsyncOperation;

// Addresses as the sample catalogue spells them. A loaded asset can report its address as its
// name, so some tests also compare against these strings.
const std::string kMap = "Assets/Art/Prefabs/Map/Map.prefab";
const std::string kHouseSprite = "Assets/Art/Textures/Buildings/House_1.png";
const std::string kBackground = "Assets/Art/Textures/Backgrounds/DialogBackground.png";
const std::string kRewards = "Assets/Art/Prefabs/Rewards/RewardsContainer.asset";

struct RewardsContainer {
    std::string currencies;
    std::string products;
    std::string buildings;
};
// Found by the JSON library through argument-dependent lookup, so it has to stay in the namespace
// of its type. A missing key makes at() throw instead of leaving a field empty.
void from_json(const nlohmann::json& json, RewardsContainer& value) {
    json.at("_currencyContainer").get_to(value.currencies);
    json.at("_productsContainer").get_to(value.products);
    json.at("_buildingsContainer").get_to(value.buildings);
}
// A shape that the rewards asset does not have: its required key is missing there, which makes the
// read fail on purpose.
struct NeedsName {
    std::string name;
};
void from_json(const nlohmann::json& json, NeedsName& value) {
    json.at("name").get_to(value.name);
}

// Matches a part of a message, case included, so tests depend on the telling words and not on the
// whole log line. An empty list gives false.
bool Contains(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& message : messages) {
        if (message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The sample content of the source tree over a real engine's frame loop.
class AddressablesTest : public ::testing::Test {
protected:
    // Template files name a builder, so the registry has to be filled before anything loads one.
    void SetUp() override { assets::RegisterSampleTemplates(templates); }

    // Gives a system that is not yet initialised, for tests that look at that state or at the
    // initialisation itself. Systems made in one test share the engine, the registry and the cache
    // folder.
    std::unique_ptr<Addressables> Make(const std::string& root = FD_SAMPLE_CONTENT_DIR) {
        AddressablesOptions options;
        options.contentRoot = root;
        options.cacheFolder = cache.Path();
        return std::make_unique<Addressables>(options, engine, templates);
    }

    template <typename T>
    void RunUntilDone(const AsyncOperation<T>& operation, int limit = 10) {
        // Ticks at most limit times, and not at all for an operation that has already ended, so
        // one that never ends fails the test instead of hanging it.
        for (int frame = 0; frame < limit && !operation.IsDone(); ++frame) {
            engine.Tick(0.016f);
        }
        ASSERT_TRUE(operation.IsDone()) << "operation not done after " << limit << " frames";
    }

    // The checks here record a failure but do not stop the test, so the system is returned even
    // when its initialisation failed.
    std::unique_ptr<Addressables> Initialised(const std::string& root = FD_SAMPLE_CONTENT_DIR) {
        std::unique_ptr<Addressables> system = Make(root);
        const AsyncOperation<Done> init = system->InitializeAsync();
        RunUntilDone(init);
        EXPECT_TRUE(init.Succeeded()) << init.Error();
        return system;
    }

    // Tests keep their systems in local variables, which are destroyed before these members, so
    // the engine, templates and cache folder outlast every system that uses them.
    engine::Engine engine;
    assets::TemplateRegistry templates;
    testing::TempFolder cache;
};

TEST_F(AddressablesTest, OperationsFinishAtATickNeverInsideTheCall) {
    std::unique_ptr<Addressables> system = Make();
    int calls = 0;
    const AsyncOperation<Done> init = system->InitializeAsync();
    // Because the call itself never finishes the operation, there is always time to attach a
    // callback before the result arrives. Here the count stays 0 until the tick and is then 1.
    init.OnCompleted([&](const AsyncOperation<Done>&) { ++calls; });
    EXPECT_FALSE(init.IsDone());
    EXPECT_EQ(calls, 0);
    engine.Tick(0.016f);
    EXPECT_TRUE(init.Succeeded());
    EXPECT_EQ(calls, 1);

    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(kMap);
    bool loaded = false;
    load.OnCompleted([&](const AsyncOperation<AssetPtr>& done) { loaded = done.Succeeded(); });
    EXPECT_FALSE(load.IsDone());
    // One tick is enough for a local load, and the callback runs within it, already seeing the
    // final status.
    engine.Tick(0.016f);
    EXPECT_TRUE(loaded);
    // A callback added after the end runs at once.
    int late = 0;
    load.OnCompleted([&](const AsyncOperation<AssetPtr>&) { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(AddressablesTest, EveryOperationFailsBeforeInitialisation) {
    std::unique_ptr<Addressables> system = Make();
    engine::ScopedLogCapture log;
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(kMap);
    const AsyncOperation<std::vector<ResourceLocation>> locations = system->LoadResourceLocationsAsync("map");
    const AsyncOperation<std::int64_t> size = system->GetDownloadSizeAsync("map");
    // Even a refusal made at once is delivered at a tick, as any other result is.
    engine.Tick(0.016f);
    // The three operations have different result types, so the loop goes through pointers to their
    // common base, which holds status and error.
    for (const assets::OperationHandle* handle :
         std::initializer_list<const assets::OperationHandle*>{&load, &locations, &size}) {
        EXPECT_EQ(handle->Status(), assets::OperationStatus::Failed);
        EXPECT_EQ(handle->Error(), "not initialised");
    }
    EXPECT_TRUE(Contains(log.Messages(), "[Addressables] not initialised"));
}

TEST_F(AddressablesTest, MissingCatalogueFailsInitialisationAndALaterTryCanSucceed) {
    testing::TempFolder content;
    // The folder exists but is still empty, so the first attempt finds no catalogue in it.
    std::unique_ptr<Addressables> system = Make(content.Path().string());
    const AsyncOperation<Done> first = system->InitializeAsync();
    RunUntilDone(first);
    EXPECT_EQ(first.Status(), assets::OperationStatus::Failed);
    EXPECT_NE(first.Error().find("no catalogue"), std::string::npos);
    EXPECT_FALSE(system->IsInitialized());

    // An empty asset list is a valid catalogue. The second call must start a new attempt and not
    // hand back the failed one.
    content.Write("catalogue.json", R"({"catalogue": "main", "version": "1", "assets": []})");
    const AsyncOperation<Done> second = system->InitializeAsync();
    RunUntilDone(second);
    EXPECT_TRUE(second.Succeeded());
}

TEST_F(AddressablesTest, TemplateLoadsAndInstantiatesAClonedTree) {
    std::unique_ptr<Addressables> system = Initialised();
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(kMap, AssetKind::Template);
    ASSERT_TRUE(load.WaitForCompletion()) << "local content must finish on the spot";
    // The cast gives null when the asset is of another kind, hence the check before use.
    const auto map = assets::AssetAs<assets::TemplateAsset>(load.Result());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Name(), kMap);
    EXPECT_EQ(map->Root().GetScene(), nullptr) << "a template belongs to no scene";

    // Two instances from one template show that each call builds a tree of its own. The instances
    // are in a scene, while the template root is in none.
    engine::GameObject* first = map->Instantiate();
    engine::GameObject* second = map->Instantiate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetScene(), nullptr);
    ASSERT_EQ(first->ChildCount(), 2u);
    EXPECT_EQ(first->GetChild(0).Name(), "Ground");
    EXPECT_EQ(first->GetChild(1).Name(), "Sectors");
    EXPECT_EQ(map->Root().ChildCount(), 2u) << "instantiation leaves the template as it is";
}

TEST_F(AddressablesTest, KeyWithoutLocationsIsALoggedFailureAndAnEmptyLocationList) {
    std::unique_ptr<Addressables> system = Initialised();
    engine::ScopedLogCapture log;
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync("no/such/asset");
    // The map exists, but not as a sprite.
    const AsyncOperation<AssetPtr> wrongKind = system->LoadAssetAsync(kMap, AssetKind::Sprite);
    // The same unknown key fails a load but gives a successful, empty list here, so this is the
    // way to ask whether a key exists without treating its absence as a failure.
    const AsyncOperation<std::vector<ResourceLocation>> locations =
        system->LoadResourceLocationsAsync("no/such/asset");
    load.WaitForCompletion();
    wrongKind.WaitForCompletion();
    locations.WaitForCompletion();
    EXPECT_EQ(load.Status(), assets::OperationStatus::Failed);
    EXPECT_EQ(load.Result(), nullptr);
    // The kind is part of the lookup: an address that exists under another kind counts as having
    // no location.
    EXPECT_EQ(wrongKind.Status(), assets::OperationStatus::Failed);
    EXPECT_TRUE(Contains(log.Messages(), "no location for key no/such/asset"));
    EXPECT_TRUE(locations.Succeeded());
    EXPECT_TRUE(locations.Result().empty());
}

TEST_F(AddressablesTest, LabelLoadCallsBackPerAssetBeforeCompletingAndFiltersByKind) {
    std::unique_ptr<Addressables> system = Initialised();
    std::vector<std::string> events;
    // The callback per asset and the completion callback write to one list, so the list shows
    // their order as well as their number.
    const auto load = system->LoadAssetsAsync(
        "boosters", [&](const AssetPtr& asset) { events.push_back("asset " + asset->Name()); },
        AssetKind::SpriteAtlas);
    load.OnCompleted([&](const AsyncOperation<assets::AssetList>& done) {
        events.push_back("done " + std::to_string(done.Result().size()));
    });
    RunUntilDone(load);
    EXPECT_EQ(events, (std::vector<std::string>{"asset BoostersAtlas", "done 1"}));

    const auto atlas = assets::AssetAs<assets::SpriteAtlasAsset>(load.Result().at(0));
    ASSERT_NE(atlas, nullptr);
    const std::vector<ui::Sprite> sprites = atlas->GetSprites();
    ASSERT_EQ(sprites.size(), 2u);
    // The atlas hands out its sprites under their own names with "(Clone)" added, so code that
    // compares names has to allow for the suffix.
    EXPECT_EQ(sprites[0].name, "speed(Clone)");
    EXPECT_EQ(sprites[1].name, "double(Clone)");

    // No asset of the label fits this kind. Unlike a load of one asset, a label load then succeeds
    // with an empty list. The callback may be null.
    const auto none = system->LoadAssetsAsync("boosters", nullptr, AssetKind::Template);
    RunUntilDone(none);
    EXPECT_TRUE(none.Succeeded());
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(AddressablesTest, LoadsShareOneObjectUntilEveryLoadIsReleased) {
    std::unique_ptr<Addressables> system = Initialised();
    const AsyncOperation<AssetPtr> first = system->LoadAssetAsync(kHouseSprite);
    const AsyncOperation<AssetPtr> second = system->LoadAssetAsync(kHouseSprite);
    first.WaitForCompletion();
    second.WaitForCompletion();
    ASSERT_TRUE(first.Succeeded());
    const std::string guid = first.Result()->Guid();
    EXPECT_EQ(first.Result(), second.Result());
    // The count goes 2 after two loads, 1 after the first release, still 1 after the same handle
    // is released again, and 0 once the second load is given back through its asset.
    EXPECT_EQ(system->LoadCount(guid), 2);

    system->Release(first);
    EXPECT_EQ(system->LoadCount(guid), 1);
    engine::ScopedLogCapture log;
    system->Release(first);
    EXPECT_EQ(system->LoadCount(guid), 1) << "a second release gives nothing back";
    EXPECT_TRUE(Contains(log.Messages(), "already released"));

    // A load can also be given back through its asset instead of its handle; both ways lower the
    // same count.
    system->ReleaseAsset(second.Result());
    EXPECT_EQ(system->LoadCount(guid), 0);
    // At a count of 0 the system forgets the asset, so this load builds a new object instead of
    // finding the old one.
    const AsyncOperation<AssetPtr> third = system->LoadAssetAsync(kHouseSprite);
    third.WaitForCompletion();
    EXPECT_NE(third.Result(), first.Result()) << "a forgotten asset is built anew";
    const auto sprite = assets::AssetAs<assets::SpriteAsset>(third.Result());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Sprite().width, 128.0f);
    // The pivot is in pixels, not a fraction: 64 is the middle of a sprite 128 wide.
    EXPECT_EQ(sprite->Sprite().pivot.x, 64.0f);
}

TEST_F(AddressablesTest, ReleaseRefusesHandlesItDidNotMake) {
    std::unique_ptr<Addressables> system = Initialised();
    std::unique_ptr<Addressables> other = Initialised();
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(kHouseSprite);
    load.WaitForCompletion();
    engine::ScopedLogCapture log;
    // Both systems run on the same engine, yet a handle belongs to the one that made it. The wrong
    // system must leave both the handle and the count alone.
    other->Release(load);
    // A default-made handle stands for no operation; releasing it is logged and changes nothing.
    other->Release(AsyncOperation<AssetPtr>());
    EXPECT_FALSE(load.IsReleased());
    EXPECT_EQ(system->LoadCount(load.Result()->Guid()), 1);
    EXPECT_TRUE(Contains(log.Messages(), "another system"));
    EXPECT_TRUE(Contains(log.Messages(), "invalid handle"));
}

TEST_F(AddressablesTest, ReleasingARunningLoadGivesItsAssetBackWhenItEnds) {
    std::unique_ptr<Addressables> system = Initialised();
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(kHouseSprite);
    // An early release does not cancel the load. It still ends in success, and its share of the
    // count is given back then, which leaves 0 and not 1.
    system->Release(load);
    RunUntilDone(load);
    ASSERT_TRUE(load.Succeeded());
    EXPECT_EQ(system->LoadCount(load.Result()->Guid()), 0);
}

TEST_F(AddressablesTest, SpriteAtlasIsWaitedForAndReleasedExplicitly) {
    std::unique_ptr<Addressables> system = Initialised();
    const AsyncOperation<AssetPtr> atlasLoad = system->LoadSpriteAtlasAsync("UiAtlas");
    ASSERT_TRUE(atlasLoad.WaitForCompletion());
    const auto atlas = assets::AssetAs<assets::SpriteAtlasAsset>(atlasLoad.Result());
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->GetSprite("gem"));
    EXPECT_EQ(atlas->GetSprite("gem")->name, "gem(Clone)");
    // A name that the atlas lacks gives an empty result, so callers have to test it before reading
    // the sprite.
    EXPECT_FALSE(atlas->GetSprite("ruby"));
    system->Release(atlasLoad);
    EXPECT_EQ(system->LoadCount(atlas->Guid()), 0);
}

TEST_F(AddressablesTest, SettingsAssetIsReadAsItsTypeOnceAndBadShapesAreLogged) {
    std::unique_ptr<Addressables> system = Initialised();
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(kRewards, AssetKind::Settings);
    load.WaitForCompletion();
    const auto settings = assets::AssetAs<assets::SettingsAsset>(load.Result());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ClassName(), "RewardsContainer");
    const std::shared_ptr<const RewardsContainer> rewards = assets::SettingsAs<RewardsContainer>(*settings);
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->currencies, "Assets/Art/Prefabs/Rewards/CurrencyContainer.asset");
    EXPECT_EQ(rewards->products, "Assets/Art/Prefabs/Rewards/ProductsContainer.asset");
    // The same pointer comes back, so the JSON is converted once for this type and the object is
    // shared by its readers.
    EXPECT_EQ(assets::SettingsAs<RewardsContainer>(*settings), rewards) << "made once per type";

    engine::ScopedLogCapture log;
    // The asset itself loaded well; only the conversion to this type fails, and it gives null and
    // a log entry instead of an exception.
    EXPECT_EQ(assets::SettingsAs<NeedsName>(*settings), nullptr);
    EXPECT_TRUE(Contains(log.Messages(), "cannot be read"));
}

TEST_F(AddressablesTest, LocalContentNeedsNoDownload) {
    std::unique_ptr<Addressables> system = Initialised();
    const AsyncOperation<std::int64_t> size = system->GetDownloadSizeAsync(system->Keys());
    const AsyncOperation<Done> download = system->DownloadDependenciesAsync("map");
    RunUntilDone(size);
    RunUntilDone(download);
    EXPECT_EQ(size.Result(), 0);
    EXPECT_TRUE(download.Succeeded());
    // Nothing had to be fetched, and a finished download must still report 1 and not 0 when there
    // are no bytes to divide.
    EXPECT_EQ(download.PercentComplete(), 1.0f);
}

TEST_F(AddressablesTest, ContentThatDoesNotFitItsKindFailsTheLoad) {
    testing::TempFolder content;
    // One entry for each way to fail, plus a label that joins a good sprite with a template that
    // cannot be built. The catalogue has no name or version, and initialisation accepts that. The
    // file of "absent" is never written.
    content.Write("catalogue.json", R"({"assets": [
        {"address": "ghost", "kind": "template", "guid": "00000000000000000000000000000001", "file": "ghost.json"},
        {"address": "broken", "kind": "mesh", "guid": "00000000000000000000000000000002", "file": "broken.json"},
        {"address": "absent", "kind": "sprite", "guid": "00000000000000000000000000000003", "file": "absent.json"},
        {"address": "fine", "kind": "sprite", "guid": "00000000000000000000000000000004", "file": "fine.json",
         "labels": ["group"]},
        {"address": "ghost2", "kind": "template", "guid": "00000000000000000000000000000005", "file": "ghost.json",
         "labels": ["group"]}]})");
    content.Write("ghost.json", R"({"template": "NoSuchBuilder"})");
    // One vertex allows only index 0, but the triangle also uses 1 and 2, so the mesh has to be
    // refused.
    content.Write("broken.json", R"({"vertices": [[0, 0, 0]], "triangles": [0, 1, 2]})");
    content.Write("fine.json", R"({"name": "fine", "width": 1, "height": 1})");
    std::unique_ptr<Addressables> system = Initialised(content.Path().string());
    for (const std::string key : {"ghost", "broken", "absent"}) {
        const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(key);
        load.WaitForCompletion();
        EXPECT_EQ(load.Status(), assets::OperationStatus::Failed) << key;
        EXPECT_FALSE(load.Error().empty()) << key;
    }

    // A label load leaves a failed asset out, or fails whole when asked to.
    const auto lenient = system->LoadAssetsAsync("group", nullptr);
    // The last argument makes one failed asset fail the whole load. The lenient load above returns
    // the one good asset of the two instead.
    const auto strict = system->LoadAssetsAsync("group", nullptr, AssetKind::Any, true);
    lenient.WaitForCompletion();
    strict.WaitForCompletion();
    ASSERT_TRUE(lenient.Succeeded());
    ASSERT_EQ(lenient.Result().size(), 1u);
    EXPECT_EQ(lenient.Result()[0]->Name(), "fine");
    EXPECT_EQ(strict.Status(), assets::OperationStatus::Failed);
    // The lenient load still holds the sprite, which makes 1. The strict load took it too but has
    // to give it back on failing; otherwise the count would be 2.
    EXPECT_EQ(system->LoadCount("00000000000000000000000000000004"), 1)
        << "the strict load gave its asset back";
}

TEST_F(AddressablesTest, TextureLoadsAsATextureAndIsFoundOnlyAsOne) {
    std::unique_ptr<Addressables> system = Initialised();
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(kBackground, AssetKind::Texture);
    ASSERT_TRUE(load.WaitForCompletion());
    const auto texture = assets::AssetAs<assets::TextureAsset>(load.Result());
    ASSERT_NE(texture, nullptr) << load.Error();
    // The texture carries its own short name and its size in pixels, not the address it was loaded
    // by.
    EXPECT_EQ(texture->Texture(), (ui::Texture{"DialogBackground", 1024, 512}));
    EXPECT_EQ(system->LoadCount(texture->Guid()), 1);

    engine::ScopedLogCapture log;
    // Kinds are not converted into each other: a texture is not found as a sprite, nor a sprite as
    // a texture, even though the address exists.
    const AsyncOperation<AssetPtr> asSprite = system->LoadAssetAsync(kBackground, AssetKind::Sprite);
    const AsyncOperation<AssetPtr> houseAsTexture = system->LoadAssetAsync(kHouseSprite, AssetKind::Texture);
    asSprite.WaitForCompletion();
    houseAsTexture.WaitForCompletion();
    EXPECT_EQ(asSprite.Status(), assets::OperationStatus::Failed);
    EXPECT_EQ(houseAsTexture.Status(), assets::OperationStatus::Failed);
    EXPECT_TRUE(Contains(log.Messages(), "of kind texture"));

    system->Release(load);
    EXPECT_EQ(system->LoadCount(texture->Guid()), 0);
}

TEST_F(AddressablesTest, CatalogueUpdateIsFoundAndTaken) {
    testing::TempFolder content;
    // Builds a catalogue with one sprite. Only the version and the address change between calls;
    // the GUID and the file stay, so the address alone tells which catalogue is in use.
    const auto catalogue = [](const std::string& version, const std::string& address) {
        return R"({"catalogue": "main", "version": ")" + version + R"(", "assets": [{"address": ")" +
               address +
               R"(", "kind": "sprite", "guid": "00000000000000000000000000000001", "file": "s.json"}]})";
    };
    content.Write("s.json", R"({"name": "s"})");
    content.Write("catalogue.json", catalogue("1", "old"));
    std::unique_ptr<Addressables> system = Initialised(content.Path().string());

    const auto unchanged = system->CheckForCatalogUpdatesAsync();
    unchanged.WaitForCompletion();
    ASSERT_TRUE(unchanged.Succeeded());
    EXPECT_TRUE(unchanged.Result().empty());

    content.Write("catalogue.json", catalogue("2", "new"));
    const auto changed = system->CheckForCatalogUpdatesAsync();
    changed.WaitForCompletion();
    // The result names the catalogues that differ, here by the name written inside the file, and
    // an empty list means no update.
    EXPECT_EQ(changed.Result(), std::vector<std::string>{"main"});
    EXPECT_EQ(system->Keys().front(), "old") << "a check takes nothing";

    // Only this call swaps the catalogue; after it the keys come from the new text.
    const auto update = system->UpdateCatalogsAsync();
    RunUntilDone(update);
    EXPECT_EQ(update.Result(), std::vector<std::string>{"main"});
    EXPECT_EQ(system->Keys().front(), "new");

    // The catalogue in use is now the one taken: its own text is no update, the first one is.
    const auto taken = system->CheckForCatalogUpdatesAsync();
    taken.WaitForCompletion();
    ASSERT_TRUE(taken.Succeeded());
    EXPECT_TRUE(taken.Result().empty());
    // Going from version 2 back to 1 is reported as well, so the check looks for a difference and
    // not for a higher version.
    content.Write("catalogue.json", catalogue("1", "old"));
    const auto back = system->CheckForCatalogUpdatesAsync();
    back.WaitForCompletion();
    EXPECT_EQ(back.Result(), std::vector<std::string>{"main"});
    // Unreadable text has to fail the check; an empty list would wrongly say that nothing had
    // changed.
    content.Write("catalogue.json", "{broken");
    const auto broken = system->CheckForCatalogUpdatesAsync();
    broken.WaitForCompletion();
    EXPECT_EQ(broken.Status(), assets::OperationStatus::Failed);
}

TEST_F(AddressablesTest, AssetReferenceLoadsByGuidOnceAndReleases) {
    std::unique_ptr<Addressables> system = Initialised();
    // The reference is made from the GUID, not the address, so the GUID is first looked up in the
    // loaded catalogue.
    const std::string guid = system->Catalogue()->Resolve(kHouseSprite).at(0).guid;
    AssetReference reference(guid);
    EXPECT_TRUE(reference.RuntimeKeyIsValid());
    const AsyncOperation<AssetPtr> load = reference.LoadAssetAsync(*system);
    load.WaitForCompletion();
    ASSERT_NE(reference.Asset(), nullptr);
    EXPECT_EQ(reference.Asset()->Name(), kHouseSprite);

    engine::ScopedLogCapture log;
    // The second call returns the load already kept and logs it. The count stays 1, so a single
    // release is enough.
    EXPECT_EQ(reference.LoadAssetAsync(*system), load) << "a kept load is handed back";
    EXPECT_TRUE(Contains(log.Messages(), "already loaded"));
    EXPECT_EQ(system->LoadCount(guid), 1);

    // Equality looks at the GUID and not at the load, so the copy is equal although it holds
    // nothing and has nothing to release.
    const AssetReference copy = reference;
    EXPECT_EQ(copy, reference);
    EXPECT_FALSE(copy.IsValid()) << "a copy carries the GUID, not the load";

    // Gives back the one load and drops the kept handle, so the reference no longer counts as
    // valid although its GUID remains.
    reference.ReleaseAsset();
    EXPECT_EQ(system->LoadCount(guid), 0);
    EXPECT_FALSE(reference.IsValid());
    // The check is given no system, so it judges the text of the key and not whether a catalogue
    // knows it.
    EXPECT_FALSE(AssetReference("not-a-guid").RuntimeKeyIsValid());
}

}  // namespace addressables_tests
}  // namespace fd::addressables
