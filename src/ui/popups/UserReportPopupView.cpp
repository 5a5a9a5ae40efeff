/*
 * Collects the player's text, has the report service create a report, fills it in and sends it.
 * OnEnable resets the form and wires the buttons, and Update keeps the service running. A press on
 * the send button goes through SendReport, whose callbacks lead to OnEndSendSuccess or
 * OnEndSendError, and both end in Restart. Creation and sending report back through callbacks, so
 * these reach the view through an ObjectRef that may have become empty.
 */
#include "ui/popups/UserReportPopupView.h"

#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/popups/IUserReportService.h"
#include "ui/popups/PopupParts.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

constexpr std::size_t kSummaryLimit = 20;
// The cut plus the three dots makes 20, so a shortened text is as long as the longest one shown
// whole.
constexpr std::size_t kSummaryCut = 17;
constexpr const char* kNoData = "no data";

// The fallback stands in only for an absent key; a key present with an empty value gives the empty
// value.
std::string Metadata(const UserReport& report, const std::string& key, const char* fallback) {
    const auto found = report.DeviceMetadata.find(key);
    return found != report.DeviceMetadata.end() ? found->second : std::string(fallback);
}

}  // namespace

void UserReportPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jSignalReloadApplication);
    in(jUserReportService);
    in(jUserReportContext);
}

// A text of exactly 20 bytes is kept whole, while one of 21 becomes its first 17 and the dots. The
// "Bug Report: " prefix is not counted.
std::string UserReportPopupView::Summary(std::string_view text) {
    const std::string shown =
        text.size() > kSummaryLimit ? std::string(text.substr(0, kSummaryCut)) + "..." : std::string(text);
    return "Bug Report: " + shown;
}

// A missing input gives an empty text, which SendReport then treats like a blank message.
std::string UserReportPopupView::TextMessage() const {
    engine::GameObject* input = ui::FindDescendant(GetGameObject(), kMessageInput);
    const auto* field = input != nullptr ? input->GetComponent<ui::InputField>() : nullptr;
    return field != nullptr ? field->Text() : std::string();
}

void UserReportPopupView::OnEnable() {
    BasePopupView::OnEnable();
    engine::GameObject& root = GetGameObject();
    // The overlay and the text may be left from an earlier use, so both are reset whenever the
    // view is enabled.
    SetVisibleSendingInfoObject(false);
    if (engine::GameObject* input = ui::FindDescendant(root, kMessageInput)) {
        if (auto* field = input->GetComponent<ui::InputField>()) {
            field->SetText("");
        }
    }
    // Clearing the group first keeps one handler per button, even if the view is enabled twice in
    // a row.
    m_buttons.DisconnectAll();
    // A part that is missing or has no button is skipped, and the others are still wired.
    const auto wire = [&](std::string_view path, std::function<void()> handler) {
        engine::GameObject* object = ui::FindDescendant(root, path);
        if (auto* button = object != nullptr ? object->GetComponent<ui::Button>() : nullptr) {
            m_buttons += button->OnClick().AddListener(std::move(handler));
        }
    };
    wire(kSendButton, [this] { OnClickSendButton(); });
    wire(kCloseButton, [this] { OnCancelButtonClick(); });
    wire(kBackgroundButton, [this] { OnCancelButtonClick(); });
    popup_parts::SetTextAt(root, kTitle, Texts().Term("UICommon/USER_REPORTING_TITLE"));
    popup_parts::SetTextAt(root, kPlaceholder, Texts().Term("UICommon/USER_REPORTING_ENTER_MESSAGE"));
    const std::string send = Texts().Term("UICommon/USER_REPORTING_SEND_BUTTON");
    popup_parts::SetTextAt(root, kSendButton, send);
    popup_parts::SetTextAt(root, kSending, send);
    if (jUserReportService != nullptr) {
        jUserReportService->Prepare();
    }
}

void UserReportPopupView::OnDisable() {
    m_buttons.DisconnectAll();
    BasePopupView::OnDisable();
}

// Passes the view's updates on to the service, which gets none from here while the view is not
// being updated.
void UserReportPopupView::Update() {
    if (jUserReportService != nullptr) {
        jUserReportService->Update();
    }
}

void UserReportPopupView::SetVisibleSendingInfoObject(bool visible) {
    if (engine::GameObject* sending = ui::FindDescendant(GetGameObject(), kSending)) {
        sending->SetActive(visible);
    }
}

void UserReportPopupView::OnClickSendButton() {
    // Shown before SendReport, which can call the error handler at once for a blank message. That
    // handler hides the overlay, so in the reverse order the overlay would be left visible.
    SetVisibleSendingInfoObject(true);
    const engine::ObjectRef<UserReportPopupView> self(this);
    SendReport(
        TextMessage(), nullptr,
        [self] {
            if (UserReportPopupView* view = self.Get()) {
                view->OnEndSendSuccess();
            }
        },
        [self] {
            if (UserReportPopupView* view = self.Get()) {
                view->OnEndSendError();
            }
        });
}

// A message of only spaces, tabs and line breaks, or a missing service, goes straight to onError.
// Otherwise the service creates the report first, and sending starts inside its callback.
// onSuccess and onError are called without a null check, so both must be set; onProgress is merely
// passed on and may be null, as OnClickSendButton does.
void UserReportPopupView::SendReport(const std::string& message, std::function<void(float)> onProgress,
                                     std::function<void()> onSuccess, std::function<void()> onError) {
    if (message.find_first_not_of(" \t\r\n") == std::string::npos || jUserReportService == nullptr) {
        onError();
        return;
    }
    const engine::ObjectRef<UserReportPopupView> self(this);
    // The callback uses this local pointer, so it does not have to read the view, which may be
    // gone by then.
    IUserReportService* service = jUserReportService;
    service->CreateUserReport([self, service, message, onProgress = std::move(onProgress),
                               onSuccess = std::move(onSuccess),
                               onError = std::move(onError)](std::shared_ptr<UserReport> report) mutable {
        if (report == nullptr) {
            FD_LOG_WARNING(LoggingChannel::Debug, "Can't send userReport because it's null!");
            onError();
            return;
        }
        // Only a warning: the report is still filled and sent.
        if (report->ProjectIdentifier.empty()) {
            FD_LOG_WARNING(
                LoggingChannel::Debug,
                "The problem report has no project identifier: the report service needs setting up.");
        }
        // Filling needs the view and its context. If the view is gone, the report goes out as the
        // service created it.
        if (const UserReportPopupView* view = self.Get()) {
            view->FillReport(*report, message);
        }
        // The handlers are moved on here, which is why the enclosing lambda is mutable. The
        // null-report branch uses onError earlier and returns before this.
        service->SendUserReport(
            report, std::move(onProgress),
            [onSuccess = std::move(onSuccess), onError = std::move(onError)](bool succeeded) {
                if (succeeded) {
                    onSuccess();
                } else {
                    onError();
                }
            });
    });
}

// Fields and attachments are appended, so a second call on the same report would list them twice;
// the dimension would just be overwritten. Metadata with Platform "Android" and Version "1.4"
// gives "Android.1.4".
void UserReportPopupView::FillReport(UserReport& report, const std::string& message) const {
    // A missing context and a context that does not know the value both end as nullopt, so one
    // fallback below serves both.
    const std::optional<std::string> server =
        jUserReportContext != nullptr ? jUserReportContext->ServerAddress() : std::nullopt;
    const std::optional<std::string> player =
        jUserReportContext != nullptr ? jUserReportContext->PlayerId() : std::nullopt;
    report.Dimensions["Platform.Version"] =
        Metadata(report, "Platform", "Unknown") + "." + Metadata(report, "Version", "0.0");
    report.Fields.emplace_back("Category", "Bug Report");
    report.Fields.emplace_back("Description", message);
    report.Fields.emplace_back("Server", server.value_or(kNoData));
    report.Fields.emplace_back("Player ID", player.value_or(kNoData));
    report.Summary = Summary(message);
    if (jUserReportContext != nullptr) {
        if (std::optional<std::vector<std::uint8_t>> png = jUserReportContext->LastErrorScreenshotPng()) {
            report.Attachments.push_back(
                {"LastScreenshotError", "lastScreenshotError.png", "image", std::move(*png)});
        }
    }
    // An unknown server leaves the log's first line as "Server: " with nothing after it, unlike
    // the field above, which says "no data".
    const std::string log = "Server: " + server.value_or(std::string()) + "\n" +
                            (jUserReportContext != nullptr ? jUserReportContext->LogText() : std::string());
    report.Attachments.push_back(
        {"Log", "errorLog.txt", "text", std::vector<std::uint8_t>(log.begin(), log.end())});
}

// Closes the popup as cancelled before the restart, so a sent report does not give an Ok result.
void UserReportPopupView::OnEndSendSuccess() {
    OnCancelButtonClick();
    Restart();
}

void UserReportPopupView::OnEndSendError() {
    SetVisibleSendingInfoObject(false);
    Restart();
}

void UserReportPopupView::Restart() {
    // Read into a local before the reload signal goes out, so the code after the dispatch does not
    // touch this view's members, whatever the signal's listeners do to it.
    IPopupManager* popups = jPopupManager;
    if (jSignalReloadApplication != nullptr) {
        jSignalReloadApplication->Dispatch();
    }
    if (popups != nullptr) {
        popups->ForceCloseAllActivePopups();
    }
}

}  // namespace fd
