#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "ui/popups/BasePopupView.h"

namespace fd {

class NetworkErrorPopupSettings;
class SignalReloadApplication;

// Tells the player that a network operation failed and offers to reload the game, and to report
// the problem. Its parts, found by name: the labels "Title" (the settings' title as it is) and
// "Message" (the settings' message: a term is translated, other text shown as it is, and an empty
// message or an unknown term shows the generic message), and the buttons "ReloadButton",
// "CloseButton", "TryContinueButton" (always hidden) and "SendReportButton".
//
// Reload and close hide the popup (result Cancel) and then run the settings' reload action; without
// one they dispatch SignalReloadApplication, so that the player is never left without a way on.
// The report button opens the user report popup unless one is shown; this popup stays beneath it.
class NetworkErrorPopup final : public engine::CloneableComponent<NetworkErrorPopup, BasePopupView> {
public:
    NetworkErrorPopup() = default;
    NetworkErrorPopup(const NetworkErrorPopup& other) : CloneableComponent(other) {}

    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kMessage = "Message";
    static constexpr std::string_view kReloadButton = "ReloadButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kTryContinueButton = "TryContinueButton";
    static constexpr std::string_view kSendReportButton = "SendReportButton";

    void Inject(ioc::Injector& in) override;
    SignalReloadApplication* jSignalReloadApplication = nullptr;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;

    void OnReloadClicked();
    void OnTryContinueClicked();
    void OnSendUserReportClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<NetworkErrorPopupSettings> m_settings;
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
