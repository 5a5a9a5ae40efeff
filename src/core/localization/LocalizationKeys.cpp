/*
 * Builds the set of time unit names by joining one key prefix with a suffix per unit and asking
 * the language object for each text.
 */
#include "core/localization/LocalizationKeys.h"

#include <string>

#include "core/localization/LocalizationMLS.h"

namespace fd {

MultiLanguageSystem::TimeValuesString LocalizationKeys::GetTimeLocalizeClass(const LocalizationMLS* mls) {
    MultiLanguageSystem::TimeValuesString names;
    if (mls == nullptr) {
        return names;
    }
    const std::string prefix(TimeKey);
    // A key without a translation comes back as itself, so names.D can end up as "TIME_D".
    names.None = mls->GetText(prefix + "NONE");
    names.D = mls->GetText(prefix + "D");
    names.H = mls->GetText(prefix + "H");
    names.M = mls->GetText(prefix + "M");
    names.S = mls->GetText(prefix + "S");
    names.MS = mls->GetText(prefix + "MS");
    names.Delimeter = mls->GetText(prefix + "DELIMETER");
    return names;
}

}  // namespace fd
