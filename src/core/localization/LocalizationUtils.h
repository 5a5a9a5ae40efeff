#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/localization/CompositeFormat.h"
#include "core/localization/LocalizationKeyConstants.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/PriceType.h"

namespace fd {

namespace localization {
class TranslationTable;
}

class LocalizationMLS;

// Text lookups by key, in what the caller hands over. Two routes:
// - the table: the full key looked up directly in the translation table; a missing term gives
//   the empty text;
// - MLS: a plain key through the language object's GetText(key, false), which logs a missing key
//   and gives the key itself (the empty text when there is no language object).
// Formatting with arguments never fails: a bad format is logged on the Debug channel and the
// unformatted text comes back. Main thread only.
class LocalizationUtils final {
public:
    static std::string LocalizeL2(const localization::TranslationTable& table, std::string_view key);
    static std::string LocalizeL2WithOverrideLanguage(const localization::TranslationTable& table,
                                                      std::string_view key,
                                                      std::string_view overrideLanguage);
    // Table, "Localization/" + key.
    static std::string Localize(const localization::TranslationTable& table, std::string_view key);
    // MLS text of the key, formatted with the arguments.
    static std::string Localize(const LocalizationMLS* mls, std::string_view key,
                                std::initializer_list<FormatArg> args);
    static std::string LocalizeUI(const localization::TranslationTable& table, std::string_view key);
    // No lookup: "UICommon/" + key.
    static std::string GetUITerm(std::string_view key);

    static std::string GetMapObjectTypeText(const localization::TranslationTable& table, int type);
    static std::string GetMapObjectCategoryText(const localization::TranslationTable& table, int type);
    template <typename T>
    static std::string GetBuildingText(const localization::TranslationTable& table, Id<T> type) {
        return LocalizeL2(table, LocalizationKeyConstants::GetBuildingKey(type));
    }
    template <typename T>
    static std::string GetBuildingWithLevelText(const localization::TranslationTable& table, Id<T> type,
                                                int level) {
        return LocalizeL2(table, LocalizationKeyConstants::GetBuildingWithLevelKey(type, level));
    }
    static std::string GetBoosterText(const localization::TranslationTable& table, int id);
    template <typename T>
    static std::string GetDebrisText(const localization::TranslationTable& table, Id<T> type, int level) {
        return LocalizeL2(table, LocalizationKeyConstants::GetDebrisKey(type, level));
    }
    template <typename T>
    static std::string GetCropText(const localization::TranslationTable& table, Id<T> type, int level) {
        return LocalizeL2(table, LocalizationKeyConstants::GetCropKey(type, level));
    }
    static std::string GetOrbText(const localization::TranslationTable& table, std::string_view id);
    static std::string GetProductSourceText(const localization::TranslationTable& table, int id);
    static std::string GetCharacterName(const localization::TranslationTable& table, int id);
    // The translation of "UICommon/BUILDING_SHOP_FILTER_" + the name in upper case.
    static std::string GetMapObjectSubCategoryKey(const localization::TranslationTable& table,
                                                  BuildingSubCategories type);
    // The translation of "UICommon/PRICE_TYPE_" + the name in upper case.
    static std::string GetPriceTypeKey(const localization::TranslationTable& table, PriceType type);
    static std::string GetProductText(const localization::TranslationTable& table, int productType);
    // "Quests/OBJECT_CONDITION_DSCR_{0}" for a text type below 0, else ".._{0}_{1}".
    static std::string GetQuestsConditionText(const localization::TranslationTable& table, int productType,
                                              int textType);
    // MLS "SHARED_TOOLTIP_GET_FROM" with the building's text.
    template <typename T>
    static std::string GetProductSourceText(const LocalizationMLS* mls,
                                            const localization::TranslationTable& table,
                                            Id<T> buildingTypeId) {
        return Localize(mls, LocalizationKeyConstants::SHARED_TOOLTIP_GET_FROM,
                        {GetBuildingText(table, buildingTypeId)});
    }
    // MLS "SHARED_TOOLTIP_GET_FROM_UNLOCKED" with level + 1 and the building's text.
    template <typename T>
    static std::string GetProductSourceTextUnlocked(const LocalizationMLS* mls,
                                                    const localization::TranslationTable& table, int level,
                                                    Id<T> buildingTypeId) {
        return Localize(mls, LocalizationKeyConstants::SHARED_TOOLTIP_GET_FROM_UNLOCKED,
                        {level + 1, GetBuildingText(table, buildingTypeId)});
    }
    static std::string GetProductGoToSourceText(const LocalizationMLS* mls,
                                                const localization::TranslationTable& table,
                                                int buildingTypeId);
    static std::string GetNotEnoughtMoneyText(const localization::TranslationTable& table,
                                              PriceType priceType);
    static std::string GetNotEnoughtMoneyHeaderText(const localization::TranslationTable& table,
                                                    PriceType priceType);
    // "UICommon/BUSINESS_SECTOR_" + the sector's name as written ("Town", "HeavyIndustry").
    static std::string GetNameBusinessSector(const localization::TranslationTable& table,
                                             BusinessSectorsTypes businessSectorsTypes);
    static std::string GetSectorTypeText(const localization::TranslationTable& table, int sectorId);
    static std::string GetQuestInfoDescription(const localization::TranslationTable& table, int questId);
    static std::string GetQuestDescription(const localization::TranslationTable& table, int questId);
    static std::string GetQuestTitle(const localization::TranslationTable& table, int questId);
    static std::string GetQuestText(const localization::TranslationTable& table, int questId);
    static std::string GetQuestEventText(const localization::TranslationTable& table, int eventId);
    static std::string GetQuestDialogText(const localization::TranslationTable& table, int questId);
    static std::string GetStoryTitle(const localization::TranslationTable& table);
    static std::string GetStoryButtonFind(const localization::TranslationTable& table);
    // "UICommon/LANGUAGE_TYPE_" + the code in upper case, in Arabic when `isArabic`.
    static std::string GetLanguageText(const localization::TranslationTable& table,
                                       std::string_view languageId, bool isArabic);

    // The format with its arguments; on failure logs on the Debug channel and returns the format.
    static std::string SafeFormat(std::string_view format, std::span<const FormatArg> args);

    // Enumeration names as the keys spell them; a value without a name is written as its number.
    static std::string NameOf(PriceType type);
    static std::string NameOf(BuildingSubCategories type);
    static std::string NameOf(BusinessSectorsTypes type);
};

}  // namespace fd
