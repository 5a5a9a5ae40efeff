/*
 * Puts a BundleStore behind a running LocalServer and reads it over HTTP, first with a plain
 * client, then through AssetBundleSystem. The fixture lays out sample bundles in a temporary
 * folder, and its Send helper waits for each reply, so the tests read as straight sequences. The
 * store's request log serves as a second witness: it shows what reached the store and, once
 * cleared, that a cached download asked it for nothing. A table of paths covers what must be
 * answered with 404.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "localserver/BundleStore.h"
#include "localserver/LocalServer.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/engine/FrameTime.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/http/Encoding.h"
#include "platform/rx/MainThreadDispatcher.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace bundle_store_tests {

namespace fs = std::filesystem;

// Mirrors the folders SetUp creates under "store", so kFolder + "map" names the file
// Main/DefaultQuality/Android/57/map there.
const std::string kFolder = "/Main/DefaultQuality/Android/57/";

// Binary mode keeps the bytes unchanged, so the string's size is the file's size. A file that
// can't be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A bundle store over a temporary folder holding the sample bundles in the store layout, and a
// secret file beside the folder that must never be served.
class BundleStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart and the counter keeps tests in one process
        // apart: the second one in process 4242 gets "fd-bundle-store-4242-1". Anything left under
        // that name is removed first.
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("fd-bundle-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        const fs::path version = root / "store" / "Main" / "DefaultQuality" / "Android" / "57";
        fs::create_directories(version);
        const fs::path sample = fs::path(FD_SAMPLE_CONTENT_DIR) / "bundles";
        // The sample file "1" is stored as "57", because the store layout names the manifest
        // bundle after its version folder.
        fs::copy_file(sample / "1", version / "57");
        fs::copy_file(sample / "map", version / "map");
        std::ofstream(root / "secret") << "do not serve";
        // The store's root is one level below the temporary folder, which puts "secret" just
        // outside it. The fixture keeps its own pointer so that tests can read and clear the log
        // while the server runs.
        store = std::make_shared<BundleStore>(root / "store");
        LocalServer::Options options;
        options.bundleStore = store;
        server = std::make_unique<LocalServer>(options);
        ASSERT_TRUE(server->Start()) << server->LastError();
    }

    void TearDown() override {
        // The server goes before its files do. The error_code overload keeps a failed removal from
        // throwing out of the teardown.
        server.reset();
        std::error_code error;
        fs::remove_all(root, error);
    }

    std::string Url(const std::string& path) const { return server->BaseUrl() + BundleStore::kPrefix + path; }

    // Makes a blocking call of an asynchronous one: WaitIdle lets the transfer finish, then Drain
    // runs the queued completion on this thread. The callback writes to a local by reference, so
    // it has to run before the return. Collecting into a vector exposes a missing or doubled
    // completion.
    http::HttpResponse Send(http::HttpMethod method, const std::string& path) {
        http::HttpRequest request;
        request.method = method;
        request.url = Url(path);
        std::vector<http::HttpResponse> responses;
        client.Send(request,
                    [&responses](const http::HttpResponse& response) { responses.push_back(response); });
        client.WaitIdle();
        dispatcher.Drain();
        EXPECT_EQ(responses.size(), 1u) << "one completion per request";
        return responses.empty() ? http::HttpResponse{} : responses.front();
    }

    fs::path root;
    std::shared_ptr<BundleStore> store;
    std::unique_ptr<LocalServer> server;
    rx::MainThreadDispatcher dispatcher;  // before the client, which it must outlive
    http::BeastHttpClient client{dispatcher};
};

TEST_F(BundleStoreTest, GetServesTheFileAndHeadItsLength) {
    const std::string expected = ReadFile(fs::path(FD_SAMPLE_CONTENT_DIR) / "bundles" / "map");
    const http::HttpResponse get = Send(http::HttpMethod::Get, kFolder + "map");
    ASSERT_EQ(get.statusCode, 200) << get.ErrorText();
    EXPECT_EQ(get.BodyText(), expected);

    const http::HttpResponse head = Send(http::HttpMethod::Head, kFolder + "map");
    ASSERT_EQ(head.statusCode, 200);
    EXPECT_TRUE(head.body.empty());
    // The header gives the length of the body a GET would send, not of the empty body received
    // here.
    EXPECT_EQ(head.Header("Content-Length"), std::to_string(expected.size()));

    const std::vector<BundleStore::Request> requests = store->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    // The log holds the path without the store's prefix, although the request's URL carried it.
    EXPECT_EQ(requests[0].path, kFolder + "map");
    EXPECT_EQ(requests[1].method, "HEAD");
}

TEST_F(BundleStoreTest, ManifestBundleIsNamedAfterTheVersion) {
    const http::HttpResponse manifest = Send(http::HttpMethod::Get, kFolder + "57");
    EXPECT_EQ(manifest.statusCode, 200);
    EXPECT_NE(manifest.BodyText().find("assetbundlemanifest"), std::string::npos);
}

struct Refused {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    std::string path;
};

class BundleStoreRefusalTest : public BundleStoreTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(BundleStoreRefusalTest, AnswersNotFound) {
    const http::HttpResponse response = Send(http::HttpMethod::Get, GetParam().path);
    EXPECT_EQ(response.statusCode, 404);
    // Checked apart from the status, so a 404 whose body carried the file's text would still fail.
    EXPECT_EQ(response.BodyText().find("do not serve"), std::string::npos);
}

// Both climbs are counted to land exactly on "secret". The first starts four folders deep and goes
// up five: four steps reach the store's root, the fifth the folder around it. The second starts
// two deep and goes up three. In the first the slashes are encoded too, so it is a single path
// part until decoded; in the second each step is a part of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, BundleStoreRefusalTest,
    ::testing::Values(
        Refused{"MissingBundle", kFolder + "boosters"},
        Refused{"OtherVersion", "/Main/DefaultQuality/Android/0/map"},
        Refused{"VersionFolderItself", "/Main/DefaultQuality/Android/57"},
        Refused{"UnknownQuality", "/Main/UltraQuality/Android/57/map"},
        Refused{"UnknownStore", "/Other/DefaultQuality/Android/57/map"},
        Refused{"TooDeep", kFolder + "map/extra"},
        Refused{"EncodedClimb",
                "/Main/DefaultQuality/Android/57/%2E%2E%2F%2E%2E%2F%2E%2E%2F%2E%2E%2F%2E%2E%2Fsecret"},
        Refused{"EncodedClimbPart", "/Main/DefaultQuality/%2E%2E/%2E%2E/%2E%2E/secret"}),
    [](const ::testing::TestParamInfo<Refused>& row) { return std::string(row.param.name); });

TEST_F(BundleStoreTest, BundleSystemDownloadsThroughTheStoreAndCachesByHash) {
    // Uses its own dispatcher, tied to hand-driven frames, in place of the fixture's. The
    // declaration order matters: each object is used by later ones, so the bundle system must be
    // destroyed first.
    engine::ManualFrameHooks frames;
    rx::MainThreadDispatcher ticked(frames);
    http::BeastHttpClient http(ticked);
    assets::TemplateRegistry templates;
    assets::RegisterSampleTemplates(templates);
    bundles::AssetBundleSystemOptions options;
    options.cacheFolder = root / "cache";
    bundles::AssetBundleSystem system(options, frames, templates, &http);

    // Lets the transfer finish, then ticks a frame so that its completion can be delivered, for at
    // most ten frames. The ASSERT leaves only this lambda, so the test itself goes on after a
    // failure here.
    const auto run = [&](const auto& operation) {
        for (int step = 0; step < 10 && !operation.IsDone(); ++step) {
            http.WaitIdle();
            frames.Tick(0.016f);
        }
        ASSERT_TRUE(operation.IsDone()) << "operation not done after 10 frames";
    };

    const auto manifestDownload = system.DownloadAsync(Url(kFolder + "57"), {});
    run(manifestDownload);
    ASSERT_TRUE(manifestDownload.Succeeded()) << manifestDownload.Error();
    const auto manifest = assets::AssetAs<bundles::AssetBundleManifest>(
        manifestDownload.Result().bundle->LoadAsset("assetbundlemanifest", assets::AssetKind::Manifest));
    ASSERT_NE(manifest, nullptr);
    // The hash that keys the cached copy of "map" comes from the manifest, which is why the
    // manifest is downloaded first, with a default hash.
    const bundles::Hash128 hash = manifest->GetAssetBundleHash("map");
    ASSERT_TRUE(hash.IsValid());

    const auto size = system.RequestSizeAsync(Url(kFolder + "map"));
    run(size);
    EXPECT_EQ(size.Result().size,
              ReadFile(root / "store" / "Main" / "DefaultQuality" / "Android" / "57" / "map").size());

    const auto first = system.DownloadAsync(Url(kFolder + "map"), hash);
    run(first);
    ASSERT_TRUE(first.Succeeded()) << first.Error();
    EXPECT_TRUE(system.IsVersionCached(Url(kFolder + "map"), hash));
    // Empties the log of the requests so far; if it is still empty after the second download, that
    // download came from the cache alone.
    store->Clear();
    const auto second = system.DownloadAsync(Url(kFolder + "map"), hash);
    run(second);
    EXPECT_TRUE(second.Result().fromCache);
    EXPECT_TRUE(store->Requests().empty());

    const auto missing = system.DownloadAsync(Url(kFolder + "boosters"), {});
    run(missing);
    EXPECT_EQ(missing.Result().result, bundles::WebRequestResult::ProtocolError);
    EXPECT_EQ(missing.Result().statusCode, 404);
}

}  // namespace bundle_store_tests
}  // namespace fd::localserver::test
