/*
 * Sets up one scene in which the start-up popups run against fakes that record what they are told
 * instead of acting on it. SetUp binds the fakes before it wakes the popups, then starts counting
 * reload signals. A test shows a popup through Show, drives its parts by path with Click and
 * ToggleOf, and reads the effects back from the fakes' lists. The migration server answers only
 * when the test calls Answer, so a test can look at the popup while a poll is still open.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "data/prefs/GamePrefs.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/LinksConfigData.h"
#include "data/settings/LinksConfigsHolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/vendor/IAnalyticsConsent.h"
#include "platform/vendor/StandInVendorServices.h"
#include "server/PlayerUpdateResponse.h"
#include "server/ServerCommunicatorStub.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "ui/framework/LoadingSpinnerV2.h"
#include "ui/popups/AgreementPopupView.h"
#include "ui/popups/MigratePlayerPopupView.h"
#include "ui/popups/PopupSceneFixture.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/StartupPopupSettings.h"
#include "vocabulary/SignalReloadApplication.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

// The scene of the start-up popup tests (the agreement and the player migration): the game's popup
// manager with recording analytics, consent, memory observer and browser, and a scripted server.
namespace fd::startup_popups_fixture {

// Puts the different policy events into one list, so a test can check their order as well as their
// number. The link event carries its address after a space, as in "open_link " followed by the
// address.
class RecordingAnalytics final : public testing::QueltAnalyticsStub {
public:
    void OnPolicyPopupShown() override { events.push_back("shown"); }
    void OnPolicyPopupConfirmed() override { events.push_back("confirm"); }
    void OnPolicyPopupOpenLink(const std::string& url) override { events.push_back("open_link " + url); }
    void OnPolicyPopupAcceptPrivacy() override { events.push_back("accept_privacy"); }
    void OnPolicyPopupAcceptTermsOfUse() override { events.push_back("accept_terms_of_use"); }
    void OnPolicyPopupAcceptDataCollection() override { events.push_back("accept_data_collection"); }
    // Compares whole strings: "shown" finds its events, but "open_link" alone matches nothing,
    // because the recorded text goes on with a space and the address.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    std::vector<std::string> events;
};

// Keeps one entry per call and does not merge them, so a consent sent twice shows up as two maps.
class RecordingConsent final : public vendor::IAnalyticsConsent {
public:
    void SetConsent(const std::map<vendor::ConsentType, vendor::ConsentStatus>& given) override {
        consents.push_back(given);
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection.push_back(enabled); }
    // Drops the callback without calling it, so code that waits for the id gets no answer in these
    // tests.
    void GetAnalyticsInstanceId(InstanceIdCallback) override {}
    std::vector<std::map<vendor::ConsentType, vendor::ConsentStatus>> consents;
    std::vector<bool> collection;
};

class RecordingMemory final : public IMemoryObserver {
public:
    void LogMemoryEvent(const analytics::ParameterMap& parameters) override { events.push_back(parameters); }
    std::vector<analytics::ParameterMap> events;
};

// Keeps every migration poll's callback until the test answers it.
class ScriptedMigrationServer final : public test::ServerCommunicatorStub {
public:
    // Returns without answering, which leaves the popup in its waiting state. The size of `polls`
    // is the number of polls made so far.
    void ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)> callback) override {
        polls.push_back(std::move(callback));
    }
    // Answers the newest poll and leaves it in the list. With two polls recorded, the second one's
    // callback runs; a further Answer without a new poll runs that same callback again. The
    // assertion leaves only this function, so the calling test goes on after a failure.
    void Answer(PlayerUpdateState state) {
        ASSERT_FALSE(polls.empty()) << "no poll is waiting";
        PlayerUpdateResponse response;
        response.State = state;
        polls.back()(response);
    }
    std::vector<std::function<void(PlayerUpdateResponse)>> polls;
};

class StartupPopupsTest : public testing::PopupSceneFixture {
protected:
    void SetUp() override {
        PopupSceneFixture::SetUp();
        // The preferences are reached through a static call, not through the fixture, so values
        // saved by an earlier test could otherwise still be there.
        engine::PlayerPrefs::DeleteAll();
        // The table is kept by reference because the links holder below needs its address.
        localization::TranslationTable& table =
            UseEnglish({{"UICommon/MIGRATION_CONFIRM_RESET", "Start over?"},
                        {"UICommon/MIGRATION_CONFIRM_MIGRATE", "Move your city?"},
                        {"UICommon/MIGRATION_CONFIRM_PROCESS_MIGRATION", "Moving your city..."}});

        // The popups' reloads are counted; the game's reload command would load the scene again.
        context.GetCommandBinder().Unbind<SignalReloadApplication>();
        // These bindings come before WakePopups, so that the fakes are in place when the popups
        // wake.
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IGamePrefs>().ToValue(prefs);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        binder.Bind<vendor::IAnalyticsConsent>().ToValue(consent);
        binder.Bind<vendor::IUrlOpener>().ToValue(browser);
        binder.Bind<IMemoryObserver>().ToValue(memory);
        binder.Bind<IBuildSettings>().ToValue(buildSettings);
        binder.Bind<LinksConfigsHolder>().ToValue(links);
        ServerFacadeKeys::Bind(binder).ToValue(server);
        links.jTranslationTable = &table;
        links.SetLinks(Pages("https://pages.example/"));

        WakePopups();
        // The connection is stored in a member so that the listener outlives SetUp. Counting
        // starts here, so `reloads` leaves out anything raised while the popups were waking.
        reloadConnection = Instance<SignalReloadApplication>().AddListener([this] { ++reloads; });
    }

    // Appends the page names directly, so `base` must end with its own separator: "x/" gives
    // "x/privacy", while "x" would give "xprivacy".
    static LinksConfigData Pages(const std::string& base) {
        LinksConfigData data;
        data.PrivacyPolicyUrl.English = base + "privacy";
        data.TermsOfUseUrl.English = base + "terms";
        data.DataCollection.English = base + "data";
        return data;
    }

    // The caller names the view type and the settings type is deduced. The settings' kPopupKind
    // finds the popup again after it is shown, and the tick of zero length starts it without
    // moving time on.
    template <typename View, typename Settings>
    View& Show(std::shared_ptr<Settings> settings) {
        ShowPopup(settings);
        auto* view = dynamic_cast<View*>(popups->GetActivePopupByType(Settings::kPopupKind));
        EXPECT_NE(view, nullptr);
        engine.Tick(0.0f);  // started
        return *view;
    }

    static engine::GameObject& Part(BasePopupView& view, std::string_view path) {
        engine::GameObject* part = ui::FindDescendant(view.GetGameObject(), path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    // Looks at the whole hierarchy: a part whose own flag is on still counts as inactive under a
    // parent that is switched off.
    static bool Active(BasePopupView& view, std::string_view path) {
        return Part(view, path).ActiveInHierarchy();
    }
    static ui::Toggle& ToggleOf(BasePopupView& view, std::string_view path) {
        return *Part(view, path).GetComponent<ui::Toggle>();
    }
    // Dispatches the click signal directly and does not ask whether the button is interactable; a
    // test that cares must check that itself.
    static void Click(BasePopupView& view, std::string_view path) {
        Part(view, path).GetComponent<ui::Button>()->OnClick().Dispatch();
    }
    static std::string TextOf(BasePopupView& view, std::string_view path) {
        return Part(view, path).GetComponent<ui::Label>()->Text();
    }
    // Matches any part of the message, but only in entries of type Error; the same text logged as
    // a warning does not count.
    bool LoggedError(std::string_view text) const {
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.type == engine::LogType::Error && entry.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    GamePrefs prefs;
    RecordingAnalytics analytics;
    RecordingConsent consent;
    vendor::RecordingUrlOpener browser;
    RecordingMemory memory;
    BuildSettings buildSettings;
    LinksConfigsHolder links;
    ScriptedMigrationServer server;
    // Being a member, the capture exists before SetUp runs, so errors logged during the set-up are
    // found too.
    engine::ScopedLogCapture log;
    int reloads = 0;
    signals::ScopedConnection reloadConnection;
};

// --- Agreement ---

using AgreementPopupTest = StartupPopupsTest;

}  // namespace fd::startup_popups_fixture
