/*
 * Runs the bundle manager and the bundle resources policy against a scripted HTTP server. The base
 * fixture connects a temporary folder, an engine, a template registry and a bundle system to the
 * manager, and serves one "map" bundle. Manager calls yield routines that a runner component
 * starts, and ticking the engine carries them on until their callback fires. The policy tests
 * first download bundles into the manager's table, then bind the policy and dispatch
 * BundlesLoadingFinishedSignal, after which a successful load is announced by
 * GameResourcesLoadedSignal.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ResourcesTestSupport.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundleResourcesPolicy.h"
#include "data/resources/ResourcesBindings.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace asset_bundle_manager_tests {

using bundles::WebRequestResult;

const std::string kRoot = "http://store.test";
std::string Remote(const std::string& name) {
    // This path has to equal the one the manager builds from the root and the bundle name; if the
    // two drift apart, requests miss what the tests serve.
    return kRoot + "/Main/DefaultQuality/StandaloneLinux64/57/" + name;
}

// The record is taken by value, so the caller's copy stays as it was, and a name or kind already
// in it is overwritten.
nlohmann::json Named(nlohmann::json record, const std::string& name, const std::string& kind) {
    record["name"] = name;
    record["kind"] = kind;
    return record;
}

class AssetBundleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared resources state is reset before this fixture sets its own paths, and cleared
        // again in TearDown, so one test does not see the setup of another.
        ResetResourcesState(managers);
        prefs::DataFolders::SetReadOnlyDataPath(temp.Path() / "readonly");
        // The same root that Remote uses, which makes the manager's requests land on the served
        // addresses.
        managers.Bundles().Paths().AssetBundlesFolderURI(kRoot);
        assets::RegisterSampleTemplates(templates);
        SampleBuilding::Register(templates);
        bundles::AssetBundleSystemOptions options;
        options.cacheFolder = temp.Path() / "cache";
        // Created here and not in the member list because its options need the cache folder. The
        // fixture keeps ownership; the manager receives a plain pointer.
        system = std::make_unique<bundles::AssetBundleSystem>(options, engine, templates, &http);
        managers.Bundles().UseBundleSystem(system.get());
        runner = &engine.CreateGameObject("runner").AddComponent<RoutineRunner>();
        // The default content for tests that need any loadable bundle. A test can serve the same
        // address again to replace it.
        http.Serve(
            Remote("map"),
            BundleText("map", nlohmann::json::array({Named(TemplateRecord("Map"), "Map", "template")})));
    }
    void TearDown() override { ClearResourcesState(); }

    // done is kept apart from the bundle because a failed download also finishes, with a null
    // bundle.
    struct Outcome {
        bool done = false;
        bundles::BundlePtr bundle;
        WebRequestResult result = WebRequestResult::InProgress;
    };
    // Starts the download and ticks the engine until the callback has filled the outcome, so
    // callers get a finished result. A wait that runs out is reported as a test failure that names
    // the bundle.
    Outcome Download(const std::string& name, bundles::Hash128 hash = {}) {
        Outcome outcome;
        runner->StartRoutine(managers.Bundles().DownloadAssetBundle(
            name, hash, [&outcome](const bundles::BundlePtr& bundle, WebRequestResult result) {
                outcome = {true, bundle, result};
            }));
        EXPECT_TRUE(TickUntil(
            engine, [&] { return outcome.done; }, "the download of " + name));
        return outcome;
    }

    // The order of these members matters: managers takes its settings path from temp, http is
    // built on engine, and system refers to engine, templates and http. Members are destroyed in
    // reverse, so system goes before the things it refers to.
    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    engine::Engine engine;
    assets::TemplateRegistry templates;
    ScriptedHttp http{engine};
    std::unique_ptr<bundles::AssetBundleSystem> system;
    // Belongs to the game object inside engine, so it is never deleted here.
    RoutineRunner* runner = nullptr;
};

TEST_F(AssetBundleManagerTest, AFailedSizeQueryDoesNotFailTheDownload) {
    // Only the HEAD request for the size fails; the GET that follows is still answered, so the
    // download can succeed without a known size.
    http.FailNext(Remote("map"), ScriptedHttp::NoAnswer(), http::HttpMethod::Head);
    std::vector<std::string> loaded;
    auto connection = managers.Bundles().OnAssetBundleLoaded().AddListener(
        [&](const std::string& name) { loaded.push_back(name); });
    engine::ScopedLogCapture log;
    const Outcome outcome = Download("map");
    EXPECT_EQ(outcome.result, WebRequestResult::Success);
    ASSERT_NE(outcome.bundle, nullptr);
    EXPECT_EQ(managers.Bundles().GetLoadedBundle("map"), outcome.bundle);
    EXPECT_EQ(loaded, std::vector<std::string>{"map"});
    // Exactly one HEAD request shows that the failed query is not repeated.
    EXPECT_EQ(http.CountOf(http::HttpMethod::Head, Remote("map")), 1);
    const std::vector<std::string> messages = log.Messages();
    // The elapsed time varies between runs, so the message is matched in two pieces around it. A
    // default hash is printed as a dash.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("Remote downloading completed: map.\nURI: " + Remote("map") + ".\nTime: ") !=
                   std::string::npos &&
               message.find("ms.\nHash128: -.\n") != std::string::npos;
    }));
}

TEST_F(AssetBundleManagerTest, ASlowDownloadReportsProgressAgainstTheSizeEveryFrame) {
    // The delay keeps the request open over several frames; an immediate answer could finish
    // before three progress events were raised.
    http.Delay(Remote("map"), 5);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    auto connection = managers.Bundles().OnLoadingProgressUpdate().AddListener(
        [&](std::uint64_t loaded, std::uint64_t total) { progress.emplace_back(loaded, total); });
    const Outcome outcome = Download("map");
    ASSERT_EQ(outcome.result, WebRequestResult::Success);
    // Builds the same text that SetUp serves, so the two records have to stay identical for the
    // sizes to agree.
    const std::uint64_t size =
        BundleText("map", nlohmann::json::array({Named(TemplateRecord("Map"), "Map", "template")})).size();
    ASSERT_GE(progress.size(), 3u) << "one event per frame while the download runs";
    // The total has to be right from the first event on, which means that the size query is
    // answered before progress is reported.
    for (const auto& [loaded, total] : progress) {
        EXPECT_EQ(total, size);
        EXPECT_LE(loaded, size);
    }
}

TEST_F(AssetBundleManagerTest, ABundleInTheTableIsHandedOverWithoutARequestLogOrEvent) {
    const Outcome first = Download("map");
    ASSERT_NE(first.bundle, nullptr);
    // Cleared after the first download, and the listener and log capture are added after it too,
    // so the checks below see only the second call.
    http.requests.clear();
    int events = 0;
    auto connection =
        managers.Bundles().OnAssetBundleLoaded().AddListener([&](const std::string&) { ++events; });
    engine::ScopedLogCapture log;
    Outcome again;
    // Started by hand and not through Download, because the point is that the callback runs before
    // StartRoutine returns, with no engine tick in between.
    runner->StartRoutine(managers.Bundles().DownloadAssetBundle(
        "map", {}, [&again](const bundles::BundlePtr& bundle, WebRequestResult result) {
            again = {true, bundle, result};
        }));
    EXPECT_TRUE(again.done) << "answered inside the start";
    EXPECT_EQ(again.bundle, first.bundle);
    EXPECT_EQ(again.result, WebRequestResult::Success);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(events, 0);
}

TEST_F(AssetBundleManagerTest, AMissingBundleIsAProtocolErrorWithNoBundleAndNoEntry) {
    int events = 0;
    auto connection =
        managers.Bundles().OnAssetBundleLoaded().AddListener([&](const std::string&) { ++events; });
    engine::ScopedLogCapture log;
    // Nothing is served under this name, so the scripted server answers with an error. The
    // callback still runs, with a null bundle, and the loaded event is not raised.
    const Outcome outcome = Download("boosters");
    EXPECT_EQ(outcome.result, WebRequestResult::ProtocolError);
    EXPECT_EQ(outcome.bundle, nullptr);
    EXPECT_EQ(events, 0);
    const std::vector<std::string> messages = log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("Error while loading bundle: boosters. Error: ProtocolError : ") !=
               std::string::npos;
    }));
    // Emptied so that the count of one below covers the lookup alone: asking for a bundle that is
    // not in the table returns null and logs one message.
    log.Clear();
    EXPECT_EQ(managers.Bundles().GetLoadedBundle("boosters"), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages().front().find("Bundle (boosters) not exists in loaded bundles list."),
              std::string::npos);
}

TEST_F(AssetBundleManagerTest, RemoteSizeIsTheContentLengthOrZeroWithTheFailingResult) {
    // Starts at 99 so that the zero reported for a failed query can be told from a value nobody
    // wrote.
    std::uint64_t bytes = 99;
    WebRequestResult result = WebRequestResult::InProgress;
    // result doubles as the finished flag. It goes back to InProgress before each query, otherwise
    // the second wait would end at once on the first query's answer.
    const auto ask = [&](const std::string& name) {
        result = WebRequestResult::InProgress;
        runner->StartRoutine(
            managers.Bundles().GetRemoteBundleSize(name, [&](std::uint64_t size, WebRequestResult got) {
                bytes = size;
                result = got;
            }));
        EXPECT_TRUE(TickUntil(
            engine, [&] { return result != WebRequestResult::InProgress; }, "the size of " + name));
    };
    ask("map");
    EXPECT_EQ(result, WebRequestResult::Success);
    EXPECT_EQ(
        bytes,
        BundleText("map", nlohmann::json::array({Named(TemplateRecord("Map"), "Map", "template")})).size());
    ask("nothing");
    EXPECT_EQ(result, WebRequestResult::ProtocolError);
    EXPECT_EQ(bytes, 0u);
}

TEST_F(AssetBundleManagerTest, ALocalLoadThatFailsStillRaisesTheEventAndLeavesTheTableAlone) {
    std::vector<std::string> loaded;
    auto connection = managers.Bundles().OnAssetBundleLoaded().AddListener(
        [&](const std::string& name) { loaded.push_back(name); });
    bool done = false;
    // Starts as a real, empty bundle, so the later null check proves that the callback delivered
    // null.
    bundles::BundlePtr bundle = std::make_shared<bundles::AssetBundle>(
        "x", std::vector<std::pair<std::string, assets::AssetPtr>>{}, nullptr);
    // No local copy of "map" has been written to the temporary folder, so the load fails. The
    // loaded event is raised all the same, unlike after a failed remote download.
    runner->StartRoutine(managers.Bundles().LoadLocalAssetBundle("map", [&](const bundles::BundlePtr& got) {
        bundle = got;
        done = true;
    }));
    ASSERT_TRUE(TickUntil(
        engine, [&] { return done; }, "the local load"));
    EXPECT_EQ(bundle, nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"map"});
    EXPECT_TRUE(managers.Bundles().Bundles().empty());
}

TEST_F(AssetBundleManagerTest, ResetDropsTheListenersAndUnloadsEveryBundle) {
    const Outcome outcome = Download("map");
    ASSERT_NE(outcome.bundle, nullptr);
    int events = 0;
    // Both connections are still held when Reset runs, so the zero count at the end comes from
    // Reset dropping the listeners and not from the connections ending.
    auto loaded = managers.Bundles().OnAssetBundleLoaded().AddListener([&](const std::string&) { ++events; });
    auto progress = managers.Bundles().OnLoadingProgressUpdate().AddListener(
        [&](std::uint64_t, std::uint64_t) { ++events; });
    managers.Bundles().Reset();
    EXPECT_TRUE(managers.Bundles().Bundles().empty());
    // The outcome still holds the bundle, which lets the test look at its state after the table
    // has let go of it.
    EXPECT_TRUE(outcome.bundle->IsUnloaded());
    // Dispatching by hand shows that the signals themselves still work after Reset but reach
    // nobody.
    managers.Bundles().OnAssetBundleLoaded().Dispatch("map");
    managers.Bundles().OnLoadingProgressUpdate().Dispatch(1, 2);
    EXPECT_EQ(events, 0);
}

TEST_F(AssetBundleManagerTest, UnloadWithoutObjectsKeepsWhatWasHandedOutUsable) {
    const Outcome outcome = Download("map");
    const assets::AssetPtr map = outcome.bundle->LoadAsset("Map");
    // With false, the bundle is unloaded and leaves the table, while the asset taken from it stays
    // loaded.
    managers.Bundles().Unload("map", false);
    EXPECT_TRUE(outcome.bundle->IsUnloaded());
    EXPECT_FALSE(map->IsUnloaded());
    EXPECT_TRUE(managers.Bundles().Bundles().empty());
    managers.Bundles().Unload("map", true);  // not in the table: nothing happens
}

TEST_F(AssetBundleManagerTest, AssetsOfAGroupComeFromItsLoadedBundleByName) {
    std::vector<std::string> answers;
    const auto record = [&answers](const assets::AssetPtr& asset) {
        answers.push_back(asset != nullptr ? asset->Name() : "none");
    };
    engine::ScopedLogCapture log;
    // Two different misses give the same null answer: the first group has no bundle name at all,
    // which is logged, and the second belongs to "map", which is not loaded yet. Both callbacks
    // run within the call, so no tick is needed before the check.
    managers.Bundles().GetAssetFromBundle("NoSuchGroup", assets::AssetKind::Any, record);
    managers.Bundles().GetAssetFromBundle("MapSprites", assets::AssetKind::Any, record);
    EXPECT_EQ(answers, (std::vector<std::string>{"none", "none"}));
    const std::vector<std::string> messages = log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("Bundle name for asset NoSuchGroup not found!") != std::string::npos;
    }));

    answers.clear();
    // Replaces the default bundle with one whose asset is named after the group, because the group
    // name is also the name looked up inside the bundle.
    http.Serve(
        Remote("map"),
        BundleText("map", nlohmann::json::array({Named(TemplateRecord("Map"), "MapSprites", "template")})));
    ASSERT_NE(Download("map").bundle, nullptr);
    // The same name is asked for as two kinds. The asset is a template, so the sprite request
    // answers null instead of handing over the wrong kind.
    managers.Bundles().GetAssetFromBundle("MapSprites", assets::AssetKind::Template, record);
    managers.Bundles().GetAssetFromBundle("MapSprites", assets::AssetKind::Sprite, record);
    // With the bundle loaded, the answers may arrive in later frames, so the engine is ticked
    // until both are in.
    ASSERT_TRUE(TickUntil(
        engine, [&] { return answers.size() == 2; }, "the bundle loads"));
    EXPECT_EQ(answers, (std::vector<std::string>{"MapSprites", "none"}));
}

// The bundle policy over bundles put into the manager's table, as the resources group binds it
// for a build of remote asset bundles.
class BundlePolicyTest : public AssetBundleManagerTest {
protected:
    // Binds the resources group, adds the manager's own bindings, and attaches the counter before
    // any test dispatches the finished signal, so no loaded signal is missed. The dynamic_cast to
    // a reference throws if the container holds another kind of policy.
    AssetBundleResourcesPolicy& Start() {
        BindResources(binder, commands, ResourcesPolicyType::RemoteAssetBundles);
        managers.BindTo(binder);
        connection = binder.GetInstance<GameResourcesLoadedSignal>()->AddListener([this] { ++loaded; });
        return dynamic_cast<AssetBundleResourcesPolicy&>(*binder.GetInstance<ResourcesPolicy>());
    }
    // Puts a bundle into the manager's table by really downloading it. The assertion leaves only
    // this helper, so the calling test goes on after a failure.
    void Serve(const std::string& name, const nlohmann::json& assets) {
        http.Serve(Remote(name), BundleText(name, assets));
        ASSERT_NE(Download(name).bundle, nullptr) << name;
    }

    int loaded = 0;
    signals::ScopedConnection connection;
    // Declared before commands, which is constructed from it.
    ioc::InjectionBinder binder;
    ioc::CommandBinder commands{binder};
};

TEST_F(BundlePolicyTest, DuplicateKeysInBundlesAreLeftOutWithAWarningTheFirstStaying) {
    // The second config reuses the building id of the sample but has no levels, and is appended
    // after it. The order matters, since the first entry with a key is the one that stays.
    nlohmann::json configs = SampleBuilding::BundleAssets();
    nlohmann::json second = Named(SettingsRecord("BuildingConfig", {{"BuildingId", SampleBuilding::kArtId},
                                                                    {"Levels", nlohmann::json::array()}}),
                                  "HouseCopy", "settings");
    configs.push_back(second);
    Serve("buildings_resources", configs);
    // Event sprites are keyed by the number in front of their name: 12_Chest and 12_Copy collide
    // on 12, and Chest has no number to use as a key.
    Serve("event_sprites",
          nlohmann::json::array({Named(AtlasRecord({"12_Chest", "12_Copy", "Chest"}), "Events", "atlas")}));
    Serve("boosters", nlohmann::json::array({Named(AtlasRecord({"Speed", "Speed"}), "Boosters", "atlas")}));
    Download("map");
    AssetBundleResourcesPolicy& policy = Start();

    // Opened after the downloads and the binding, so it records what the policy logs while it
    // fills its tables.
    engine::ScopedLogCapture log;
    binder.GetInstance<BundlesLoadingFinishedSignal>()->Dispatch(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return loaded > 0; }, "GameResourcesLoadedSignal"));
    EXPECT_EQ(loaded, 1);
    const std::vector<std::string> messages = log.Messages();
    for (const std::string part :
         {"Building config 205 of buildings_resources is already loaded; the first one stays.",
          "Sprite 12 of event_sprites is already loaded; the first one stays.",
          "Sprite Chest(Clone) of event_sprites has no leading number; left out.",
          "Booster sprite Speed is already loaded; the first one stays."}) {
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&part](const std::string& message) {
            return message.find(part) != std::string::npos;
        })) << part;
    }
    // The copy has no levels, so a sprite found for this id must come from the first config.
    EXPECT_NE(policy.GetAsset<ui::Sprite>(MapObjectId{1, 2, SampleBuilding::kArtId}), nullptr)
        << "the first config stays";
    EXPECT_EQ(policy.GetEventSprite(12)->name, "12_Chest(Clone)");
    ASSERT_NE(policy.GlobalMap(), nullptr);
    EXPECT_EQ(policy.OrbSpawner(), nullptr) << "a bundle that is not loaded contributes nothing";
}

TEST_F(BundlePolicyTest, AddressesAreSearchedAcrossLoadedBundlesAndCachedPerKind) {
    Serve("buildings_resources", SampleBuilding::BundleAssets());
    AssetBundleResourcesPolicy& policy = Start();
    const std::string path = SampleBuilding::Sprite(1);
    const auto sprite = policy.GetAsset<assets::SpriteAsset>(path);
    ASSERT_NE(sprite, nullptr);
    // The cache is kept per kind, so asking as the general Asset does not reuse the SpriteAsset
    // entry, yet it ends at the same object. A kind that does not fit gives null, as the template
    // request shows.
    EXPECT_EQ(policy.GetAsset<assets::Asset>(path), sprite)
        << "another kind searches again and finds the same asset";
    EXPECT_EQ(policy.GetAsset<assets::TemplateAsset>(path), nullptr);
    EXPECT_EQ(policy.GetAsset<assets::SpriteAsset>(path, "buildings_resources"), sprite);

    engine::ScopedLogCapture log;
    // Three misses but two messages: the bundle that is not loaded and the UI sprite are logged,
    // while the missing dialog background returns null silently.
    EXPECT_EQ(policy.GetAsset<assets::SpriteAsset>("Assets/Other.png", "not_loaded"), nullptr);
    EXPECT_EQ(policy.GetUiSprite("Close"), nullptr);
    EXPECT_EQ(policy.GetDialogBgSprite(0), nullptr);
    const std::vector<std::string> messages = log.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Bundle (not_loaded) not exists in loaded bundles list."), std::string::npos);
    EXPECT_NE(messages[1].find("UI sprite not found, index : Close ."), std::string::npos);

    // Unlike the manager's own Unload, this leaves the table entry in place, so later lookups
    // still find the bundle, but in its unloaded state.
    policy.UnloadBundle("buildings_resources");
    ASSERT_NE(managers.Bundles().GetLoadedBundle("buildings_resources"), nullptr)
        << "the table keeps its entry";
    EXPECT_TRUE(managers.Bundles().GetLoadedBundle("buildings_resources")->IsUnloaded());
    EXPECT_TRUE(sprite->IsUnloaded()) << "unloaded with its objects";
}

TEST_F(BundlePolicyTest, AFailedReportLeavesEveryTableEmptyAndSendsNothing) {
    Serve("buildings_resources", SampleBuilding::BundleAssets());
    AssetBundleResourcesPolicy& policy = Start();
    // The bundle is in the table, but false reports that loading failed, so the policy must not
    // build anything from it.
    binder.GetInstance<BundlesLoadingFinishedSignal>()->Dispatch(false);
    // A few frames are ticked so that a loaded signal sent late would still be counted.
    for (int frame = 0; frame < 5; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(loaded, 0);
    engine::ScopedLogCapture log;
    // The id belongs to the sample building served above, so null shows that its config was not
    // taken over. The miss is logged once.
    EXPECT_EQ(policy.GetAsset<MapObjectView>(MapObjectId{1, 1, SampleBuilding::kArtId}), nullptr);
    EXPECT_EQ(log.Messages().size(), 1u);
}

}  // namespace asset_bundle_manager_tests
}  // namespace fd::test
