#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "ui/popups/BasePopupView.h"

namespace fd {

class IUserReportContext;
struct UserReport;
class IUserReportService;
class SignalReloadApplication;

// Lets the player describe a problem and send it as a problem report; whatever the outcome, the
// game then restarts (reload signal, every popup closed). Parts, found by name: "Title",
// "Placeholder" (labels), "MessageInput" (a text input), "SendButton" (with its label),
// "CloseButton", "BackgroundButton" (close with Cancel) and the "Sending" overlay (with its
// label). The texts are its own; those of its settings are not used.
//
// A report carries: the dimension "Platform.Version" ("<Platform>.<Version>" of the device
// metadata, "Unknown" and "0.0" when absent); the fields "Category" = "Bug Report",
// "Description" = the text, "Server" and "Player ID" ("no data" when unknown); the summary
// "Bug Report: " + the text (over 20 characters: its first 17 and "..."); and the attachments
// "LastScreenshotError" (when there is a screenshot) and "Log" ("Server: " + address + a line
// break + the log). An empty or blank text is not sent.
class UserReportPopupView final : public engine::CloneableComponent<UserReportPopupView, BasePopupView> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kPlaceholder = "Placeholder";
    static constexpr std::string_view kMessageInput = "MessageInput";
    static constexpr std::string_view kSendButton = "SendButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kBackgroundButton = "BackgroundButton";
    static constexpr std::string_view kSending = "Sending";

    UserReportPopupView() = default;
    UserReportPopupView(const UserReportPopupView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    IUserReportService* jUserReportService = nullptr;
    IUserReportContext* jUserReportContext = nullptr;

    // The summary of a report with this text.
    static std::string Summary(std::string_view text);

    std::string TextMessage() const;
    void OnClickSendButton();
    // Builds and sends the report; exactly one of the outcomes is called.
    void SendReport(const std::string& message, std::function<void(float)> onProgress,
                    std::function<void()> onSuccess, std::function<void()> onError);
    void OnEndSendSuccess();
    void OnEndSendError();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetVisibleSendingInfoObject(bool visible);
    void FillReport(UserReport& report, const std::string& message) const;
    void Restart();

    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
