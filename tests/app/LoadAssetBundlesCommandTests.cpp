/*
 * Drives LoadAssetBundlesCommand through a real command chain, with a scripted HTTP server,
 * temporary folders and recording doubles around it. The fixture connects listeners to the
 * started, loaded, finished and reload signals in SetUp. A test then lays out its bundle files and
 * server answers, calls Start to bind everything and dispatch the chain, and ticks the engine
 * until the awaited state is reached. Signals are flattened into one ordered list of strings, so a
 * single comparison checks the count, the order and the absence of extra events. Files and server
 * answers have to be in place before Start, because the dispatch runs the command at once.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StartupTestDoubles.h"
#include "analytics/ServerResponseAnalytic.h"
#include "app/startup/LoadAssetBundlesCommand.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundleWebRequestOperation.h"
#include "data/resources/AssetBundlesNames.h"
#include "data/resources/ResourcesTestSupport.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/IGameSettings.h"
#include "platform/addressables/Addressables.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace load_asset_bundles_command_tests {

const std::string kStore = "http://store.test";
// Doubles as the name of the manifest bundle and of the folder that holds it, so the manifest's
// path ends in "57/57" while alpha's ends in "57/alpha".
const std::string kVersion = "57";
// The order matters: the manifest lists the bundles this way, and the expected "loaded" events and
// analytics entries number them from 1 in the same order.
const std::vector<std::string> kBundles = {"alpha", "beta", "gamma"};

// Gives each bundle its own 32-digit hash: index 1 (beta) becomes 31 zeros followed by "2". The
// length stays 32 only for indexes below 9, since index 9 would append "10".
std::string Hash(std::size_t index) {
    return std::string(31, '0') + std::to_string(index + 1);
}
// Builds the key under which the scripted server holds an answer and by which requests are
// counted. It has to match the address the command requests, character for character; LocalPath
// repeats the same quality, platform and version folders on disk.
std::string RemotePath(const std::string& name, const std::string& version = kVersion) {
    return kStore + "/Main/DefaultQuality/StandaloneLinux64/" + version + "/" + name;
}

// Remembers nothing but the graphics-change flag; the other getters give fixed answers and the
// other setters drop their value.
class RecordingGameSettings final : public IGameSettings {
public:
    bool IsMusicEnabled() override { return true; }
    void IsMusicEnabled(bool) override {}
    bool IsEffectsEnabled() override { return true; }
    void IsEffectsEnabled(bool) override {}
    bool IsPushNotificationsEnabled() override { return true; }
    void IsPushNotificationsEnabled(bool) override {}
    bool IsHighQualityGraphic() override { return false; }
    void IsHighQualityGraphic(bool) override {}
    bool GraphicWasChanged() override { return graphicWasChanged; }
    void GraphicWasChanged(bool value) override { graphicWasChanged = value; }
    bool HighQualityAvailable() const override { return false; }
    bool IsEnabled(SettingsToggleType) override { return true; }
    void SetEnabled(SettingsToggleType, bool) override {}

    // Starts as true so that a later false proves the command cleared it.
    bool graphicWasChanged = true;
};

// Turns each reported call into one line of text, so tests compare strings instead of arguments. A
// first bundle loaded in no time is stored as "1 alpha 0 " followed by its remote path.
class RecordingBundleAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void SendRequestError(const std::string& source, const std::shared_ptr<IErrorData>& errorData,
                          const std::string& msg) override {
        // Whether error data came along is kept as "data" or "none"; its content is not recorded.
        requestErrors.push_back(source + " | " + (errorData != nullptr ? "data" : "none") + " | " + msg);
    }
    void OnBundleLoaded(int index, const std::string& bundleName, std::int64_t timeTaken,
                        const std::string& remotePath) override {
        bundles.push_back(std::to_string(index) + " " + bundleName + " " + std::to_string(timeTaken) + " " +
                          remotePath);
    }

    std::vector<std::string> requestErrors;
    std::vector<std::string> bundles;
};

class LoadAssetBundlesChainSignal : public signals::Signal<> {};

// Stands for the command bound after the loading.
class AfterBundlesProbe final : public ioc::Command {
public:
    // The count is static because the command is bound by type and the tests never hold an
    // instance. It therefore outlives a test, and SetUp sets it back to 0.
    static int& Runs() {
        static int runs = 0;
        return runs;
    }
    void Execute() override { ++Runs(); }
};

class LoadAssetBundlesCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourcesState(managers);
        // Has to be the same "readonly" folder that LocalPath builds on, otherwise the files
        // written by ShipBundles would not be found. The setting is static, so every test points
        // it at its own temporary folder.
        prefs::DataFolders::SetReadOnlyDataPath(temp.Path() / "readonly");
        // The same root as in RemotePath, so that requested addresses match the scripted ones.
        managers.Bundles().Paths().AssetBundlesFolderURI(kStore);
        AfterBundlesProbe::Runs() = 0;
        bundles::AssetBundleSystemOptions options;
        options.cacheFolder = temp.Path() / "bundle-cache";
        system = std::make_unique<bundles::AssetBundleSystem>(options, engine, templates, &http);
        // Passes a plain pointer; the fixture keeps ownership of the system.
        managers.Bundles().UseBundleSystem(system.get());
        // The listeners are connected before Start, since events can already be sent during the
        // dispatch.
        connections.push_back(
            started.AddListener([this](int count) { events.push_back("started " + std::to_string(count)); }));
        connections.push_back(loaded.AddListener([this](int count, const std::string& name) {
            events.push_back("loaded " + std::to_string(count) + " " + name);
        }));
        connections.push_back(finished.AddListener(
            [this](bool value) { events.push_back(std::string("finished ") + (value ? "true" : "false")); }));
        connections.push_back(reload.AddListener([this] { ++reloads; }));
    }
    void TearDown() override {
        // The command binder goes first, while the injection binder and the bound doubles are
        // still alive.
        commands.reset();
        ClearResourcesState();
        // The channel choice is static too and would otherwise carry over into the next test.
        Logging::ActiveChannels(LoggingChannel::None);
    }

    // Builds a bundle named after the version that holds a single manifest asset, which lists each
    // bundle with its hash. json::array keeps that one asset wrapped in a list.
    static std::string ManifestText() {
        nlohmann::json entries = nlohmann::json::array();
        for (std::size_t index = 0; index < kBundles.size(); ++index) {
            entries.push_back({{"name", kBundles[index]}, {"hash", Hash(index)}});
        }
        const nlohmann::json manifest = {
            {"name", "assetbundlemanifest"}, {"kind", "manifest"}, {"bundles", entries}};
        return BundleText(kVersion, nlohmann::json::array({manifest}));
    }
    static std::string Bundle(const std::string& name) { return BundleText(name, nlohmann::json::array()); }
    std::filesystem::path LocalPath(const std::string& name) const {
        return temp.Path() / "readonly" / "AssetBundles" / "DefaultQuality" / "StandaloneLinux64" / kVersion /
               name;
    }
    // The application's own bundle folder: the manifest and every bundle but those left out.
    void ShipBundles(const std::vector<std::string>& leftOut = {}) {
        // The manifest still lists the bundles that are left out, which is how a test gets a
        // bundle that is known but missing on disk.
        WriteFile(LocalPath(kVersion), ManifestText());
        for (const std::string& name : kBundles) {
            if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end()) {
                WriteFile(LocalPath(name), Bundle(name));
            }
        }
    }
    void ServeStore() {
        http.Serve(RemotePath(kVersion), ManifestText());
        for (const std::string& name : kBundles) {
            http.Serve(RemotePath(name), Bundle(name));
        }
    }

    // Binds the doubles, then the two-command chain, and dispatches it. The bindings come before
    // the dispatch because the command is created and run inside it. On return, the probe has
    // already run unless the first command holds the chain.
    void Start(ResourcesPolicyType policy) {
        // This is the policy the build asks for; the one finally in force is read from the bundle
        // manager and may differ.
        build.ResourcesPolicy(policy);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<IGameSettings>().ToValue(settings);
        binder.Bind<IBuildSettings>().ToValue(build);
        binder.Bind<BundleLoadedSignal>().ToValue(loaded);
        binder.Bind<SignalReloadApplication>().ToValue(reload);
        binder.Bind<BundlesLoadingStartedSignal>().ToValue(started);
        binder.Bind<BundlesLoadingFinishedSignal>().ToValue(finished);
        binder.Bind<ITimerManager>().ToValue(timers);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        binder.Bind<bundles::AssetBundleSystem>().ToValue(*system);
        binder.Bind<AssetBundleManager>().ToValue(managers.Bundles());
        binder.Bind<engine::Engine>().ToValue(engine);
        commands = std::make_unique<ioc::CommandBinder>(binder);
        commands->Bind<LoadAssetBundlesChainSignal>()
            .To<LoadAssetBundlesCommand>()
            .To<AfterBundlesProbe>()
            .InSequence()
            .Once();
        // The signal is taken from the binder, so it is the same instance the chain is bound to.
        binder.GetInstance<LoadAssetBundlesChainSignal>()->Dispatch();
    }
    // Looks for "finished true" only; a "finished false" would not end the wait.
    bool Finished() const { return std::find(events.begin(), events.end(), "finished true") != events.end(); }
    ::testing::AssertionResult RunUntilFinished() {
        return TickUntil(
            engine, [this] { return Finished(); }, "the finished signal");
    }
    void Tick(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.Tick(0.1f);
        }
    }
    // The full run for the three bundles: "started 3", "loaded 1 alpha", "loaded 2 beta", "loaded
    // 3 gamma", "finished true".
    std::vector<std::string> ExpectedBundleEvents() const {
        std::vector<std::string> expected{"started 3"};
        for (std::size_t index = 0; index < kBundles.size(); ++index) {
            expected.push_back("loaded " + std::to_string(index + 1) + " " + kBundles[index]);
        }
        expected.emplace_back("finished true");
        return expected;
    }

    // Declared first because managers is initialised from its path, and so also destroyed last.
    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    engine::Engine engine;
    assets::TemplateRegistry templates;
    ScriptedHttp http{engine};
    std::unique_ptr<bundles::AssetBundleSystem> system;
    AnsweringPopupManager popups;
    RecordingGameSettings settings;
    BuildSettings build;
    BundleLoadedSignal loaded;
    SignalReloadApplication reload;
    BundlesLoadingStartedSignal started;
    BundlesLoadingFinishedSignal finished;
    FixedTimerManager timers;
    RecordingBundleAnalytics analytics;
    // Declared after the doubles and before commands, which is built from it. Members are
    // destroyed in reverse, so the binder goes before the objects it was given by reference.
    ioc::InjectionBinder binder;
    std::unique_ptr<ioc::CommandBinder> commands;
    // Comes after the signals, so the connections are destroyed while the signals still exist.
    std::vector<signals::ScopedConnection> connections;
    std::vector<std::string> events;
    int reloads = 0;
    engine::ScopedLogCapture log;
};

TEST_F(LoadAssetBundlesCommandTest, LocalResourcesOnlyFinishesAndClearsTheGraphicsChange) {
    ShipBundles();
    Start(ResourcesPolicyType::LocalResources);
    ASSERT_TRUE(RunUntilFinished());
    // A few more frames give any late event or request time to show up before the checks.
    Tick(3);
    // Neither a start nor a count is announced on this path, although the bundles are on disk.
    EXPECT_EQ(events, std::vector<std::string>{"finished true"});
    EXPECT_FALSE(settings.graphicWasChanged);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_TRUE(managers.Bundles().Bundles().empty()) << "the manifest check keeps nothing loaded";
    EXPECT_EQ(managers.Bundles().ResourcePolicyType(), ResourcesPolicyType::LocalResources);
}

// One row: the policy the build asks for, whether the bundles are on disk, and the policy expected
// to be in force after the run.
struct BundlePolicyCase {
    const char* name;
    ResourcesPolicyType built;
    bool shipped;
    ResourcesPolicyType inForce;
};

class BundlePolicyTest : public LoadAssetBundlesCommandTest,
                         public ::testing::WithParamInterface<BundlePolicyCase> {};

TEST_P(BundlePolicyTest, EveryManifestBundleIsCountedInOrderFromWhereThePolicySays) {
    const BundlePolicyCase& row = GetParam();
    if (row.shipped) {
        ShipBundles();
    }
    // The store answers in every row, so zero requests in a local row means the command did not
    // ask, not that it could not get an answer.
    ServeStore();
    const bool remote = row.inForce == ResourcesPolicyType::RemoteAssetBundles;
    Start(row.built);
    EXPECT_EQ(AfterBundlesProbe::Runs(), 1) << "only the addressable path holds the chain";
    ASSERT_TRUE(RunUntilFinished());

    EXPECT_EQ(events, ExpectedBundleEvents());
    EXPECT_FALSE(settings.graphicWasChanged);
    EXPECT_EQ(managers.Bundles().ResourcePolicyType(), row.inForce);
    EXPECT_EQ(managers.Bundles().RemoteAssets(), remote);
    for (const std::string& name : kBundles) {
        EXPECT_NE(managers.Bundles().GetLoadedBundle(name), nullptr) << name;
        // In the "Remote" row the files are on disk as well, so one request per bundle shows that
        // the local copies are passed over.
        EXPECT_EQ(http.CountOf(http::HttpMethod::Get, RemotePath(name)), remote ? 1 : 0) << name;
    }
    EXPECT_EQ(http.CountOf(http::HttpMethod::Get, RemotePath(kVersion)), remote ? 1 : 0);
    // The manifest bundle may still be loaded when the finished signal arrives; these frames let
    // it go.
    Tick(2);
    // Bundles() returns a copy: keep one, so that both iterators walk the same vector.
    const std::vector<bundles::BundlePtr> remaining = managers.Bundles().Bundles();
    EXPECT_TRUE(std::none_of(remaining.begin(), remaining.end(), [](const bundles::BundlePtr& bundle) {
        return bundle->Name() == kVersion;
    })) << "the manifest bundle is unloaded at the end";
    ASSERT_EQ(analytics.bundles.size(), kBundles.size());
    for (std::size_t index = 0; index < kBundles.size(); ++index) {
        // The remote path is reported even when the bundle came from disk, so the expected text is
        // the same in all three rows.
        EXPECT_EQ(analytics.bundles[index],
                  std::to_string(index + 1) + " " + kBundles[index] + " 0 " + RemotePath(kBundles[index]));
    }
    EXPECT_TRUE(popups.shown.empty());
}

// The second row covers the fallback: a local build without the files on disk ends up with the
// remote policy and downloads everything.
INSTANTIATE_TEST_SUITE_P(Policies, BundlePolicyTest,
                         ::testing::Values(BundlePolicyCase{"Shipped", ResourcesPolicyType::LocalAssetBundles,
                                                            true, ResourcesPolicyType::LocalAssetBundles},
                                           BundlePolicyCase{"ShippedButNotInTheApplication",
                                                            ResourcesPolicyType::LocalAssetBundles, false,
                                                            ResourcesPolicyType::RemoteAssetBundles},
                                           BundlePolicyCase{"Remote", ResourcesPolicyType::RemoteAssetBundles,
                                                            true, ResourcesPolicyType::RemoteAssetBundles}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LoadAssetBundlesCommandTest, AShippedBundleMissingLocallyCountsAndIsDownloadedAfterTheEnd) {
    ShipBundles({"beta"});
    ServeStore();
    // 99 cannot be mistaken for the expected 0, so the check below also fails if the listener
    // never runs.
    std::size_t requestsAtFinish = 99;
    connections.push_back(finished.AddListener([&](bool) { requestsAtFinish = http.requests.size(); }));
    Start(ResourcesPolicyType::LocalAssetBundles);
    ASSERT_TRUE(RunUntilFinished());

    EXPECT_EQ(events, ExpectedBundleEvents()) << "the missing bundle still advances the counter";
    EXPECT_EQ(requestsAtFinish, 0u) << "nothing is downloaded before the end";
    EXPECT_EQ(managers.Bundles().GetLoadedBundle("beta"), nullptr);
    // The download of beta goes on after the finished signal, so the engine has to keep ticking
    // for it.
    ASSERT_TRUE(TickUntil(
        engine, [this] { return managers.Bundles().GetLoadedBundle("beta") != nullptr; },
        "the late download"));
    EXPECT_EQ(http.CountOf(http::HttpMethod::Get, RemotePath("beta")), 1);
    EXPECT_EQ(http.CountOf(http::HttpMethod::Get, RemotePath("alpha")), 0);
    // beta has index 1 in kBundles, hence Hash(1).
    EXPECT_EQ(system->IsVersionCached(RemotePath("beta"), *bundles::Hash128::Parse(Hash(1))), true)
        << "downloaded at its manifest hash";
    EXPECT_EQ(events.size(), ExpectedBundleEvents().size()) << "the late download reports nothing";
    EXPECT_TRUE(popups.shown.empty());
}

TEST_F(LoadAssetBundlesCommandTest, AFailedDownloadReportsShowsTheReloadPopupAndTriesTheSameBundleAgain) {
    ServeStore();
    // Every attempt of the first download of beta finds no connection; the next one gets through.
    for (int attempt = 0; attempt < AssetBundleWebRequestOperation<bundles::BundlePtr>::MaxAttemptsCount;
         ++attempt) {
        http.FailNext(RemotePath("beta"), ScriptedHttp::NoAnswer());
    }
    Start(ResourcesPolicyType::RemoteAssetBundles);
    ASSERT_TRUE(TickUntil(
        engine, [this] { return !popups.shown.empty(); }, "the error popup"));

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(events, (std::vector<std::string>{"started 3", "loaded 1 alpha"})) << "beta does not count yet";
    const auto popup = popups.Last<NetworkErrorPopupSettings>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title, "Asset Bundles Loading Error");
    // The 5 is written out, so this text has to change together with MaxAttemptsCount.
    const std::string message = "ConnectionError: Can't download bundle [beta] with [5] attempts.";
    EXPECT_EQ(popup->Message, message);
    EXPECT_FALSE(popup->ResendAction);
    ASSERT_TRUE(popup->ReloadAction);
    EXPECT_FALSE(popups.callbacks.back()) << "no result callback";
    EXPECT_EQ(analytics.requestErrors, std::vector<std::string>{"AssetBundle Error | none | " + message});

    // The same bundle is started again at once and now loads.
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(events, ExpectedBundleEvents());
    EXPECT_EQ(popups.shown.size(), 1u);
    // The action is called only now, so a count of exactly 1 also shows that the recovery did not
    // trigger a reload.
    popup->ReloadAction();
    EXPECT_EQ(reloads, 1);
}

TEST_F(LoadAssetBundlesCommandTest, AnUnreachableManifestShowsThePopupAndLoadsNothing) {
    // Nothing is served or shipped, so the run already stops at the manifest, which is requested
    // under the name "57".
    Start(ResourcesPolicyType::RemoteAssetBundles);
    ASSERT_TRUE(TickUntil(
        engine, [this] { return !popups.shown.empty(); }, "the error popup"));
    // Extra frames would reveal a bundle started without a manifest, or a second error report.
    Tick(5);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(analytics.requestErrors.size(), 1u);
    EXPECT_NE(analytics.requestErrors.front().find("bundle with name [57] not found on server."),
              std::string::npos);
}

TEST_F(LoadAssetBundlesCommandTest, TheAddressablePathHoldsTheChainUntilEveryKeyIsIn) {
    ContentFolder folder(temp.Path() / "content");
    // The catalogue holds a single sprite labelled MapGlobal, while the expected events below run
    // through every name from GetAllNames.
    folder.Add("Map", "sprite", SpriteRecord("Map"), {std::string(AssetBundlesNames::MapGlobal)});
    folder.Write();
    addressables::AddressablesOptions options;
    options.contentRoot = folder.Root().string();
    options.cacheFolder = temp.Path() / "content-cache";
    addressables::Addressables content(options, engine, templates, &http);
    const auto init = content.InitializeAsync();
    // The catalogue has to be ready before the manager is given the content and the command
    // starts.
    ASSERT_TRUE(TickUntil(
        engine, [&] { return init.IsDone(); }, "the catalogue"));
    managers.Bundles().UseAddressables(&content);

    Start(ResourcesPolicyType::LocalContent);
    // Unlike the bundle policies, where the probe has run by the time Start returns, the next
    // command is still waiting here.
    EXPECT_EQ(AfterBundlesProbe::Runs(), 0);
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(AfterBundlesProbe::Runs(), 1) << "released together with the end";

    const std::vector<std::string> keys = AssetBundlesNames::GetAllNames();
    std::vector<std::string> expected{"started " + std::to_string(keys.size())};
    for (std::size_t index = 0; index < keys.size(); ++index) {
        expected.push_back("loaded " + std::to_string(index + 1) + " " + keys[index]);
    }
    expected.emplace_back("finished true");
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(settings.graphicWasChanged);
    EXPECT_EQ(managers.Bundles().ResourcePolicyType(), ResourcesPolicyType::LocalContent);
    // The per-bundle analytics belong to the bundle path; loading by key sends none.
    EXPECT_TRUE(analytics.bundles.empty());
    // content is a local object and is destroyed before TearDown runs, so the manager's pointer to
    // it is cleared first.
    managers.Bundles().UseAddressables(nullptr);
}

}  // namespace load_asset_bundles_command_tests
}  // namespace fd::test
