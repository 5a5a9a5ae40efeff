/*
 * Runs the addressables system against content behind HTTP, with a scripted client in place of a
 * network and frames ticked by hand. The fixture serves the sample folder under one root; a test
 * then initialises the system, starts an operation and ticks until it ends. Client and system are
 * built on the same frame hooks, so one tick moves both the answers and the operations that wait
 * for them. Expected sizes and paths come from the catalogue, and a failure or a replaced file has
 * to be scripted before the request that should meet it.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/addressables/Addressables.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "support/ScriptedHttpClient.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd::addressables {
namespace addressables_remote_tests {

using assets::AssetKind;
using assets::AssetPtr;
using assets::AsyncOperation;

// A served URL is this root, a slash and the path relative to the content folder. A test that
// fails or replaces a file has to build the URL the same way to hit the request the system makes.
const std::string kRoot = "http://content.test/content";

// The sample content served by a scripted HTTP client, downloads cached in a temporary folder.
class AddressablesRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets::RegisterSampleTemplates(templates);
        const std::filesystem::path sample = FD_SAMPLE_CONTENT_DIR;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sample)) {
            if (entry.is_regular_file()) {
                // The generic form has forward slashes on every platform, as a URL needs; the
                // native form would give backslashes on Windows.
                const std::string relative = std::filesystem::relative(entry.path(), sample).generic_string();
                http.Serve(kRoot + "/" + relative, testing::ReadText(entry.path()));
            }
        }
        AddressablesOptions options;
        options.contentRoot = kRoot;
        options.cacheFolder = cache.Path();
        // The system is built but not initialised, so a test can still change the served catalogue
        // or script its failure first.
        system = std::make_unique<Addressables>(options, frames, templates, &http);
    }

    template <typename T>
    void RunUntilDone(const AsyncOperation<T>& operation, int limit = 20) {
        // The operation is checked before each tick, so one that has already ended costs no frame.
        for (int frame = 0; frame < limit && !operation.IsDone(); ++frame) {
            frames.Tick(0.016f);
        }
        // A fatal assertion in a helper leaves only the helper, not the test, so callers still
        // check the outcome themselves.
        ASSERT_TRUE(operation.IsDone()) << "operation not done after " << limit << " frames";
    }

    void Initialise() {
        const AsyncOperation<Done> init = system->InitializeAsync();
        // The answer comes in with a frame and waiting ticks none, so the wait must report false
        // instead of blocking.
        EXPECT_FALSE(init.WaitForCompletion()) << "a remote catalogue cannot be waited for";
        RunUntilDone(init);
        ASSERT_TRUE(init.Succeeded()) << init.Error();
    }

    // Bytes of the key still to be fetched: the full size when nothing is cached, 0 when
    // everything is. It ends within the wait, with no frame ticked.
    std::int64_t SizeOf(const std::string& key) {
        const AsyncOperation<std::int64_t> size = system->GetDownloadSizeAsync(key);
        size.WaitForCompletion();
        return size.Result();
    }

    // Adds up the sizes of the key's locations whether cached or not, which is the full download
    // to expect. It reads the loaded catalogue, so it belongs after Initialise.
    std::int64_t CatalogueSize(const std::string& key) {
        std::int64_t total = 0;
        for (const ResourceLocation& location : system->Catalogue()->Resolve(key)) {
            total += location.size;
        }
        return total;
    }

    // The order matters: the client is built from the hooks, and the system, declared last, is
    // destroyed first, while the hooks, client and templates it was given still exist.
    engine::ManualFrameHooks frames;
    testing::ScriptedHttpClient http{frames};
    assets::TemplateRegistry templates;
    testing::TempFolder cache;
    std::unique_ptr<Addressables> system;
};

TEST_F(AddressablesRemoteTest, DownloadThenLoadsNeedNoNetwork) {
    Initialise();
    // Four keys but two files to count: the repeated atlas adds nothing the second time, and the
    // unknown key adds 0 instead of failing the operation.
    const AsyncOperation<std::int64_t> size = system->GetDownloadSizeAsync(
        std::vector<std::string>{"UiAtlas", "BoostersAtlas", "UiAtlas", "unknown"});
    size.WaitForCompletion();
    EXPECT_EQ(size.Result(), CatalogueSize("UiAtlas") + CatalogueSize("BoostersAtlas"))
        << "each asset counts once";

    const AsyncOperation<Done> map = system->DownloadDependenciesAsync("map");
    RunUntilDone(map);
    ASSERT_TRUE(map.Succeeded()) << map.Error();
    EXPECT_EQ(map.GetDownloadStatus().downloadedBytes, CatalogueSize("map"));
    EXPECT_EQ(SizeOf("map"), 0);

    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync("map", AssetKind::Template);
    // Drops the requests of the catalogue and the download, so the empty log below speaks for the
    // load alone.
    http.ClearLog();
    ASSERT_TRUE(load.WaitForCompletion()) << "downloaded content loads on the spot";
    EXPECT_TRUE(load.Succeeded()) << load.Error();
    EXPECT_TRUE(http.Requests().empty());
    system->Release(map);
}

TEST_F(AddressablesRemoteTest, ProgressGrowsFileByFile) {
    // The sample catalogue with one label on two atlases.
    nlohmann::json catalogue = nlohmann::json::parse(
        testing::ReadText(std::filesystem::path(FD_SAMPLE_CONTENT_DIR) / "catalogue.json"));
    std::int64_t first = 0;
    std::int64_t total = 0;
    for (nlohmann::json& entry : catalogue["assets"]) {
        if (entry["address"] == "UiAtlas" || entry["address"] == "BoostersAtlas") {
            entry["labels"].push_back("pair");
            // Keeps the size of whichever atlas the catalogue lists first, with 0 meaning none
            // seen yet. The download is expected to fetch in that same order.
            first = first == 0 ? entry["size"].get<std::int64_t>() : first;
            total += entry["size"].get<std::int64_t>();
        }
    }
    // Has to replace the served catalogue before Initialise, which is when the system reads it.
    http.Serve(kRoot + "/catalogue.json", catalogue.dump());
    Initialise();

    const AsyncOperation<Done> download = system->DownloadDependenciesAsync("pair");
    frames.Tick(0.016f);  // starts: the first file is asked for
    EXPECT_EQ(download.GetDownloadStatus().totalBytes, total);
    EXPECT_EQ(download.GetDownloadStatus().downloadedBytes, 0);
    frames.Tick(0.016f);  // the first file arrives, the second is asked for
    EXPECT_FALSE(download.IsDone());
    EXPECT_EQ(download.GetDownloadStatus().downloadedBytes, first);
    // Progress is a share of bytes, not of files: with sizes 300 and 100, the first file would
    // give 0.75, not 0.5.
    EXPECT_FLOAT_EQ(download.PercentComplete(), static_cast<float>(first) / static_cast<float>(total));
    RunUntilDone(download);
    EXPECT_TRUE(download.Succeeded());
    EXPECT_EQ(download.PercentComplete(), 1.0f);
    EXPECT_EQ(SizeOf("pair"), 0);
}

TEST_F(AddressablesRemoteTest, AsynchronousLoadDownloadsWhatIsMissing) {
    Initialise();
    // Nothing was downloaded beforehand: the load fetches the file itself and leaves it in the
    // cache, as the size of 0 at the end shows.
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync("BoostersAtlas");
    EXPECT_FALSE(load.WaitForCompletion()) << "a load that needs the network cannot be waited for";
    RunUntilDone(load);
    ASSERT_TRUE(load.Succeeded()) << load.Error();
    EXPECT_EQ(load.Result()->Kind(), AssetKind::SpriteAtlas);
    EXPECT_EQ(SizeOf("BoostersAtlas"), 0);
}

TEST_F(AddressablesRemoteTest, FailedFileFailsTheDownloadAndKeepsWhatArrived) {
    Initialise();
    // "map" has one file; fail it once, then it works.
    const ResourceLocation map = system->Catalogue()->Resolve("map").at(0);
    // The failure is used up by one request, so the retry below gets the served file.
    http.FailNext(kRoot + "/" + map.internalId, testing::ScriptedHttpClient::Status(404));
    engine::ScopedLogCapture log;
    const AsyncOperation<Done> failed = system->DownloadDependenciesAsync("map");
    RunUntilDone(failed);
    EXPECT_EQ(failed.Status(), assets::OperationStatus::Failed);
    EXPECT_NE(failed.Error().find("HTTP 404"), std::string::npos) << failed.Error();
    EXPECT_FALSE(system->IsCached(map));

    const AsyncOperation<Done> retried = system->DownloadDependenciesAsync("map");
    RunUntilDone(retried);
    EXPECT_TRUE(retried.Succeeded());
    EXPECT_TRUE(system->IsCached(map));
}

TEST_F(AddressablesRemoteTest, FileThatDoesNotMatchItsHashIsRefused) {
    Initialise();
    const ResourceLocation sprite =
        system->Catalogue()->Resolve("Assets/Art/Textures/Buildings/House_1.png").at(0);
    ASSERT_FALSE(sprite.hash.empty());
    // Replaced after Initialise, so the catalogue in use still holds the hash of the earlier
    // content and the new body cannot match it.
    http.Serve(kRoot + "/" + sprite.internalId, R"({"name": "tampered"})");
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync(sprite.primaryKey);
    RunUntilDone(load);
    EXPECT_EQ(load.Status(), assets::OperationStatus::Failed);
    EXPECT_NE(load.Error().find("content hash"), std::string::npos) << load.Error();
    // A refused body must not enter the cache, or a later load would take it from there.
    EXPECT_FALSE(system->IsCached(sprite));
}

TEST_F(AddressablesRemoteTest, ClearingTheCacheMakesTheKeyDownloadAgain) {
    Initialise();
    // The second argument asks for automatic release at the end; the handle can still be queried
    // afterwards.
    const AsyncOperation<Done> download = system->DownloadDependenciesAsync("ui_atlases", true);
    RunUntilDone(download);
    EXPECT_TRUE(download.IsReleased()) << "an auto-released download needs no Release";
    ASSERT_EQ(SizeOf("ui_atlases"), 0);

    const AsyncOperation<bool> clear = system->ClearDependencyCacheAsync("ui_atlases");
    clear.WaitForCompletion();
    EXPECT_TRUE(clear.Result());
    EXPECT_EQ(SizeOf("ui_atlases"), CatalogueSize("ui_atlases"));

    // A key without locations is no error here: the operation succeeds and its result, false, says
    // that nothing was cleared.
    const AsyncOperation<bool> unknown = system->ClearDependencyCacheAsync("no such key");
    unknown.WaitForCompletion();
    EXPECT_TRUE(unknown.Succeeded());
    EXPECT_FALSE(unknown.Result());
}

TEST_F(AddressablesRemoteTest, UnreachableCatalogueFailsInitialisation) {
    http.FailNext(kRoot + "/catalogue.json", testing::ScriptedHttpClient::NoAnswer());
    const AsyncOperation<Done> init = system->InitializeAsync();
    // Both calls give the same handle, so callers that initialise at the same time see one
    // outcome, here the failure.
    EXPECT_EQ(system->InitializeAsync(), init) << "a running initialisation is shared";
    RunUntilDone(init);
    EXPECT_EQ(init.Status(), assets::OperationStatus::Failed);
    EXPECT_NE(init.Error().find("Could not connect"), std::string::npos);
    // A failed initialisation is not final: the scripted failure is spent, so a new attempt
    // reaches the catalogue.
    Initialise();
}

TEST_F(AddressablesRemoteTest, OperationsOfADestroyedSystemNeverFinish) {
    Initialise();
    const AsyncOperation<AssetPtr> load = system->LoadAssetAsync("BoostersAtlas");
    frames.Tick(0.016f);  // the file is asked for
    // The request is still open when its system goes. The ticks that follow must not reach the
    // destroyed system, and the handle, which outlives it, must stay unfinished yet usable.
    system.reset();
    for (int frame = 0; frame < 5; ++frame) {
        frames.Tick(0.016f);
    }
    EXPECT_FALSE(load.IsDone());
    EXPECT_FALSE(load.WaitForCompletion());
}

}  // namespace addressables_remote_tests
}  // namespace fd::addressables
