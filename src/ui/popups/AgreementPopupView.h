#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "ui/popups/BasePopupView.h"

namespace fd {

namespace vendor {
class IAnalyticsConsent;
class IUrlOpener;
}  // namespace vendor
class IMemoryObserver;
class IQueltAnalytics;
class ISoundManager;
class LinksConfigsHolder;

// Asks a new player to accept the privacy policy, the terms of use and the collection of data.
// Its parts, found by name: the toggles "PrivacyPolicyToggle", "TermsOfUseToggle" and
// "CollectingDataToggle", the link buttons "PrivacyPolicyLink", "TermsOfUseLink" and
// "CollectingDataPermissions", and "ConfirmButton" with its inactive look "DisableButton": the
// confirm button shows only while all three toggles are on, the inactive look otherwise.
//
// The first change of each toggle (either way) is reported once per instance. A link reports the
// page and opens it in the device's browser; the popup stays open. Only https addresses are
// opened: the pages come from the server, and anything else (or a missing page) is logged and not
// opened. Confirm stores the data-collection answer under "CollectingDataFlagKey" (engine
// preferences), closes with Ok, reports the confirmation and hands the answer to the analytics
// service's consent; once per showing.
class AgreementPopupView final : public engine::CloneableComponent<AgreementPopupView, BasePopupView> {
public:
    AgreementPopupView() = default;
    AgreementPopupView(const AgreementPopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kPrivacyPolicyToggle = "PrivacyPolicyToggle";
    static constexpr std::string_view kTermsOfUseToggle = "TermsOfUseToggle";
    static constexpr std::string_view kCollectingDataToggle = "CollectingDataToggle";
    static constexpr std::string_view kPrivacyPolicyLink = "PrivacyPolicyLink";
    static constexpr std::string_view kTermsOfUseLink = "TermsOfUseLink";
    static constexpr std::string_view kCollectingDataPermissions = "CollectingDataPermissions";
    static constexpr std::string_view kConfirmButton = "ConfirmButton";
    static constexpr std::string_view kDisableButton = "DisableButton";
    // NOLINTNEXTLINE(readability-identifier-naming): the name the game uses
    static constexpr const char* CollectingDataFlagKey = "CollectingDataFlagKey";
    static constexpr std::string_view kMemoryStage = "PolicyPopupDisplay";

    void Inject(ioc::Injector& in) override;
    LinksConfigsHolder* jLinksHolder = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IMemoryObserver* jMemoryObserver = nullptr;
    vendor::IUrlOpener* jUrlOpener = nullptr;
    vendor::IAnalyticsConsent* jAnalyticsConsent = nullptr;
    ISoundManager* jSoundManager = nullptr;

    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;
    void OnOkButtonClick() override;

    void OnPrivacyPolicyChanged(bool value);
    void OnTermsOfUseChanged(bool value);
    void OnCollectingDataChanged(bool value);
    void OnPrivacyPolicyLinkClick();
    void OnTermsOfUseLinkClick();
    void OnCollectingDataPermissionsClick();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void UpdateView();
    void OpenLink(const std::string& url, std::string_view page) const;

    bool m_privacyPolicyAccepted = false;
    bool m_termsOfUseAccepted = false;
    bool m_collectingDataAccepted = false;
    bool m_clickAcceptPolicy = false;
    bool m_clickAcceptTermsOfUse = false;
    bool m_clickAcceptDataCollection = false;
    signals::ConnectionGroup m_handlers;
};

}  // namespace fd
