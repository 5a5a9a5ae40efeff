#pragma once

#include <optional>
#include <string_view>

#include "vocabulary/PriceType.h"

namespace fd {

class BasePopupView;

// What code below the UI learns of a popup view that the popup signals carry: the kind it shows
// (one kind a view class, the names IPopupManager takes) and, for a shortage popup, the price type
// of what is missing. Bound by the popups' unit. Main thread only.
class IPopupViewReader {
public:
    IPopupViewReader() = default;
    IPopupViewReader(const IPopupViewReader&) = delete;
    IPopupViewReader& operator=(const IPopupViewReader&) = delete;
    virtual ~IPopupViewReader() = default;

    virtual std::string_view KindOf(const BasePopupView& view) const = 0;
    // The price type a not-enough-money or not-enough-resources popup shows; none for any other
    // popup.
    virtual std::optional<PriceType> ShortagePriceTypeOf(const BasePopupView& view) const = 0;
};

}  // namespace fd
