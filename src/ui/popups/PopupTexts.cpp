#include "ui/popups/PopupTexts.h"

#include "core/localization/LocalizationMLS.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

std::string PopupTexts::Term(std::string_view term) const {
    return m_table != nullptr ? LocalizationUtils::LocalizeL2(*m_table, term) : std::string();
}

std::string PopupTexts::GenericMessage() const {
    std::string text = Term(kGenericMessageTerm);
    return text.empty() ? std::string(kGenericMessageFallback) : text;
}

std::string PopupTexts::Text(std::string_view key) const {
    // An initialised language object has the last word: its answer is returned as is, without
    // trying the table.
    if (m_mls != nullptr && m_mls->IsInited()) {
        return m_mls->GetText(key);
    }
    std::string text = Term("Localization/" + std::string(key));
    return text.empty() ? std::string(key) : text;
}

bool PopupTexts::IsTerm(std::string_view text) {
    return text.starts_with("Localization/") || text.starts_with("UICommon/");
}

std::string PopupTexts::MessageFor(std::string_view message) const {
    // Text made only of whitespace counts as missing too.
    if (message.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return GenericMessage();
    }
    if (!IsTerm(message)) {
        return std::string(message);
    }
    std::string text = Term(message);
    return text.empty() ? GenericMessage() : text;
}

}  // namespace fd
