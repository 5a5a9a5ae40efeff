#include "ui/popups/NotEnoughResourcesPopupView.h"

#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"

namespace fd {

void NotEnoughResourcesPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    const auto* shortage = dynamic_cast<const NotEnoughResourcesPopupSettings*>(settings.get());
    ItemPriceType = shortage != nullptr ? shortage->Price.PriceType : PriceType::None;
}

}  // namespace fd
