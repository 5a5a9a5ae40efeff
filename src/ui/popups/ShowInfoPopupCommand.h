#pragma once

#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "core/types/AGameCommand.h"

namespace fd::ioc {
class Injector;
}

namespace fd {

class IPopupManager;

namespace localization {
class TranslationTable;
}

// Shows the info popup that code below the UI asked for (ShowInfoPopupSignal): the request's title
// and message translated, and the OK button.
class ShowInfoPopupCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    // The signal's argument.
    InfoPopupRequest Request;
    IPopupManager* jPopupManager = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
};

}  // namespace fd
