/*
 * Builds the list of supported cultures by looking up each name of a fixed table, in table order,
 * and runs ConfigurationDone on the container before returning it.
 */
#include "core/localization/MLSUtility.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace fd {

void MLSLanguagesContainer::ConfigurationDone() {
    std::sort(AvailableLanguagesEnglisName.begin(), AvailableLanguagesEnglisName.end());
}

MLSLanguagesContainer MLSUtility::GetLanguagesContainer() {
    static constexpr std::array<std::string_view, 7> kSupported{"en", "ar",    "pt",   "es",
                                                                "uk", "es-US", "pt-BR"};
    MLSLanguagesContainer container;
    for (const std::string_view name : kSupported) {
        if (const localization::CultureInfo* culture = localization::FindCulture(name)) {
            container.AvailableLanguages.push_back(*culture);
        } else {
            // A name without a known culture still gets an entry, with the name in both fields, so
            // the list keeps its length and order.
            container.AvailableLanguages.push_back(
                localization::CultureInfo{std::string(name), std::string(name)});
        }
    }
    container.ConfigurationDone();
    return container;
}

}  // namespace fd
