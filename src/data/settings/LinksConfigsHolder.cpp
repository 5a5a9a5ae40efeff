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
    const std::string language = jTranslationTable != nullptr ? jTranslationTable->CurrentLanguage() : "";
    std::string code = language;
    if (InLanguage(links.PrivacyPolicyUrl, code) == nullptr) {
        if (!m_privacyPolicyUrl.empty() || !m_termsOfUseUrl.empty() || !m_dataCollection.empty()) {
            return;  // a language without pages keeps the pages of the language chosen before
        }
        // Nothing chosen yet (the first start shows the agreement before any language), or a
        // language without pages of its own: the English pages rather than none.
        code = "en";
    }
    m_privacyPolicyUrl = *InLanguage(links.PrivacyPolicyUrl, code);
    m_termsOfUseUrl = *InLanguage(links.TermsOfUseUrl, code);
    m_dataCollection = *InLanguage(links.DataCollection, code);
}

}  // namespace fd
