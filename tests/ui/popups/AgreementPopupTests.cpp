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

namespace fd {
namespace agreement_popup_tests {

class RecordingAnalytics final : public testing::QueltAnalyticsStub {
public:
    void OnPolicyPopupShown() override { events.push_back("shown"); }
    void OnPolicyPopupConfirmed() override { events.push_back("confirm"); }
    void OnPolicyPopupOpenLink(const std::string& url) override { events.push_back("open_link " + url); }
    void OnPolicyPopupAcceptPrivacy() override { events.push_back("accept_privacy"); }
    void OnPolicyPopupAcceptTermsOfUse() override { events.push_back("accept_terms_of_use"); }
    void OnPolicyPopupAcceptDataCollection() override { events.push_back("accept_data_collection"); }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    std::vector<std::string> events;
};

class RecordingConsent final : public vendor::IAnalyticsConsent {
public:
    void SetConsent(const std::map<vendor::ConsentType, vendor::ConsentStatus>& given) override {
        consents.push_back(given);
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection.push_back(enabled); }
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
    void ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)> callback) override {
        polls.push_back(std::move(callback));
    }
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
        engine::PlayerPrefs::DeleteAll();
        localization::TranslationTable& table =
            UseEnglish({{"UICommon/MIGRATION_CONFIRM_RESET", "Start over?"},
                        {"UICommon/MIGRATION_CONFIRM_MIGRATE", "Move your city?"},
                        {"UICommon/MIGRATION_CONFIRM_PROCESS_MIGRATION", "Moving your city..."}});

        // The popups' reloads are counted; the game's reload command would load the scene again.
        context.GetCommandBinder().Unbind<SignalReloadApplication>();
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
        reloadConnection = Instance<SignalReloadApplication>().AddListener([this] { ++reloads; });
    }

    static LinksConfigData Pages(const std::string& base) {
        LinksConfigData data;
        data.PrivacyPolicyUrl.English = base + "privacy";
        data.TermsOfUseUrl.English = base + "terms";
        data.DataCollection.English = base + "data";
        return data;
    }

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
    static bool Active(BasePopupView& view, std::string_view path) {
        return Part(view, path).ActiveInHierarchy();
    }
    static ui::Toggle& ToggleOf(BasePopupView& view, std::string_view path) {
        return *Part(view, path).GetComponent<ui::Toggle>();
    }
    static void Click(BasePopupView& view, std::string_view path) {
        Part(view, path).GetComponent<ui::Button>()->OnClick().Dispatch();
    }
    static std::string TextOf(BasePopupView& view, std::string_view path) {
        return Part(view, path).GetComponent<ui::Label>()->Text();
    }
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
    engine::ScopedLogCapture log;
    int reloads = 0;
    signals::ScopedConnection reloadConnection;
};

// --- Agreement ---

using AgreementPopupTest = StartupPopupsTest;

TEST_F(AgreementPopupTest, OpeningLogsTheMemoryStageAndReportsItOnce) {
    Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    ASSERT_EQ(memory.events.size(), 1u);
    EXPECT_EQ(memory.events[0], (analytics::ParameterMap{{"stage", std::string("PolicyPopupDisplay")}}));
    EXPECT_EQ(analytics.Count("shown"), 1);
}

struct ToggleRow {
    bool privacy;
    bool terms;
    bool data;
};

class AgreementToggleTest : public StartupPopupsTest, public ::testing::WithParamInterface<ToggleRow> {};

// Only all three toggles on show the confirm button; every other state shows its inactive look.
TEST_P(AgreementToggleTest, ConfirmShowsOnlyWithAllThreeAccepted) {
    const ToggleRow row = GetParam();
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    ToggleOf(view, AgreementPopupView::kPrivacyPolicyToggle).SetIsOn(row.privacy);
    ToggleOf(view, AgreementPopupView::kTermsOfUseToggle).SetIsOn(row.terms);
    ToggleOf(view, AgreementPopupView::kCollectingDataToggle).SetIsOn(row.data);
    const bool all = row.privacy && row.terms && row.data;
    EXPECT_EQ(Active(view, AgreementPopupView::kConfirmButton), all);
    EXPECT_EQ(Active(view, AgreementPopupView::kDisableButton), !all);
}

INSTANTIATE_TEST_SUITE_P(States, AgreementToggleTest,
                         ::testing::Values(ToggleRow{false, false, false}, ToggleRow{true, false, false},
                                           ToggleRow{true, true, false}, ToggleRow{false, true, true},
                                           ToggleRow{true, false, true}, ToggleRow{true, true, true}));

TEST_F(AgreementPopupTest, EachToggleReportsItsAcceptOnceWhicheverWayItChanges) {
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    const std::vector<std::pair<std::string_view, std::string>> toggles = {
        {AgreementPopupView::kPrivacyPolicyToggle, "accept_privacy"},
        {AgreementPopupView::kTermsOfUseToggle, "accept_terms_of_use"},
        {AgreementPopupView::kCollectingDataToggle, "accept_data_collection"}};
    for (const auto& [path, event] : toggles) {
        ui::Toggle& toggle = ToggleOf(view, path);
        toggle.SetIsOn(true);
        toggle.SetIsOn(false);
        toggle.SetIsOn(true);
        EXPECT_EQ(analytics.Count(event), 1) << path;
    }
}

struct LinkRow {
    std::string address;
    bool opened;
    std::string error;  // part of the error logged when not opened
};

class AgreementLinkTest : public StartupPopupsTest, public ::testing::WithParamInterface<LinkRow> {};

// The pages come from the server: only https addresses reach the browser.
TEST_P(AgreementLinkTest, OnlyHttpsPagesOpenAndThePopupStaysOpen) {
    const LinkRow& row = GetParam();
    LinksConfigData data;
    data.PrivacyPolicyUrl.English = row.address;
    links.SetLinks(data);
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    Click(view, AgreementPopupView::kPrivacyPolicyLink);
    if (row.opened) {
        EXPECT_EQ(browser.Opened(), std::vector<std::string>{row.address});
        EXPECT_EQ(analytics.Count("open_link " + row.address), 1);
    } else {
        EXPECT_TRUE(browser.Opened().empty());
        EXPECT_TRUE(LoggedError(row.error)) << row.address;
        EXPECT_EQ(analytics.Count("open_link " + row.address), 0);
    }
    EXPECT_TRUE(popups->IsPopupActive(AgreementPopupSettings::kPopupKind));
    EXPECT_TRUE(results.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AgreementLinkTest,
    ::testing::Values(LinkRow{"https://pages.example/en/privacy", true, ""},
                      LinkRow{"HTTPS://Pages.Example/en/privacy", true, ""},
                      LinkRow{"", false, "no privacy policy page"},
                      LinkRow{"http://pages.example/privacy", false, "no https address"},
                      LinkRow{"javascript:alert(1)", false, "no https address"},
                      LinkRow{"file:///etc/passwd", false, "no https address"},
                      LinkRow{"https://", false, "no https address"},
                      LinkRow{"https:///privacy", false, "no https address"},
                      LinkRow{"https://pages.example/a b", false, "no https address"},
                      LinkRow{" https://pages.example/privacy", false, "no https address"},
                      LinkRow{"https://pages.example/\nprivacy", false, "no https address"},
                      LinkRow{std::string("https://pages.example/\x7f"), false, "no https address"}));

TEST_F(AgreementPopupTest, EachLinkOpensItsOwnPage) {
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    Click(view, AgreementPopupView::kPrivacyPolicyLink);
    Click(view, AgreementPopupView::kTermsOfUseLink);
    Click(view, AgreementPopupView::kCollectingDataPermissions);
    EXPECT_EQ(browser.Opened(),
              (std::vector<std::string>{"https://pages.example/privacy", "https://pages.example/terms",
                                        "https://pages.example/data"}));
}

TEST_F(AgreementPopupTest, ConfirmStoresTheAnswerClosesWithOkAndGrantsTheConsentOnce) {
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    for (std::string_view path :
         {AgreementPopupView::kPrivacyPolicyToggle, AgreementPopupView::kTermsOfUseToggle,
          AgreementPopupView::kCollectingDataToggle}) {
        ToggleOf(view, path).SetIsOn(true);
    }
    Click(view, AgreementPopupView::kConfirmButton);
    view.OnOkButtonClick();  // a second press while it hides
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectingDataFlagKey"), 1);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(analytics.Count("confirm"), 1);
    ASSERT_EQ(consent.consents.size(), 1u);
    EXPECT_EQ(consent.consents[0].size(), 4u);
    for (const auto& [type, status] : consent.consents[0]) {
        EXPECT_EQ(status, vendor::ConsentStatus::Granted);
    }
    EXPECT_EQ(consent.collection, std::vector<bool>{true});
}

TEST_F(AgreementPopupTest, AConfirmWithoutDataCollectionStoresNoAndDeniesTheConsent) {
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    view.OnOkButtonClick();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectingDataFlagKey", 7), 0);
    ASSERT_EQ(consent.consents.size(), 1u);
    EXPECT_EQ(consent.consents[0].at(vendor::ConsentType::AnalyticsStorage), vendor::ConsentStatus::Denied);
    EXPECT_EQ(consent.collection, std::vector<bool>{false});
}

// --- Migrate player ---

class MigratePlayerPopupTest : public StartupPopupsTest {
protected:
    static std::vector<std::shared_ptr<WorthData>> Worths(std::initializer_list<int> amounts) {
        std::vector<std::shared_ptr<WorthData>> worths;
        for (int amount : amounts) {
            worths.push_back(std::make_shared<WorthData>(WorthType::Soft, 568, amount, 0));
        }
        return worths;
    }
    MigratePlayerPopupView& ShowMigration(MigrationReward rewards = {}) {
        return Show<MigratePlayerPopupView>(std::make_shared<MigratePlayerPopupSettings>(std::move(rewards)));
    }
    // The quantities shown by the items of a container.
    static std::vector<std::string> Items(MigratePlayerPopupView& view, std::string_view container) {
        std::vector<std::string> shown;
        engine::GameObject& parent = Part(view, container);
        for (std::size_t index = 0; index < parent.ChildCount(); ++index) {
            engine::GameObject& item = parent.GetChild(index);
            shown.push_back(ui::FindDescendant(item, "Quantity")->GetComponent<ui::Label>()->Text());
        }
        return shown;
    }
    // Goes the migrate way: the choice page with the reset toggle off, then agree.
    void Migrate(MigratePlayerPopupView& view) {
        Click(view, MigratePlayerPopupView::kNextFirstPage);
        Click(view, MigratePlayerPopupView::kNextChoosePage);
        Click(view, MigratePlayerPopupView::kAgreeAgreementPage);
    }
    void Run(float seconds) {
        for (float left = seconds; left > 0.0f; left -= 0.05f) {
            engine.Tick(0.05f);
        }
    }
    LoadingSpinnerV2& Spinner(MigratePlayerPopupView& view) {
        return *Part(view, MigratePlayerPopupView::kSpinner).GetComponent<LoadingSpinnerV2>();
    }
};

TEST_F(MigratePlayerPopupTest, OnlyGeneralRewardsShowTheGeneralContainerAlone) {
    MigrationReward rewards;
    rewards.GeneralRewards = Worths({500, 20});
    auto& view = ShowMigration(rewards);
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kFirstPage));
    Click(view, MigratePlayerPopupView::kNextFirstPage);
    EXPECT_FALSE(Active(view, MigratePlayerPopupView::kFirstPage));
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kGeneralRewards));
    EXPECT_EQ(Items(view, MigratePlayerPopupView::kGeneralRewards), (std::vector<std::string>{"500", "20"}));
    for (std::string_view hidden :
         {MigratePlayerPopupView::kResetRewards, MigratePlayerPopupView::kMigrateRewards,
          MigratePlayerPopupView::kResetRewardsText, MigratePlayerPopupView::kMigrateRewardsText}) {
        EXPECT_FALSE(Active(view, hidden)) << hidden;
    }
}

TEST_F(MigratePlayerPopupTest, ResetAndMigrateRewardsShowWithTheirCaptions) {
    MigrationReward rewards;
    rewards.ResetRewards = Worths({100});
    rewards.MigrateRewards = Worths({7, 8, 9});
    auto& view = ShowMigration(rewards);
    Click(view, MigratePlayerPopupView::kNextFirstPage);
    EXPECT_FALSE(Active(view, MigratePlayerPopupView::kGeneralRewards));
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kResetRewardsText));
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kMigrateRewardsText));
    EXPECT_EQ(Items(view, MigratePlayerPopupView::kResetRewards), std::vector<std::string>{"100"});
    EXPECT_EQ(Items(view, MigratePlayerPopupView::kMigrateRewards),
              (std::vector<std::string>{"7", "8", "9"}));
}

// The icons of the rewards container: a picture inside an icon object.
class PictureIcons final : public IIconProvider {
public:
    PictureIcons() {
        ui::Image& image = icon.CreateChild("Frame").CreateChild("Picture").AddComponent<ui::Image>();
        image.SetSprite(ui::Sprite{"coins", 64.0f, 64.0f, {}});
    }
    bool HasRewardsContainer() const override { return true; }
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return &icon; }
    engine::GameObject icon{"SoftIcon"};
};

class AwardingRewards final : public test::FakeRewardService {
public:
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worth,
                                                                 std::optional<engine::Vector2Int>) override {
        auto award = std::make_shared<test::FakeAwardAction>();
        award->count = worth.Amount;
        return award;
    }
};

TEST_F(MigratePlayerPopupTest, AnItemShowsThePictureOfItsRewardsIcon) {
    PictureIcons icons;
    AwardingRewards awards;
    context.GetInjectionBinder().Bind<IIconProvider>().ToValue(icons);
    context.GetInjectionBinder().Bind<IRewardService>().ToValue(awards);
    MigrationReward rewards;
    rewards.GeneralRewards = Worths({500});
    auto& view = ShowMigration(rewards);
    Click(view, MigratePlayerPopupView::kNextFirstPage);
    engine::GameObject& item = Part(view, MigratePlayerPopupView::kGeneralRewards).GetChild(0);
    const auto* product = ui::FindDescendant(item, "Product")->GetComponent<ui::Image>();
    ASSERT_TRUE(product->GetSprite().has_value());
    EXPECT_EQ(product->GetSprite()->name, "coins");
}

// Both ways to reset: the second page's own button, and the choice with the toggle on.
TEST_F(MigratePlayerPopupTest, ResetStoresTheRewardFlagSavesAndReloads) {
    for (const bool throughChoice : {false, true}) {
        prefs.SetBool("authorize_with_reward", false);
        results.clear();
        reloads = 0;
        auto& view = ShowMigration();
        Click(view, MigratePlayerPopupView::kNextFirstPage);
        if (throughChoice) {
            ToggleOf(view, MigratePlayerPopupView::kToggleReset).SetIsOn(true);
            Click(view, MigratePlayerPopupView::kNextChoosePage);
            EXPECT_EQ(TextOf(view, MigratePlayerPopupView::kTextAgree), "Start over?");
            Click(view, MigratePlayerPopupView::kAgreeAgreementPage);
        } else {
            Click(view, MigratePlayerPopupView::kNextSecondPage);
        }
        EXPECT_TRUE(prefs.GetBool("authorize_with_reward")) << throughChoice;
        EXPECT_EQ(reloads, 1) << throughChoice;
        EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel}) << throughChoice;
        EXPECT_TRUE(server.polls.empty());
        Run(0.5f);
    }
}

TEST_F(MigratePlayerPopupTest, BackFromTheAgreementPageShowsTheChoiceAgain) {
    auto& view = ShowMigration();
    Click(view, MigratePlayerPopupView::kNextFirstPage);
    Click(view, MigratePlayerPopupView::kNextChoosePage);
    EXPECT_EQ(TextOf(view, MigratePlayerPopupView::kTextAgree), "Move your city?");
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kAgreementPage));
    Click(view, MigratePlayerPopupView::kBackAgreementPage);
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kChoosePage));
    EXPECT_FALSE(Active(view, MigratePlayerPopupView::kAgreementPage));
}

TEST_F(MigratePlayerPopupTest, MigratePollsAtOnceWithTheSpinnerAndHidesTheButtons) {
    auto& view = ShowMigration();
    Migrate(view);
    EXPECT_EQ(server.polls.size(), 1u);
    EXPECT_TRUE(Spinner(view).IsSpinning() ||
                Part(view, MigratePlayerPopupView::kSpinner).ActiveInHierarchy());
    EXPECT_FALSE(Active(view, MigratePlayerPopupView::kAgreementButtons));
    EXPECT_EQ(TextOf(view, MigratePlayerPopupView::kTextAgree), "Moving your city...");
}

struct PollRow {
    int frequency;
    float expectedDelay;
};

class MigratePollTest : public MigratePlayerPopupTest, public ::testing::WithParamInterface<PollRow> {};

// InProgress and None ask again after the configured seconds, never sooner than one second; Done
// stops and restarts.
TEST_P(MigratePollTest, AnUnfinishedMigrationIsAskedAgainAfterTheDelayUntilDone) {
    buildSettings.PlayerUpdateFrequency(GetParam().frequency);
    const float delay = GetParam().expectedDelay;
    auto& view = ShowMigration();
    Migrate(view);
    server.Answer(PlayerUpdateState::InProgress);
    Run(delay - 0.2f);
    EXPECT_EQ(server.polls.size(), 1u) << "asked again too soon";
    Run(0.4f);
    ASSERT_EQ(server.polls.size(), 2u);
    server.Answer(PlayerUpdateState::None);
    Run(delay + 0.2f);
    ASSERT_EQ(server.polls.size(), 3u);
    EXPECT_EQ(reloads, 0);
    server.Answer(PlayerUpdateState::Done);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_FALSE(Spinner(view).IsSpinning());
    Run(delay * 3.0f);
    EXPECT_EQ(server.polls.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, MigratePollTest,
                         ::testing::Values(PollRow{3, 3.0f}, PollRow{1, 1.0f}, PollRow{0, 1.0f},
                                           PollRow{-5, 1.0f}));

TEST_F(MigratePlayerPopupTest, AnErrorEndsThePollingWithALoggedErrorAndARestart) {
    buildSettings.PlayerUpdateFrequency(1);
    auto& view = ShowMigration();
    Migrate(view);
    server.Answer(PlayerUpdateState::Error);
    EXPECT_TRUE(LoggedError("could not migrate the account"));
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(Spinner(view).IsSpinning());
    EXPECT_FALSE(view.IsPolling());
    Run(5.0f);
    EXPECT_EQ(server.polls.size(), 1u);
}

TEST_F(MigratePlayerPopupTest, AClosedPopupPollsNoMoreAndIgnoresALateAnswer) {
    buildSettings.PlayerUpdateFrequency(1);
    auto& view = ShowMigration();
    Migrate(view);
    server.Answer(PlayerUpdateState::InProgress);
    popups->ForceClosePopup(MigratePlayerPopupSettings::kPopupKind);
    Run(3.0f);
    EXPECT_EQ(server.polls.size(), 1u);
    EXPECT_FALSE(view.IsPolling());
    server.Answer(PlayerUpdateState::Done);  // the first poll's answer, late
    EXPECT_EQ(reloads, 0);
}

}  // namespace agreement_popup_tests
}  // namespace fd
