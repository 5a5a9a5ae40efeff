#pragma once

#include <string>

namespace fd {

// One link in each of the languages the web pages exist in.
struct LanguageDependentLinks {
    std::string English;
    std::string Arabic;
    std::string BrazilianPortuguese;
    std::string Spanish;
};

// The web links of the game as the server sends them.
struct LinksConfigData {
    std::string ContactEmail;
    LanguageDependentLinks PrivacyPolicyUrl;
    LanguageDependentLinks TermsOfUseUrl;
    LanguageDependentLinks DataCollection;
    std::string AppleAppUrl;
    std::string GoogleAppUrl;
};

}  // namespace fd
