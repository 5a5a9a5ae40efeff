#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vocabulary/BuildingsCategories.h"

namespace fd {

class LocalizationMLS;

// The localized names of the building shop's categories.
class BuildingsCategoriesExtentions final {
public:
    // The plain key of a category; nullopt for None, Titles, Walls, Roads and unknown values.
    static std::optional<std::string_view> LocalizationKey(BuildingsCategories type);
    // The translation of the category's key through `localization` (empty without one). A category
    // without a key logs the engine warning "The are no localization key for <name>" and gives the
    // empty text.
    static std::string ToLocalizationString(BuildingsCategories type, const LocalizationMLS* localization);
};

}  // namespace fd
