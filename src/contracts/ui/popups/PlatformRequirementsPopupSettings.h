#pragma once

#include <memory>
#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

class IMapObject;

// The popup that lists what an unfulfilled platform still asks for.
class PlatformRequirementsPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "PlatformRequirementsPopup";
    std::string_view PopupKind() const override { return kPopupKind; }

    // The platform.
    std::shared_ptr<IMapObject> MapObject;
};

}  // namespace fd
