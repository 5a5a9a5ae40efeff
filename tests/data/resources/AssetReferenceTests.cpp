/*
 * Tests loading assets by reference, by name and by bundle path, and downloading remote content,
 * against a small content folder built on disk. The fixture writes three assets, starts a content
 * system on them and waits for its catalogue; the tests then load through caches, a named storage
 * or a policy. The content system's load count per asset identifier is the shared measure of
 * ownership: it rises with a real load and must return to zero once the holder releases. The
 * derived fixture serves the same files over scripted HTTP to a second content system with its own
 * cache.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ResourcesTestSupport.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "core/resources/LocalAddressableCache.h"
#include "data/resources/AssetReference.h"
#include "data/resources/AssetReferenceStorage.h"
#include "data/resources/ContentDownloadManager.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "data/resources/ResourcesBindings.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/addressables/Addressables.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace asset_reference_tests {

const std::string kCars = "Assets/ScriptableObjects/CarConfigsStorage.asset";
const std::string kRemote = "http://content.test/root";

bool AnyContains(const std::vector<std::string>& messages, const std::string& part) {
    return std::any_of(messages.begin(), messages.end(), [&part](const std::string& message) {
        return message.find(part) != std::string::npos;
    });
}

class AssetReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourcesState(managers);
        // Both content systems take this registry when they are built, so the sample templates are
        // registered first.
        assets::RegisterSampleTemplates(templates);
        folder = std::make_unique<ContentFolder>(temp.Path() / "content");
        folder->Add(kCars, "settings", SettingsRecord("CarConfigsStorage", {{"cars", 4}}));
        folder->Add("Assets/Art/Prefabs/Map/Map.prefab", "template", TemplateRecord("Map"));
        // The extra "products" entry is the key by which the last test asks for a download,
        // instead of by address.
        folder->Add("Assets/Art/Textures/Wood.png", "sprite", SpriteRecord("Wood"), {"products"});
        // Write comes after the last Add and before the content system starts, because the
        // catalogue is read from this folder.
        folder->Write();
        addressables::AddressablesOptions options;
        options.contentRoot = folder->Root().string();
        options.cacheFolder = temp.Path() / "cache";
        content = std::make_unique<addressables::Addressables>(options, engine, templates);
        const auto init = content->InitializeAsync();
        // Initialisation needs engine ticks to finish. The assertion is fatal, and GoogleTest
        // skips the test body when SetUp fails that way.
        ASSERT_TRUE(TickUntil(
            engine, [&] { return init.IsDone(); }, "the catalogue"));
    }
    void TearDown() override { ClearResourcesState(); }

    // Tests name assets by address while references hold identifiers; the folder translates
    // between them.
    addressables::AssetReference Ref(const std::string& address) const {
        return addressables::AssetReference(folder->GuidOf(address));
    }

    testing_support::TempFolder temp;
    engine::Engine engine;
    assets::TemplateRegistry templates;
    std::unique_ptr<ContentFolder> folder;
    // Destroyed before the engine, templates and folder declared above it, since members go in
    // reverse order.
    std::unique_ptr<addressables::Addressables> content;
    // After the content system: the references its settings assets hold are released into it.
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
};

TEST_F(AssetReferenceTest, EachCacheLoadsAReferenceOnceAndReleasesItOnDispose) {
    const addressables::AssetReference cars = Ref(kCars);
    LocalAddressableCache<assets::Asset> first(*content);
    LocalAddressableCache<assets::Asset> second(*content);
    // The count runs 1 after the first load, still 1 after the repeat, 2 once the second cache
    // loads, and 0 after both are disposed. Each cache therefore owns one load of its own.
    const auto asset = first.LoadAsset(&cars);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(first.LoadAsset(&cars), asset);
    EXPECT_EQ(content->LoadCount(cars.AssetGuid()), 1) << "the second request is a table read";
    EXPECT_NE(second.LoadAsset(&cars), nullptr);
    EXPECT_EQ(content->LoadCount(cars.AssetGuid()), 2) << "two caches, two loads";
    first.Dispose();
    second.Dispose();
    EXPECT_EQ(content->LoadCount(cars.AssetGuid()), 0);
    EXPECT_EQ(first.Count(), 0u);
}

TEST_F(AssetReferenceTest, AnAbsentOrFailingReferenceIsLoggedEachTimeAndNothingIsKept) {
    LocalAddressableCache<assets::Asset> cache(*content);
    engine::ScopedLogCapture log;
    EXPECT_EQ(cache.LoadAsset(nullptr), nullptr);
    // With no reference there is no address to print, so the message has nothing between "address:
    // " and the full stop.
    EXPECT_TRUE(AnyContains(log.Messages(),
                            "Failed to load asset at address: . Can not use null addressable as key!"));
    // Well formed in length but not in the catalogue, so this takes the failed-load path rather
    // than the null path above.
    const addressables::AssetReference unknown(std::string(32, 'e'));
    EXPECT_EQ(cache.LoadAsset(&unknown), nullptr);
    EXPECT_EQ(cache.LoadAsset(&unknown), nullptr);
    const std::vector<std::string> messages = log.Messages();
    // Counts messages holding both the debug mark and this identifier. Two calls must give exactly
    // two: had the cache kept the failure, the second call would be silent.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& message) {
                                return message.find("[Debug]") != std::string::npos &&
                                       message.find("Failed to load asset at address: " +
                                                    std::string(32, 'e') + ". ") != std::string::npos;
                            }),
              2)
        << "a failed load is not remembered";
    EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(AssetReferenceTest, TheTypedLoadKeepsNothingAsNothingAndRefusesAnotherClass) {
    LocalAddressableCache<assets::Asset> cache(*content);
    const addressables::AssetReference map = Ref("Assets/Art/Prefabs/Map/Map.prefab");
    EXPECT_NE(cache.LoadAsset<assets::TemplateAsset>(&map), nullptr);
    // The asset exists but is a template, so asking for a sprite throws. A null reference, checked
    // below, gives null with the same type argument: a missing asset and a wrong class are told
    // apart.
    EXPECT_THROW(cache.LoadAsset<assets::SpriteAsset>(&map), std::bad_cast);
    engine::ScopedLogCapture log;
    EXPECT_EQ(cache.LoadAsset<assets::SpriteAsset>(nullptr), nullptr);
}

TEST_F(AssetReferenceTest, TheStorageFindsReferencesByNameAndWarnsAboutUnknownNames) {
    // Written where the managers look for their settings, and before the first AssetReferenceLinks
    // call, which has to find the file.
    WriteFile(temp.Path() / "settings" / "AssetReferenceStorage.json",
              nlohmann::json{{"AssetReferences",
                              {{{"Name", "CarConfigsStorage"}, {"AssetReference", folder->GuidOf(kCars)}}}}}
                  .dump());
    // Given before the storage is fetched, so that the storage has a content system to resolve its
    // references with.
    managers.ScriptableObjects().UseAddressables(content.get());
    const std::shared_ptr<AssetReferenceStorage> storage = managers.ScriptableObjects().AssetReferenceLinks();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(managers.ScriptableObjects().AssetReferenceLinks(), storage)
        << "the store hands back the one it holds";
    const auto cars = storage->LoadAssetByName<assets::SettingsAsset>("CarConfigsStorage");
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars->ClassName(), "CarConfigsStorage");

    engine::ScopedLogCapture log;
    // An unknown name is logged twice: first by the storage, then by the ordinary load, which
    // still runs with a null reference.
    EXPECT_EQ(storage->LoadAssetByName("CliffConfigsStorage"), nullptr);
    const std::vector<std::string> messages = log.Messages();
    EXPECT_TRUE(AnyContains(
        messages, "AssetReference with name 'CliffConfigsStorage' not found in AssetReferenceStorage."));
    EXPECT_TRUE(AnyContains(messages, "Can not use null addressable as key!"))
        << "then the absent reference's failure";
}

TEST_F(AssetReferenceTest, AsynchronousLoadsHandTheirAssetToTheCallerWhoGivesItBack) {
    AssetReferenceStorage storage;
    storage.AssetReferences.push_back({"Map", Ref("Assets/Art/Prefabs/Map/Map.prefab")});
    storage.AssetReferences.push_back({"Broken", addressables::AssetReference(std::string(32, 'f'))});
    storage.UseAddressables(content.get());
    assets::AssetPtr map;
    bool brokenDone = false;
    // Starts as a real asset on purpose. Only a callback that delivers null can make the later
    // null check pass; a variable that began as null would prove nothing.
    assets::AssetPtr broken = std::make_shared<assets::SpriteAsset>("placeholder", ui::Sprite{});
    storage.LoadAssetByNameAsync("Map", assets::AssetKind::Template,
                                 [&](const assets::AssetPtr& asset) { map = asset; });
    engine::ScopedLogCapture log;
    storage.LoadAssetByNameAsync("Broken", assets::AssetKind::Any, [&](const assets::AssetPtr& asset) {
        broken = asset;
        brokenDone = true;
    });
    // No tick has happened yet, so a filled map here would mean the callback ran inside the
    // request. Callers can rely on their own code finishing first.
    EXPECT_EQ(map, nullptr) << "never inside the call";
    // The two loads may end in either order, so both are awaited. The broken one needs its own
    // flag because its result is null.
    ASSERT_TRUE(TickUntil(
        engine, [&] { return map != nullptr && brokenDone; }, "the loads"));
    EXPECT_EQ(broken, nullptr);
    EXPECT_TRUE(AnyContains(log.Messages(), "Failed to load asset 'Broken': "));
    const std::string guid = folder->GuidOf("Assets/Art/Prefabs/Map/Map.prefab");
    EXPECT_EQ(content->LoadCount(guid), 1) << "the caller owns the load";
    // An asynchronous load is not kept by the storage: the count stays at 1 until the caller hands
    // the asset back here.
    storage.ReleaseAsset(map);
    EXPECT_EQ(content->LoadCount(guid), 0);
}

TEST_F(AssetReferenceTest, ABundlePathReferenceResolvesThroughTheGivenPolicyAndKeepsTheAsset) {
    AssetReference<assets::TemplateAsset> reference;
    reference._bundlePath = "Assets/Art/Prefabs/Map/Map.prefab";
    // A path alone cannot be resolved without a policy, and the result is null rather than an
    // exception.
    EXPECT_EQ(reference.GetSource(nullptr), nullptr) << "no policy";

    // The policy the resources group binds for a build of remote content.
    ioc::InjectionBinder binder;
    ioc::CommandBinder commands(binder);
    // The content system and the frame hooks are bound under their interfaces as existing objects,
    // so the binder hands out the fixture's own instances. All bindings are made before the policy
    // is requested.
    binder.Bind<addressables::IAddressables>().ToValue(static_cast<addressables::IAddressables&>(*content));
    binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
    BindResources(binder, commands, ResourcesPolicyType::RemoteContent);
    managers.BindTo(binder);
    // A raw pointer, so it is good only while the binder keeps the instance; the binder is
    // disposed last for that reason.
    ResourcesPolicy* policy = binder.GetInstance<ResourcesPolicy>().get();
    ASSERT_NE(dynamic_cast<ContentResourcesPolicy*>(policy), nullptr);
    const auto map = reference.GetSource(policy);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->TemplateName(), "Map");
    // The same null policy gave null before the first resolve. Now the stored asset answers and no
    // policy is needed.
    EXPECT_EQ(reference.GetSource(nullptr), map) << "kept once resolved";

    PrefabReference direct;
    // A sprite sits where a template is expected. The reference skips it and resolves its bundle
    // path, which yields the same map as above.
    direct._asset = std::make_shared<assets::SpriteAsset>("not a template", ui::Sprite{});
    direct._bundlePath = "Assets/Art/Prefabs/Map/Map.prefab";
    EXPECT_EQ(direct.GetSource(policy), map) << "a directly assigned asset of another class is passed over";
    reference.Dispose();
    binder.Dispose();
}

// Content served remotely, for the download manager.
class ContentDownloadTest : public AssetReferenceTest {
protected:
    // Publishes every file of the content folder under the remote root, keeping relative paths.
    // Forward slashes are forced so that the addresses match on systems whose paths use
    // backslashes.
    void MakeRemote() {
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder->Root())) {
            if (file.is_regular_file()) {
                // Binary mode keeps the bytes unchanged; text mode could convert line endings on
                // some platforms and alter the content.
                std::ifstream in(file.path(), std::ios::binary);
                http.Serve(
                    kRemote + "/" + std::filesystem::relative(file.path(), folder->Root()).generic_string(),
                    std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
            }
        }
        addressables::AddressablesOptions options;
        options.contentRoot = kRemote;
        // A cache folder apart from the one used by the fixture's local content system, so the
        // first download starts with nothing cached.
        options.cacheFolder = temp.Path() / "remote-cache";
        remote = std::make_unique<addressables::Addressables>(options, engine, templates, &http);
    }
    // Blocks until the routine ends by ticking the engine. Each call makes its own runner, so a
    // test can use it more than once.
    void Run(engine::Routine routine) {
        auto& runner = engine.CreateGameObject("runner").AddComponent<RoutineRunner>();
        const engine::RoutineHandle handle = runner.StartRoutine(std::move(routine));
        ASSERT_TRUE(TickUntil(
            engine, [&] { return !handle.IsRunning(); }, "the download routine"));
    }

    // Declared before remote, which is given a pointer to it, so the server is still there when
    // remote is destroyed.
    ScriptedHttp http{engine};
    std::unique_ptr<addressables::Addressables> remote;
};

TEST_F(ContentDownloadTest, EverythingIsDownloadedWithAProgressLineInKilobytes) {
    MakeRemote();
    engine::ScopedLogCapture log;
    // No test code initialises remote beforehand here, so the download routine has to cope with a
    // content system that has not started yet.
    Run(ContentDownloadManager::DownloadAllBundlesAsync(*remote));
    std::vector<std::string> lines;
    for (const std::string& message : log.Messages()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that drops unrelated log lines.
        if (message.rfind("Download", 0) == 0) {
            lines.push_back(message);
        }
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("Download kbs required: ", 0), 0u);
    EXPECT_TRUE(AnyContains(lines, "Download progress: 100.00% - ")) << "the last key ends at the total";
    // Asking for the remaining size checks the real effect, independently of what the progress
    // lines claim.
    const auto left = remote->GetDownloadSizeAsync(remote->Keys());
    ASSERT_TRUE(TickUntil(
        engine, [&] { return left.IsDone(); }, "the size"));
    EXPECT_EQ(left.Result(), 0) << "everything is in the cache";

    // Content already cached: every key is zero and only the total is logged.
    log.Clear();
    Run(ContentDownloadManager::DownloadAllBundlesAsync(*remote));
    std::vector<std::string> again;
    for (const std::string& message : log.Messages()) {
        if (message.rfind("Download", 0) == 0) {
            again.push_back(message);
        }
    }
    // Comparing the whole list also proves that no progress line was written, which matters where
    // the total is zero and a percentage would mean dividing by it.
    EXPECT_EQ(again, std::vector<std::string>{"Download kbs required: 0"});
}

TEST_F(ContentDownloadTest, OneKeyIsDownloadedOnlyWhenItHasSomethingToDownload) {
    MakeRemote();
    const auto init = remote->InitializeAsync();
    ASSERT_TRUE(TickUntil(
        engine, [&] { return init.IsDone(); }, "the catalogue"));
    Run(ContentDownloadManager::DownloadBundleASync(*remote, "products"));
    // Asked again after the download: 0 means that everything behind this key is now cached.
    const auto size = remote->GetDownloadSizeAsync("products");
    ASSERT_TRUE(TickUntil(
        engine, [&] { return size.IsDone(); }, "the size"));
    EXPECT_EQ(size.Result(), 0);
    // A kilobyte is 1000 bytes here: 1500 gives 1.5, where dividing by 1024 would give about 1.46.
    EXPECT_FLOAT_EQ(ContentDownloadManager::BToKb(1500), 1.5f);
}

}  // namespace asset_reference_tests
}  // namespace fd::test
