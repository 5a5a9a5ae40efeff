#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/MaintenancePanelSettings.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "data/prefs/GamePrefs.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "player/IRewardService.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerRequestStub.h"
#include "support/PlayerFakes.h"
#include "triggers/ConditionTrigger.h"
#include "triggers/ConditionTriggeredSignal.h"
#include "ui/framework/AddressablePanelTemplates.h"
#include "ui/popups/BasePopupSettings.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/IUserReportService.h"
#include "ui/popups/InfoPopupSettings.h"
#include "ui/popups/InfoPopups.h"
#include "ui/popups/MaintenancePopup.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/PopupManagerExtensions.h"
#include "ui/popups/PopupSceneFixture.h"
#include "ui/popups/PopupSignals.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupTexts.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/RateUsPopupSettings.h"
#include "ui/popups/UserReportPopupSettings.h"
#include "ui/popups/UserReportPopupView.h"
#include "vocabulary/SignalReloadApplication.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd {
namespace popups_tests {

// A popup that closes for its own reasons when its "Close" button is pressed.
class SelfClosingPopup final : public engine::CloneableComponent<SelfClosingPopup, BasePopupView> {
public:
    SelfClosingPopup() = default;
    SelfClosingPopup(const SelfClosingPopup& other) : CloneableComponent(other) {}

protected:
    void OnEnable() override {
        m_close = ui::FindDescendant(GetGameObject(), "Close")
                      ->GetComponent<ui::Button>()
                      ->OnClick()
                      .AddListener([this] {
                          CurrentPopupResult = PopupResult::Hide;
                          Hide();
                      });
    }
    void OnDisable() override { m_close = signals::ScopedConnection(); }

private:
    signals::ScopedConnection m_close;
};

class SelfClosingPopupSettings final : public BasePopupSettings {
public:
    std::string_view PopupKind() const override { return "SelfClosingPopup"; }
};

class RecordingAward final : public test::FakeAwardAction {
public:
    explicit RecordingAward(const WorthData& worth) : worthType(worth.Type) {
        type = AwardActionTypes{};
        count = worth.Amount;
    }
    WorthType worthType;
};

class RecordingRewardService final : public test::FakeRewardService {
public:
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worthData,
                                                                 std::optional<engine::Vector2Int>) override {
        return std::make_shared<RecordingAward>(worthData);
    }
    void AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                  PlacedCallback) override {
        granted.push_back(award->AwardCount());
        sources.push_back(source);
    }
    std::vector<int> granted;
    std::vector<AwardSourcePlace> sources;
};

// Records claims; everything else does nothing.
class ClaimRecordingRequest final : public test::ServerRequestStub {
public:
    void ClaimRequestOutOfQueueSend(RequestCompleteDelegate, int id) override { claims.push_back(id); }

    std::vector<int> claims;
};

class TransitionServer final : public test::ServerCommunicatorStub {
public:
    void MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) override {
        pending = std::move(successCallback);
    }
    std::function<void()> pending;
};

// Creates reports with fixed device metadata at once and keeps the sent one until the test
// answers.
class RecordingReportService final : public IUserReportService {
public:
    void Prepare() override { ++prepared; }
    void Update() override { ++updates; }
    void CreateUserReport(std::function<void(std::shared_ptr<UserReport>)> done) override {
        ++created;
        auto report = std::make_shared<UserReport>();
        report->ProjectIdentifier = "farrow";
        report->DeviceMetadata = metadata;
        done(makesReports ? report : nullptr);
    }
    void SendUserReport(std::shared_ptr<UserReport> report, std::function<void(float)>,
                        std::function<void(bool)> done) override {
        sent = std::move(report);
        answer = std::move(done);
    }
    std::map<std::string, std::string> metadata{{"Platform", "Android"}, {"Version", "13"}};
    bool makesReports = true;
    int prepared = 0;
    int updates = 0;
    int created = 0;
    std::shared_ptr<UserReport> sent;
    std::function<void(bool)> answer;
};

class FixedReportContext final : public IUserReportContext {
public:
    std::optional<std::string> ServerAddress() const override { return "https://game.example"; }
    std::optional<std::string> PlayerId() const override { return playerId; }
    std::string LogText() const override { return "E: lost the city"; }
    std::optional<std::vector<std::uint8_t>> LastErrorScreenshotPng() const override { return screenshot; }
    std::optional<std::string> playerId = std::string("4711");
    std::optional<std::vector<std::uint8_t>> screenshot;
};

class PopupsTest : public testing::PopupSceneFixture {
protected:
    void SetUp() override {
        PopupSceneFixture::SetUp();
        engine::PlayerPrefs::DeleteAll();
        UseEnglish({{"Localization/SHARED_BTN_OK", "OK"},
                    {"Localization/DUALCONNPOPUP_LABEL_DUAL_CONNECTION", "Another device"},
                    {"Localization/DUALCONNPOPUP_MSG_DUAL_CONNECTION", "Your city is open elsewhere."},
                    {"Localization/DUALCONNPOPUP_BTN_RELOAD_GAME", "Reload"},
                    {"Localization/NO_CONNECTION", "No connection to the server."},
                    {"UICommon/POPUP_GENERIC_MESSAGE", "Something went wrong."},
                    {"Localization/MAINTENANCE_TITLE", "Maintenance"},
                    {"Localization/MAINTENANCE_TEXT", "We are improving the city."},
                    {"Localization/AGREEMENT_POPUP_CONFIRM_BUTTON", "Restart"},
                    {"UICommon/QUEST_VIEW_CLAIM", "Claim"},
                    {"UICommon/SERVER_TRANSITION_NEW_BALANCE_BUTTON", "New world"},
                    {"UICommon/SERVER_TRANSITION_OLD_BALANCE_BUTTON", "Stay"}});

        // These tests count the popups' reload requests; the reload itself (the game's command on
        // the signal) would load the scene again under them.
        context.GetCommandBinder().Unbind<SignalReloadApplication>();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IGamePrefs>().ToValue(prefs);
        binder.Bind<IRewardService>().ToValue(rewards);
        binder.Bind<IServerRequest>().ToValue(request);
        ServerFacadeKeys::Bind(binder).ToValue(server);
        binder.Bind<IUserReportService>().ToValue(reportService);
        binder.Bind<IUserReportContext>().ToValue(reportContext);

        // The scene's popup manager wakes once the context has started, as in the game.
        WakePopups();
        reloadConnection = Instance<SignalReloadApplication>().AddListener([this] { ++reloads; });
    }

    void RegisterOwnTemplates() override {
        registry.Register("SelfClosingPopup", [](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>().SetSizeDelta({300.0f, 300.0f});
            root.AddComponent<ui::Image>();
            root.AddComponent<SelfClosingPopup>();
            engine::GameObject& close = root.CreateChild("Close");
            close.AddComponent<ui::RectTransform>().SetSizeDelta({50.0f, 50.0f});
            close.AddComponent<ui::Image>();
            close.AddComponent<ui::Button>();
        });
    }

    // Shows the popup and records its results, and whether its kind was still active at each.
    template <typename Settings>
    std::shared_ptr<Settings> ShowPopup(std::shared_ptr<Settings> settings) {
        PopupSceneFixture::ShowPopup(settings);
        lastKind = std::string(settings->PopupKind());
        return settings;
    }
    void OnResult(PopupResult /*result*/) override {
        activeInCallback.push_back(popups->IsPopupActive(lastKind));
    }

    GamePrefs prefs;
    RecordingRewardService rewards;
    ClaimRecordingRequest request;
    TransitionServer server;
    RecordingReportService reportService;
    FixedReportContext reportContext;
    std::vector<bool> activeInCallback;
    std::string lastKind;
    int reloads = 0;
    signals::ScopedConnection reloadConnection;
};

std::shared_ptr<BasePopupSettings> AskingSettings() {
    auto settings = std::make_shared<BasePopupSettings>();
    settings->SetTitle("Sure?");
    settings->SetMessage("Sell the mill?");
    settings->SetCancelButtonText("No");
    return settings;
}

TEST_F(PopupsTest, AGenericRecordShowsItsTextsAndOnlyTheButtonsItNames) {
    ShowPopup(std::make_shared<DualConnectionPopupSettings>());

    BasePopupView& view = Shown("PopupView");
    EXPECT_EQ(TextOf(view, PopupView::kHeader), "Another device");
    EXPECT_EQ(TextOf(view, PopupView::kMessage), "Your city is open elsewhere.");
    EXPECT_EQ(TextOf(view, PopupView::kOkText), "Reload");
    EXPECT_TRUE(IsShownPart(view, PopupView::kOkButton));
    EXPECT_FALSE(IsShownPart(view, PopupView::kCancelButton)) << "no cancel text, no cancel button";
}

struct ChoiceRow {
    const char* name;
    std::function<std::shared_ptr<PopupSettings>()> settings;
    // What the player does: a press on the named part of the shown popup, or a forced close.
    const char* press;
    PopupResult expected;
};

class PopupChoiceTest : public PopupsTest, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(PopupChoiceTest, TheCallbackReceivesThePlayersChoiceOnceAfterTheClosedSignal) {
    std::vector<std::string> order;
    signals::ScopedConnection closedConnection =
        Instance<PopupClosedSignal>().AddListener([&](BasePopupView*) { order.push_back("closed"); });
    const std::shared_ptr<PopupSettings> settings = GetParam().settings();
    popups->ShowForResult(settings, [&](PopupResult result) {
        order.push_back("callback");
        results.push_back(result);
        activeInCallback.push_back(popups->IsPopupActive(settings->PopupKind()));
    });
    BasePopupView& view = Shown(settings->PopupKind());

    if (std::string(GetParam().press).empty()) {
        popups->ForceClosePopup(settings->PopupKind());
    } else {
        PressAt(view.GetGameObject(), GetParam().press);
    }

    EXPECT_EQ(results, std::vector<PopupResult>{GetParam().expected});
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "callback"}));
    EXPECT_EQ(activeInCallback, std::vector<bool>{false});
    EXPECT_EQ(settings->Result, GetParam().expected) << "also left in the settings";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PopupChoiceTest,
    ::testing::Values(ChoiceRow{"OkButton", AskingSettings, "OkButton", PopupResult::Ok},
                      ChoiceRow{"CancelButton", AskingSettings, "CancelButton", PopupResult::Cancel},
                      ChoiceRow{"ForcedClose", AskingSettings, "", PopupResult::Cancel},
                      ChoiceRow{"ClosedForItsOwnReasons",
                                [] { return std::make_shared<SelfClosingPopupSettings>(); }, "Close",
                                PopupResult::Hide}),
    [](const ::testing::TestParamInfo<ChoiceRow>& row) { return std::string(row.param.name); });

TEST_F(PopupsTest, TheTwoActionFormIgnoresAHide) {
    int successes = 0;
    int cancels = 0;
    popups->ShowWithChoice(
        std::make_shared<SelfClosingPopupSettings>(), [&] { ++successes; }, [&] { ++cancels; });
    PressAt(Shown("SelfClosingPopup").GetGameObject(), "Close");
    popups->ShowWithChoice(
        AskingSettings(), [&] { ++successes; }, [&] { ++cancels; });
    PressAt(Shown("PopupView").GetGameObject(), "CancelButton");
    FinishEffects();
    popups->ShowWithChoice(
        AskingSettings(), [&] { ++successes; }, [&] { ++cancels; });
    PressAt(Shown("PopupView").GetGameObject(), "OkButton");

    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(PopupsTest, AShowOfAPopupStillHidingGetsAFreshInstanceWhoseCallerHearsItsResult) {
    ShowPopup(AskingSettings());
    BasePopupView* first = &Shown("PopupView");
    PressAt(first->GetGameObject(), "OkButton");
    ASSERT_TRUE(first->IsHiding) << "its fade-out plays";

    ShowPopup(AskingSettings());

    BasePopupView* second = &Shown("PopupView");
    EXPECT_NE(second, first);
    EXPECT_TRUE(popups->IsPopupActive("PopupView"));
    PressAt(second->GetGameObject(), "CancelButton");
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Ok, PopupResult::Cancel}));
    FinishEffects();
    EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "switched off once its hide effect ended";
}

TEST_F(PopupsTest, OneShowingReportsOneResultHoweverOftenItIsHidden) {
    ShowPopup(AskingSettings());
    BasePopupView& view = Shown("PopupView");
    PressAt(view.GetGameObject(), "OkButton");
    ASSERT_TRUE(view.IsHiding);

    // A second press while the fade-out plays, and a close from outside.
    view.OnOkButtonClick();
    view.OnCancelButtonClick();
    popups->ForceCloseAllActivePopups();
    FinishEffects();

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    // The next showing of the reused instance reports again.
    ShowPopup(AskingSettings());
    PressAt(Shown("PopupView").GetGameObject(), "CancelButton");
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Ok, PopupResult::Cancel}));
}

TEST_F(PopupsTest, AClosedPopupIsReusedAndAllPopupsClosedComesWithTheLastOne) {
    int allClosed = 0;
    signals::ScopedConnection connection = popups->AllPopupsClosed.AddListener([&] { ++allClosed; });
    ShowPopup(AskingSettings());
    BasePopupView* first = &Shown("PopupView");
    ShowPopup(std::make_shared<SelfClosingPopupSettings>());
    PressAt(Shown("SelfClosingPopup").GetGameObject(), "Close");
    EXPECT_EQ(allClosed, 0);
    PressAt(first->GetGameObject(), "OkButton");
    EXPECT_EQ(allClosed, 1);
    FinishEffects();

    ShowPopup(AskingSettings());
    EXPECT_EQ(&Shown("PopupView"), first);
}

TEST_F(PopupsTest, AKindWithoutATemplateIsDroppedWithALoggedError) {
    engine::ScopedLogCapture log;
    struct UnknownSettings final : BasePopupSettings {
        std::string_view PopupKind() const override { return "NoSuchPopup"; }
    };

    ShowPopup(std::make_shared<UnknownSettings>());

    EXPECT_TRUE(popups->HasNoActivePopup());
    EXPECT_TRUE(results.empty());
    bool logged = false;
    for (const std::string& message : log.Messages()) {
        logged = logged || message.find("No popup template for NoSuchPopup") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    ShowPopup(AskingSettings());
    EXPECT_TRUE(popups->IsPopupActive("PopupView")) << "the manager goes on";
}

struct MessageRow {
    const char* name;
    std::string message;
    std::string shown;
};

class PopupMessageTest : public PopupsTest, public ::testing::WithParamInterface<MessageRow> {};

TEST_P(PopupMessageTest, ThePopupNeverShowsAnEmptyOrRawMessage) {
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", GetParam().message, nullptr, nullptr));
    EXPECT_EQ(TextOf(Shown("NetworkErrorPopup"), NetworkErrorPopup::kMessage), GetParam().shown);

    auto generic = std::make_shared<BasePopupSettings>();
    generic->SetMessage(GetParam().message);
    ShowPopup(generic);
    EXPECT_EQ(TextOf(Shown("PopupView"), PopupView::kMessage), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PopupMessageTest,
    ::testing::Values(MessageRow{"KnownTerm", "Localization/NO_CONNECTION", "No connection to the server."},
                      MessageRow{"UnknownTerm", "Localization/NO_SUCH_TERM", "Something went wrong."},
                      MessageRow{"Empty", "", "Something went wrong."},
                      MessageRow{"Blank", "   ", "Something went wrong."},
                      MessageRow{"PlainText", "Can't download bundle [57]", "Can't download bundle [57]"}),
    [](const ::testing::TestParamInfo<MessageRow>& row) { return std::string(row.param.name); });

TEST_F(PopupsTest, WithoutTheGenericTermAnEmptyMessageStillReadsAsAMessage) {
    Instance<localization::TranslationTable>().Clear();
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", "", nullptr, nullptr));
    EXPECT_EQ(TextOf(Shown("NetworkErrorPopup"), NetworkErrorPopup::kMessage),
              PopupTexts::kGenericMessageFallback);
}

TEST_F(PopupsTest, TheNetworkErrorPopupShowsItsTitleAndHidesTryContinue) {
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Login failed", "Localization/NO_CONNECTION",
                                                          nullptr, nullptr));
    BasePopupView& view = Shown("NetworkErrorPopup");
    EXPECT_EQ(TextOf(view, NetworkErrorPopup::kTitle), "Login failed");
    EXPECT_FALSE(IsShownPart(view, NetworkErrorPopup::kTryContinueButton));
    EXPECT_TRUE(IsShownPart(view, NetworkErrorPopup::kReloadButton));
}

struct ReloadRow {
    const char* name;
    const char* button;
    bool withAction;
};

class NetworkReloadTest : public PopupsTest, public ::testing::WithParamInterface<ReloadRow> {};

TEST_P(NetworkReloadTest, ReloadAndCloseHideThePopupAndThenReload) {
    int actions = 0;
    bool shownDuringAction = true;
    std::function<void()> action;
    if (GetParam().withAction) {
        action = [&] {
            ++actions;
            shownDuringAction = popups->IsPopupActive("NetworkErrorPopup");
            Instance<SignalReloadApplication>().Dispatch();
        };
    }
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", "", nullptr, action));

    PressAt(Shown("NetworkErrorPopup").GetGameObject(), GetParam().button);

    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    if (GetParam().withAction) {
        EXPECT_EQ(actions, 1);
        EXPECT_FALSE(shownDuringAction) << "the popup hides before its action runs";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, NetworkReloadTest,
                         ::testing::Values(ReloadRow{"ReloadWithAction", "ReloadButton", true},
                                           ReloadRow{"ReloadWithoutAction", "ReloadButton", false},
                                           ReloadRow{"CloseWithAction", "CloseButton", true},
                                           ReloadRow{"CloseWithoutAction", "CloseButton", false}),
                         [](const ::testing::TestParamInfo<ReloadRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(PopupsTest, TheReportButtonOpensOneUserReportPopupOverTheErrorPopup) {
    int opened = 0;
    signals::ScopedConnection connection = Instance<PopupOpenedSignal>().AddListener(
        [&](BasePopupView* view) { opened += view->Kind() == UserReportPopupSettings::kPopupKind ? 1 : 0; });
    ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", "", nullptr, nullptr));
    BasePopupView& error = Shown("NetworkErrorPopup");
    const engine::Vector2 report =
        ui::FindDescendant(error.GetGameObject(), NetworkErrorPopup::kSendReportButton)
            ->GetComponent<ui::RectTransform>()
            ->ScreenRect()
            .Center();

    events.Click(report);
    // Beneath the report popup the button cannot be pressed (the report popup takes every press);
    // its handler refuses all the same.
    EXPECT_NE(events.RaycastTop(report),
              ui::FindDescendant(error.GetGameObject(), NetworkErrorPopup::kSendReportButton));
    dynamic_cast<NetworkErrorPopup&>(error).OnSendUserReportClick();

    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(popups->IsPopupActive(UserReportPopupSettings::kPopupKind));
    EXPECT_TRUE(popups->IsPopupActive("NetworkErrorPopup")) << "the error popup stays beneath";
}

TEST_F(PopupsTest, TheUserReportRecordDoesNotSupportButtonTexts) {
    engine::ScopedLogCapture log;
    UserReportPopupSettings settings;
    const PopupTexts texts(&Instance<localization::TranslationTable>(), nullptr);
    EXPECT_EQ(settings.ConfirmButtonText(texts), std::string());
    EXPECT_EQ(settings.CancelButtonText(texts), std::string());
    ASSERT_EQ(log.Messages().size(), 2u);
    for (const std::string& message : log.Messages()) {
        EXPECT_NE(message.find("Not supported field"), std::string::npos) << message;
    }
}

std::shared_ptr<MaintenancePanelSettings> Notice(std::string action,
                                                 std::vector<std::pair<WorthType, int>> rewards = {}) {
    auto settings = std::make_shared<MaintenancePanelSettings>();
    settings->Data.Id = 77;
    settings->Data.Action = std::move(action);
    settings->Data.Title = "Localization/MAINTENANCE_TITLE";
    settings->Data.Message = "Localization/MAINTENANCE_TEXT";
    for (const auto& [type, amount] : rewards) {
        auto worth = std::make_shared<WorthData>();
        worth->Type = type;
        worth->Amount = amount;
        settings->Data.Reward.push_back(worth);
    }
    return settings;
}

struct ModeRow {
    const char* name;
    std::string action;
    std::string first;   // the first button's text, empty when hidden
    std::string second;  // the second button's text, empty when hidden
};

class MaintenanceModeTest : public PopupsTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(MaintenanceModeTest, TheNoticesActionChoosesTheButtons) {
    ShowPopup(Notice("server_transition"));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kSecondButton);  // stay: closes
    FinishEffects();

    ShowPopup(Notice(GetParam().action));  // the same instance, wired anew

    BasePopupView& view = Shown("MaintenancePopup");
    EXPECT_EQ(TextOf(view, MaintenancePopup::kTitle), "Maintenance");
    EXPECT_EQ(TextOf(view, MaintenancePopup::kMessage), "We are improving the city.");
    EXPECT_EQ(
        IsShownPart(view, MaintenancePopup::kFirstButton) ? TextOf(view, MaintenancePopup::kFirstButton) : "",
        GetParam().first);
    EXPECT_EQ(IsShownPart(view, MaintenancePopup::kSecondButton)
                  ? TextOf(view, MaintenancePopup::kSecondButton)
                  : "",
              GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MaintenanceModeTest,
    ::testing::Values(ModeRow{"Maintenance", "maintenance", "Restart", ""},
                      ModeRow{"Reward", "reward", "Claim", ""},
                      ModeRow{"ServerTransition", "server_transition", "New world", "Stay"},
                      ModeRow{"Other", "news", "", ""}),
    [](const ::testing::TestParamInfo<ModeRow>& row) { return std::string(row.param.name); });

TEST_F(PopupsTest, AMaintenancePopupAskedForWithoutANoticeIsDroppedNotShown) {
    struct NoNotice final : BasePopupSettings {
        std::string_view PopupKind() const override { return MaintenancePanelSettings::kPopupKind; }
    };
    ShowPopup(std::make_shared<NoNotice>());
    engine.Tick(0.1f);

    EXPECT_FALSE(popups->IsPopupActive(MaintenancePanelSettings::kPopupKind));
    EXPECT_TRUE(results.empty());
    ShowPopup(Notice("maintenance"));
    EXPECT_TRUE(popups->IsPopupActive(MaintenancePanelSettings::kPopupKind))
        << "a fresh instance shows the next notice";
}

TEST_F(PopupsTest, TheMaintenanceButtonReloadsAndThePopupNeverClosesByItself) {
    ShowPopup(Notice("maintenance"));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(popups->IsPopupActive("MaintenancePopup"));
}

TEST_F(PopupsTest, ClaimingTheRewardGrantsEachEntrySendsTheClaimAndCloses) {
    int claimed = 0;
    auto settings = Notice("reward", {{WorthType::Soft, 10}, {WorthType::Products, 5}});
    settings->OnRewardBoxActionClaim = [&] { ++claimed; };
    ShowPopup(settings);

    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);

    EXPECT_EQ(rewards.granted, (std::vector<int>{10, 5}));
    EXPECT_EQ(rewards.sources,
              (std::vector<AwardSourcePlace>{AwardSourcePlace::Maintenance, AwardSourcePlace::Maintenance}));
    EXPECT_EQ(request.claims, std::vector<int>{77});
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(popups->IsPopupActive("MaintenancePopup"));
}

TEST_F(PopupsTest, ARewardListStartingWithANoneEntryClosesWithoutGrantOrClaim) {
    int claimed = 0;
    auto settings = Notice("reward", {{WorthType::None, 0}, {WorthType::Soft, 10}});
    settings->OnRewardBoxActionClaim = [&] { ++claimed; };
    ShowPopup(settings);
    BasePopupView& view = Shown("MaintenancePopup");
    EXPECT_EQ(TextOf(view, MaintenancePopup::kClaimButtonText), "OK");

    PressAt(view.GetGameObject(), MaintenancePopup::kFirstButton);

    EXPECT_TRUE(rewards.granted.empty());
    EXPECT_TRUE(request.claims.empty());
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(popups->IsPopupActive("MaintenancePopup"));
}

TEST_F(PopupsTest, ARewardWithoutEntriesStillSendsTheClaim) {
    ShowPopup(Notice("reward"));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);
    EXPECT_EQ(request.claims, std::vector<int>{77});
}

TEST_F(PopupsTest, ChoosingTheNewBalanceKeepsOnlyTheDeviceIdAndReloads) {
    prefs.DeviceId("device-1");
    prefs.SetString("city_name", "Farrow");
    ShowPopup(Notice("server_transition"));
    auto& popup = dynamic_cast<MaintenancePopup&>(Shown("MaintenancePopup"));
    popup.DeleteLocalData = [this] { prefs.DeleteAll(); };

    PressAt(popup.GetGameObject(), MaintenancePopup::kFirstButton);

    EXPECT_EQ(prefs.DeviceId(), "device-1");
    EXPECT_FALSE(prefs.HasKey("city_name"));
    EXPECT_TRUE(prefs.GetBool(MaintenancePopup::kAuthorizeWithRewardKey));
    EXPECT_EQ(reloads, 1);
}

TEST_F(PopupsTest, StayingOnTheOldBalanceClosesAndReloadsOnceTheServerAgrees) {
    ShowPopup(Notice("server_transition"));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kSecondButton);

    EXPECT_FALSE(popups->IsPopupActive("MaintenancePopup"));
    ASSERT_TRUE(server.pending) << "the server was asked";
    EXPECT_EQ(reloads, 0);
    server.pending();
    EXPECT_EQ(reloads, 1);
}

TEST_F(PopupsTest, WhileTheNoticeIsShownAnyOtherPanelThatFinishesShowingIsHidden) {
    ShowPopup(Notice("news"));
    ShowPopup(AskingSettings());
    ASSERT_TRUE(TickUntil([&] { return !popups->IsPopupActive("PopupView"); }, 20))
        << "the other popup was not hidden once it had finished showing";
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});

    PressAt(Shown("MaintenancePopup").GetGameObject(), "");  // a press on the notice changes nothing
    EXPECT_TRUE(popups->IsPopupActive("MaintenancePopup"));
}

class UserReportTest : public PopupsTest {
protected:
    // Opens the error popup, then the report popup from its report button, and types `text`.
    UserReportPopupView& OpenReport(const std::string& text) {
        ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", "", nullptr, nullptr));
        PressAt(Shown("NetworkErrorPopup").GetGameObject(), NetworkErrorPopup::kSendReportButton);
        auto& view = dynamic_cast<UserReportPopupView&>(Shown(UserReportPopupSettings::kPopupKind));
        ui::FindDescendant(view.GetGameObject(), UserReportPopupView::kMessageInput)
            ->GetComponent<ui::InputField>()
            ->SetText(text);
        return view;
    }
    static std::string Field(const UserReport& report, const std::string& name) {
        for (const auto& [key, value] : report.Fields) {
            if (key == name) {
                return value;
            }
        }
        return "<none>";
    }
};

TEST_F(UserReportTest, ASentReportCarriesTheTextTheGameAndTheLogAndRestartsTheGame) {
    UserReportPopupView& view = OpenReport("Roads vanish after reload");
    EXPECT_EQ(reportService.prepared, 1);
    EXPECT_FALSE(IsShownPart(view, UserReportPopupView::kSending));

    PressAt(view.GetGameObject(), UserReportPopupView::kSendButton);

    ASSERT_NE(reportService.sent, nullptr);
    EXPECT_TRUE(IsShownPart(view, UserReportPopupView::kSending)) << "the sending overlay is up meanwhile";
    const UserReport& report = *reportService.sent;
    EXPECT_EQ(report.Dimensions.at("Platform.Version"), "Android.13");
    EXPECT_EQ(Field(report, "Category"), "Bug Report");
    EXPECT_EQ(Field(report, "Description"), "Roads vanish after reload");
    EXPECT_EQ(Field(report, "Server"), "https://game.example");
    EXPECT_EQ(Field(report, "Player ID"), "4711");
    EXPECT_EQ(report.Summary, "Bug Report: Roads vanish afte...");
    ASSERT_EQ(report.Attachments.size(), 1u) << "no screenshot, only the log";
    EXPECT_EQ(report.Attachments[0].Name, "Log");
    EXPECT_EQ(report.Attachments[0].FileName, "errorLog.txt");
    EXPECT_EQ(std::string(report.Attachments[0].Data.begin(), report.Attachments[0].Data.end()),
              "Server: https://game.example\nE: lost the city");
    EXPECT_EQ(reloads, 0);

    reportService.answer(true);

    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(popups->HasNoActivePopup()) << "every popup is closed, the error popup too";
}

TEST_F(UserReportTest, AScreenshotGoesFirstAndUnknownDataReadsAsNoData) {
    reportContext.screenshot = std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
    reportContext.playerId.reset();
    reportService.metadata.clear();
    UserReportPopupView& view = OpenReport("Crash");
    PressAt(view.GetGameObject(), UserReportPopupView::kSendButton);

    ASSERT_NE(reportService.sent, nullptr);
    const UserReport& report = *reportService.sent;
    EXPECT_EQ(report.Dimensions.at("Platform.Version"), "Unknown.0.0");
    EXPECT_EQ(Field(report, "Player ID"), "no data");
    ASSERT_EQ(report.Attachments.size(), 2u);
    EXPECT_EQ(report.Attachments[0].Name, "LastScreenshotError");
    EXPECT_EQ(report.Attachments[0].FileName, "lastScreenshotError.png");
    EXPECT_EQ(report.Attachments[0].ContentType, "image");
    EXPECT_EQ(report.Attachments[1].Name, "Log");
}

struct FailureRow {
    const char* name;
    std::string text;
    bool makesReports;
    bool contactsService;
};

class UserReportFailureTest : public UserReportTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(UserReportFailureTest, AReportThatCannotGoStillRestartsTheGame) {
    reportService.makesReports = GetParam().makesReports;
    UserReportPopupView& view = OpenReport(GetParam().text);

    PressAt(view.GetGameObject(), UserReportPopupView::kSendButton);
    if (reportService.answer) {
        reportService.answer(false);
    }

    EXPECT_EQ(reportService.created > 0, GetParam().contactsService);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(popups->HasNoActivePopup());
}

INSTANTIATE_TEST_SUITE_P(Failures, UserReportFailureTest,
                         ::testing::Values(FailureRow{"EmptyText", "", true, false},
                                           FailureRow{"OnlySpaces", "    ", true, false},
                                           FailureRow{"NoReport", "Crash", false, true},
                                           FailureRow{"UploadFailed", "Crash", true, true}),
                         [](const ::testing::TestParamInfo<FailureRow>& row) {
                             return std::string(row.param.name);
                         });

TEST(UserReportSummaryTest, TextsOverTwentyCharactersAreCut) {
    EXPECT_EQ(UserReportPopupView::Summary("12345678901234567890"), "Bug Report: 12345678901234567890");
    EXPECT_EQ(UserReportPopupView::Summary("123456789012345678901"), "Bug Report: 12345678901234567...");
}

TEST_F(UserReportTest, TheCloseButtonClosesWithCancelAndLeavesTheGameRunning) {
    UserReportPopupView& view = OpenReport("never mind");
    PressAt(view.GetGameObject(), UserReportPopupView::kCloseButton);
    EXPECT_FALSE(popups->IsPopupActive(UserReportPopupSettings::kPopupKind));
    EXPECT_TRUE(popups->IsPopupActive("NetworkErrorPopup"));
    EXPECT_EQ(reloads, 0);
}

// Popup templates can come from addressable content: the links name the template asset, whose
// record names the builder.
TEST_F(PopupsTest, PopupTemplatesComeFromAddressableContentThroughTheLinks) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("fd-popup-content-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(root / "assets");
    std::ofstream(root / "assets" / "0.json") << nlohmann::json{{"template", "PopupView"}}.dump();
    const nlohmann::json entry{
        {"address", "Popups/PopupView"}, {"kind", "template"}, {"guid", "0000000000000000000000000000000a"},
        {"file", "assets/0.json"},       {"size", 24},         {"labels", nlohmann::json::array()}};
    std::ofstream(root / "catalogue.json")
        << nlohmann::json{{"catalogue", "test"}, {"version", "1"}, {"assets", nlohmann::json::array({entry})}}
               .dump();
    {
        addressables::Addressables content({root.string(), {}, {}}, engine, registry);
        content.InitializeAsync();
        ASSERT_TRUE(TickUntil([&] { return content.IsInitialized(); }, 20)) << "the catalogue never loaded";
        UIPrefabLinks links;
        links.PanelsData = {{"PopupView", 0, "0000000000000000000000000000000a"}};
        AddressablePanelTemplates fromContent(links, content);
        popups->SetTemplates(&fromContent);

        ShowPopup(std::make_shared<DualConnectionPopupSettings>());
        EXPECT_EQ(TextOf(Shown("PopupView"), PopupView::kHeader), "Another device");
        // The manager keeps its templates: it goes before the content that holds them.
        engine::DestroyImmediate(&popups->GetGameObject());
        popups = nullptr;
    }
    std::filesystem::remove_all(root);
}

// The flying reward icons of a maintenance claim: one per granted entry, from the second button,
// towards the soft coins, with the entry's amount and the rewards container's icon of the award.
class FixedIconProvider final : public IIconProvider {
public:
    bool HasRewardsContainer() const override { return hasContainer; }
    const engine::GameObject* GetRewardView(const IAwardAction& award) const override {
        asked.push_back(award.AwardCount());
        return &icon;
    }
    bool hasContainer = true;
    engine::GameObject icon{"SoftIcon"};
    mutable std::vector<int> asked;
};

class MaintenanceFlyTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        context.GetInjectionBinder().Bind<IIconProvider>().ToValue(icons);
        flown = Instance<AddRewardItemSignal>().AddListener(
            [this](const AddItemSettings& item) { items.push_back(item); });
    }

    FixedIconProvider icons;
    std::vector<AddItemSettings> items;
    signals::ScopedConnection flown;
};

TEST_F(MaintenanceFlyTest, EachGrantedRewardFliesItsIconFromTheSecondButtonToTheSoftCoins) {
    ShowPopup(Notice("reward", {{WorthType::Hard, 12}, {WorthType::Products, 5}}));
    BasePopupView& view = Shown("MaintenancePopup");
    const auto* second = ui::FindDescendant(view.GetGameObject(), MaintenancePopup::kSecondButton)
                             ->GetComponent<ui::RectTransform>();
    const engine::Vector2 start = second->ScreenRect().Center();

    PressAt(view.GetGameObject(), MaintenancePopup::kFirstButton);

    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(icons.asked, (std::vector<int>{12, 5})) << "the icon of each award, in order";
    for (std::size_t index = 0; index < items.size(); ++index) {
        EXPECT_EQ(items[index].Target(), FlyDestinationType::SoftCoins)
            << "every kind goes to the soft coins";
        EXPECT_EQ(items[index].Position(), Vector3F(start.x, start.y, 0.0f));
        EXPECT_EQ(items[index].Prefab, &icons.icon);
        EXPECT_EQ(items[index].Destination(), nullptr);
    }
    EXPECT_EQ(items[0].AmountText, "12");
    EXPECT_EQ(items[1].AmountText, "5");
}

TEST_F(MaintenanceFlyTest, NothingFliesWithoutARewardsContainerOrForEntriesNotGranted) {
    icons.hasContainer = false;
    ShowPopup(Notice("reward", {{WorthType::Soft, 10}}));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);
    EXPECT_EQ(rewards.granted, std::vector<int>{10}) << "the reward is granted all the same";
    EXPECT_TRUE(items.empty());
    FinishEffects();

    icons.hasContainer = true;
    ShowPopup(Notice("reward", {{WorthType::None, 0}, {WorthType::Soft, 10}}));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);
    EXPECT_TRUE(items.empty()) << "a None entry ends the claim before anything flies";
}

// A generic-looking popup registered under another view's kind, for kinds whose own views are not
// built here.
void RegisterGenericAs(assets::TemplateRegistry& registry, const std::string& kind) {
    registry.Register(kind, [](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        root.AddComponent<ui::Image>();
        root.AddComponent<PopupView>();
        for (std::string_view label : {PopupView::kHeader, PopupView::kMessage}) {
            engine::GameObject& child = root.CreateChild(std::string(label));
            child.AddComponent<ui::RectTransform>().SetSizeDelta({800.0f, 100.0f});
            child.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
        }
        float x = -200.0f;
        for (std::string_view name : {PopupView::kOkButton, PopupView::kCancelButton}) {
            engine::GameObject& button = root.CreateChild(std::string(name));
            auto& buttonRect = button.AddComponent<ui::RectTransform>();
            buttonRect.SetSizeDelta({200.0f, 100.0f});
            buttonRect.SetAnchoredPosition({x, -400.0f});
            x += 400.0f;
            button.AddComponent<ui::Image>();
            button.AddComponent<ui::Button>();
            engine::GameObject& text = button.CreateChild("Text");
            text.AddComponent<ui::RectTransform>();
            text.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
        }
    });
}

class NoEmptyCellsTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        localization::TranslationTable& table = Instance<localization::TranslationTable>();
        table.Clear();
        table.AddLanguage("game", {"English", "en"},
                          {{"Localization/SHARED_BTN_OK", "OK"},
                           {"UICommon/NO_SPACE_MAP_TITLE", "No space"},
                           {"UICommon/NO_SPACE_MAP_DESCRIPTION", "{0} has no free cell."},
                           {"UICommon/BUSINESS_SECTOR_Farm", "The farm"}});
        table.SetCurrentLanguage("en");
    }
    IPopupManagerExtensions& Extensions() { return Instance<IPopupManagerExtensions>(); }
};

TEST_F(NoEmptyCellsTest, AnInfoPopupTellsTheSectorHasNoFreeCellAndOkRunsTheSuccessAction) {
    int successes = 0;
    Extensions().ShowNoEmptyCellsPopup(BusinessSectorsTypes::Farm, [&] { ++successes; });

    BasePopupView& view = Shown(InfoPopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(view, InfoPopup::kTitle), "No space");
    EXPECT_EQ(TextOf(view, InfoPopup::kMessage), "The farm has no free cell.");
    EXPECT_EQ(TextOf(view, InfoPopup::kConfirmButtonText), "OK");
    PressAt(view.GetGameObject(), InfoPopup::kConfirmButton);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(popups->IsPopupActive(InfoPopupSettings::kPopupKind));
}

TEST_F(NoEmptyCellsTest, WhileAnInfoPopupIsShownNothingHappensAndNothingCallsBack) {
    ShowPopup(std::make_shared<InfoPopupSettings>("Orbs", "An orb flew away."));
    int successes = 0;
    Extensions().ShowNoEmptyCellsPopup(BusinessSectorsTypes::Town, [&] { ++successes; });

    BasePopupView& view = Shown(InfoPopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(view, InfoPopup::kTitle), "Orbs") << "the shown popup is left as it is";
    PressAt(view.GetGameObject(), InfoPopup::kConfirmButton);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
}

// Records the triggers it makes; the test fires them through the signal.
class FakeTrigger final : public ConditionTrigger {
public:
    explicit FakeTrigger(const fd::ConditionData& data) : m_data(data) {}
    fd::ConditionData& ConditionData() override { return m_data; }
    void Activate() override { active = true; }
    void Deactivate() override { active = false; }
    bool active = false;

private:
    fd::ConditionData m_data;
};

class RecordingTriggers final : public ITriggersService {
public:
    void ActivateHintTriggers(ConditionSource /*source*/) override {}
    std::shared_ptr<ConditionTrigger> CreateConditionTrigger(ConditionData& data,
                                                             ConditionSource source) override {
        data.ConditionSource = source;
        auto trigger = std::make_shared<FakeTrigger>(data);
        made.push_back(trigger);
        return trigger;
    }
    std::vector<std::shared_ptr<FakeTrigger>> made;
};

class RateUsTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        RegisterGenericAs(registry, "RateUsPopupView");
        context.GetInjectionBinder().Bind<ITriggersService>().ToValue(triggers);
        // The fixture's manager has no rate-us data; the scene's manager is made anew with it.
        engine::DestroyImmediate(&popups->GetGameObject());
        popups = nullptr;
    }

    // A manager of the scene, given its content before it wakes and registers.
    PopupsManager& MakePopupsManager(std::optional<RateUsData> data) {
        engine::GameObject& object = Child(*canvasObject, "RateUsPopups");
        object.SetActive(false);
        PopupsManager& made = object.AddComponent<PopupsManager>();
        made.SetTemplates(&templates);
        made.SetRateUsData(std::move(data));
        object.SetActive(true);
        popups = &made;
        return made;
    }

    static ConditionData Condition(int id) {
        ConditionData data;
        data.ConditionId = id;
        return data;
    }

    void Fire(const std::shared_ptr<FakeTrigger>& trigger) {
        Instance<ConditionTriggeredSignal>().Dispatch(trigger);
    }

    RecordingTriggers triggers;
};

TEST_F(RateUsTest, EveryConditionOfEveryGroupBecomesAnActiveTriggerOfTheRateUsSource) {
    RateUsData data;
    data.Id = 5;
    data.ConditionGroup = {ConditionGroup{1, false, {Condition(11), Condition(12)}},
                           ConditionGroup{2, false, {Condition(21)}}};
    MakePopupsManager(data);

    ASSERT_EQ(triggers.made.size(), 3u);
    const std::vector<std::pair<int, int>> expected{{11, 1}, {12, 1}, {21, 2}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const ConditionData& made = triggers.made[index]->ConditionData();
        EXPECT_EQ(made.ConditionId, expected[index].first) << "in group and condition order";
        EXPECT_EQ(made.CacheGroupId, expected[index].second);
        EXPECT_EQ(made.CacheSourceId, 5);
        EXPECT_EQ(made.ConditionSource, PopupsManager::kRateUsPopupSource);
        EXPECT_TRUE(triggers.made[index]->active);
    }
}

TEST_F(RateUsTest, AMetConditionShowsTheRateUsPopupOnceAndAnotherCanShowItAgain) {
    RateUsData data;
    data.ConditionGroup = {ConditionGroup{1, false, {Condition(11)}},
                           ConditionGroup{2, false, {Condition(21)}}};
    PopupsManager& scenePopups = MakePopupsManager(data);

    Fire(triggers.made[0]);
    ASSERT_TRUE(scenePopups.IsPopupActive(RateUsPopupSettings::kPopupKind));
    EXPECT_FALSE(triggers.made[0]->active) << "the fired trigger is done";
    EXPECT_TRUE(triggers.made[1]->active);
    PressAt(scenePopups.GetActivePopupByType(RateUsPopupSettings::kPopupKind)->GetGameObject(),
            PopupView::kCancelButton);
    EXPECT_FALSE(scenePopups.IsPopupActive(RateUsPopupSettings::kPopupKind));
    FinishEffects();

    Fire(triggers.made[1]);
    EXPECT_TRUE(scenePopups.IsPopupActive(RateUsPopupSettings::kPopupKind));
}

TEST_F(RateUsTest, TriggersOfOtherSourcesAndAManagerWithoutDataShowNothing) {
    PopupsManager& scenePopups = MakePopupsManager(std::nullopt);
    EXPECT_TRUE(triggers.made.empty());

    auto other = std::make_shared<FakeTrigger>(Condition(3));
    other->ConditionData().ConditionSource = static_cast<ConditionSource>(4);
    other->active = true;
    Fire(other);
    EXPECT_TRUE(scenePopups.HasNoActivePopup());
    EXPECT_TRUE(other->active) << "another owner's trigger is left alone";

    RateUsData empty;
    empty.Id = 9;
    engine::DestroyImmediate(&scenePopups.GetGameObject());
    MakePopupsManager(empty);
    EXPECT_TRUE(triggers.made.empty()) << "no groups, no triggers";
}

}  // namespace popups_tests
}  // namespace fd
