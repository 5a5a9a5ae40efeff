#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd::testing {

// The popup manager of a test context whose scene has none: it keeps what it is asked to show and
// shows nothing, so no popup is ever active and none closes unless the test closes it (`closes`,
// after writing the player's choice into the settings' Result).
class QuietPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view /*popupKind*/) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        shown.push_back(std::move(settings));
        closes.push_back(std::move(onResult));
    }

    std::vector<std::shared_ptr<PopupSettings>> shown;
    // What each shown popup runs when it closes, in the order of `shown` (may be empty).
    std::vector<ResultCallback> closes;
};

}  // namespace fd::testing
