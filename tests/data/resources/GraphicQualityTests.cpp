/*
 * Runs the graphic quality change end to end: the real command, bundle manager and download popup
 * view work against a scripted HTTP store, a popup manager that records what it is asked to show,
 * and settings kept in player prefs. A test stores a starting quality, sends the change signal
 * through Request, ticks the engine until the expected popup is up, and then answers it through
 * the popup manager or the view's buttons. The result is read from state the fixture shares with
 * the command: the stored quality, the reload counters, the list of hidden windows and the
 * analytics errors.
 */
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "ResourcesTestSupport.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/popups/DownloadPopupSettings.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "contracts/ui/popups/QualityPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/IResourcesAnalytics.h"
#include "data/resources/ResourcesBindings.h"
#include "data/settings/GameSettings.h"
#include "data/settings/IGameSettings.h"
#include "data/settings/ToggleSettings.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/panels/CityHallTaxesView.h"
#include "ui/popups/ChangeGraphicQualityCommand.h"
#include "ui/popups/DownloadPopupView.h"
#include "ui/popups/SettingsPanelView.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace graphic_quality_tests {

const std::string kRoot = "http://store.test";
std::string HighQuality(const std::string& name) {
    return kRoot + "/Main/HighQuality/StandaloneLinux64/57/" + name;
}

// The game settings' graphics switches, stored where the bundle paths read them.
class StoredGameSettings final : public IGameSettings {
public:
    bool IsMusicEnabled() override { return true; }
    void IsMusicEnabled(bool) override {}
    bool IsEffectsEnabled() override { return true; }
    void IsEffectsEnabled(bool) override {}
    bool IsPushNotificationsEnabled() override { return true; }
    void IsPushNotificationsEnabled(bool) override {}
    bool IsHighQualityGraphic() override { return Read().IsHighQualityGraphic; }
    // Compares with the stored value before overwriting it, since afterwards the two would always
    // be equal and no change would be noticed. The changed flag is sticky: going from high to
    // default and back to high leaves it true although the quality is the same as at the start.
    void IsHighQualityGraphic(bool value) override {
        ToggleSettings record = Read();
        record.GraphicWasChanged = record.GraphicWasChanged || record.IsHighQualityGraphic != value;
        record.IsHighQualityGraphic = value;
        engine::PlayerPrefs::SetString(GameSettings::kGameSettingsKey, WriteJsonText(record));
        // Every call is noted, including one that stores the value already there.
        writes.push_back(value);
    }
    bool GraphicWasChanged() override { return Read().GraphicWasChanged; }
    // Ignored, because in this class the flag is raised by the quality setter above.
    void GraphicWasChanged(bool) override {}
    bool HighQualityAvailable() const override { return true; }
    bool IsEnabled(SettingsToggleType) override { return false; }
    void SetEnabled(SettingsToggleType, bool) override {}

    std::vector<bool> writes;

private:
    // Reads the prefs afresh on each call instead of keeping a copy, so a record written directly
    // by StoreQuality is seen at once. The parse result is dropped on purpose: with nothing stored
    // yet the record starts from its defaults and the test goes on.
    static ToggleSettings Read() {
        ToggleSettings record;
        (void)ReadJsonText(engine::PlayerPrefs::GetString(GameSettings::kGameSettingsKey), record);
        return record;
    }
};

// Shows the download popup through its view and keeps every other popup waiting for the test.
class TestPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    // Stays true even while a popup waits for its answer, so the code under test is not held back
    // by an earlier popup.
    bool HasNoActivePopup() const override { return true; }
    // The callback is dropped, so a popup shown this way can be inspected but not answered. Its
    // settings still land in the same list that Last reads.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        shown.push_back(std::move(settings));
    }
    // The settings are recorded first in both cases, so Last finds the download popup as well. The
    // download popup's callback goes to the real view and is answered by the view's buttons; the
    // callback of another kind is parked for Answer. There is one parking place, so a second such
    // popup replaces the callback of the first.
    void ShowForResult(std::shared_ptr<PopupSettings> settings, PopupResultCallback onResult) override {
        shown.push_back(settings);
        if (settings->PopupKind() == DownloadPopupSettings::kPopupKind && downloadView != nullptr) {
            downloadView->Show(std::move(onResult));
            return;
        }
        waiting = std::move(onResult);
    }
    // Takes the callback out and empties the slot before calling it. A callback that shows the
    // next popup then fills the slot anew, and clearing afterwards would throw that new callback
    // away. The assertion leaves only this method, so after a failure the calling test still runs
    // on.
    void Answer(PopupResult result) {
        PopupResultCallback callback = std::move(waiting);
        waiting = nullptr;
        ASSERT_TRUE(callback) << "no popup is waiting for an answer";
        callback(result);
    }
    template <typename Settings>
    std::shared_ptr<Settings> Last() const {
        // Looks at the newest popup alone and yields null when nothing was shown or the newest is
        // of another type. An error popup shown over the download popup is therefore found, but
        // the download settings beneath it no longer are.
        return shown.empty() ? nullptr : std::dynamic_pointer_cast<Settings>(shown.back());
    }

    std::vector<std::shared_ptr<PopupSettings>> shown;
    PopupResultCallback waiting;
    // Not owned: the view is a component of the fixture's popup object. It is null until the end
    // of SetUp.
    DownloadPopupView* downloadView = nullptr;
};

class RecordingAnalytics final : public IResourcesAnalytics {
public:
    // Joins both parts into one string, so a test can compare source and message in a single
    // check.
    void SendRequestError(const std::string& source, const std::string& message) override {
        errors.push_back(source + ": " + message);
    }
    std::vector<std::string> errors;
};

struct ReloadRecord {
    int reloads = 0;
};

// Stands for the reload command that follows the quality change in its sequence.
class RecordReloadCommand final : public ioc::Command {
public:
    // The record is the fixture's own, bound with ToValue, so the count outlives the command.
    // Execute uses the pointer unchecked, which makes that binding a precondition of running the
    // sequence.
    void Inject(ioc::Injector& in) { in(jRecord); }
    void Execute() override { ++jRecord->reloads; }
    ReloadRecord* jRecord = nullptr;
};

class GraphicQualityTest : public ::testing::Test {
protected:
    // The state shared between tests is reset before anything is configured, the bundle system is
    // in use before the commands can run, and the popup view comes last because its injection
    // draws on the bindings made above it.
    void SetUp() override {
        ResetResourcesState(managers);
        managers.Bundles().Paths().AssetBundlesFolderURI(kRoot);
        bundles::AssetBundleSystemOptions options;
        options.cacheFolder = temp.Path() / "cache";
        system = std::make_unique<bundles::AssetBundleSystem>(options, engine, templates, &http);
        managers.Bundles().UseBundleSystem(system.get());

        // The casts make the bound value the interface, which is the type the commands ask for,
        // rather than the test class.
        binder.Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
        binder.Bind<IGameSettings>().ToValue(static_cast<IGameSettings&>(settings));
        binder.Bind<IResourcesAnalytics>().ToValue(static_cast<IResourcesAnalytics&>(analytics));
        binder.Bind<LocalizationHolder>().ToValue(localization);
        binder.Bind<ReloadRecord>().ToValue(record);
        binder.Bind<HideWindowSignal>().ToSingleton();
        binder.Bind<SignalReloadApplication>().ToSingleton();
        binder.Bind<SignalOnShownPanel>().ToSingleton();
        binder.Bind<engine::Engine>().ToValue(engine);
        BindResources(binder, commands, ResourcesPolicyType::LocalResources);
        managers.BindTo(binder);
        // The order is the point: the reload command runs only after the quality command has
        // succeeded. A count of 1 in the record therefore means the change was accepted, and 0
        // means the sequence stopped at the first command.
        commands.Bind<GraphicQualityChangedSignal>()
            .To<ChangeGraphicQualityCommand>()
            .To<RecordReloadCommand>()
            .InSequence();

        // The connection is kept in a member because a scoped connection ends the subscription
        // when it is destroyed; a local one would be gone before the test body starts.
        hidden = binder.GetInstance<HideWindowSignal>()->AddListener(
            [this](std::type_index type) { hides.push_back(type); });
        reloadSignal =
            binder.GetInstance<SignalReloadApplication>()->AddListener([this] { ++reloadSignals; });
        popupObject = &engine.CreateGameObject("DownloadPopup");
        view = &popupObject->AddComponent<DownloadPopupView>();
        binder.InjectInto(*view);
        // Only the button's text has a format, so a summed size of 1.50 turns into the label "1.50
        // MB". A lookup of another key shows up as "?".
        view->UseTextSource([](std::string_view key) { return key == "DOWNLOAD_BUTTON" ? "{0} MB" : "?"; });
        popups.downloadView = view;
    }
    void TearDown() override { ClearResourcesState(); }

    // The high-quality store: a manifest bundle naming two bundles of 1 MiB and 0.5 MiB.
    void ServeHighQualityStore() {
        // The bundle entries carry names and hashes but no sizes, so the popup has to ask the
        // store for the size of each. The hashes have 32 hex digits, the full 128 bits.
        const nlohmann::json manifest = {
            {"name", "assetbundlemanifest"},
            {"kind", "manifest"},
            {"bundles",
             {{{"name", "big"}, {"hash", "0123456789abcdef0123456789abcdef"}},
              {{"name", "small"}, {"hash", "fedcba9876543210fedcba9876543210"}}}}};
        http.Serve(HighQuality("57"), BundleText("57", nlohmann::json::array({manifest})));
        // Plain filler rather than bundle text, because the tests that use this store need the
        // sizes and never open the bundles. The sum is 1048576 + 524288 = 1572864 bytes.
        http.Serve(HighQuality("big"), std::string(1024 * 1024, 'b'));
        http.Serve(HighQuality("small"), std::string(512 * 1024, 's'));
    }
    // Writes the record directly and not through the settings object, so this preparation neither
    // appears among the recorded writes nor raises the changed flag.
    void StoreQuality(bool high) {
        ToggleSettings toggles;
        toggles.IsHighQualityGraphic = high;
        engine::PlayerPrefs::SetString(GameSettings::kGameSettingsKey, WriteJsonText(toggles));
    }
    void Request(bool high) { binder.GetInstance<GraphicQualityChangedSignal>()->Dispatch(high); }
    void Tick(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.Tick(0.1f);
        }
    }

    // The order of the members matters. The managers take their folder from temp and the HTTP
    // client takes the engine, so those must be declared earlier. Destruction runs backwards, so
    // the command binder and the binder go before the popups, settings and systems they were given
    // references to.
    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    engine::Engine engine;
    assets::TemplateRegistry templates;
    ScriptedHttp http{engine};
    std::unique_ptr<bundles::AssetBundleSystem> system;
    TestPopupManager popups;
    StoredGameSettings settings;
    RecordingAnalytics analytics;
    LocalizationHolder localization;
    ReloadRecord record;
    std::vector<std::type_index> hides;
    int reloadSignals = 0;
    signals::ScopedConnection hidden;
    signals::ScopedConnection reloadSignal;
    engine::GameObject* popupObject = nullptr;
    DownloadPopupView* view = nullptr;
    ioc::InjectionBinder binder;
    ioc::CommandBinder commands{binder};
};

// One megabyte is 1024 * 1024 bytes here, so 1572864 / 1048576 is 1.5, and zero keeps its two
// decimals as well.
TEST(DownloadPopupSizeTest, BytesAreShownAsMegabytesWithTwoDecimals) {
    EXPECT_EQ(DownloadPopupView::SizeText(1572864), "1.50");
    EXPECT_EQ(DownloadPopupView::SizeText(0), "0.00");
    EXPECT_FLOAT_EQ(DownloadPopupView::ConvertToMegaBytes(3u * 1024u * 1024u), 3.0f);
}

// The new value is stored before the user has answered, and the bundle paths, which read the same
// record, switch with it at once. Going to default quality needs no manifest, hence the empty
// request list at the end.
TEST_F(GraphicQualityTest, DefaultQualityAsksForConfirmationWithoutTheStoreAndReloadsOnOk) {
    StoreQuality(true);
    Request(false);
    const auto confirm = popups.Last<QualityPopupSettings>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->ChangeToLowQualityGraphic);
    EXPECT_FALSE(settings.IsHighQualityGraphic()) << "stored at once";
    EXPECT_EQ(AssetBundlePath::GetQualityPath(), "DefaultQuality");
    popups.Answer(PopupResult::Ok);
    EXPECT_EQ(record.reloads, 1);
    EXPECT_TRUE(http.requests.empty());
}

// Cancel and Hide differ. Both stop the sequence, but Cancel writes the old value back while Hide
// leaves the one stored when the popup opened. The second request starts from high quality again
// only because the cancel restored it.
TEST_F(GraphicQualityTest, CancellingTheConfirmationRestoresThePreviousSettingWithoutReload) {
    StoreQuality(true);
    Request(false);
    popups.Answer(PopupResult::Cancel);
    EXPECT_TRUE(settings.IsHighQualityGraphic());
    EXPECT_EQ(record.reloads, 0);

    Request(false);
    popups.Answer(PopupResult::Hide);
    EXPECT_FALSE(settings.IsHighQualityGraphic()) << "hiding changes nothing more";
    EXPECT_EQ(record.reloads, 0);
}

TEST_F(GraphicQualityTest, HighQualityWithEveryBundleCachedAsksForConfirmationNotDownload) {
    for (const char* name : {"big", "small"}) {
        // Real bundle text this time, with no assets in it, because these two are actually
        // downloaded into the cache below.
        http.Serve(HighQuality(name), BundleText(name, nlohmann::json::array()));
    }
    const nlohmann::json manifest = {{"name", "assetbundlemanifest"},
                                     {"kind", "manifest"},
                                     {"bundles",
                                      {{{"name", "big"}, {"hash", "0123456789abcdef0123456789abcdef"}},
                                       {{"name", "small"}, {"hash", "fedcba9876543210fedcba9876543210"}}}}};
    http.Serve(HighQuality("57"), BundleText("57", nlohmann::json::array({manifest})));
    // The same name and hash pairs as in the manifest, so what gets cached is exactly the version
    // the manifest names.
    for (const auto& [name, hash] : {std::pair{"big", "0123456789abcdef0123456789abcdef"},
                                     std::pair{"small", "fedcba9876543210fedcba9876543210"}}) {
        // Goes straight to the bundle system and past the manager, so the bundles are in the cache
        // without any quality request having run. The parsed hash is dereferenced unchecked, so
        // the text must be a valid hash.
        const auto download = system->DownloadAsync(HighQuality(name), *bundles::Hash128::Parse(hash));
        ASSERT_TRUE(TickUntil(
            engine, [&] { return download.IsDone(); }, "caching a bundle"));
        ASSERT_TRUE(download.Succeeded()) << download.Error();
    }
    Request(true);
    // Unlike the switch to default quality, this one cannot ask at once: the manifest has to
    // arrive first, which takes some frames.
    ASSERT_TRUE(TickUntil(
        engine, [&] { return popups.waiting != nullptr; }, "the confirmation"));
    const auto confirm = popups.Last<QualityPopupSettings>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->ChangeToLowQualityGraphic);
    // Nobody takes the manifest over on this route, whereas the download popup removes it from the
    // table when it starts.
    EXPECT_NE(managers.Bundles().GetLoadedBundle("57"), nullptr) << "the manifest stays in the table";
    popups.Answer(PopupResult::Ok);
    EXPECT_TRUE(settings.IsHighQualityGraphic());
    EXPECT_EQ(record.reloads, 1);
}

// Follows the popup through its two states. It opens with a zero sum and a dead OK button, and
// only when both sizes have arrived does it show 1572864 bytes as 1.50 MB and accept a click.
TEST_F(GraphicQualityTest, DownloadPopupShowsTheSummedSizeOnlyOnceEverySizeIsIn) {
    ServeHighQualityStore();
    Request(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return view->IsShown(); }, "the download popup"));
    EXPECT_FALSE(view->IsOkClickable());
    EXPECT_EQ(view->ButtonLabel(), "0.00 MB");
    view->OnOkButtonClick();
    EXPECT_TRUE(view->IsShown()) << "OK does nothing before the sizes are in";

    ASSERT_TRUE(TickUntil(
        engine, [&] { return view->IsOkClickable(); }, "the size sum"));
    EXPECT_EQ(view->ButtonLabel(), "1.50 MB");
    EXPECT_EQ(view->TotalBytes(), 1572864u);
    EXPECT_EQ(managers.Bundles().GetLoadedBundle("57"), nullptr)
        << "the popup took the manifest out of the table";
    // One GET for two users: the command fetched the manifest and the popup reused it. A second
    // request would mean the popup had missed the loaded bundle.
    EXPECT_EQ(http.CountOf(http::HttpMethod::Get, HighQuality("57")), 1)
        << "the popup found the manifest in the table";

    // No tick lies between this click and the checks, so the popup's answer, the end of the
    // quality command and the reload command after it all run inside the click.
    view->OnOkButtonClick();
    EXPECT_FALSE(view->IsShown());
    EXPECT_TRUE(settings.IsHighQualityGraphic());
    EXPECT_EQ(record.reloads, 1);
}

// Declining stores default quality and asks for exactly one window, the settings panel, to be
// hidden. The comparison with a one-element list also catches a second hide or one for another
// type. The sequence ends there, so no reload follows.
TEST_F(GraphicQualityTest, DecliningTheDownloadStoresDefaultQualityAndClosesTheSettingsPanel) {
    ServeHighQualityStore();
    Request(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return view->IsShown(); }, "the download popup"));
    view->OnCancelButtonClick();
    EXPECT_FALSE(settings.IsHighQualityGraphic());
    EXPECT_EQ(hides, std::vector<std::type_index>{std::type_index(typeid(SettingsPanelView))});
    EXPECT_EQ(record.reloads, 0);
}

// Both panels are made visible before the signal is sent for either, so a hidden city hall can
// only come from a reaction to the signal. The settings panel is the counter-check: a listener
// that closed whatever opened would fail on it.
TEST_F(GraphicQualityTest, ACityHallPanelOpeningOverTheDownloadPopupClosesAtOnce) {
    ServeHighQualityStore();
    Request(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return view->IsShown(); }, "the download popup"));
    engine::GameObject& panelObject = engine.CreateGameObject("CityHall");
    auto& cityHall = panelObject.AddComponent<CityHallTaxesView>();
    auto& settingsPanel = engine.CreateGameObject("Settings").AddComponent<SettingsPanelView>();
    settingsPanel.Show();
    cityHall.Show();
    binder.GetInstance<SignalOnShownPanel>()->Dispatch(&settingsPanel);
    binder.GetInstance<SignalOnShownPanel>()->Dispatch(&cityHall);
    EXPECT_FALSE(cityHall.Visible()) << "hidden as soon as it has shown";
    EXPECT_TRUE(settingsPanel.Visible());
}

TEST_F(GraphicQualityTest, AnUnreachableStoreEndsInTheErrorPopupWhoseReloadLeavesDefaultQuality) {
    // One scripted failure for each of the five attempts named in the message. Nothing is served
    // at this address, so a sixth request would get a 404 and the text would differ.
    for (int attempt = 0; attempt < 5; ++attempt) {
        http.FailNext(HighQuality("57"), ScriptedHttp::NoAnswer());
    }
    Request(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return popups.Last<NetworkErrorPopupSettings>() != nullptr; }, "the error popup", 400));
    const auto error = popups.Last<NetworkErrorPopupSettings>();
    EXPECT_EQ(error->Title, "Asset Bundles Downloading");
    EXPECT_EQ(error->Message, "ConnectionError: Can't download bundle [57] with [5] attempts.");
    EXPECT_FALSE(error->ResendAction);
    // Analytics gets its own source name in front of the message, which is not the title the popup
    // shows.
    EXPECT_EQ(analytics.errors,
              std::vector<std::string>{
                  "Change Graphic Quality: ConnectionError: Can't download bundle [57] with [5] attempts."});
    // Asserted rather than expected, because calling an empty action on the next line would throw
    // and end the test with a less useful message.
    ASSERT_TRUE(error->ReloadAction);
    error->ReloadAction();
    EXPECT_FALSE(settings.IsHighQualityGraphic());
    EXPECT_EQ(reloadSignals, 1);
    EXPECT_EQ(record.reloads, 1) << "the command ends successfully, so the sequence's reload follows";
    // The settings object is still held here, so its action can be run again after the popup has
    // done its work; the count must stay at 1.
    error->ReloadAction();
    EXPECT_EQ(reloadSignals, 1) << "a second press does nothing";
}

// Only the size requests for the bigger bundle fail. The manifest still arrives by GET, and the
// sum goes on with the smaller bundle alone: 524288 bytes, or 0.50 MB. OK becomes clickable even
// so.
TEST_F(GraphicQualityTest, AFailedSizeIsLeftOutAndReportedWhileTheSumGoesOn) {
    ServeHighQualityStore();
    for (int attempt = 0; attempt < 5; ++attempt) {
        http.FailNext(HighQuality("big"), ScriptedHttp::NoAnswer(), http::HttpMethod::Head);
    }
    Request(true);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return view->IsOkClickable(); }, "the size sum", 400));
    EXPECT_EQ(view->ButtonLabel(), "0.50 MB");
    const auto error = popups.Last<NetworkErrorPopupSettings>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Title, "Asset Bundles Error");
    ASSERT_EQ(analytics.errors.size(), 1u);
    EXPECT_EQ(analytics.errors.front(),
              "Asset Bundles Error: ConnectionError: Can't download bundle [big] with [5] attempts.");
    // Here the reload signal is sent but the recorded reload count stays 0, because the popup
    // closes with Cancel and that stops the sequence. With an unreachable manifest, in the test
    // above, the command succeeds and both counts are 1.
    error->ReloadAction();
    EXPECT_FALSE(view->IsShown()) << "the reload closes the popup with Cancel";
    EXPECT_EQ(reloadSignals, 1);
    EXPECT_FALSE(settings.IsHighQualityGraphic());
    EXPECT_EQ(record.reloads, 0);
}

}  // namespace graphic_quality_tests
}  // namespace fd::test
