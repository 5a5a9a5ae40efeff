/*
 * Runs LoadAddressablesCommand against the real content system and checks when the start sequence
 * goes on. The fixture writes a small content folder and serves its files through a scripted HTTP
 * client, while ObservedAddressables forwards the command's calls and counts them. Start
 * dispatches a signal that runs the command and, after it, a probe whose run count tells that the
 * sequence continued. A test first chooses local or remote content, then calls Start and ticks the
 * engine until the probe has run or an error popup is shown; failures are scripted before the step
 * they are meant to hit.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "StartupTestDoubles.h"
#include "app/startup/LoadAddressablesCommand.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "data/resources/AtlasManager.h"
#include "data/resources/ResourcesTestSupport.h"
#include "data/settings/BuildSettings.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace load_addressables_command_tests {

const std::string kContentRoot = "http://content.test/game";

// Keeps one entry per event, with a question mark if the stage is absent or not a string, so
// comparing the list also catches an event without a proper stage.
class RecordingMemoryObserver final : public IMemoryObserver {
public:
    void LogMemoryEvent(const analytics::ParameterMap& parameters) override {
        const analytics::Value* stage = parameters.Find("stage");
        stages.push_back(stage != nullptr && std::holds_alternative<std::string>(*stage)
                             ? std::get<std::string>(*stage)
                             : std::string("?"));
    }
    std::vector<std::string> stages;
};

// The real content system, seen through a counter of the calls the command makes. It can also
// bend the byte count a download reports, as a content server answering with other files would.
class ObservedAddressables final : public addressables::IAddressables {
public:
    // Holds a reference, so the wrapped system has to outlive this object; the fixture declares
    // that system first, which makes it go last.
    explicit ObservedAddressables(addressables::IAddressables& inner) : m_inner(inner) {}

    assets::AsyncOperation<addressables::Done> InitializeAsync() override {
        ++initialisations;
        return m_inner.InitializeAsync();
    }
    bool IsInitialized() const override { return m_inner.IsInitialized(); }
    std::vector<std::string> Keys() const override { return m_inner.Keys(); }
    assets::AsyncOperation<std::vector<addressables::ResourceLocation>> LoadResourceLocationsAsync(
        const std::string& key, assets::AssetKind kind) override {
        return m_inner.LoadResourceLocationsAsync(key, kind);
    }
    using IAddressables::GetDownloadSizeAsync;
    assets::AsyncOperation<std::int64_t> GetDownloadSizeAsync(const std::vector<std::string>& keys) override {
        // Queries with a single key are forwarded without being recorded, so sizeQueries shows the
        // measuring of several labels together.
        if (keys.size() > 1) {
            sizeQueries.push_back(keys);
        }
        return m_inner.GetDownloadSizeAsync(keys);
    }
    assets::AsyncOperation<addressables::Done> DownloadDependenciesAsync(const std::string& key,
                                                                         bool autoReleaseHandle) override {
        downloads.push_back(key);
        auto operation = m_inner.DownloadDependenciesAsync(key, autoReleaseHandle);
        // Keeping a copy of the handle lets a test ask after the run whether the command released
        // the operation.
        operations.push_back(operation);
        if (extraDownloadedBytes != 0) {
            // The number is copied so that the callback does not reach back into this object. The
            // callback changes the reported bytes on completion and is registered before the
            // command receives the handle.
            const std::int64_t extra = extraDownloadedBytes;
            operation.OnCompleted([extra](const assets::AsyncOperation<addressables::Done>& done) {
                done.Core()->download.downloadedBytes += extra;
            });
        }
        return operation;
    }
    assets::AsyncOperation<bool> ClearDependencyCacheAsync(const std::string& key) override {
        return m_inner.ClearDependencyCacheAsync(key);
    }
    using IAddressables::LoadAssetAsync;
    assets::AsyncOperation<assets::AssetPtr> LoadAssetAsync(const std::string& key,
                                                            assets::AssetKind kind) override {
        return m_inner.LoadAssetAsync(key, kind);
    }
    assets::AsyncOperation<assets::AssetList> LoadAssetsAsync(const std::string& key,
                                                              addressables::PerAssetCallback perAsset,
                                                              assets::AssetKind kind,
                                                              bool failOnAnyError) override {
        return m_inner.LoadAssetsAsync(key, std::move(perAsset), kind, failOnAnyError);
    }
    void Release(const assets::OperationHandle& handle) override { m_inner.Release(handle); }
    void ReleaseAsset(const assets::AssetPtr& asset) override { m_inner.ReleaseAsset(asset); }
    int LoadCount(const std::string& guid) const override { return m_inner.LoadCount(guid); }
    assets::AsyncOperation<std::vector<std::string>> CheckForCatalogUpdatesAsync() override {
        auto operation = m_inner.CheckForCatalogUpdatesAsync();
        operations.push_back(operation);
        ++checks;
        return operation;
    }
    assets::AsyncOperation<std::vector<std::string>> UpdateCatalogsAsync() override {
        auto operation = m_inner.UpdateCatalogsAsync();
        operations.push_back(operation);
        ++updates;
        return operation;
    }

    int initialisations = 0;
    int checks = 0;
    int updates = 0;
    std::vector<std::vector<std::string>> sizeQueries;
    std::vector<std::string> downloads;
    // Every check, update and download handle the command was given.
    std::vector<assets::OperationHandle> operations;
    std::int64_t extraDownloadedBytes = 0;

private:
    addressables::IAddressables& m_inner;
};

class LoadAddressablesChainSignal : public signals::Signal<> {};

// Stands for the steps after the content check.
class AfterContentProbe final : public ioc::Command {
public:
    // The command binder creates the probe, so a test has no instance to ask. A static count takes
    // its place, and SetUp has to reset it because it survives from test to test.
    static int& Runs() {
        static int runs = 0;
        return runs;
    }
    void Execute() override { ++Runs(); }
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class LoadAddressablesCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourcesState(managers);
        AfterContentProbe::Runs() = 0;
        // Two labels sharing one atlas: the union is downloaded, the shared file once.
        ContentFolder folder(temp.Path() / "content");
        folder.Add("Products", "atlas", AtlasRecord({"1_Wood", "2_Stone"}), {"base", "extra"});
        folder.Add("Ui", "atlas", AtlasRecord({"Close"}), {"base"});
        folder.Add("Backdrop", "sprite", SpriteRecord("Backdrop"), {"extra"});
        // As the fourth entry this becomes assets/3.json, and its label is not among those of the
        // start. SetUp and the download test know the file by that number, so the order of the
        // entries matters.
        folder.Add("Later", "sprite", SpriteRecord("Later"), {"not_at_start"});
        folder.Write();
        contentFolder = folder.Root();
        // Every regular file is served under its relative path, with forward slashes on any
        // platform. The catalogue is served too but left out of the asset list and the byte count,
        // since it is read apart from the downloads.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(contentFolder)) {
            if (entry.is_regular_file()) {
                const std::string relative =
                    std::filesystem::relative(entry.path(), contentFolder).generic_string();
                http.Serve(kContentRoot + "/" + relative, ReadText(entry.path()));
                if (relative != "catalogue.json") {
                    assetFiles.push_back(kContentRoot + "/" + relative);
                    startBytes += relative.starts_with("assets/3")
                                      ? 0
                                      : static_cast<std::int64_t>(ReadText(entry.path()).size());
                }
            }
        }
        build.ResourceLocations(
            std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"base", "extra"}));
        // The state of the atlases is taken inside the handler. Checked after the run, it could be
        // true even if the signal had come too early.
        loadedConnection = loadedSignal.AddListener([this](bool value) {
            loadedValues.push_back(value);
            atlasesReadyAtSignal = managers.Atlases().AssetsLoaded() && atlasAnswered;
        });
        reloadConnection = reload.AddListener([this] { ++reloads; });
    }
    void TearDown() override {
        // The command binder goes first, so that it no longer holds a command when the shared
        // resources state is cleared.
        commands.reset();
        ClearResourcesState();
        Logging::ActiveChannels(LoggingChannel::None);
    }

    // Must be called before Start, which binds the observer made here. The root is a folder or a
    // web address. The atlas manager gets the inner system directly, so its loads pass by the
    // counters. An atlas is requested ahead of the start, so that its answer can be checked
    // against the signal.
    void UseContent(const std::string& root) {
        addressables::AddressablesOptions options;
        options.contentRoot = root;
        options.cacheFolder = temp.Path() / "cache";
        content = std::make_unique<addressables::Addressables>(options, engine, templates, &http);
        observed = std::make_unique<ObservedAddressables>(*content);
        managers.Atlases().UseAddressables(content.get());
        managers.Atlases().RequestAtlas("Products",
                                        [this](const std::shared_ptr<assets::SpriteAtlasAsset>& atlas) {
                                            atlasAnswered = atlas != nullptr;
                                        });
    }
    void UseRemoteContent() { UseContent(kContentRoot); }
    // The content server now holds a catalogue of another version.
    void PublishNewCatalogue() {
        // Changes nothing but the version, so the newer catalogue lists the same files and the
        // content to download stays the same.
        nlohmann::json catalogue = nlohmann::json::parse(ReadText(contentFolder / "catalogue.json"));
        catalogue["version"] = "2";
        http.Serve(kContentRoot + "/catalogue.json", catalogue.dump());
    }

    void Start() {
        binder.Bind<IBuildSettings>().ToValue(build);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<SignalReloadApplication>().ToValue(reload);
        binder.Bind<BundlesLoadingFinishedSignal>().ToValue(loadedSignal);
        binder.Bind<addressables::IAddressables>().ToValue(*observed);
        binder.Bind<IMemoryObserver>().ToValue(memory);
        binder.Bind<engine::Engine>().ToValue(engine);
        managers.BindTo(binder);
        commands = std::make_unique<ioc::CommandBinder>(binder);
        // The steps are bound in sequence, so the probe runs after the loading command has
        // finished; a command that stays retained holds it back.
        commands->Bind<LoadAddressablesChainSignal>()
            .To<LoadAddressablesCommand>()
            .To<AfterContentProbe>()
            .InSequence()
            .Once();
        binder.GetInstance<LoadAddressablesChainSignal>()->Dispatch();
    }
    ::testing::AssertionResult RunUntilContinued() {
        return TickUntil(
            engine, [] { return AfterContentProbe::Runs() > 0; }, "the next step");
    }
    ::testing::AssertionResult RunUntilPopup(std::size_t count = 1) {
        return TickUntil(
            engine, [&] { return popups.shown.size() >= count; }, "the error popup");
    }
    void Tick(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.Tick(0.1f);
        }
    }
    bool Logged(const std::string& text) const {
        const std::vector<std::string> messages = log.Messages();
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(text) != std::string::npos;
        });
    }

    // Members are destroyed in reverse order: the engine outlives the HTTP double built on it, the
    // content its observer, and the binder the command binder. Moving a declaration can break
    // this.
    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    engine::Engine engine;
    assets::TemplateRegistry templates;
    ScriptedHttp http{engine};
    std::filesystem::path contentFolder;
    std::vector<std::string> assetFiles;
    // What the labels of the start hold, in bytes (the asset outside them left out).
    std::int64_t startBytes = 0;
    std::unique_ptr<addressables::Addressables> content;
    std::unique_ptr<ObservedAddressables> observed;
    BuildSettings build;
    AnsweringPopupManager popups;
    SignalReloadApplication reload;
    BundlesLoadingFinishedSignal loadedSignal;
    RecordingMemoryObserver memory;
    ioc::InjectionBinder binder;
    std::unique_ptr<ioc::CommandBinder> commands;
    signals::ScopedConnection loadedConnection;
    signals::ScopedConnection reloadConnection;
    std::vector<bool> loadedValues;
    bool atlasAnswered = false;
    // True if, at the moment of the signal, the manager had its atlases loaded and the early
    // request had been answered with an atlas.
    bool atlasesReadyAtSignal = false;
    int reloads = 0;
    engine::ScopedLogCapture log;
};

// A content root on disk needs no download, so the measured size is zero. The command must still
// do the rest: load the atlases, send the signal, report the finish and let the sequence go on.
TEST_F(LoadAddressablesCommandTest, ContentAlreadyOnTheDeviceDownloadsNothingLoadsTheAtlasesAndContinues) {
    UseContent(contentFolder.string());
    Start();
    EXPECT_EQ(AfterContentProbe::Runs(), 0) << "the sequence waits for the content";
    EXPECT_EQ(memory.stages, std::vector<std::string>{"LoadAddressable start"});

    ASSERT_TRUE(RunUntilContinued());
    EXPECT_TRUE(Logged("Adressables: Download size is 0"));
    EXPECT_FALSE(Logged("Adressables: Downloading"));
    EXPECT_TRUE(observed->downloads.empty());
    // The labels are measured in one query. Measured one by one, the atlas they share would count
    // twice.
    EXPECT_EQ(observed->sizeQueries, (std::vector<std::vector<std::string>>{{"base", "extra"}}));
    EXPECT_EQ(loadedValues, std::vector<bool>{true});
    EXPECT_TRUE(atlasesReadyAtSignal) << "the content-ready signal comes after the atlases";
    EXPECT_EQ(memory.stages, (std::vector<std::string>{"LoadAddressable start", "LoadAddressable finish"}));
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_EQ(commands->RunningCommandCount(), 0u);
}

TEST_F(LoadAddressablesCommandTest, MissingContentOfTheLabelsIsDownloadedAsOneUnionBeforeTheSequenceGoesOn) {
    UseRemoteContent();
    Start();
    ASSERT_TRUE(RunUntilContinued());

    EXPECT_TRUE(Logged("Adressables: Download size is " + std::to_string(startBytes)));
    EXPECT_TRUE(Logged("Adressables: Downloading "));
    for (const std::string& file : assetFiles) {
        // The shared atlas belongs to both labels and is still fetched once, while the file
        // outside the start's labels is not fetched at all.
        const bool atStart = file.find("/assets/3.json") == std::string::npos;
        EXPECT_EQ(http.CountOf(http::HttpMethod::Get, file), atStart ? 1 : 0) << file;
    }
    // Measuring is done for the labels together, downloading label by label; the second download
    // does not fetch the shared file again.
    EXPECT_EQ(observed->downloads, (std::vector<std::string>{"base", "extra"}));
    for (const assets::OperationHandle& operation : observed->operations) {
        EXPECT_TRUE(operation.IsReleased()) << "operation " << operation.Id();
    }
    EXPECT_EQ(loadedValues, std::vector<bool>{true});
    EXPECT_TRUE(atlasesReadyAtSignal);
    EXPECT_EQ(memory.stages, (std::vector<std::string>{"LoadAddressable start", "LoadAddressable finish"}));
    // The sequence has already gone on, so these frames are there to catch a late second signal.
    Tick(3);
    EXPECT_EQ(loadedValues.size(), 1u) << "dispatched once";
}

struct CatalogueCase {
    const char* name;
    bool newCatalogue;
    bool checkFails;
    int updates;
};

class CatalogueCheckTest : public LoadAddressablesCommandTest,
                           public ::testing::WithParamInterface<CatalogueCase> {};

// An update runs when the check lists a newer catalogue. A failed check leads to no update and
// must not stop the sequence, because the catalogue read at the start is still there to work with.
TEST_P(CatalogueCheckTest, OnlyListedCataloguesAreUpdatedAndEveryOutcomeGoesOn) {
    UseRemoteContent();
    const std::string catalogue = kContentRoot + "/catalogue.json";
    Start();
    // What the server holds changes once the start has read the catalogue.
    ASSERT_TRUE(TickUntil(
        engine, [&] { return content->IsInitialized(); }, "the first catalogue"));
    // The change has to wait until the first catalogue was read. Made earlier, the start would
    // read version 2 at once and the check would find nothing newer.
    if (GetParam().newCatalogue) {
        PublishNewCatalogue();
    }
    if (GetParam().checkFails) {
        http.FailNext(catalogue, ScriptedHttp::Status(500));
    }
    ASSERT_TRUE(RunUntilContinued());
    EXPECT_EQ(observed->checks, 1);
    EXPECT_EQ(observed->updates, GetParam().updates);
    // One request reads the catalogue at the start, one belongs to the check, and an update adds a
    // third, which makes 2, 3 and 2 for the three rows.
    EXPECT_EQ(http.CountOf(http::HttpMethod::Get, catalogue), 2 + GetParam().updates);
    for (const assets::OperationHandle& operation : observed->operations) {
        EXPECT_TRUE(operation.IsReleased()) << "operation " << operation.Id();
    }
    EXPECT_EQ(loadedValues, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CatalogueCheckTest,
                         ::testing::Values(CatalogueCase{"UpToDate", false, false, 0},
                                           CatalogueCase{"NewerOnTheServer", true, false, 1},
                                           CatalogueCase{"CheckFailed", false, true, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LoadAddressablesCommandTest, ADownloadOfOtherBytesThanMeasuredShowsTheErrorPopupAndTheSequenceWaits) {
    UseRemoteContent();
    // Adds seven bytes to what a finished download reports, while no request fails. The mismatch
    // with the measured size alone has to count as a failed load.
    observed->extraDownloadedBytes = 7;
    Start();
    ASSERT_TRUE(RunUntilPopup());
    Tick(10);

    ASSERT_EQ(popups.shown.size(), 1u);
    const auto settings = popups.Last<NetworkErrorPopupSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Title, "Asset Bundles Loading Error");
    EXPECT_EQ(settings->Message, "");
    EXPECT_TRUE(settings->ResendAction);
    ASSERT_TRUE(settings->ReloadAction);
    EXPECT_FALSE(popups.callbacks.front()) << "no result callback";
    EXPECT_EQ(AfterContentProbe::Runs(), 0);
    EXPECT_TRUE(loadedValues.empty());
    EXPECT_EQ(memory.stages, std::vector<std::string>{"LoadAddressable start"});
    EXPECT_EQ(commands->RunningCommandCount(), 1u) << "the command stays retained";

    // The action sends the reload signal and does not finish the command, so the steps behind it
    // stay held back.
    settings->ReloadAction();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(AfterContentProbe::Runs(), 0) << "a reload does not let the sequence go on";
}

TEST_F(LoadAddressablesCommandTest, ARetryAfterAFailedDownloadMeasuresAgainWithoutACatalogueCheck) {
    UseRemoteContent();
    // The shared atlas fails once: the first download stops there.
    http.FailNext(kContentRoot + "/assets/0.json", ScriptedHttp::NoAnswer());
    Start();
    ASSERT_TRUE(RunUntilPopup());
    EXPECT_EQ(observed->checks, 1);
    EXPECT_EQ(observed->sizeQueries.size(), 1u);
    EXPECT_EQ(AfterContentProbe::Runs(), 0);

    // The retry begins with the measuring, since part of the content may have arrived by then and
    // the size still to load may differ. The catalogue was settled in the first run and is not
    // checked again.
    popups.Last<NetworkErrorPopupSettings>()->ResendAction();
    // A second retry while the first runs is ignored.
    popups.Last<NetworkErrorPopupSettings>()->ResendAction();
    ASSERT_TRUE(RunUntilContinued());
    EXPECT_EQ(observed->checks, 1) << "no second catalogue check";
    EXPECT_EQ(observed->initialisations, 1);
    EXPECT_EQ(observed->sizeQueries.size(), 2u) << "the size is measured again";
    EXPECT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(loadedValues, std::vector<bool>{true});
    EXPECT_TRUE(atlasesReadyAtSignal);

    // The popup of the failure can still be pressed: nothing starts again.
    popups.Last<NetworkErrorPopupSettings>()->ResendAction();
    Tick(5);
    EXPECT_EQ(observed->sizeQueries.size(), 2u);
    EXPECT_EQ(AfterContentProbe::Runs(), 1);
}

// Without a catalogue the labels could lead to no files and a size of zero, which would look like
// content already on the device. The command must therefore treat the failed initialisation as an
// error.
TEST_F(LoadAddressablesCommandTest, AnUnreadableCatalogueIsAFailureNotAnEmptyDownload) {
    UseRemoteContent();
    http.FailNext(kContentRoot + "/catalogue.json", ScriptedHttp::NoAnswer());
    Start();
    ASSERT_TRUE(RunUntilPopup());
    EXPECT_EQ(observed->checks, 0) << "nothing to check without a catalogue";
    EXPECT_EQ(AfterContentProbe::Runs(), 0);
    EXPECT_TRUE(loadedValues.empty());

    // This retry has to begin at the initialisation, unlike the one after a failed download,
    // because no catalogue has been read yet.
    popups.Last<NetworkErrorPopupSettings>()->ResendAction();
    ASSERT_TRUE(RunUntilContinued());
    EXPECT_EQ(observed->initialisations, 2) << "the retry reads the catalogue again";
    EXPECT_EQ(observed->downloads, (std::vector<std::string>{"base", "extra"}));
    EXPECT_EQ(loadedValues, std::vector<bool>{true});
}

}  // namespace load_addressables_command_tests
}  // namespace fd::test
