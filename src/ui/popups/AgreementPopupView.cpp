/*
 * Runs the consent popup from three flags that mirror its toggles. Enabling reads the flags from
 * the toggles, connects the listeners and refreshes the buttons; after that each toggle change
 * stores its flag and refreshes again. The link handlers share one checked path to the browser,
 * and confirming stores the answer before the popup closes. Listeners live only between enable and
 * disable, while the flags for reports already sent last as long as the instance.
 */
#include "ui/popups/AgreementPopupView.h"

#include <utility>

#include "analytics/AnalyticsConsent.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/debug/IMemoryObserver.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/utilities/WebAddress.h"
#include "data/settings/LinksConfigsHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQueries.h"
#include "platform/vendor/IAnalyticsConsent.h"
#include "platform/vendor/IUrlOpener.h"
#include "ui/popups/PopupParts.h"

namespace fd {

void AgreementPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jLinksHolder)(jQueltAnalytics)(jMemoryObserver)(jUrlOpener)(jAnalyticsConsent);
    in(jSoundManager);
}

// The window sound follows the base call, and the popup shows silently when there is no sound
// manager.
void AgreementPopupView::Show(IPopupManager::PopupResultCallback callback) {
    BasePopupView::Show(std::move(callback));
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    }
}

void AgreementPopupView::OnEnable() {
    BasePopupView::OnEnable();
    if (jMemoryObserver != nullptr) {
        jMemoryObserver->LogMemoryEvent({{"stage", std::string(kMemoryStage)}});
    }
    // Old connections go first, so enabling the popup again can't leave a handler connected twice.
    m_handlers.DisconnectAll();
    engine::GameObject& root = GetGameObject();
    // The lambda itself borrows the locals, but the listener copies this and the handler, because
    // it outlives the call. A toggle that isn't found leaves its flag unchanged, false on a new
    // popup, which keeps the confirm button hidden.
    const auto toggle = [&](std::string_view path, bool& state, void (AgreementPopupView::*handler)(bool)) {
        if (auto* part = popup_parts::PartAt<ui::Toggle>(root, path)) {
            // Takes over the toggle's present state, since no change event tells the view about a
            // toggle that is already on.
            state = part->IsOn();
            m_handlers +=
                part->OnValueChanged().AddListener([this, handler](bool on) { (this->*handler)(on); });
        }
    };
    toggle(kPrivacyPolicyToggle, m_privacyPolicyAccepted, &AgreementPopupView::OnPrivacyPolicyChanged);
    toggle(kTermsOfUseToggle, m_termsOfUseAccepted, &AgreementPopupView::OnTermsOfUseChanged);
    toggle(kCollectingDataToggle, m_collectingDataAccepted, &AgreementPopupView::OnCollectingDataChanged);
    const auto button = [&](std::string_view path, void (AgreementPopupView::*handler)()) {
        if (auto* part = popup_parts::PartAt<ui::Button>(root, path)) {
            m_handlers += part->OnClick().AddListener([this, handler]() { (this->*handler)(); });
        }
    };
    button(kPrivacyPolicyLink, &AgreementPopupView::OnPrivacyPolicyLinkClick);
    button(kTermsOfUseLink, &AgreementPopupView::OnTermsOfUseLinkClick);
    button(kCollectingDataPermissions, &AgreementPopupView::OnCollectingDataPermissionsClick);
    button(kConfirmButton, &AgreementPopupView::OnOkButtonClick);
    // Must come after the three toggles are read, or the buttons would show the state of stale
    // flags.
    UpdateView();
}

void AgreementPopupView::Start() {
    BasePopupView::Start();
    if (jQueltAnalytics != nullptr) {
        jQueltAnalytics->OnPolicyPopupShown();
    }
}

// The listeners hold a bare this, so they are cut before the base class does its own disabling.
void AgreementPopupView::OnDisable() {
    m_handlers.DisconnectAll();
    BasePopupView::OnDisable();
}

// With privacy and terms on but data collection off, all is false: the confirm button is hidden
// and the inactive look shown. Exactly one of the two is meant to be active after each call.
void AgreementPopupView::UpdateView() {
    const bool all = m_privacyPolicyAccepted && m_termsOfUseAccepted && m_collectingDataAccepted;
    engine::GameObject& root = GetGameObject();
    popup_parts::SetActiveAt(root, kConfirmButton, all);
    popup_parts::SetActiveAt(root, kDisableButton, !all);
}

// Acceptance follows each change, while the report flag is set once and stays set: on, off and on
// again ends accepted with a single report. The two handlers below work the same way.
void AgreementPopupView::OnPrivacyPolicyChanged(bool value) {
    m_privacyPolicyAccepted = value;
    UpdateView();
    if (!m_clickAcceptPolicy) {
        m_clickAcceptPolicy = true;
        jQueltAnalytics->OnPolicyPopupAcceptPrivacy();
    }
}

void AgreementPopupView::OnTermsOfUseChanged(bool value) {
    m_termsOfUseAccepted = value;
    UpdateView();
    if (!m_clickAcceptTermsOfUse) {
        m_clickAcceptTermsOfUse = true;
        jQueltAnalytics->OnPolicyPopupAcceptTermsOfUse();
    }
}

void AgreementPopupView::OnCollectingDataChanged(bool value) {
    m_collectingDataAccepted = value;
    UpdateView();
    if (!m_clickAcceptDataCollection) {
        m_clickAcceptDataCollection = true;
        jQueltAnalytics->OnPolicyPopupAcceptDataCollection();
    }
}

void AgreementPopupView::OnPrivacyPolicyLinkClick() {
    OpenLink(jLinksHolder->PrivacyPolicyUrl(), "privacy policy");
}

void AgreementPopupView::OnTermsOfUseLinkClick() {
    OpenLink(jLinksHolder->TermsOfUseUrl(), "terms of use");
}

void AgreementPopupView::OnCollectingDataPermissionsClick() {
    OpenLink(jLinksHolder->DataCollection(), "data collection");
}

// The empty check comes first so that a missing page is logged differently from a refused one.
// Both return before the analytics call, so a page is reported only when it is also handed to the
// browser; page serves the log text alone.
void AgreementPopupView::OpenLink(const std::string& url, std::string_view page) const {
    if (url.empty()) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "The server sent no " + std::string(page) + " page; there is nothing to open.");
        return;
    }
    if (!IsOpenableWebAddress(url)) {
        // The address comes from the server; only secure web pages go to the browser.
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "The " + std::string(page) + " page is no https address and is not opened: " + url);
        return;
    }
    jQueltAnalytics->OnPolicyPopupOpenLink(url);
    jUrlOpener->OpenUrl(url);
}

void AgreementPopupView::OnOkButtonClick() {
    if (HasHidden()) {
        return;  // this showing has already been answered
    }
    // The confirm button shows only with all toggles on, so a click on it stores 1; 0 is left for
    // calls that come another way. Writing before the close lets whatever the result releases find
    // the answer already stored.
    engine::PlayerPrefs::SetInt(CollectingDataFlagKey, m_collectingDataAccepted ? 1 : 0);
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
    // Kept first: the result releases the start-up chain, which may reuse this popup.
    IQueltAnalytics* analytics = jQueltAnalytics;
    vendor::IAnalyticsConsent* consent = jAnalyticsConsent;
    BasePopupView::OnOkButtonClick();
    // From here on only the two local pointers are used, not the members. ApplyTo receives the
    // consent service but not the answer, which was stored above.
    analytics->OnPolicyPopupConfirmed();
    AnalyticsConsent::ApplyTo(*consent);
}

}  // namespace fd
