#pragma once

#include <string>
#include <string_view>

namespace fd {

namespace localization {
class TranslationTable;
}

class LocalizationMLS;

// The texts popups share, read from the translation table and the language object it is given
// (either may be absent: a missing table translates nothing, a missing language object leaves
// plain keys to the table). Cheap to copy; holds neither.
class PopupTexts final {
public:
    // The term of the message shown in place of a missing one.
    static constexpr std::string_view kGenericMessageTerm = "UICommon/POPUP_GENERIC_MESSAGE";
    // What the player reads when the generic term has no translation either.
    static constexpr std::string_view kGenericMessageFallback = "Something went wrong. Please try again.";
    static constexpr std::string_view kOkTerm = "Localization/SHARED_BTN_OK";

    PopupTexts(const localization::TranslationTable* table, const LocalizationMLS* mls)
        : m_table(table), m_mls(mls) {}

    // The translation of a full key ("UICommon/..."); empty when it has none.
    std::string Term(std::string_view term) const;
    // The translation of the generic message term, or the built-in fallback.
    std::string GenericMessage() const;
    // The translation of a plain key of the "Localization/" table: through the language object
    // when it is initialised, else the table; the key itself when it has none.
    std::string Text(std::string_view key) const;
    // True for a text that names a translation term ("Localization/..." or "UICommon/...").
    static bool IsTerm(std::string_view text);
    // A message to show for `message`: the generic message when it is empty, the translation of a
    // term (the generic message for an unknown term), other text unchanged.
    std::string MessageFor(std::string_view message) const;

private:
    const localization::TranslationTable* m_table;
    const LocalizationMLS* m_mls;
};

}  // namespace fd
