/*
 * Serves a constant, process-wide table of cultures, either as a whole or by exact name. Both
 * functions hand out views into that one table, so callers own nothing and copy nothing.
 */
#include "platform/localization/CultureInfo.h"

#include <algorithm>
#include <array>

namespace fd::localization {

namespace {

// The cultures a phone of our markets reports; enough for the languages the game ships and
// for mapping a device's language name to a code.
const std::array<CultureInfo, 32> kCultures{{
    {"ar", "Arabic"},
    {"ar-AE", "Arabic (United Arab Emirates)"},
    {"ar-EG", "Arabic (Egypt)"},
    {"ar-SA", "Arabic (Saudi Arabia)"},
    {"de", "German"},
    {"de-DE", "German (Germany)"},
    {"en", "English"},
    {"en-GB", "English (United Kingdom)"},
    {"en-US", "English (United States)"},
    {"es", "Spanish"},
    {"es-ES", "Spanish (Spain)"},
    {"es-MX", "Spanish (Mexico)"},
    {"es-US", "Spanish (United States)"},
    {"fr", "French"},
    {"fr-FR", "French (France)"},
    {"it", "Italian"},
    {"it-IT", "Italian (Italy)"},
    {"ja", "Japanese"},
    {"ja-JP", "Japanese (Japan)"},
    {"ko", "Korean"},
    {"ko-KR", "Korean (Korea)"},
    {"pl", "Polish"},
    {"pl-PL", "Polish (Poland)"},
    {"pt", "Portuguese"},
    {"pt-BR", "Portuguese (Brazil)"},
    {"pt-PT", "Portuguese (Portugal)"},
    {"ru", "Russian"},
    {"ru-RU", "Russian (Russia)"},
    {"tr", "Turkish"},
    {"tr-TR", "Turkish (Turkey)"},
    {"uk", "Ukrainian"},
    {"uk-UA", "Ukrainian (Ukraine)"},
}};

}  // namespace

// The span covers the table in its written order, which callers may rely on when they take the
// first match for an English name.
std::span<const CultureInfo> GetCultures() {
    return kCultures;
}

// The whole name must match, case and separator included: "pt-BR" finds its row, while "pt-br" and
// "pt_BR" give nullptr. There is no fallback from a regional name to its neutral culture.
const CultureInfo* FindCulture(std::string_view name) {
    const auto it = std::find_if(kCultures.begin(), kCultures.end(),
                                 [name](const CultureInfo& culture) { return culture.name == name; });
    return it == kCultures.end() ? nullptr : &*it;
}

}  // namespace fd::localization
