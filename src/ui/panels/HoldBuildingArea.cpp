/*
 * Turns pointer presses and releases into one boolean signal, ignoring which pointer caused them.
 */
#include "ui/panels/HoldBuildingArea.h"

namespace fd {

void HoldBuildingArea::OnPointerDown(const ui::PointerEventData& /*data*/) {
    m_onPointerDown.Dispatch(true);
}

void HoldBuildingArea::OnPointerUp(const ui::PointerEventData& /*data*/) {
    m_onPointerDown.Dispatch(false);
}

}  // namespace fd
