#include "core/localization/LocalizationUtils.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/localization/LocalizationMLS.h"
#include "core/logging/Logging.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

namespace {

using Keys = LocalizationKeyConstants;

std::string Table(std::string_view key, std::string_view overrideLanguage = {}) {
    localization::TermLookup lookup;
    lookup.overrideLanguage = std::string(overrideLanguage);
    return localization::TranslationTable::Shared().GetTranslation(key, lookup).value_or(std::string());
}

std::string Mls(std::string_view key) {
    const LocalizationMLS* mls = LocalizationMLS::Instance();
    return mls != nullptr ? mls->GetText(key, false) : std::string();
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Decimal(int value) {
    return std::to_string(value);
}

template <typename E, std::size_t N>
std::string Named(E value, const std::pair<E, std::string_view> (&names)[N]) {
    for (const auto& [member, name] : names) {
        if (member == value) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

constexpr std::pair<PriceType, std::string_view> kPriceTypeNames[] = {
    {PriceType::None, "None"},
    {PriceType::Soft, "Soft"},
    {PriceType::Hard, "Hard"},
    {PriceType::Resources, "Resources"},
    {PriceType::ListResources, "ListResources"},
    {PriceType::Key, "Key"},
    {PriceType::Brick, "Brick"},
    {PriceType::Energy, "Energy"},
    {static_cast<PriceType>(65), "Workers"},
};

constexpr std::pair<BuildingSubCategories, std::string_view> kSubCategoryNames[] = {
    {BuildingSubCategories::None, "None"},
    {BuildingSubCategories::Common, "Common"},
    {BuildingSubCategories::Vip, "Vip"},
    {BuildingSubCategories::Luxury, "Luxury"},
};

constexpr std::pair<BusinessSectorsTypes, std::string_view> kSectorNames[] = {
    {BusinessSectorsTypes::Global, "Global"},
    {BusinessSectorsTypes::Town, "Town"},
    {BusinessSectorsTypes::HeavyIndustry, "HeavyIndustry"},
    {BusinessSectorsTypes::Farm, "Farm"},
    {BusinessSectorsTypes::Global2, "Global2"},
};

struct MoneyKeys {
    PriceType type;
    std::string_view text;
    std::string_view header;
};

// Keys of the not-enough-money texts by currency; any other price type takes kOtherMoney.
constexpr MoneyKeys kMoneyKeys[] = {
    {PriceType::Soft, "UICommon/NEED_SOFT", "UICommon/NEED_SOFT_HEADER"},
    {PriceType::Hard, "UICommon/NOTENOUGHRES_MSG_NOT_ENOUGH_MONEY", "UICommon/NEED_HARD_HEADER"},
    {PriceType::Key, "UICommon/NEED_KEY", "UICommon/NEED_KEY_HEADER"},
    {PriceType::Brick, "UICommon/NEED_BRICKS", "UICommon/NEED_BRICKS_HEADER"},
    {PriceType::Energy, "UICommon/NEED_ENERGY", "UICommon/NEED_ENERGY_HEADER"},
};
constexpr MoneyKeys kOtherMoney{PriceType::None, "UICommon/NOT_ENOUGH_CURRENCY_TEXT",
                                "UICommon/NOT_ENOUGH_CURRENCY_TEXT_HEADER"};

const MoneyKeys& MoneyKeysOf(PriceType type) {
    for (const MoneyKeys& keys : kMoneyKeys) {
        if (keys.type == type) {
            return keys;
        }
    }
    return kOtherMoney;
}

}  // namespace

std::string LocalizationUtils::LocalizeL2(std::string_view key) {
    return Table(key);
}

std::string LocalizationUtils::LocalizeL2WithOverrideLanguage(std::string_view key,
                                                              std::string_view overrideLanguage) {
    return Table(key, overrideLanguage);
}

std::string LocalizationUtils::Localize(std::string_view key) {
    return Table("Localization/" + std::string(key));
}

std::string LocalizationUtils::Localize(std::string_view key, std::initializer_list<FormatArg> args) {
    return SafeFormat(Mls(key), std::span<const FormatArg>(args.begin(), args.size()));
}

std::string LocalizationUtils::LocalizeUI(std::string_view key) {
    return Table(GetUITerm(key));
}

std::string LocalizationUtils::GetUITerm(std::string_view key) {
    return "UICommon/" + std::string(key);
}

std::string LocalizationUtils::GetMapObjectTypeText(int type) {
    return Table(Keys::GetMapObjectTypeKey(type));
}

std::string LocalizationUtils::GetMapObjectCategoryText(int type) {
    return Table(Keys::GetMapObjectCategoryKey(type));
}

std::string LocalizationUtils::GetBoosterText(int id) {
    return Table(Keys::GetBoosterKey(Id<void>(id)));
}

std::string LocalizationUtils::GetOrbText(std::string_view id) {
    return Table(Keys::GetOrbKey(id));
}

std::string LocalizationUtils::GetProductSourceText(int id) {
    return Table(Keys::GetProductSourceKey(id));
}

std::string LocalizationUtils::GetCharacterName(int id) {
    return Table(Keys::GetCharacterKey(id));
}

std::string LocalizationUtils::GetMapObjectSubCategoryKey(BuildingSubCategories type) {
    return Table("UICommon/BUILDING_SHOP_FILTER_" + Upper(NameOf(type)));
}

std::string LocalizationUtils::GetPriceTypeKey(PriceType type) {
    return Table("UICommon/PRICE_TYPE_" + Upper(NameOf(type)));
}

std::string LocalizationUtils::GetProductText(int productType) {
    return Table("Product/" + Keys::Fill(Keys::Objects::PRODUCT, Decimal(productType)));
}

std::string LocalizationUtils::GetQuestsConditionText(int productType, int textType) {
    if (textType < 0) {
        return Table("Quests/OBJECT_CONDITION_DSCR_" + Decimal(productType));
    }
    return Table("Quests/" +
                 Keys::Fill(Keys::Objects::CONDTITION_DSCR_ALT, Decimal(productType), Decimal(textType)));
}

std::string LocalizationUtils::GetProductGoToSourceText(int buildingTypeId) {
    return Localize(Keys::TOOLTIP_BTN_GO_TO_BUILDING, {GetBuildingText(Id<void>(buildingTypeId))});
}

std::string LocalizationUtils::GetNotEnoughtMoneyText(PriceType priceType) {
    return Table(MoneyKeysOf(priceType).text);
}

std::string LocalizationUtils::GetNotEnoughtMoneyHeaderText(PriceType priceType) {
    return Table(MoneyKeysOf(priceType).header);
}

std::string LocalizationUtils::GetNameBusinessSector(BusinessSectorsTypes businessSectorsTypes) {
    return Table("UICommon/BUSINESS_SECTOR_" + NameOf(businessSectorsTypes));
}

std::string LocalizationUtils::GetSectorTypeText(int sectorId) {
    return Table("Localization/" + Keys::GetSectorTypeKey(sectorId));
}

std::string LocalizationUtils::GetQuestInfoDescription(int questId) {
    return Table("Quests/QUEST_DESCRIPTION_" + Decimal(questId));
}

std::string LocalizationUtils::GetQuestDescription(int questId) {
    return Table("Localization/" + Keys::Fill(Keys::Objects::QUEST_DSCR, Decimal(questId)));
}

std::string LocalizationUtils::GetQuestTitle(int questId) {
    return Table("Quests/" + Keys::Fill(Keys::Objects::QUEST, Decimal(questId)));
}

std::string LocalizationUtils::GetQuestText(int questId) {
    return Table("Localization/" + Keys::GetQuestKey(questId));
}

std::string LocalizationUtils::GetQuestEventText(int eventId) {
    return Table("Localization/" + Keys::GetQuestEventKey(eventId));
}

std::string LocalizationUtils::GetQuestDialogText(int questId) {
    return Table("Localization/" + Keys::Fill(Keys::Objects::QUEST_MSG_ON_COMPLETE, Decimal(questId)));
}

std::string LocalizationUtils::GetStoryTitle() {
    return Table("UICommon/STORY_TASK_TITLE");
}

std::string LocalizationUtils::GetStoryButtonFind() {
    return Table("UICommon/STORY_TASK_BUTTON_FIND");
}

std::string LocalizationUtils::GetLanguageText(std::string_view languageId, bool isArabic) {
    return Table("UICommon/LANGUAGE_TYPE_" + Upper(std::string(languageId)), isArabic ? "Arabic" : "");
}

std::string LocalizationUtils::SafeFormat(std::string_view format, std::span<const FormatArg> args) {
    Result<std::string> formatted = CompositeFormat(format, args);
    if (formatted.Ok()) {
        return std::move(formatted).Value();
    }
    FD_LOG_ERROR(LoggingChannel::Debug,
                 "Format \"" + std::string(format) + "\" has more arguments than provided.");
    FD_LOG_ERROR(LoggingChannel::Debug, "FormatException: " + formatted.Error().message);
    return std::string(format);
}

std::string LocalizationUtils::NameOf(PriceType type) {
    return Named(type, kPriceTypeNames);
}

std::string LocalizationUtils::NameOf(BuildingSubCategories type) {
    return Named(type, kSubCategoryNames);
}

std::string LocalizationUtils::NameOf(BusinessSectorsTypes type) {
    return Named(type, kSectorNames);
}

}  // namespace fd
