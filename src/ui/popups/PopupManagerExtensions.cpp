/*
 * Builds the translated no-space message for a sector and hands it to the popup manager, keeping
 * no state between calls.
 */
#include "ui/popups/PopupManagerExtensions.h"

#include <array>
#include <memory>

#include "contracts/ui/popups/IPopupManager.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "ui/popups/InfoPopupSettings.h"

namespace fd {

void PopupManagerExtensions::Inject(ioc::Injector& in) {
    in(jPopupManager)(jTranslationTable);
}

// Any active info popup, not just this message, makes it return false; onSuccess is then dropped
// without being called. True means only that the popup was handed to the manager, not that the
// player has answered.
bool PopupManagerExtensions::ShowNoEmptyCellsPopup(BusinessSectorsTypes sector,
                                                   std::function<void()> onSuccess) {
    if (jPopupManager->IsPopupActive<InfoPopupSettings>()) {
        return false;
    }
    const std::array<FormatArg, 1> args{
        FormatArg(LocalizationUtils::GetNameBusinessSector(*jTranslationTable, sector))};
    auto settings = std::make_shared<InfoPopupSettings>(
        LocalizationUtils::LocalizeL2(*jTranslationTable, "UICommon/NO_SPACE_MAP_TITLE"),
        LocalizationUtils::SafeFormat(
            LocalizationUtils::LocalizeL2(*jTranslationTable, "UICommon/NO_SPACE_MAP_DESCRIPTION"), args));
    jPopupManager->ShowWithChoice(std::move(settings), std::move(onSuccess), nullptr);
    return true;
}

}  // namespace fd
