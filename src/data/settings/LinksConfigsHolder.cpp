#include "data/settings/LinksConfigsHolder.h"

#include "data/settings/LinksConfigData.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"

namespace fd {
namespace {

const std::string* InLanguage(const LanguageDependentLinks& links, const std::string& code) {
    if (code == "en") {
        return &links.English;
    }
    if (code == "ar") {
        return &links.Arabic;
    }
    if (code == "pt-BR") {
        return &links.BrazilianPortuguese;
    }
    if (code == "es") {
        return &links.Spanish;
    }
    return nullptr;
}

}  // namespace

void LinksConfigsHolder::Inject(ioc::Injector& in) {
    in(jTranslationTable);
}

void LinksConfigsHolder::SetLinks(const LinksConfigData& links) {
    m_contactEmail = links.ContactEmail;
    m_appleAppUrl = links.AppleAppUrl;
    m_googleAppUrl = links.GoogleAppUrl;
    if (jTranslationTable == nullptr) {
        return;
    }
    const std::string& language = jTranslationTable->CurrentLanguage();
    if (InLanguage(links.PrivacyPolicyUrl, language) == nullptr) {
        return;
    }
    m_privacyPolicyUrl = *InLanguage(links.PrivacyPolicyUrl, language);
    m_termsOfUseUrl = *InLanguage(links.TermsOfUseUrl, language);
    m_dataCollection = *InLanguage(links.DataCollection, language);
}

}  // namespace fd
