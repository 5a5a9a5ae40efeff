#include "ui/popups/ShowInfoPopupCommand.h"

#include <memory>

#include "contracts/ui/popups/IPopupManager.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "ui/popups/InfoPopupSettings.h"

namespace fd {

void ShowInfoPopupCommand::Inject(ioc::Injector& in) {
    in(Request)(jPopupManager)(jTranslationTable);
}

void ShowInfoPopupCommand::Execute() {
    jPopupManager->Show(std::make_shared<InfoPopupSettings>(
                            LocalizationUtils::LocalizeL2(*jTranslationTable, Request.Title),
                            LocalizationUtils::LocalizeL2(*jTranslationTable, Request.Message)),
                        nullptr);
}

}  // namespace fd
