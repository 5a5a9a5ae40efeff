/*
 * Answers questions about a popup through its base type, so that callers need not know the
 * concrete view classes.
 */
#include "ui/popups/PopupViewReader.h"

#include "ui/popups/BasePopupView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"

namespace fd {

std::string_view PopupViewReader::KindOf(const BasePopupView& view) const {
    return view.Kind();
}

std::optional<PriceType> PopupViewReader::ShortagePriceTypeOf(const BasePopupView& view) const {
    if (const auto* money = dynamic_cast<const NotEnoughMoneyPopupView*>(&view)) {
        return money->CurrentPriceType;
    }
    if (const auto* resources = dynamic_cast<const NotEnoughResourcesPopupView*>(&view)) {
        return resources->ItemPriceType;
    }
    // Every other kind of popup has no shortage price type, which is an ordinary answer and not an
    // error.
    return std::nullopt;
}

}  // namespace fd
