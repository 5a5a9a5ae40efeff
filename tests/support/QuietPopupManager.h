#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd::testing {

// The popup manager of a test context whose scene has none: it keeps what it is asked to show and
// shows nothing, so no popup is ever active and none closes.
class QuietPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view /*popupKind*/) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback /*onResult*/) override {
        shown.push_back(std::move(settings));
    }

    std::vector<std::shared_ptr<PopupSettings>> shown;
};

}  // namespace fd::testing
