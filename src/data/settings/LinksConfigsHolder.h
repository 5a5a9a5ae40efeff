#pragma once

#include <string>
#include <utility>

namespace fd {

namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

struct LinksConfigData;

// The web links the game opens (support mail, store pages, privacy policy, terms of use, data
// collection), as the server last sent them; empty until then. Bound as a single instance. Main
// thread only.
class LinksConfigsHolder {
public:
    // The process's translation table, whose current language picks the pages; not owned.
    void Inject(ioc::Injector& in);
    localization::TranslationTable* jTranslationTable = nullptr;

    // Copies the e-mail and the store pages, and, when the current language is one the pages exist
    // in ("en", "ar", "pt-BR", "es"), that language's privacy, terms and data-collection links.
    // For any other language (none chosen yet, or without a table) those three keep their earlier
    // values, and take the English pages when they had none.
    void SetLinks(const LinksConfigData& links);

    const std::string& ContactEmail() const { return m_contactEmail; }
    const std::string& PrivacyPolicyUrl() const { return m_privacyPolicyUrl; }
    const std::string& DataCollection() const { return m_dataCollection; }
    const std::string& TermsOfUseUrl() const { return m_termsOfUseUrl; }
    const std::string& AppleAppUrl() const { return m_appleAppUrl; }
    const std::string& GoogleAppUrl() const { return m_googleAppUrl; }
    void GoogleAppUrl(std::string value) { m_googleAppUrl = std::move(value); }

private:
    std::string m_contactEmail;
    std::string m_privacyPolicyUrl;
    std::string m_dataCollection;
    std::string m_termsOfUseUrl;
    std::string m_appleAppUrl;
    std::string m_googleAppUrl;
};

}  // namespace fd
