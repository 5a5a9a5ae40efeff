#pragma once

#include "contracts/ui/popups/IPopupViewReader.h"

namespace fd {

// Reads the popup views of this unit for the code below it: the kind is the one the popup manager
// showed the view with, the shortage price type that of the money and resources popups.
class PopupViewReader final : public IPopupViewReader {
public:
    std::string_view KindOf(const BasePopupView& view) const override;
    std::optional<PriceType> ShortagePriceTypeOf(const BasePopupView& view) const override;
};

}  // namespace fd
