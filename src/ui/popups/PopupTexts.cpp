#include "ui/popups/PopupTexts.h"

#include "core/localization/LocalizationMLS.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

std::string PopupTexts::GenericMessage() {
    std::string text = LocalizationUtils::LocalizeL2(kGenericMessageTerm);
    return text.empty() ? std::string(kGenericMessageFallback) : text;
}

std::string PopupTexts::Text(std::string_view key) {
    if (const LocalizationMLS* mls = LocalizationMLS::Instance(); mls != nullptr && mls->IsInited()) {
        return mls->GetText(key);
    }
    std::string text = LocalizationUtils::LocalizeL2("Localization/" + std::string(key));
    return text.empty() ? std::string(key) : text;
}

bool PopupTexts::IsTerm(std::string_view text) {
    return text.starts_with("Localization/") || text.starts_with("UICommon/");
}

std::string PopupTexts::MessageFor(std::string_view message) {
    if (message.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return GenericMessage();
    }
    if (!IsTerm(message)) {
        return std::string(message);
    }
    std::string text = LocalizationUtils::LocalizeL2(message);
    return text.empty() ? GenericMessage() : text;
}

}  // namespace fd
