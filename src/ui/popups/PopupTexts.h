#pragma once

#include <string>
#include <string_view>

namespace fd {

// The texts popups share.
class PopupTexts final {
public:
    // The term of the message shown in place of a missing one.
    static constexpr std::string_view kGenericMessageTerm = "UICommon/POPUP_GENERIC_MESSAGE";
    // What the player reads when the generic term has no translation either.
    static constexpr std::string_view kGenericMessageFallback = "Something went wrong. Please try again.";
    static constexpr std::string_view kOkTerm = "Localization/SHARED_BTN_OK";

    // The translation of the generic message term, or the built-in fallback.
    static std::string GenericMessage();
    // The translation of a plain key of the "Localization/" table: through the scene's
    // localization object when there is one, else the table; the key itself when it has none.
    static std::string Text(std::string_view key);
    // True for a text that names a translation term ("Localization/..." or "UICommon/...").
    static bool IsTerm(std::string_view text);
    // A message to show for `message`: the generic message when it is empty, the translation of a
    // term (the generic message for an unknown term), other text unchanged.
    static std::string MessageFor(std::string_view message);
};

}  // namespace fd
