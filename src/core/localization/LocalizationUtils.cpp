/*
 * Builds translation keys from ids, enumeration values and category prefixes, then looks them up.
 * Most lookups end in the helper Table, which reads the translation table the caller passes;
 * sentences with arguments go through Mls to the language object and then through SafeFormat.
 * Enumeration values become key parts through NameOf and the constant name tables, so the spelling
 * there decides which term is found. Nothing is stored between calls.
 */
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

// Flattens the optional answer of GetTranslation, so callers cannot tell a missing term from one
// translated as the empty text.
std::string Table(const localization::TranslationTable& table, std::string_view key,
                  std::string_view overrideLanguage = {}) {
    localization::TermLookup lookup;
    lookup.overrideLanguage = std::string(overrideLanguage);
    return table.GetTranslation(key, lookup).value_or(std::string());
}

// A null language object is accepted and gives the empty text, so callers can pass their pointer
// on without a check.
std::string Mls(const LocalizationMLS* mls, std::string_view key) {
    return mls != nullptr ? mls->GetText(key, false) : std::string();
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, so each byte enters as unsigned
    // char. "ListResources" becomes "LISTRESOURCES".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Decimal(int value) {
    return std::to_string(value);
}

// Linear search by value; taking the array by reference lets N be deduced, so the tables carry no
// count or terminator.
template <typename E, std::size_t N>
std::string Named(E value, const std::pair<E, std::string_view> (&names)[N]) {
    for (const auto& [member, name] : names) {
        if (member == value) {
            return std::string(name);
        }
    }
    // A value without an entry still yields a key part: if 100 is not listed as a price type, the
    // key ends in "PRICE_TYPE_100".
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// These spellings end up, in upper case, inside "UICommon/PRICE_TYPE_" keys, so renaming an entry
// changes the term looked up. The cast entry makes value 65 read "Workers" and not "65".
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

// Case matters here: GetNameBusinessSector appends the name unchanged, so HeavyIndustry leads to
// "UICommon/BUSINESS_SECTOR_HeavyIndustry".
constexpr std::pair<BusinessSectorsTypes, std::string_view> kSectorNames[] = {
    {BusinessSectorsTypes::Global, "Global"},
    {BusinessSectorsTypes::Town, "Town"},
    {BusinessSectorsTypes::HeavyIndustry, "HeavyIndustry"},
    {BusinessSectorsTypes::Farm, "Farm"},
    {BusinessSectorsTypes::Global2, "Global2"},
};

// Complete keys, category included, for a message body and its header. The views refer to string
// literals, so they stay valid for the whole run.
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
// Returned without its type being compared, so PriceType::None is only a filler. Resources and
// ListResources, for instance, end up here.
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

std::string LocalizationUtils::LocalizeL2(const localization::TranslationTable& table, std::string_view key) {
    return Table(table, key);
}

std::string LocalizationUtils::LocalizeL2WithOverrideLanguage(const localization::TranslationTable& table,
                                                              std::string_view key,
                                                              std::string_view overrideLanguage) {
    return Table(table, key, overrideLanguage);
}

// Reads the same category as LocalizationMLS::GetText but bypasses the language object, so a
// missing term comes back empty instead of as its key.
std::string LocalizationUtils::Localize(const localization::TranslationTable& table, std::string_view key) {
    return Table(table, "Localization/" + std::string(key));
}

std::string LocalizationUtils::Localize(const LocalizationMLS* mls, std::string_view key,
                                        std::initializer_list<FormatArg> args) {
    // The span only borrows the caller's braced list, which lives until the end of the calling
    // expression; formatting is finished by then.
    return SafeFormat(Mls(mls, key), std::span<const FormatArg>(args.begin(), args.size()));
}

std::string LocalizationUtils::LocalizeUI(const localization::TranslationTable& table, std::string_view key) {
    return Table(table, GetUITerm(key));
}

std::string LocalizationUtils::GetUITerm(std::string_view key) {
    return "UICommon/" + std::string(key);
}

// The key goes to the table as GetMapObjectTypeKey returns it, with no category added. The
// category, booster, orb, product source and character lookups below work the same way.
std::string LocalizationUtils::GetMapObjectTypeText(const localization::TranslationTable& table, int type) {
    return Table(table, Keys::GetMapObjectTypeKey(type));
}

std::string LocalizationUtils::GetMapObjectCategoryText(const localization::TranslationTable& table,
                                                        int type) {
    return Table(table, Keys::GetMapObjectCategoryKey(type));
}

std::string LocalizationUtils::GetBoosterText(const localization::TranslationTable& table, int id) {
    return Table(table, Keys::GetBoosterKey(Id<void>(id)));
}

std::string LocalizationUtils::GetOrbText(const localization::TranslationTable& table, std::string_view id) {
    return Table(table, Keys::GetOrbKey(id));
}

std::string LocalizationUtils::GetProductSourceText(const localization::TranslationTable& table, int id) {
    return Table(table, Keys::GetProductSourceKey(id));
}

std::string LocalizationUtils::GetCharacterName(const localization::TranslationTable& table, int id) {
    return Table(table, Keys::GetCharacterKey(id));
}

// Returns translated text, not a key: Luxury reads the term
// "UICommon/BUILDING_SHOP_FILTER_LUXURY".
std::string LocalizationUtils::GetMapObjectSubCategoryKey(const localization::TranslationTable& table,
                                                          BuildingSubCategories type) {
    return Table(table, "UICommon/BUILDING_SHOP_FILTER_" + Upper(NameOf(type)));
}

std::string LocalizationUtils::GetPriceTypeKey(const localization::TranslationTable& table, PriceType type) {
    return Table(table, "UICommon/PRICE_TYPE_" + Upper(NameOf(type)));
}

std::string LocalizationUtils::GetProductText(const localization::TranslationTable& table, int productType) {
    return Table(table, "Product/" + Keys::Fill(Keys::Objects::PRODUCT, Decimal(productType)));
}

std::string LocalizationUtils::GetQuestsConditionText(const localization::TranslationTable& table,
                                                      int productType, int textType) {
    // A negative text type selects the key without an alternative; 0 already counts as one.
    // Product type 7 with -1 reads "Quests/OBJECT_CONDITION_DSCR_7", while 7 with 0 fills both
    // numbers into the alternative pattern.
    if (textType < 0) {
        return Table(table, "Quests/OBJECT_CONDITION_DSCR_" + Decimal(productType));
    }
    return Table(table, "Quests/" + Keys::Fill(Keys::Objects::CONDTITION_DSCR_ALT, Decimal(productType),
                                               Decimal(textType)));
}

// Mixes both routes: the sentence comes from the language object, the building's name from the
// table. A building without a term therefore puts an empty argument into the sentence.
std::string LocalizationUtils::GetProductGoToSourceText(const LocalizationMLS* mls,
                                                        const localization::TranslationTable& table,
                                                        int buildingTypeId) {
    return Localize(mls, Keys::TOOLTIP_BTN_GO_TO_BUILDING,
                    {GetBuildingText(table, Id<void>(buildingTypeId))});
}

std::string LocalizationUtils::GetNotEnoughtMoneyText(const localization::TranslationTable& table,
                                                      PriceType priceType) {
    return Table(table, MoneyKeysOf(priceType).text);
}

// Shares the entry with GetNotEnoughtMoneyText, so body and header agree: Brick gives
// "UICommon/NEED_BRICKS" and "UICommon/NEED_BRICKS_HEADER".
std::string LocalizationUtils::GetNotEnoughtMoneyHeaderText(const localization::TranslationTable& table,
                                                            PriceType priceType) {
    return Table(table, MoneyKeysOf(priceType).header);
}

std::string LocalizationUtils::GetNameBusinessSector(const localization::TranslationTable& table,
                                                     BusinessSectorsTypes businessSectorsTypes) {
    return Table(table, "UICommon/BUSINESS_SECTOR_" + NameOf(businessSectorsTypes));
}

std::string LocalizationUtils::GetSectorTypeText(const localization::TranslationTable& table, int sectorId) {
    return Table(table, "Localization/" + Keys::GetSectorTypeKey(sectorId));
}

// Not interchangeable with GetQuestDescription: this key lies in the "Quests/" category, the other
// fills the QUEST_DSCR pattern under "Localization/".
std::string LocalizationUtils::GetQuestInfoDescription(const localization::TranslationTable& table,
                                                       int questId) {
    return Table(table, "Quests/QUEST_DESCRIPTION_" + Decimal(questId));
}

std::string LocalizationUtils::GetQuestDescription(const localization::TranslationTable& table, int questId) {
    return Table(table, "Localization/" + Keys::Fill(Keys::Objects::QUEST_DSCR, Decimal(questId)));
}

std::string LocalizationUtils::GetQuestTitle(const localization::TranslationTable& table, int questId) {
    return Table(table, "Quests/" + Keys::Fill(Keys::Objects::QUEST, Decimal(questId)));
}

// Looks under "Localization/", whereas GetQuestTitle looks under "Quests/", so one quest id leads
// to two separate terms.
std::string LocalizationUtils::GetQuestText(const localization::TranslationTable& table, int questId) {
    return Table(table, "Localization/" + Keys::GetQuestKey(questId));
}

std::string LocalizationUtils::GetQuestEventText(const localization::TranslationTable& table, int eventId) {
    return Table(table, "Localization/" + Keys::GetQuestEventKey(eventId));
}

std::string LocalizationUtils::GetQuestDialogText(const localization::TranslationTable& table, int questId) {
    return Table(table, "Localization/" + Keys::Fill(Keys::Objects::QUEST_MSG_ON_COMPLETE, Decimal(questId)));
}

std::string LocalizationUtils::GetStoryTitle(const localization::TranslationTable& table) {
    return Table(table, "UICommon/STORY_TASK_TITLE");
}

std::string LocalizationUtils::GetStoryButtonFind(const localization::TranslationTable& table) {
    return Table(table, "UICommon/STORY_TASK_BUTTON_FIND");
}

std::string LocalizationUtils::GetLanguageText(const localization::TranslationTable& table,
                                               std::string_view languageId, bool isArabic) {
    // Upper-casing makes "en" and "EN" find the same term, "UICommon/LANGUAGE_TYPE_EN". With
    // isArabic set, the lookup asks for Arabic by name, whatever language is current.
    return Table(table, "UICommon/LANGUAGE_TYPE_" + Upper(std::string(languageId)), isArabic ? "Arabic" : "");
}

std::string LocalizationUtils::SafeFormat(std::string_view format, std::span<const FormatArg> args) {
    Result<std::string> formatted = CompositeFormat(format, args);
    if (formatted.Ok()) {
        return std::move(formatted).Value();
    }
    // The first entry quotes the format, the second gives the reason CompositeFormat reported;
    // together they identify the bad text.
    FD_LOG_ERROR(LoggingChannel::Debug,
                 "Format \"" + std::string(format) + "\" has more arguments than provided.");
    FD_LOG_ERROR(LoggingChannel::Debug, "FormatException: " + formatted.Error().message);
    // Callers still get text to display; its placeholders stay unfilled.
    return std::string(format);
}

// Each overload ties one enumeration to its name table, so a further enumeration needs both before
// it can form keys.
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
