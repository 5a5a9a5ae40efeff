/*
 * Passes a pointer click on to the click listeners, unless the widget is inactive, disabled or not
 * interactable.
 */
#include "platform/ui/Button.h"

namespace fd::ui {

Button::Button(const Button& other) : CloneableComponent(other), IPointerClickHandler(other) {}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    m_onClick.Dispatch();
}

}  // namespace fd::ui
