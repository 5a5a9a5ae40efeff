#pragma once

#include "contracts/ui/popups/IPopupManagerExtensions.h"

namespace fd::ioc {
class Injector;
}
namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IPopupManager;

// The shared popups, through the popup manager: the no-free-cell message is an info popup with the
// title "UICommon/NO_SPACE_MAP_TITLE" and the message "UICommon/NO_SPACE_MAP_DESCRIPTION" (its {0}
// the sector's name), both translated. Bound as a single instance.
class PopupManagerExtensions final : public IPopupManagerExtensions {
public:
    void Inject(ioc::Injector& in);
    IPopupManager* jPopupManager = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    bool ShowNoEmptyCellsPopup(BusinessSectorsTypes sector, std::function<void()> onSuccess) override;
};

}  // namespace fd
