#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fd::localization {

// One culture the platform knows: its name ("pt-BR", "en") and its English name
// ("Portuguese (Brazil)", "English"). Neutral cultures ("pt") come before their regional
// forms, and the list is sorted by name, so a search by English name finds the neutral culture.
struct CultureInfo {
    std::string name;
    std::string englishName;
};

// Every culture the platform knows, sorted by name.
std::span<const CultureInfo> GetCultures();

// The culture with exactly this name, or nullptr.
const CultureInfo* FindCulture(std::string_view name);

}  // namespace fd::localization
