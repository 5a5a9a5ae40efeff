#pragma once

#include <functional>

#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// Popups shared by several features. Main thread only.
class IPopupManagerExtensions {
public:
    IPopupManagerExtensions() = default;
    IPopupManagerExtensions(const IPopupManagerExtensions&) = delete;
    IPopupManagerExtensions& operator=(const IPopupManagerExtensions&) = delete;
    virtual ~IPopupManagerExtensions() = default;

    // Tells the player the sector has no free cell (an info popup); `onSuccess` (may be empty) runs
    // when it is confirmed. Nothing, and no call back, while an info popup is shown: false then.
    virtual bool ShowNoEmptyCellsPopup(BusinessSectorsTypes sector, std::function<void()> onSuccess) = 0;
};

}  // namespace fd
