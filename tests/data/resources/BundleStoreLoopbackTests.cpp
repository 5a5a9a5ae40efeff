/*
 * Runs bundle downloads end to end over real sockets: the bundle manager asks a local server for
 * files which a test first puts into a temporary store folder. Fetch drives one operation by
 * ticking the engine until its routine ends and leaves the bundle or the error text in the
 * fixture. The tests then compare that result with the requests the store recorded, including
 * their status. A derived fixture puts the download popup on the same setup and checks the size it
 * shows.
 */
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ResourcesTestSupport.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "core/localization/LocalizationHolder.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundleWebRequestOperation.h"
#include "data/resources/IResourcesAnalytics.h"
#include "localserver/BundleStore.h"
#include "localserver/LocalServer.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "ui/popups/DownloadPopupView.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace bundle_store_loopback_tests {

using bundles::WebRequestResult;

// A bundle text with one template asset, Map. SetUp registers the sample templates before any test
// loads it.
std::string MapBundle() {
    return BundleText("map",
                      nlohmann::json::array({{{"name", "Map"}, {"kind", "template"}, {"template", "Map"}}}));
}

// The bundle manager over the real HTTP client against the local game server's bundle store on a
// loopback port. Answers come in the Deferred phase of frames the test ticks.
class BundleStoreLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourcesState(managers);
        // Gives the Android segment of the paths requested below, whatever machine runs the tests.
        managers.Bundles().Paths().Platform(RuntimePlatform::Android);
        assets::RegisterSampleTemplates(templates);
        store = std::make_shared<localserver::BundleStore>(temp.Path() / "store");
        localserver::LocalServer::Options options;
        options.bundleStore = store;
        server = std::make_unique<localserver::LocalServer>(options);
        ASSERT_TRUE(server->Start()) << server->LastError();
        managers.Bundles().Paths().AssetBundlesFolderURI(server->BaseUrl() +
                                                         localserver::BundleStore::kPrefix);
        bundles::AssetBundleSystemOptions systemOptions;
        systemOptions.cacheFolder = temp.Path() / "cache";
        system = std::make_unique<bundles::AssetBundleSystem>(systemOptions, engine, templates, &client);
        managers.Bundles().UseBundleSystem(system.get());
        runner = &engine.CreateGameObject("runner").AddComponent<RoutineRunner>();
    }
    // A test may have stopped the server already, so Stop is also called on a stopped server here.
    void TearDown() override {
        ClearResourcesState();
        server->Stop();
    }

    void Put(const std::string& storePath, const std::string& text) {
        WriteFile(temp.Path() / "store" / storePath, text);
    }

    // Ticks until `done`, bounded by a frame count and by wall time (real sockets answer in wall
    // time); either limit ends the wait with a failure.
    ::testing::AssertionResult TickUntil(const std::function<bool()>& done, const std::string& what,
                                         long frameLimit = 100000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (long frame = 0; frame < frameLimit; ++frame) {
            // Tested before the tick, so a condition that already holds succeeds without advancing
            // a frame.
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            engine.Tick(0.1f);
            if (std::chrono::steady_clock::now() > deadline) {
                return ::testing::AssertionFailure()
                       << "timed out after " << frame << " frames waiting for " << what;
            }
            // Lets other threads run between frames, since the answers arrive over sockets while
            // this loop spins.
            std::this_thread::yield();
        }
        return ::testing::AssertionFailure()
               << "gave up after " << frameLimit << " frames waiting for " << what;
    }

    // Runs a bundle operation with the manager's downloader to its end.
    void Fetch(const std::string& name) {
        // Both results are cleared because a test may fetch more than once, and an earlier bundle
        // must not pass for the new one.
        completed = nullptr;
        error.clear();
        auto operation = std::make_shared<AssetBundleWebRequestOperation<bundles::BundlePtr>>(
            managers.Bundles().Paths(), name, bundles::Hash128{},
            [this](const bundles::BundlePtr& bundle) { completed = bundle; },
            [this](const std::string& message) { error = message; });
        // The operation calls this lambda with a name and a hash for a download; the manager does
        // the transfer, and its bundle and result go back to the operation through report. The
        // wait ends with the routine, not with the first answer, so retries and fallbacks are
        // included.
        const engine::RoutineHandle handle = runner->StartRoutine(
            operation->Download([this](const std::string& bundleName, const bundles::Hash128& hash,
                                       AssetBundleWebRequestOperation<bundles::BundlePtr>::Report report) {
                return managers.Bundles().DownloadAssetBundle(
                    bundleName, hash, [report](const bundles::BundlePtr& bundle, WebRequestResult result) {
                        report(bundle, result);
                    });
            }));
        ASSERT_TRUE(TickUntil([&] { return !handle.IsRunning(); }, "the fetch of " + name));
    }

    // Lists the recorded requests of one method in the order of the store's log, each as path,
    // space and status, such as "/Main/DefaultQuality/Android/57/map 404". Comparing whole lists
    // therefore also catches extra requests.
    std::vector<std::string> StorePaths(const std::string& method) const {
        std::vector<std::string> paths;
        for (const auto& request : store->Requests()) {
            if (request.method == method) {
                paths.push_back(request.path + " " + std::to_string(request.status));
            }
        }
        return paths;
    }

    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    engine::Engine engine;
    rx::MainThreadDispatcher dispatcher{engine};  // outlives the client, which posts to it
    http::BeastHttpClient client{dispatcher};
    assets::TemplateRegistry templates;
    std::shared_ptr<localserver::BundleStore> store;
    std::unique_ptr<localserver::LocalServer> server;
    std::unique_ptr<bundles::AssetBundleSystem> system;
    RoutineRunner* runner = nullptr;
    bundles::BundlePtr completed;
    std::string error;
};

TEST_F(BundleStoreLoopbackTest, BundlesAreFetchedFromTheStoreLayout) {
    Put("Main/DefaultQuality/Android/57/map", MapBundle());
    Fetch("map");
    ASSERT_NE(completed, nullptr) << error;
    EXPECT_NE(completed->LoadAsset("Map", assets::AssetKind::Template), nullptr);
    EXPECT_EQ(managers.Bundles().GetLoadedBundle("map"), completed);
    EXPECT_EQ(StorePaths("GET"), std::vector<std::string>{"/Main/DefaultQuality/Android/57/map 200"});
    EXPECT_EQ(StorePaths("HEAD"), std::vector<std::string>{"/Main/DefaultQuality/Android/57/map 200"});
}

// An ordinary bundle keeps its name on the fallback, 57/map to 0/map, while the manifest is named
// after the version folder, so both parts change, 57/57 to 0/0. A 404 on the first path leads to
// the second.
TEST_F(BundleStoreLoopbackTest, AMissingBundleFallsBackToVersionZeroAndTheManifestToTheNameZero) {
    Put("Main/DefaultQuality/Android/0/map", MapBundle());
    Put("Main/DefaultQuality/Android/0/0",
        BundleText("0", nlohmann::json::array(
                            {{{"name", "assetbundlemanifest"},
                              {"kind", "manifest"},
                              {"bundles", {{{"name", "map"}, {"hash", std::string(32, 'a')}}}}}})));
    Fetch("map");
    ASSERT_NE(completed, nullptr) << error;
    Fetch("57");
    ASSERT_NE(completed, nullptr) << error;
    EXPECT_NE(completed->LoadAsset("assetbundlemanifest", assets::AssetKind::Manifest), nullptr);
    EXPECT_EQ(StorePaths("GET"),
              (std::vector<std::string>{
                  "/Main/DefaultQuality/Android/57/map 404", "/Main/DefaultQuality/Android/0/map 200",
                  "/Main/DefaultQuality/Android/57/57 404", "/Main/DefaultQuality/Android/0/0 200"}));
}

TEST_F(BundleStoreLoopbackTest, IsBundlesCachedStopsAtTheFirstBundleNotInTheCache) {
    // Repeats one digit 32 times to get a valid hash, for example 32 ones for '1'. The parsed
    // result is dereferenced directly, as such text parses.
    const auto hashOf = [](char digit) { return *bundles::Hash128::Parse(std::string(32, digit)); };
    for (const char* name : {"first", "second", "third"}) {
        Put(std::string("Main/DefaultQuality/Android/57/") + name, BundleText(name, nlohmann::json::array()));
    }
    bool done = false;
    // Just the first bundle is downloaded, under the hash the manifest below lists for it; the
    // other two merely lie in the store.
    runner->StartRoutine(managers.Bundles().DownloadAssetBundle(
        "first", hashOf('1'), [&](const bundles::BundlePtr&, WebRequestResult) { done = true; }));
    ASSERT_TRUE(TickUntil([&] { return done; }, "caching the first bundle"));
    const bundles::AssetBundleManifest manifest(
        "assetbundlemanifest", {{"first", hashOf('1')}, {"second", hashOf('2')}, {"third", hashOf('3')}});

    engine::ScopedLogCapture log;
    EXPECT_FALSE(managers.Bundles().IsBundlesCached(manifest));
    const std::string root =
        managers.Bundles().Paths().AssetBundlesFolderURI() + "/Main/DefaultQuality/Android/57/";
    std::vector<std::string> tested;
    for (const std::string& message : log.Messages()) {
        if (message.find("Is asset bundle by path") != std::string::npos) {
            // Cuts off whatever precedes the phrase, so that a prefix added by the log does not
            // matter.
            tested.push_back(message.substr(message.find("Is asset bundle")));
        }
    }
    // There is no line for third: the check ended at second, the first miss.
    EXPECT_EQ(tested, (std::vector<std::string>{"Is asset bundle by path " + root + "first cached: True",
                                                "Is asset bundle by path " + root + "second cached: False"}));
    // With nothing to test, an empty manifest counts as cached.
    EXPECT_TRUE(managers.Bundles().IsBundlesCached(bundles::AssetBundleManifest("assetbundlemanifest", {})));
}

TEST_F(BundleStoreLoopbackTest, FiveConnectionErrorsEndWithTheAttemptsMessage) {
    server->Stop();  // nothing listens on the port any more: every request is refused
    Fetch("map");
    EXPECT_EQ(completed, nullptr);
    EXPECT_EQ(error, "ConnectionError: Can't download bundle [map] with [5] attempts.");
}

// The download popup's size sum against the store's HEAD answers.
class DownloadPopupLoopbackTest : public BundleStoreLoopbackTest {
protected:
    // Reports that no popup is open and keeps every settings object it is asked to show, so a test
    // can tell that an error popup came up.
    class NoPopups final : public IPopupManager {
    public:
        bool IsPopupActive(std::string_view) const override { return false; }
        bool HasNoActivePopup() const override { return true; }
        void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
            shown.push_back(std::move(settings));
        }
        std::vector<std::shared_ptr<PopupSettings>> shown;
    };
    class NoAnalytics final : public IResourcesAnalytics {
    public:
        void SendRequestError(const std::string&, const std::string&) override {}
    };

    NoPopups popups;
    NoAnalytics analytics;
    LocalizationHolder localization;
    ioc::InjectionBinder binder;
};

TEST_F(DownloadPopupLoopbackTest, TheOkLabelCarriesTheSummedSizeOfTheHighQualityBundles) {
    const std::string folder = "Main/HighQuality/Android/57/";
    Put(folder + "57",
        BundleText("57", nlohmann::json::array({{{"name", "assetbundlemanifest"},
                                                 {"kind", "manifest"},
                                                 {"bundles",
                                                  {{{"name", "big"}, {"hash", std::string(32, 'b')}},
                                                   {{"name", "small"}, {"hash", std::string(32, 'c')}}}}}})));
    // Plain filler of known length: 1,048,576 and 524,288 bytes add up to 1,572,864, which is 1.5
    // times 1,048,576 and gives the label 1.50 MB.
    Put(folder + "big", std::string(1024 * 1024, 'b'));
    Put(folder + "small", std::string(512 * 1024, 's'));
    // Steers the requests to the HighQuality folder, where this test put its files; the tests
    // above, without the setting, use DefaultQuality.
    engine::PlayerPrefs::SetString("PlayerGameSettings", R"({"IsHighQualityGraphic": true})");

    // The bindings have to exist before InjectInto runs on the view. The casts make a bound value
    // match its interface type.
    binder.Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
    binder.Bind<SignalReloadApplication>().ToSingleton();
    binder.Bind<SignalOnShownPanel>().ToSingleton();
    binder.Bind<AssetBundleManager>().ToValue(managers.Bundles());
    binder.Bind<IResourcesAnalytics>().ToValue(static_cast<IResourcesAnalytics&>(analytics));
    binder.Bind<LocalizationHolder>().ToValue(localization);
    auto& view = engine.CreateGameObject("DownloadPopup").AddComponent<DownloadPopupView>();
    binder.InjectInto(view);
    // A fixed pattern replaces the localised text; the sum fills {0} with two decimals.
    view.UseTextSource([](std::string_view) { return std::string("{0} MB"); });
    std::optional<PopupResult> result;
    view.Show([&](PopupResult chosen) { result = chosen; });
    // Show returns before any size has arrived, so the label starts at zero.
    EXPECT_EQ(view.ButtonLabel(), "0.00 MB");
    // Also ends on an error popup, so a failure is reported at once instead of after the time
    // limit.
    ASSERT_TRUE(TickUntil([&] { return view.IsOkClickable() || !popups.shown.empty(); }, "the size sum"));
    ASSERT_TRUE(popups.shown.empty()) << "an error popup was shown";
    EXPECT_EQ(view.ButtonLabel(), "1.50 MB");
    EXPECT_EQ(StorePaths("HEAD").size(), 3u) << "the manifest's own size, then one per bundle";
    view.OnOkButtonClick();
    EXPECT_EQ(result, PopupResult::Ok);
}

}  // namespace bundle_store_loopback_tests
}  // namespace fd::test
