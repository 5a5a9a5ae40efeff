#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "ui/popups/BasePopupView.h"
#include "vocabulary/PriceType.h"

namespace fd {

// The popup that lists the products a price needs and the warehouse lacks, shown with
// NotEnoughResourcesPopupSettings. Declared as far as the game uses it so far: the price type of
// the price it shows. Main thread only.
class NotEnoughResourcesPopupView final
    : public engine::CloneableComponent<NotEnoughResourcesPopupView, BasePopupView> {
public:
    NotEnoughResourcesPopupView() = default;
    NotEnoughResourcesPopupView(const NotEnoughResourcesPopupView& other) : CloneableComponent(other) {}

    // The price type of the price shown; None until a price is shown.
    PriceType ItemPriceType = PriceType::None;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
};

}  // namespace fd
