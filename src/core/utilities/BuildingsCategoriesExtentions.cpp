/*
 * Turns a shop category into its translated name by way of a fixed key table. ToLocalizationString
 * asks LocalizationKey for the key and passes it to the localization object; when there is no key,
 * NameOf supplies a readable name for the warning instead. The tables are constant, so no call
 * depends on an earlier one.
 */
#include "core/utilities/BuildingsCategoriesExtentions.h"

#include <utility>

#include "core/localization/LocalizationMLS.h"
#include "platform/engine/Log.h"

namespace fd {

namespace {

// Keys go to GetText exactly as spelt here, so changing a letter changes which text is looked up.
// They don't share one prefix (FoodSupply and Energy differ), so a key can't be built from the
// category's name.
constexpr std::pair<BuildingsCategories, std::string_view> kKeys[] = {
    {BuildingsCategories::HQs, "BUILDINGSHOP_LABEL_HQ"},
    {BuildingsCategories::Residential, "BUILDINGSHOP_LABEL_RESIDETIAL"},
    {BuildingsCategories::FoodSupply, "TRADE_FILTER_SUPPLY"},
    {BuildingsCategories::Entertaiment, "BUILDINGSHOP_LABEL_ENTERTAIMENT"},
    {BuildingsCategories::Energy, "SHARED_LABEL_ENERGY"},
    {BuildingsCategories::Crops, "BUILDINGSHOP_LABEL_CROPS"},
    {BuildingsCategories::Animals, "BUILDINGSHOP_LABEL_ANIMALS"},
    {BuildingsCategories::Factories, "BUILDINGSHOP_LABEL_FACTORIES"},
    {BuildingsCategories::Stone, "BUILDINGSHOP_LABEL_STONE"},
    {BuildingsCategories::Metal, "BUILDINGSHOP_LABEL_METAL"},
    {BuildingsCategories::Vehicle, "BUILDINGSHOP_LABEL_VEHICLE"},
    {BuildingsCategories::Special, "BUILDINGSHOP_LABEL_SPECIAL"},
    {BuildingsCategories::Service, "BUILDINGSHOP_LABEL_SERVICE"},
    {BuildingsCategories::Decorations, "BUILDINGSHOP_LABEL_DECORATIONS"},
};

// Used only for the warning text; a category moved to kKeys no longer needs its entry here.
constexpr std::pair<BuildingsCategories, std::string_view> kKeylessNames[] = {
    {BuildingsCategories::None, "None"},
    {BuildingsCategories::Titles, "Titles"},
    {BuildingsCategories::Walls, "Walls"},
    {BuildingsCategories::Roads, "Roads"},
};

std::string NameOf(BuildingsCategories type) {
    for (const auto& [category, name] : kKeylessNames) {
        if (category == type) {
            return std::string(name);
        }
    }
    // A value in neither table is logged as its number, so an unlisted 99 reads "99".
    return std::to_string(static_cast<int>(type));
}

}  // namespace

std::optional<std::string_view> BuildingsCategoriesExtentions::LocalizationKey(BuildingsCategories type) {
    for (const auto& [category, key] : kKeys) {
        if (category == type) {
            return key;
        }
    }
    return std::nullopt;
}

std::string BuildingsCategoriesExtentions::ToLocalizationString(BuildingsCategories type,
                                                                const LocalizationMLS* localization) {
    const std::optional<std::string_view> key = LocalizationKey(type);
    // The key is checked before the localization object, so a keyless category warns even when
    // `localization` is null, while a category with a key and no localization gives the empty text
    // silently.
    if (!key) {
        engine::Log::Warning("The are no localization key for " + NameOf(type));
        return {};
    }
    return localization != nullptr ? localization->GetText(*key) : std::string();
}

}  // namespace fd
