#pragma once

#include <string>
#include <vector>

#include "platform/localization/CultureInfo.h"

namespace fd {

// The supported cultures of the multi-language system. A stored or device language is accepted
// at start only when it names one of these exactly.
class MLSLanguagesContainer {
public:
    std::vector<localization::CultureInfo> AvailableLanguages;
    // English names for a language picker; sorted in ordinal order by ConfigurationDone().
    std::vector<std::string> AvailableLanguagesEnglisName;

    void ConfigurationDone();
};

class MLSUtility final {
public:
    // A new container holding, in this order, "en", "ar", "pt", "es", "uk", "es-US", "pt-BR".
    static MLSLanguagesContainer GetLanguagesContainer();
};

}  // namespace fd
