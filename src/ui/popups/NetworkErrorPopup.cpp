/*
 * Fills the popup from its settings and answers its buttons with a reload, a resend or a user
 * report. Initialize keeps the settings, and the click handlers read their actions from there when
 * a button is pressed. OnEnable connects the handlers and OnDisable drops them through one
 * connection group, so they live only while the component is enabled. Reload and close share a
 * handler that hides before it acts, while try-continue acts before it hides.
 */
#include "ui/popups/NetworkErrorPopup.h"

#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTexts.h"
#include "ui/popups/UserReportPopupSettings.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

void NetworkErrorPopup::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jSignalReloadApplication);
}

void NetworkErrorPopup::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    // Settings of another type, or none, leave this null; the title is then empty, the message is
    // looked up for an empty text, and the handlers test the pointer before use.
    m_settings = std::dynamic_pointer_cast<NetworkErrorPopupSettings>(settings);
    engine::GameObject& root = GetGameObject();
    popup_parts::SetTextAt(root, kTitle, m_settings != nullptr ? m_settings->Title : std::string());
    popup_parts::SetTextAt(root, kMessage,
                           Texts().MessageFor(m_settings != nullptr ? m_settings->Message : std::string()));
    if (engine::GameObject* tryContinue = ui::FindDescendant(root, kTryContinueButton)) {
        tryContinue->SetActive(false);
    }
}

void NetworkErrorPopup::OnReloadClicked() {
    // Kept first: hiding may let the manager reuse this instance for another showing.
    const std::shared_ptr<NetworkErrorPopupSettings> settings = m_settings;
    // Copied like the settings, so nothing after Hide reads a member of this instance.
    SignalReloadApplication* reload = jSignalReloadApplication;
    Hide();
    if (settings != nullptr && settings->ReloadAction) {
        settings->ReloadAction();
    } else if (reload != nullptr) {
        reload->Dispatch();
    }
}

void NetworkErrorPopup::OnTryContinueClicked() {
    if (m_settings != nullptr && m_settings->ResendAction) {
        m_settings->ResendAction();
    }
    Hide();
}

void NetworkErrorPopup::OnSendUserReportClick() {
    // A second press while a report popup is active does nothing, so reports do not stack up.
    if (jPopupManager == nullptr || jPopupManager->IsPopupActive<UserReportPopupSettings>()) {
        return;
    }
    jPopupManager->ShowForResult(std::make_shared<UserReportPopupSettings>(), nullptr);
}

void NetworkErrorPopup::OnEnable() {
    BasePopupView::OnEnable();
    // Clears connections left from an earlier enable; with two listeners on one button a single
    // click would run its handler twice.
    m_buttons.DisconnectAll();
    engine::GameObject& root = GetGameObject();
    if (ui::Button* button = popup_parts::PartAt<ui::Button>(root, kReloadButton)) {
        m_buttons += button->OnClick().AddListener([this]() { OnReloadClicked(); });
    }
    if (ui::Button* button = popup_parts::PartAt<ui::Button>(root, kCloseButton)) {
        m_buttons += button->OnClick().AddListener([this]() { OnReloadClicked(); });
    }
    if (ui::Button* button = popup_parts::PartAt<ui::Button>(root, kTryContinueButton)) {
        m_buttons += button->OnClick().AddListener([this]() { OnTryContinueClicked(); });
    }
    if (ui::Button* button = popup_parts::PartAt<ui::Button>(root, kSendReportButton)) {
        m_buttons += button->OnClick().AddListener([this]() { OnSendUserReportClick(); });
    }
}

void NetworkErrorPopup::OnDisable() {
    m_buttons.DisconnectAll();
    BasePopupView::OnDisable();
}

}  // namespace fd
