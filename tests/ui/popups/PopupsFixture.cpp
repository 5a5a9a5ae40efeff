/*
 * Builds the scene in which the popup tests run: doubles for what popups reach, and the fixture
 * that binds them and wakes the popup manager. Most of the doubles record a call in public fields;
 * those for the server switch and for sending a report also keep the caller's callback, so a test
 * decides when the answer comes. PopupsTest::SetUp loads the texts and binds the doubles before it
 * wakes the manager, which takes what is bound at that moment. A result then travels from the
 * manager through the base ShowPopup into results and on to OnResult.
 */
#include "ui/popups/PopupsFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd::popups_fixture {

// A popup that closes for its own reasons when its "Close" button is pressed.
class SelfClosingPopup final : public engine::CloneableComponent<SelfClosingPopup, BasePopupView> {
public:
    SelfClosingPopup() = default;
    // Copies the base only and leaves m_close empty, so a clone starts without the original's
    // connection and gets one to its own button in OnEnable.
    SelfClosingPopup(const SelfClosingPopup& other) : CloneableComponent(other) {}

protected:
    // Needs a descendant named "Close" with a ui::Button, as RegisterOwnTemplates builds it. The
    // connection is made at each enabling because OnDisable drops it.
    void OnEnable() override {
        m_close = ui::FindDescendant(GetGameObject(), "Close")
                      ->GetComponent<ui::Button>()
                      ->OnClick()
                      .AddListener([this] {
                          // Set before Hide, so that the closing which Hide starts finds the
                          // result in place.
                          CurrentPopupResult = PopupResult::Hide;
                          Hide();
                      });
    }
    void OnDisable() override { m_close = signals::ScopedConnection(); }

private:
    signals::ScopedConnection m_close;
};

// The base's type gets the value-initialised AwardActionTypes whatever the worth is, so a test
// that cares about the kind of reward has to look at worthType.
RecordingAward::RecordingAward(const WorthData& worth) : worthType(worth.Type) {
    type = AwardActionTypes{};
    count = worth.Amount;
}
RecordingAward::~RecordingAward() = default;

RecordingRewardService::RecordingRewardService() = default;
RecordingRewardService::~RecordingRewardService() = default;

std::shared_ptr<IAwardAction> RecordingRewardService::ConvertRewardDataToAwardAction(
    const WorthData& worthData, std::optional<engine::Vector2Int>) {
    return std::make_shared<RecordingAward>(worthData);
}

// An award's count and source stand at the same index of granted and sources. The award must not
// be null. The placed callback is dropped, so a caller waiting for it hears nothing.
void RecordingRewardService::AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                                      PlacedCallback) {
    granted.push_back(award->AwardCount());
    sources.push_back(source);
}

ClaimRecordingRequest::ClaimRecordingRequest() = default;
ClaimRecordingRequest::~ClaimRecordingRequest() = default;

// Keeps the id and drops the completion delegate: the claim is noted but not answered.
void ClaimRecordingRequest::ClaimRequestOutOfQueueSend(RequestCompleteDelegate, int id) {
    claims.push_back(id);
}

TransitionServer::TransitionServer() = default;
TransitionServer::~TransitionServer() = default;

// Nothing succeeds until the test calls pending. A second request replaces the callback of the
// first.
void TransitionServer::MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) {
    pending = std::move(successCallback);
}

RecordingReportService::RecordingReportService() = default;
RecordingReportService::~RecordingReportService() = default;

void RecordingReportService::Prepare() {
    ++prepared;
}

void RecordingReportService::Update() {
    ++updates;
}

// Calls done before it returns, with null when makesReports is false; created counts both cases.
// The metadata is copied at this moment, so a test has to change it before the report is created.
void RecordingReportService::CreateUserReport(std::function<void(std::shared_ptr<UserReport>)> done) {
    ++created;
    auto report = std::make_shared<UserReport>();
    report->ProjectIdentifier = "farrow";
    report->DeviceMetadata = metadata;
    done(makesReports ? report : nullptr);
}

// Keeps the report and the completion callback until the test calls answer with true or false. The
// progress callback is dropped, and a later send overwrites both kept values.
void RecordingReportService::SendUserReport(std::shared_ptr<UserReport> report, std::function<void(float)>,
                                            std::function<void(bool)> done) {
    sent = std::move(report);
    answer = std::move(done);
}

FixedReportContext::FixedReportContext() = default;
FixedReportContext::~FixedReportContext() = default;

std::optional<std::string> FixedReportContext::ServerAddress() const {
    return "https://game.example";
}

std::optional<std::string> FixedReportContext::PlayerId() const {
    return playerId;
}

std::string FixedReportContext::LogText() const {
    return "E: lost the city";
}

// Reports no screenshot unless the test has put one into the public field.
std::optional<std::vector<std::uint8_t>> FixedReportContext::LastErrorScreenshotPng() const {
    return screenshot;
}

PopupsTest::PopupsTest() = default;
PopupsTest::~PopupsTest() = default;

void PopupsTest::SetUp() {
    PopupSceneFixture::SetUp();
    // Preferences are reached through static calls rather than owned by the fixture, so they are
    // cleared to keep one test's values out of the next.
    engine::PlayerPrefs::DeleteAll();
    // The tests compare shown texts with these values: the header term of the dual connection
    // popup has to come out as "Another device". A changed text must be changed in its test too.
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
    // The connection is declared after reloads and therefore destroyed before it, so the listener
    // does not outlive the counter it writes to.
    reloadConnection = Instance<SignalReloadApplication>().AddListener([this] { ++reloads; });
}

// The child has to keep the name "Close", by which both SelfClosingPopup::OnEnable and the tests'
// presses find it.
void PopupsTest::RegisterOwnTemplates() {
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

void PopupsTest::OnResult(PopupResult /*result*/) {
    activeInCallback.push_back(popups->IsPopupActive(lastKind));
}

// Makes new settings at each call, because a showing leaves its result in them. The cancel text is
// what brings up the cancel button; the OK text is left unset.
std::shared_ptr<BasePopupSettings> AskingSettings() {
    auto settings = std::make_shared<BasePopupSettings>();
    settings->SetTitle("Sure?");
    settings->SetMessage("Sell the mill?");
    settings->SetCancelButtonText("No");
    return settings;
}

}  // namespace fd::popups_fixture
