/*
 * Drives the loading of bundles from files and over HTTP, with the cache in between. The scripted
 * client answers from routes set by the test and logs the requests, which shows whether the cache
 * or the server supplied a bundle. Operations finish when the shared frame hooks tick, so tests
 * start one, tick until it is done and then read its result. A failed download still carries a
 * result that tells an HTTP error status, a lost connection and unusable data apart.
 */
#include <string>

#include "platform/bundles/AssetBundleSystem.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/http/Encoding.h"
#include "support/ScriptedHttpClient.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd::bundles {
namespace asset_bundle_system_tests {

using testing::ScriptedHttpClient;

const std::string kStore = "http://store.test/bundles/Main/DefaultQuality/Android/57/";

std::string Sample(const std::string& name) {
    return testing::ReadText(std::filesystem::path(FD_SAMPLE_CONTENT_DIR) / "bundles" / name);
}

// The version hash is the MD5 of the content. Parse gives an optional, which is dereferenced
// unchecked because the hex digest is always in the form it reads.
Hash128 HashOf(const std::string& text) {
    return *Hash128::Parse(http::Md5Hex(text));
}

class AssetBundleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets::RegisterSampleTemplates(templates);
        AssetBundleSystemOptions options;
        options.cacheFolder = cache.Path();
        system = std::make_unique<AssetBundleSystem>(options, frames, templates, &http);
    }

    // Ticks at most limit times, so an operation that never finishes fails the test and does not
    // hang it. The ASSERT leaves this helper only; the calling test carries on, so callers still
    // check the result themselves.
    template <typename T>
    void RunUntilDone(const assets::AsyncOperation<T>& operation, int limit = 10) {
        for (int frame = 0; frame < limit && !operation.IsDone(); ++frame) {
            frames.Tick(0.016f);
        }
        ASSERT_TRUE(operation.IsDone()) << "operation not done after " << limit << " frames";
    }

    // Returns the result of failed downloads too, so callers must look at its result field before
    // using the bundle.
    BundleDownload Download(const std::string& url, const Hash128& hash) {
        const auto download = system->DownloadAsync(url, hash);
        RunUntilDone(download);
        return download.Result();
    }

    // The order of these members matters. The client is built from the frame hooks, and the
    // system, created last from all the others, is declared last so that it is destroyed before
    // what it refers to.
    engine::ManualFrameHooks frames;
    ScriptedHttpClient http{frames};
    assets::TemplateRegistry templates;
    testing::TempFolder cache;
    std::unique_ptr<AssetBundleSystem> system;
};

TEST_F(AssetBundleSystemTest, FileLoadFinishesAtATickOrOnTheSpot) {
    const std::filesystem::path folder = std::filesystem::path(FD_SAMPLE_CONTENT_DIR) / "bundles";
    const auto load = system->LoadFromFileAsync(folder / "map");
    // Even a local file is not ready straight after the call, so callers cannot rely on the result
    // before the next tick. LoadFromFile is the way to get it at once.
    EXPECT_FALSE(load.IsDone());
    frames.Tick(0.016f);
    ASSERT_TRUE(load.Succeeded()) << load.Error();
    EXPECT_EQ(load.Result()->Name(), "map");

    const BundlePtr boosters = system->LoadFromFile(folder / "boosters");
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(boosters->Name(), "boosters");
}

TEST_F(AssetBundleSystemTest, MissingOrDamagedFileFailsAndIsLogged) {
    testing::TempFolder folder;
    folder.Write("damaged", "not a bundle");
    engine::ScopedLogCapture log;
    EXPECT_EQ(system->LoadFromFile(folder.Path() / "absent"), nullptr);
    const auto damaged = system->LoadFromFileAsync(folder.Path() / "damaged");
    RunUntilDone(damaged);
    EXPECT_EQ(damaged.Status(), assets::OperationStatus::Failed);
    // One entry for the absent file and one for the damaged one, so neither way of loading fails
    // silently or logs twice.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(AssetBundleSystemTest, HashedDownloadIsCachedAndServedFromTheCacheAfterwards) {
    // The hash is computed from the very text that is served, so the download and its version
    // agree.
    const std::string text = Sample("map");
    const Hash128 hash = HashOf(text);
    http.Serve(kStore + "map", text);
    EXPECT_FALSE(system->IsVersionCached(kStore + "map", hash));

    const BundleDownload first = Download(kStore + "map", hash);
    ASSERT_EQ(first.result, WebRequestResult::Success) << first.error;
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(first.statusCode, 200);
    ASSERT_NE(first.bundle, nullptr);
    EXPECT_EQ(first.bundle->Name(), "map");
    EXPECT_TRUE(system->IsVersionCached(kStore + "map", hash));
    EXPECT_FALSE(system->IsVersionCached(kStore + "map", Hash128{1, 2})) << "another version is not cached";

    // Emptying the request log first means that an empty log after the second download proves the
    // server was not asked again.
    http.ClearLog();
    const BundleDownload second = Download(kStore + "map", hash);
    EXPECT_EQ(second.result, WebRequestResult::Success);
    EXPECT_TRUE(second.fromCache);
    EXPECT_TRUE(http.Requests().empty());

    EXPECT_TRUE(system->ClearCache());
    EXPECT_FALSE(system->IsVersionCached(kStore + "map", hash));
}

// Without a version there is nothing to tell an old copy from a new one, so both downloads go to
// the server and nothing is kept.
TEST_F(AssetBundleSystemTest, UnhashedDownloadBypassesTheCache) {
    http.Serve(kStore + "57", Sample("1"));
    EXPECT_EQ(Download(kStore + "57", {}).result, WebRequestResult::Success);
    EXPECT_EQ(Download(kStore + "57", {}).result, WebRequestResult::Success);
    EXPECT_EQ(http.Requests().size(), 2u);
    EXPECT_FALSE(system->IsVersionCached(kStore + "57", {}));
}

TEST_F(AssetBundleSystemTest, DamagedCacheEntryIsFetchedAgain) {
    const std::string text = Sample("boosters");
    const Hash128 hash = HashOf(text);
    http.Serve(kStore + "boosters", text);
    ASSERT_EQ(Download(kStore + "boosters", hash).result, WebRequestResult::Success);
    // Overwrites the cached file in place. The temporary stream closes at the end of the
    // statement, so the text is on disk before the next download looks at the entry.
    std::ofstream(system->CachePathOf(kStore + "boosters", hash), std::ios::trunc) << "garbage";
    http.ClearLog();
    const BundleDownload again = Download(kStore + "boosters", hash);
    EXPECT_EQ(again.result, WebRequestResult::Success);
    // The unreadable entry must count as a miss: one new request is made and the caller sees a
    // normal success.
    EXPECT_FALSE(again.fromCache);
    EXPECT_EQ(http.Requests().size(), 1u);
}

struct FailedDownload {
    const char* name;
    http::HttpResponse response;
    WebRequestResult expected;
};

class FailedDownloadTest : public AssetBundleSystemTest,
                           public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(FailedDownloadTest, EndsWithItsResultAndNoBundle) {
    http.Route(kStore + "map", GetParam().response);
    engine::ScopedLogCapture log;
    // The hash is arbitrary, as no case here gets as far as a usable bundle. It has to be given,
    // though, so that the later check can show that a failure leaves nothing in the cache under
    // it.
    const auto download = system->DownloadAsync(kStore + "map", Hash128{1, 1});
    RunUntilDone(download);
    EXPECT_EQ(download.Status(), assets::OperationStatus::Failed);
    EXPECT_EQ(download.Result().result, GetParam().expected);
    EXPECT_EQ(download.Result().bundle, nullptr);
    EXPECT_FALSE(download.Error().empty());
    EXPECT_FALSE(system->IsVersionCached(kStore + "map", Hash128{1, 1}));
    EXPECT_FALSE(log.Entries().empty());
}

// Status 200 with an HTML body, as some servers send for a missing page. The transfer itself
// succeeds, so the failure can only be found when the body is read as a bundle.
http::HttpResponse NotABundle() {
    http::HttpResponse response = ScriptedHttpClient::Status(200);
    const std::string body = "<html>not found</html>";
    response.body.assign(body.begin(), body.end());
    return response;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedDownloadTest,
    ::testing::Values(
        FailedDownload{"Missing", ScriptedHttpClient::Status(404), WebRequestResult::ProtocolError},
        FailedDownload{"ServerError", ScriptedHttpClient::Status(500), WebRequestResult::ProtocolError},
        FailedDownload{"NoAnswer", ScriptedHttpClient::NoAnswer(), WebRequestResult::ConnectionError},
        FailedDownload{"NotABundle", NotABundle(), WebRequestResult::DataProcessingError}),
    [](const ::testing::TestParamInfo<FailedDownload>& row) { return std::string(row.param.name); });

TEST_F(AssetBundleSystemTest, DownloadFinishesOnlyAtATick) {
    http.Serve(kStore + "map", Sample("map"));
    const auto download = system->DownloadAsync(kStore + "map", {});
    // The wait returns false without blocking, since the answer arrives through the frame ticks
    // that a blocked caller would hold up. The result can be read meanwhile and says InProgress.
    EXPECT_FALSE(download.WaitForCompletion()) << "a web request cannot be waited for";
    EXPECT_EQ(download.Result().result, WebRequestResult::InProgress);
    RunUntilDone(download);
    EXPECT_EQ(download.GetDownloadStatus().downloadedBytes, static_cast<std::int64_t>(Sample("map").size()));
}

// The size is expected to be 0 in every failing case, so callers must tell a failure by the result
// and not by the size.
struct SizeCase {
    const char* name;
    http::HttpResponse response;
    WebRequestResult expected;
    std::uint64_t size;
};

// The header name is in lower case, so the size lookup has to accept that spelling.
http::HttpResponse WithLength(const std::string& value) {
    http::HttpResponse response = ScriptedHttpClient::Status(200);
    response.headers.push_back({"content-length", value});
    return response;
}

class RemoteSizeTest : public AssetBundleSystemTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RemoteSizeTest, HeadAnswerGivesSizeOrResult) {
    http.Route(kStore + "map", GetParam().response);
    const auto size = system->RequestSizeAsync(kStore + "map");
    RunUntilDone(size);
    EXPECT_EQ(size.Result().result, GetParam().expected);
    EXPECT_EQ(size.Result().size, GetParam().size);
    EXPECT_EQ(size.Succeeded(), GetParam().expected == WebRequestResult::Success);
    // Stops the test when no request was logged, because back on an empty list is undefined. The
    // HEAD method shows that the size is asked for without fetching the body.
    ASSERT_FALSE(http.Requests().empty());
    EXPECT_EQ(http.Requests().back().method, http::HttpMethod::Head);
}

// A missing length header is still a success with size 0, but a header that is present must hold a
// whole number. "12kb" is not read as 12, "-5" must not wrap into a huge unsigned size, and an
// empty value is an error, unlike no header at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSizeTest,
    ::testing::Values(
        SizeCase{"Length", WithLength("1572864"), WebRequestResult::Success, 1572864},
        SizeCase{"NoLength", ScriptedHttpClient::Status(200), WebRequestResult::Success, 0},
        SizeCase{"LengthNotANumber", WithLength("12kb"), WebRequestResult::DataProcessingError, 0},
        SizeCase{"NegativeLength", WithLength("-5"), WebRequestResult::DataProcessingError, 0},
        SizeCase{"EmptyLength", WithLength(""), WebRequestResult::DataProcessingError, 0},
        SizeCase{"Missing", ScriptedHttpClient::Status(404), WebRequestResult::ProtocolError, 0},
        SizeCase{"NoAnswer", ScriptedHttpClient::NoAnswer(), WebRequestResult::ConnectionError, 0}),
    [](const ::testing::TestParamInfo<SizeCase>& row) { return std::string(row.param.name); });

TEST(AssetBundleSystemWithoutHttpTest, WebRequestsFailAsConnectionErrors) {
    engine::ManualFrameHooks frames;
    assets::TemplateRegistry templates;
    testing::TempFolder cache;
    AssetBundleSystemOptions options;
    options.cacheFolder = cache.Path();
    // A null client is allowed. Requests are still accepted and end as connection errors by the
    // next tick, so callers need no separate path for running without a network.
    AssetBundleSystem system(options, frames, templates, nullptr);
    engine::ScopedLogCapture log;
    const auto download = system.DownloadAsync(kStore + "map", {});
    const auto size = system.RequestSizeAsync(kStore + "map");
    frames.Tick(0.016f);
    EXPECT_EQ(download.Result().result, WebRequestResult::ConnectionError);
    EXPECT_EQ(size.Result().result, WebRequestResult::ConnectionError);
}

}  // namespace asset_bundle_system_tests
}  // namespace fd::bundles
