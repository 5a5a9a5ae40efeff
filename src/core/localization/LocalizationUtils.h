#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/localization/CompositeFormat.h"
#include "core/localization/LocalizationKeyConstants.h"
#include "core/types/Id.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/PriceType.h"

namespace fd {

// Text lookups by key. Two routes:
// - the table: the full key looked up directly in the translation table; a missing term gives
//   the empty text;
// - MLS: a plain key through LocalizationMLS::Instance()->GetText(key, false), which logs a
//   missing key and gives the key itself (the empty text when there is no LocalizationMLS).
// Formatting with arguments never fails: a bad format is logged on the Debug channel and the
// unformatted text comes back. Main thread only.
class LocalizationUtils final {
public:
    static std::string LocalizeL2(std::string_view key);
    static std::string LocalizeL2WithOverrideLanguage(std::string_view key,
                                                      std::string_view overrideLanguage);
    // Table, "Localization/" + key.
    static std::string Localize(std::string_view key);
    // MLS text of the key, formatted with the arguments.
    static std::string Localize(std::string_view key, std::initializer_list<FormatArg> args);
    static std::string LocalizeUI(std::string_view key);
    // No lookup: "UICommon/" + key.
    static std::string GetUITerm(std::string_view key);

    static std::string GetMapObjectTypeText(int type);
    static std::string GetMapObjectCategoryText(int type);
    template <typename T>
    static std::string GetBuildingText(Id<T> type) {
        return LocalizeL2(LocalizationKeyConstants::GetBuildingKey(type));
    }
    template <typename T>
    static std::string GetBuildingWithLevelText(Id<T> type, int level) {
        return LocalizeL2(LocalizationKeyConstants::GetBuildingWithLevelKey(type, level));
    }
    static std::string GetBoosterText(int id);
    template <typename T>
    static std::string GetDebrisText(Id<T> type, int level) {
        return LocalizeL2(LocalizationKeyConstants::GetDebrisKey(type, level));
    }
    template <typename T>
    static std::string GetCropText(Id<T> type, int level) {
        return LocalizeL2(LocalizationKeyConstants::GetCropKey(type, level));
    }
    static std::string GetOrbText(std::string_view id);
    static std::string GetProductSourceText(int id);
    static std::string GetCharacterName(int id);
    // The translation of "UICommon/BUILDING_SHOP_FILTER_" + the name in upper case.
    static std::string GetMapObjectSubCategoryKey(BuildingSubCategories type);
    // The translation of "UICommon/PRICE_TYPE_" + the name in upper case.
    static std::string GetPriceTypeKey(PriceType type);
    static std::string GetProductText(int productType);
    // "Quests/OBJECT_CONDITION_DSCR_{0}" for a text type below 0, else ".._{0}_{1}".
    static std::string GetQuestsConditionText(int productType, int textType);
    // MLS "SHARED_TOOLTIP_GET_FROM" with the building's text.
    template <typename T>
    static std::string GetProductSourceText(Id<T> buildingTypeId) {
        return Localize(LocalizationKeyConstants::SHARED_TOOLTIP_GET_FROM, {GetBuildingText(buildingTypeId)});
    }
    // MLS "SHARED_TOOLTIP_GET_FROM_UNLOCKED" with level + 1 and the building's text.
    template <typename T>
    static std::string GetProductSourceTextUnlocked(int level, Id<T> buildingTypeId) {
        return Localize(LocalizationKeyConstants::SHARED_TOOLTIP_GET_FROM_UNLOCKED,
                        {level + 1, GetBuildingText(buildingTypeId)});
    }
    static std::string GetProductGoToSourceText(int buildingTypeId);
    static std::string GetNotEnoughtMoneyText(PriceType priceType);
    static std::string GetNotEnoughtMoneyHeaderText(PriceType priceType);
    // "UICommon/BUSINESS_SECTOR_" + the sector's name as written ("Town", "HeavyIndustry").
    static std::string GetNameBusinessSector(BusinessSectorsTypes businessSectorsTypes);
    static std::string GetSectorTypeText(int sectorId);
    static std::string GetQuestInfoDescription(int questId);
    static std::string GetQuestDescription(int questId);
    static std::string GetQuestTitle(int questId);
    static std::string GetQuestText(int questId);
    static std::string GetQuestEventText(int eventId);
    static std::string GetQuestDialogText(int questId);
    static std::string GetStoryTitle();
    static std::string GetStoryButtonFind();
    // "UICommon/LANGUAGE_TYPE_" + the code in upper case, in Arabic when `isArabic`.
    static std::string GetLanguageText(std::string_view languageId, bool isArabic);

    // The format with its arguments; on failure logs on the Debug channel and returns the format.
    static std::string SafeFormat(std::string_view format, std::span<const FormatArg> args);

    // Enumeration names as the keys spell them; a value without a name is written as its number.
    static std::string NameOf(PriceType type);
    static std::string NameOf(BuildingSubCategories type);
    static std::string NameOf(BusinessSectorsTypes type);
};

}  // namespace fd
