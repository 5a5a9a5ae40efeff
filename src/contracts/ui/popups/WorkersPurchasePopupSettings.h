#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

class WorkerLotData;

// The popup that offers the cheapest lot of the workers shop, through the store or for free; the
// workers service shows it when the extra worker has gone. `OnActionFreeStartTimer` starts the
// extra worker's timer once a free lot is taken.
class WorkersPurchasePopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "WorkersPurchasePopup";
    std::string_view PopupKind() const override { return kPopupKind; }

    std::vector<std::shared_ptr<WorkerLotData>> Offers;
    std::function<void()> OnActionFreeStartTimer;
};

}  // namespace fd
